// The terms a list's filters offer, each with how many records carry it (or a narrower term). A
// count runs over every record, seconds on a very large vault, and the host runs one statement at a
// time: so an axis is counted only when its filter is about to be used (pointed at or focused),
// rather than holding up every scroll and filter change after the list opens. A chosen term that
// no record carries (from a stale location, say) is still offered under its own name, so the filter
// can show it.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { terimAdlari } from '../../katalog/terimler';
import type { Yurutucu } from '../../kopru/veritabani';

export interface TerimSecenegi {
  id: string;
  ad: string;
  // Null while the axis has not been counted.
  sayi: number | null;
}

export interface TerimSecenekleri<K extends string> {
  secenekler: Readonly<Record<K, readonly TerimSecenegi[]>>;
  sayildi: (anahtar: K) => boolean;
  iste: (anahtar: K) => void;
}

export function useTerimSecenekleri<K extends string>(
  kasa: Yurutucu,
  say: (y: Yurutucu, anahtar: K) => Promise<TerimSecenegi[]>,
  secili: Readonly<Record<K, string | null>>,
  kasaSurumu: number,
): TerimSecenekleri<K> {
  const [sayimlar, setSayimlar] = useState<Partial<Record<K, TerimSecenegi[]>>>({});
  // The axes asked for, with the vault version their count is (or is being) read at.
  const istenen = useRef(new Map<K, number>());
  const surum = useRef(kasaSurumu);
  surum.current = kasaSurumu;

  const oku = useCallback(
    (anahtar: K) => {
      const okunan = surum.current;
      istenen.current.set(anahtar, okunan);
      say(kasa, anahtar).then(
        (liste) => {
          if (istenen.current.get(anahtar) === okunan) setSayimlar((s) => ({ ...s, [anahtar]: liste }));
        },
        // Without counts the filter still shows the chosen term; the list reports read errors itself.
        () => istenen.current.delete(anahtar),
      );
    },
    [kasa, say],
  );
  const iste = useCallback(
    (anahtar: K) => {
      if (istenen.current.get(anahtar) !== surum.current) oku(anahtar);
    },
    [oku],
  );
  // After a change of the vault, the axes already counted are counted again.
  useEffect(() => {
    for (const [anahtar, okunan] of istenen.current) if (okunan !== kasaSurumu) oku(anahtar);
  }, [kasaSurumu, oku]);

  const anahtarlar = Object.keys(secili) as K[];
  const seciliAnahtari = anahtarlar.map((k) => secili[k] ?? '').join('\n');
  const eksikAnahtari = anahtarlar
    .map((k) => secili[k])
    .filter((id, i): id is string => id !== null && !sayimlar[anahtarlar[i]]?.some((t) => t.id === id))
    .join('\n');
  const [adlar, setAdlar] = useState<ReadonlyMap<string, string>>(new Map());
  useEffect(() => {
    if (eksikAnahtari === '') return;
    let gecerli = true;
    terimAdlari(kasa, eksikAnahtari.split('\n')).then(
      (a) => gecerli && setAdlar(a),
      () => undefined,
    );
    return () => {
      gecerli = false;
    };
  }, [kasa, eksikAnahtari, kasaSurumu]);

  const secenekler = useMemo(() => {
    const sonuc = {} as Record<K, readonly TerimSecenegi[]>;
    // Keyed by the chosen terms' text, so an equal record of them keeps the lists as they are.
    seciliAnahtari.split('\n').forEach((id, i) => {
      const k = anahtarlar[i];
      const liste = sayimlar[k] ?? [];
      const ad = adlar.get(id);
      // A chosen term shows once its name is known, never as a bare identifier.
      sonuc[k] =
        id === '' || ad === undefined || liste.some((t) => t.id === id)
          ? liste
          : [{ id, ad, sayi: sayimlar[k] ? 0 : null }, ...liste];
    });
    return sonuc;
  }, [sayimlar, adlar, seciliAnahtari]);
  const sayildi = useCallback((k: K) => sayimlar[k] !== undefined, [sayimlar]);

  return { secenekler, sayildi, iste };
}
