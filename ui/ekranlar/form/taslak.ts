// Unsaved input of a form, kept per tab while the tab shows another screen or another tab is in
// front (the shell unmounts what is not shown). Memory only: a restart starts afresh.
import { useCallback, useEffect, useState, type Dispatch, type SetStateAction } from 'react';

const taslaklar = new Map<string, unknown>();

// Drops every draft under a key prefix (a saved record's form and the search step that led to it).
export function taslaklariUnut(onek: string): void {
  for (const k of [...taslaklar.keys()]) if (k === onek || k.startsWith(`${onek}:`)) taslaklar.delete(k);
}

// `unut` drops this draft once the input is given up.
export function useTaslak<T>(anahtar: string, ilk: () => T): [T, Dispatch<SetStateAction<T>>, () => void] {
  const [deger, setDeger] = useState<T>(() => (taslaklar.has(anahtar) ? (taslaklar.get(anahtar) as T) : ilk()));
  useEffect(() => {
    taslaklar.set(anahtar, deger);
  }, [anahtar, deger]);
  const unut = useCallback(() => {
    taslaklar.delete(anahtar);
  }, [anahtar]);
  return [deger, setDeger, unut];
}
