// A search that runs a moment after typing stops; only the latest question's answer is kept.
import { useEffect, useRef, useState } from 'react';

export const ARAMA_GECIKMESI = 200;

export type AramaDurumu<T> =
  | { durum: 'bos' }
  | { durum: 'yukleniyor'; onceki: T | null }
  | { durum: 'hazir'; sonuc: T }
  | { durum: 'hata'; metin: string };

export const hataMetni = (e: unknown) => (e instanceof Error ? e.message : String(e));

// The last answer while the next one is on its way, so a list does not blink at every key.
export function sonSonuc<T>(d: AramaDurumu<T>): T | null {
  return d.durum === 'hazir' ? d.sonuc : d.durum === 'yukleniyor' ? d.onceki : null;
}

export interface AramaSecenekleri {
  // Nothing to ask (an empty query): no question, no pause.
  bos?: boolean;
  // Ask at once: a question that needs no typing to settle (the list before anything is typed).
  hemen?: boolean;
  // A change asks again with the same key (the vault changed).
  yenile?: number;
}

// `anahtar` names the question: a new one asks again after the pause.
export function useGecikmeliArama<T>(
  anahtar: string,
  getir: () => Promise<T>,
  { bos = false, hemen = false, yenile = 0 }: AramaSecenekleri = {},
): AramaDurumu<T> {
  const [durum, setDurum] = useState<AramaDurumu<T>>({ durum: 'bos' });
  const getirRef = useRef(getir);
  getirRef.current = getir;

  useEffect(() => {
    if (bos) {
      setDurum({ durum: 'bos' });
      return;
    }
    let gecerli = true;
    setDurum((d) => ({ durum: 'yukleniyor', onceki: sonSonuc(d) }));
    const calistir = () =>
      getirRef.current().then(
        (sonuc) => gecerli && setDurum({ durum: 'hazir', sonuc }),
        (e: unknown) => gecerli && setDurum({ durum: 'hata', metin: hataMetni(e) }),
      );
    const zamanlayici = hemen ? null : setTimeout(calistir, ARAMA_GECIKMESI);
    if (hemen) void calistir();
    return () => {
      gecerli = false;
      if (zamanlayici !== null) clearTimeout(zamanlayici);
    };
  }, [anahtar, bos, hemen, yenile]);

  return durum;
}
