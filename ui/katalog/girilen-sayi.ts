// How a number typed into a form goes to a write: as a number when it reads as one, else as typed,
// so that validation names the field instead of the form guessing; blank is none.
const SAYI = /^[+-]?\d+(?:[.,]\d+)?$/;

// Blank is null; "1866", "-375" and "12,50" are numbers; anything else stays the trimmed text.
export function girilenSayi(metin: string | undefined): number | string | null {
  const t = (metin ?? '').trim();
  if (t === '') return null;
  return SAYI.test(t) ? Number(t.replace(',', '.')) : t;
}
