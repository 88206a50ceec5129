// A location inside a tab: a screen and its string parameters (a record id, a settings page ...).
import { duzNesneMi } from '../ayarlar/depolama';
import { ekranMi, type Ekran } from './ekranlar';

export interface Yol {
  ekran: Ekran;
  parametreler: Readonly<Record<string, string>>;
}

export function yol(ekran: Ekran, parametreler: Record<string, string> = {}): Yol {
  return { ekran, parametreler: { ...parametreler } };
}

// Same screen and the same parameters, whatever the order of their keys.
export function ayniYol(a: Yol, b: Yol): boolean {
  if (a.ekran !== b.ekran) return false;
  const ak = Object.keys(a.parametreler).sort();
  const bk = Object.keys(b.parametreler).sort();
  return ak.length === bk.length && ak.every((k, i) => k === bk[i] && a.parametreler[k] === b.parametreler[k]);
}

// Reads a stored location strictly: a known screen and an object of string values. Built afresh with
// own properties only, so a key such as "__proto__" stays an ordinary parameter.
export function yoluCoz(x: unknown): Yol | null {
  if (!duzNesneMi(x) || !ekranMi(x.ekran) || !duzNesneMi(x.parametreler)) return null;
  const girdiler = Object.entries(x.parametreler);
  if (!girdiler.every(([, d]) => typeof d === 'string')) return null;
  return { ekran: x.ekran, parametreler: Object.fromEntries(girdiler) as Record<string, string> };
}
