// Pieces shared by the works and persons lists: sort direction, paging and the text condition's query.
import type { SqlDegeri } from '../kopru/veritabani';
import { metinKatla } from './katlama';
import { ALT_AGAC_SQL } from './terim-agaci';

// A list's window statement and its count, each with its parameters.
export interface ListeSorgusu {
  sql: string;
  parametreler: SqlDegeri[];
  // The window statement with more columns after its own (`ek` starts with a comma); their
  // parameters come before the window's.
  sutunlarla: (ek: string) => string;
  sayimSql: string;
  sayimParametreleri: SqlDegeri[];
}

export type Yon = 'artan' | 'azalan';

export interface ListeSonucu<T> {
  satirlar: T[];
  toplam: number;
}

export const yonSql = (yon: unknown) => (yon === 'azalan' ? 'DESC' : 'ASC');

// Only the listed names ever reach the statement; anything else falls back to the default.
export function secim<T extends string>(deger: unknown, izinli: readonly T[], varsayilan: T): T {
  return (izinli as readonly unknown[]).includes(deger) ? (deger as T) : varsayilan;
}

// The folded text to match, or null when the text is absent or blank.
export function aranacakMetin(metin: unknown): string | null {
  if (typeof metin !== 'string') return null;
  const kirpik = metin.trim();
  return kirpik === '' ? null : metinKatla(kirpik);
}

// ` LIMIT ? OFFSET ?` only when the caller pages; -1 means no limit to SQLite.
export function sayfalamaSql(limit: unknown, atla: unknown): { sql: string; parametreler: SqlDegeri[] } {
  const limitVar = typeof limit === 'number' && Number.isFinite(limit);
  const atlaVar = typeof atla === 'number' && Number.isFinite(atla);
  if (!limitVar && !atlaVar) return { sql: '', parametreler: [] };
  return {
    sql: ' LIMIT ? OFFSET ?',
    parametreler: [limitVar ? Math.trunc(limit as number) : -1, atlaVar ? Math.max(0, Math.trunc(atla as number)) : 0],
  };
}

// Over a text's matches, a page beyond the first hundred rows (or every row) is found by sorting all the
// matches: walking a folded copy's index in order would read most of the catalogue to reach it. A `+`
// before the key keeps its value and order and only stops the index from giving the order.
export function derinSiraAnahtari(anahtar: string, metinVar: boolean, limit: unknown, atla: unknown): string {
  const { parametreler } = sayfalamaSql(limit, atla);
  const [n, bas] = parametreler.length === 0 ? [-1, 0] : (parametreler as number[]);
  return metinVar && (n < 0 || n + bas > 100) ? `+${anahtar}` : anahtar;
}

// The term or any narrower one on its axis, as an IN list; one parameter, the term.
export const ALT_AGAC_IN = `(${ALT_AGAC_SQL})`;

// Non-blank texts of a list argument, in order, without repeats.
export function terimListesi(deger: unknown): string[] {
  if (!Array.isArray(deger)) return [];
  return [...new Set(deger.filter((t): t is string => typeof t === 'string' && t.trim() !== '').map((t) => t.trim()))];
}

export const doluMetin = (deger: unknown): string | null =>
  typeof deger === 'string' && deger.trim() !== '' ? deger.trim() : null;

// The authors of the work aliased `eser`, in their order, joined by ", " (null when there are none).
export const yazarlarSql = (eser = 'e') =>
  `(SELECT group_concat(ad, ', ') FROM (SELECT k.ad AS ad FROM eser_kisi ek JOIN kisi k ON k.id = ek.kisi_id WHERE ek.eser_id = ${eser}.id AND ek.rol = 'yazar' ORDER BY ek.sira, k.id))`;
