// Long identifier lists go to SQLite in parts, well under its limit on parameters per statement.
const PARCA = 500;

// `oku` gets each part with its placeholders ("?, ?, ?"); a repeated identifier is asked once.
export async function parcaParca<T>(
  kimlikler: readonly string[],
  oku: (parca: string[], yerTutucular: string) => Promise<T[]>,
): Promise<T[]> {
  const tekil = [...new Set(kimlikler)];
  const sonuc: T[] = [];
  for (let i = 0; i < tekil.length; i += PARCA) {
    const parca = tekil.slice(i, i + PARCA);
    sonuc.push(...(await oku(parca, parca.map(() => '?').join(', '))));
  }
  return sonuc;
}
