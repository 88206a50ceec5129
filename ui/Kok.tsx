import { useEffect, useState } from 'react';
import { KasaKapisi } from './acilis/KasaKapisi';
import { uygulamaSurumu } from './kopru';

// The root component: nothing is shown before the vault has opened. The shell mounts inside the gate.
export function Kok() {
  return <KasaKapisi>{() => <YerTutucu />}</KasaKapisi>;
}

function YerTutucu() {
  const [surum, setSurum] = useState<string | null>(null);

  useEffect(() => {
    uygulamaSurumu().then(setSurum, () => setSurum(null));
  }, []);

  return (
    <main className="flex h-full flex-col items-center justify-center gap-2 bg-stone-50 text-stone-800">
      <h1 className="text-3xl font-semibold tracking-tight">Tomril</h1>
      <p className="text-stone-500">Tomril — okuma ve öğrenme kasası</p>
      {surum && <p className="text-xs text-stone-400" data-surum={surum}>Sürüm {surum}</p>}
    </main>
  );
}
