// The work form's suggestion for "Özgün dil" and "Disiplin", read again when the first stored author
// changes.
import { useEffect, useState } from 'react';
import { oneriYazari, yazarOnerisi, type YazarOnerisi } from '../../katalog/yazar-onerisi';
import type { Yurutucu } from '../../kopru/veritabani';

export function useYazarOnerisi(y: Yurutucu, yazarlar: readonly string[]): YazarOnerisi | null {
  const yazar = oneriYazari(yazarlar);
  const [oneri, setOneri] = useState<{ yazar: string; oneri: YazarOnerisi } | null>(null);
  useEffect(() => {
    if (yazar === null) return;
    let gecerli = true;
    yazarOnerisi(y, yazar).then(
      (o) => gecerli && setOneri({ yazar, oneri: o }),
      () => undefined, // a suggestion is a convenience; without it the fields are filled by hand
    );
    return () => {
      gecerli = false;
    };
  }, [y, yazar]);
  // An answer about an author no longer first does not count.
  return oneri !== null && oneri.yazar === yazar ? oneri.oneri : null;
}
