// A record page's detail read: read on opening and again whenever the vault changes; only the latest
// read counts. While a re-read runs the page keeps showing what it has, so open forms stay put. Pages
// mount afresh for another record (keyed by its identifier), so the state belongs to one record.
import { useCallback, useEffect, useRef, useState } from 'react';
import { hataMetni } from '../../depo/hazirla';
import type { Istemci } from '../../kopru/veritabani';
import { useKabuk, useKasaSurumu } from '../baglam';

export type KayitHali<T> =
  | { tur: 'yukleniyor' }
  | { tur: 'bulunamadi' }
  | { tur: 'hata'; metin: string }
  | { tur: 'hazir'; veri: T };

export interface KayitYuklemesi<T> {
  hal: KayitHali<T>;
  // Runs a write of this page: reads still on their way are dropped (they may show the state before
  // the write), and the vault change is announced afterwards, which re-reads every open screen, this
  // one included.
  yaz<R>(yazim: () => Promise<R>): Promise<R>;
}

export function useKayit<T>(id: string, oku: (kasa: Istemci, id: string) => Promise<T | null>): KayitYuklemesi<T> {
  const { kasa, izleyici } = useKabuk();
  const surum = useKasaSurumu();
  const sira = useRef(0);
  const [hal, setHal] = useState<KayitHali<T>>({ tur: 'yukleniyor' });

  useEffect(() => {
    const benim = ++sira.current;
    oku(kasa.kasa, id).then(
      (veri) => benim === sira.current && setHal(veri === null ? { tur: 'bulunamadi' } : { tur: 'hazir', veri }),
      (e) => benim === sira.current && setHal({ tur: 'hata', metin: hataMetni(e) }),
    );
  }, [kasa, id, oku, surum]);

  const yaz = useCallback(
    async <R,>(yazim: () => Promise<R>): Promise<R> => {
      sira.current += 1;
      try {
        return await yazim();
      } finally {
        izleyici.duyur();
      }
    },
    [izleyici],
  );

  return { hal, yaz };
}
