// Whether two names or titles look like the same one, for the duplicate scan.
import { slug } from './slug';

// Whether the edit distance of `a` and `b` is at most `esik`. Only the diagonal band of width
// 2·esik + 1 can hold such a path, and a row whose every cell exceeds `esik` ends the search: the
// scan compares thousands of names, nearly all of them far apart.
// Two rows reused across calls: the scan makes millions of comparisons.
let satirA = new Int32Array(64);
let satirB = new Int32Array(64);

export function uzaklikEnFazla(a: string, b: string, esik: number): boolean {
  if (Math.abs(a.length - b.length) > esik) return false;
  if (a === b) return true;
  if (satirA.length <= b.length) {
    satirA = new Int32Array(b.length * 2 + 2);
    satirB = new Int32Array(b.length * 2 + 2);
  }
  const SONSUZ = esik + 1;
  let onceki = satirA;
  let simdiki = satirB;
  onceki.fill(SONSUZ, 0, b.length + 1);
  simdiki.fill(SONSUZ, 0, b.length + 1);
  for (let j = 0; j <= Math.min(b.length, esik); j++) onceki[j] = j;
  for (let i = 1; i <= a.length; i++) {
    const bas = Math.max(1, i - esik);
    const son = Math.min(b.length, i + esik);
    const ai = a.charCodeAt(i - 1);
    simdiki[bas - 1] = bas === 1 ? Math.min(i, SONSUZ) : SONSUZ;
    let satirEnKucuk = simdiki[bas - 1];
    for (let j = bas; j <= son; j++) {
      let deger = onceki[j - 1] + (ai === b.charCodeAt(j - 1) ? 0 : 1);
      if (onceki[j] + 1 < deger) deger = onceki[j] + 1;
      if (simdiki[j - 1] + 1 < deger) deger = simdiki[j - 1] + 1;
      if (deger > SONSUZ) deger = SONSUZ;
      simdiki[j] = deger;
      if (deger < satirEnKucuk) satirEnKucuk = deger;
    }
    if (son + 1 <= b.length) simdiki[son + 1] = SONSUZ;
    if (satirEnKucuk > esik) return false;
    const t = onceki;
    onceki = simdiki;
    simdiki = t;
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
