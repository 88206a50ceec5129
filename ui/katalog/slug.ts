// One character table folds Turkish and other letters to ASCII; identifiers, in-memory lookups and the
// SQL-side search fold all use it, so that every side of a match folds alike.

// [character, ASCII form] in table order. Both dotted and dotless i fold to `i`, unlike plain
// lower-casing, which would leave `ı` and turn `İ` into `i̇`.
export const KATLAMA_TABLOSU: readonly (readonly [string, string])[] = [
  ['ç', 'c'], ['Ç', 'c'],
  ['ğ', 'g'], ['Ğ', 'g'],
  ['ı', 'i'], ['I', 'i'], ['i', 'i'], ['İ', 'i'],
  ['ö', 'o'], ['Ö', 'o'],
  ['ş', 's'], ['Ş', 's'],
  ['ü', 'u'], ['Ü', 'u'],
  ['â', 'a'], ['Â', 'a'],
  ['î', 'i'], ['Î', 'i'],
  ['û', 'u'], ['Û', 'u'],
  ['ø', 'o'], ['Ø', 'o'],
  ['ł', 'l'], ['Ł', 'l'],
  ['æ', 'ae'], ['Æ', 'ae'],
  ['œ', 'oe'], ['Œ', 'oe'],
  ['ß', 'ss'], ['ẞ', 'ss'],
  ['đ', 'd'], ['Đ', 'd'], ['ð', 'd'], ['Ð', 'd'],
  ['þ', 'th'], ['Þ', 'th'],
];

const TABLO = new Map(KATLAMA_TABLOSU);
const TABLO_DESENI = new RegExp(`[${KATLAMA_TABLOSU.map(([k]) => k).join('')}]`, 'gu');

export function tabloylaDegistir(metin: string): string {
  return metin.replace(TABLO_DESENI, (k) => TABLO.get(k)!);
}

export function slug(metin: string): string {
  return tabloylaDegistir(metin)
    .toLowerCase()
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '');
}
