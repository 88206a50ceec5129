// A list's filter kept in its tab's location: read from it when the screen opens or when the location
// changes from outside (a link to the bare list, going back), written back in place after each
// change, so a filter is restored with the tab but never becomes a history entry of its own.
import { useCallback, useEffect, useRef, useState, useSyncExternalStore } from 'react';
import { ayniYol, gecerliYol, yol, type Ekran } from '../../kabuk';
import { useKabuk, useSekme } from '../baglam';
import { SuzgecDurumu } from './suzgec-durumu';

export interface ListeSuzgeci<S> {
  // As the user sees it, typed text included.
  suzgec: S;
  // What the list shows: the same, once typing has rested.
  uygulanan: S;
  durum: SuzgecDurumu<S>;
}

type Parametreler = Readonly<Record<string, string>>;

export function useListeSuzgeci<S>(
  ekran: Ekran,
  oku: (p: Parametreler) => S,
  yaz: (s: S) => Record<string, string>,
): ListeSuzgeci<S> {
  const { sekmeler } = useKabuk();
  const sekme = useSekme();
  const konum = gecerliYol(sekme);

  const [uygulanan, setUygulanan] = useState(() => oku(konum.parametreler));
  const [durum] = useState(() => new SuzgecDurumu(uygulanan, setUygulanan));
  const abone = useCallback((d: () => void) => durum.abone(d), [durum]);
  const suzgec = useSyncExternalStore(abone, () => durum.suzgec);
  useEffect(() => () => durum.iptal(), [durum]);

  const sonYazilan = useRef(konum);
  // Runs before the write below, so the location it has just written is never taken for an outside one.
  useEffect(() => {
    if (konum.ekran !== ekran || ayniYol(konum, sonYazilan.current)) return;
    sonYazilan.current = konum;
    durum.uygula(() => oku(konum.parametreler));
  }, [konum, ekran, durum, oku]);

  useEffect(() => {
    const hedef = yol(ekran, yaz(uygulanan));
    sonYazilan.current = hedef;
    sekmeler.yerindeGuncelle(sekme.id, hedef);
  }, [sekmeler, sekme.id, ekran, yaz, uygulanan]);

  return { suzgec, uygulanan, durum };
}
