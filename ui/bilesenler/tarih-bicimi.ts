// Dates as a Turkish reader types them ("5.3.2024", "05.03.2024", "05/03/2024") and as the vault stores
// them (YYYY-AA-GG). A date typed in the stored form is taken as it is; anything else reaches validation
// unchanged, which names the field.
const GUN_AY_YIL = /^(\d{1,2})[./-](\d{1,2})[./-](\d{4})$/;
const SAKLANAN = /^(\d{4})-(\d{2})-(\d{2})$/;

// Typed text → stored form. A well-formed but impossible day (31.02.2024) still becomes 2024-02-31 so
// that validation reports it as a date that does not exist.
export function tarihiCoz(metin: string): string {
  const t = metin.trim();
  const g = GUN_AY_YIL.exec(t);
  if (g) return `${g[3]}-${g[2].padStart(2, '0')}-${g[1].padStart(2, '0')}`;
  return t;
}

// Stored form → what the field shows; anything else is shown as it stands.
export function tarihiGoster(deger: string): string {
  const s = SAKLANAN.exec(deger);
  return s ? `${s[3]}.${s[2]}.${s[1]}` : deger;
}
