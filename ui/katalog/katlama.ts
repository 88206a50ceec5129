// The text fold used for matching inside SQL, and its in-memory twin. Unlike the slug it keeps blanks,
// punctuation and letters outside the table; both sides must fold identically, since a query folded
// here is compared with a column folded by SQLite.
import { KATLAMA_TABLOSU, tabloylaDegistir } from './slug';

// Every table entry that changes its character (35 pairs; `i` → `i` is left out).
export const METIN_KATLAMA_CIFTLERI = KATLAMA_TABLOSU.filter(([k, a]) => k !== a);

// SQLite limits expression depth, so the REPLACE calls are nested in groups of this size.
const GRUP = 18;

export function metinKatla(metin: string): string {
  return tabloylaDegistir(metin).replace(/[A-Z]/g, (h) => h.toLowerCase());
}

// Wraps a column expression in the same fold. The expression comes from the code, never from input.
export function katlaSql(ifade: string): string {
  const gruplar: (typeof METIN_KATLAMA_CIFTLERI)[] = [];
  for (let i = 0; i < METIN_KATLAMA_CIFTLERI.length; i += GRUP) gruplar.push(METIN_KATLAMA_CIFTLERI.slice(i, i + GRUP));
  const degistir = (grup: typeof METIN_KATLAMA_CIFTLERI, ic: string) =>
    grup.reduce((s, [k, a]) => `REPLACE(${s}, '${k}', '${a}')`, ic);
  if (gruplar.length === 1) return `LOWER(${degistir(gruplar[0], ifade)})`;
  let alt = `SELECT ${degistir(gruplar[0], ifade)} AS k0`;
  for (let g = 1; g < gruplar.length - 1; g++) alt = `SELECT ${degistir(gruplar[g], `k${g - 1}`)} AS k${g} FROM (${alt})`;
  const son = gruplar.length - 1;
  return `(SELECT LOWER(${degistir(gruplar[son], `k${son - 1}`)}) FROM (${alt}))`;
}
