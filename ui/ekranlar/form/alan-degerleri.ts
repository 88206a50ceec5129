// How typed values go to a write. Numbers go as numbers when they read as one, else as typed, so
// that validation names the field instead of the form guessing; blank texts go as none.
const SAYI = /^[+-]?\d+(?:[.,]\d+)?$/;

// Blank is null; "1866", "-375" and "12,50" are numbers; anything else stays the trimmed text.
export function girilenSayi(metin: string): number | string | null {
  const t = metin.trim();
  if (t === '') return null;
  return SAYI.test(t) ? Number(t.replace(',', '.')) : t;
}

// A stored number back into its field.
export const sayiAlani = (n: number | null | undefined) => (n == null ? '' : String(n));

export const metinYaDaBos = (metin: string) => (metin.trim() === '' ? null : metin.trim());
