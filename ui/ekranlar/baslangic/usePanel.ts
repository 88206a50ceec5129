// One panel's data: waiting, ready or failed. Read again whenever the vault changes; until the new read
// lands the panel keeps what it shows, so a refresh does not flicker.
import { useEffect, useState } from 'react';

export type PanelDurumu<T> = { tur: 'bekliyor' } | { tur: 'hazir'; deger: T } | { tur: 'hata'; mesaj: string };

export function hataMesaji(e: unknown): string {
  return e instanceof Error ? e.message : String(e);
}

export function usePanel<T>(oku: () => Promise<T>, surum: unknown): PanelDurumu<T> {
  const [durum, setDurum] = useState<PanelDurumu<T>>({ tur: 'bekliyor' });
  useEffect(() => {
    let gecerli = true;
    oku().then(
      (deger) => gecerli && setDurum({ tur: 'hazir', deger }),
      (e: unknown) => gecerli && setDurum({ tur: 'hata', mesaj: hataMesaji(e) }),
    );
    return () => {
      gecerli = false;
    };
    // `oku` is rebuilt on every render; the version and the summary decide when to read again.
  }, [surum]);
  return durum;
}
