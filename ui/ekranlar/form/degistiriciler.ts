// How a form's fields change its input: one field replaced, or a person typed in a picker added.
import type { Dispatch, SetStateAction } from 'react';
import type { FormYeniKisisi } from '../secici';

export type AlanDegistirici<D> = <K extends keyof D>(alan: K) => (deger: D[K]) => void;

export function alanDegistirici<D>(setD: Dispatch<SetStateAction<D>>): AlanDegistirici<D> {
  return (alan) => (deger) => setD((o) => ({ ...o, [alan]: deger }));
}

export function yeniKisiEkleyici<D extends { yeniKisiler: FormYeniKisisi[] }>(setD: Dispatch<SetStateAction<D>>) {
  return (k: FormYeniKisisi) => setD((o) => ({ ...o, yeniKisiler: [...o.yeniKisiler, k] }));
}
