// A windowed list inside a screen: a new source of rows (a new filter) sends it back to the top, a
// change of row height too, and a change of the vault fetches the same window again. Until the new
// filter's first answer lands the old rows stay, so the count and the empty states speak of the filter
// that chose them (`ekrandakiSuzgecBos`), not of the one just typed.
import { useCallback, useEffect, useRef, useState, useSyncExternalStore } from 'react';
import type { ListeDurumu } from './liste-durumu';
import { PencereYoneticisi, type Getirici } from './pencere-yoneticisi';

export function usePencereliListe<T>(
  getirici: Getirici<T>,
  satirYuksekligi: number,
  kasaSurumu: number,
  suzgecBos: boolean,
): { yonetici: PencereYoneticisi<T>; durum: ListeDurumu<T>; ekrandakiSuzgecBos: boolean } {
  const [yonetici] = useState(() => new PencereYoneticisi(getirici, satirYuksekligi));
  const abone = useCallback((d: () => void) => yonetici.abone(d), [yonetici]);
  const durum = useSyncExternalStore(abone, () => yonetici.durum);
  const boslar = useRef(new WeakMap<Getirici<T>, boolean>());
  boslar.current.set(getirici, suzgecBos);
  const ekrandaki = durum.kaynak as Getirici<T> | null;
  const ekrandakiSuzgecBos = (ekrandaki && boslar.current.get(ekrandaki)) ?? suzgecBos;

  const ilkGetirici = useRef(getirici);
  useEffect(() => {
    if (ilkGetirici.current === getirici) return;
    ilkGetirici.current = getirici;
    yonetici.sifirla(getirici);
  }, [yonetici, getirici]);

  useEffect(() => yonetici.yukseklikKoy(satirYuksekligi), [yonetici, satirYuksekligi]);

  const ilkSurum = useRef(kasaSurumu);
  useEffect(() => {
    if (ilkSurum.current === kasaSurumu) return;
    ilkSurum.current = kasaSurumu;
    yonetici.yenile();
  }, [yonetici, kasaSurumu]);

  return { yonetici, durum, ekrandakiSuzgecBos };
}
