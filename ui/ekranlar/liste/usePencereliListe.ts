// A windowed list inside a screen: a new source of rows (a new filter) sends it back to the top, a
// change of row height too, and a change of the vault fetches the same window again.
import { useCallback, useEffect, useRef, useState, useSyncExternalStore } from 'react';
import type { ListeDurumu } from './liste-durumu';
import { PencereYoneticisi, type Getirici } from './pencere-yoneticisi';

export function usePencereliListe<T>(
  getirici: Getirici<T>,
  satirYuksekligi: number,
  kasaSurumu: number,
): { yonetici: PencereYoneticisi<T>; durum: ListeDurumu<T> } {
  const [yonetici] = useState(() => new PencereYoneticisi(getirici, satirYuksekligi));
  const abone = useCallback((d: () => void) => yonetici.abone(d), [yonetici]);
  const durum = useSyncExternalStore(abone, () => yonetici.durum);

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

  return { yonetici, durum };
}
