// Edit distance with insertions, deletions and substitutions each costing 1.
export function levenshtein(a: string, b: string): number {
  if (a === b) return 0;
  if (a.length === 0) return b.length;
  if (b.length === 0) return a.length;
  let onceki = Array.from({ length: b.length + 1 }, (_, j) => j);
  let simdiki = new Array<number>(b.length + 1);
  for (let i = 1; i <= a.length; i++) {
    simdiki[0] = i;
    for (let j = 1; j <= b.length; j++) {
      const degisim = a[i - 1] === b[j - 1] ? 0 : 1;
      simdiki[j] = Math.min(onceki[j] + 1, simdiki[j - 1] + 1, onceki[j - 1] + degisim);
    }
    [onceki, simdiki] = [simdiki, onceki];
  }
  return onceki[b.length];
}
