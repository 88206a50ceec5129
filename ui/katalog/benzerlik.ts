// Whether two names or titles look like the same one, for the duplicate scan.
import { slug } from './slug';

// Whether the edit distance of `a` and `b` is at most `esik`. Only the diagonal band of width
// 2·esik + 1 can hold such a path, and a row whose every cell exceeds `esik` ends the search: the
// scan compares thousands of names, nearly all of them far apart.
export function uzaklikEnFazla(a: string, b: string, esik: number): boolean {
  if (Math.abs(a.length - b.length) > esik) return false;
  if (a === b) return true;
  const SONSUZ = esik + 1;
  let onceki = new Array<number>(b.length + 1).fill(SONSUZ);
  let simdiki = new Array<number>(b.length + 1).fill(SONSUZ);
  for (let j = 0; j <= Math.min(b.length, esik); j++) onceki[j] = j;
  for (let i = 1; i <= a.length; i++) {
    const bas = Math.max(1, i - esik);
    const son = Math.min(b.length, i + esik);
    simdiki[bas - 1] = bas === 1 ? Math.min(i, SONSUZ) : SONSUZ;
    let satirEnKucuk = simdiki[bas - 1];
    for (let j = bas; j <= son; j++) {
      const deger = Math.min(onceki[j] + 1, simdiki[j - 1] + 1, onceki[j - 1] + (a[i - 1] === b[j - 1] ? 0 : 1), SONSUZ);
      simdiki[j] = deger;
      if (deger < satirEnKucuk) satirEnKucuk = deger;
    }
    if (son + 1 <= b.length) simdiki[son + 1] = SONSUZ;
    if (satirEnKucuk > esik) return false;
    [onceki, simdiki] = [simdiki, onceki];
  }
  return onceki[b.length] <= esik;
}

// On slugs already made: equal, or within one edit per ten letters of the longer (at least one).
// A text with no letter or digit (a title in another script) has an empty slug and resembles nothing;
// otherwise every such title would pair with every other one.
export function sluglarBenzer(a: string, b: string): boolean {
  if (a === '' || b === '') return false;
  return uzaklikEnFazla(a, b, Math.max(1, Math.floor(Math.max(a.length, b.length) / 10)));
}

export function adlarBenzer(a: string, b: string): boolean {
  return sluglarBenzer(slug(a), slug(b));
}
