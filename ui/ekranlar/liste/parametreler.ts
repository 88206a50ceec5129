// Reading list filters back from a tab's location, strictly: a value that is not one the list could
// have written gives the default.
import type { Yon } from '../../katalog/liste-ortak';

// A term identifier on the expected axis ("terim-gelenek-…"), else none.
export function terimParametresi(deger: string | undefined, eksen: string): string | null {
  const onek = `terim-${eksen}-`;
  return deger !== undefined && deger.startsWith(onek) && deger.length > onek.length ? deger : null;
}

export const yonOku = (deger: string | undefined): Yon => (deger === 'azalan' ? 'azalan' : 'artan');

// A whole number with an optional minus sign, or null. A number too large to cross the bridge
// exactly does not count as one: the host would refuse the whole query.
export function tamSayi(metin: string): number | null {
  const kirpik = metin.trim();
  if (!/^-?\d+$/.test(kirpik)) return null;
  const n = Number(kirpik);
  return Number.isSafeInteger(n) ? n : null;
}

// Only the parameter's own keys: a key such as "constructor" is not on every object here.
export function parametre(p: Readonly<Record<string, string>>, ad: string): string | undefined {
  return Object.hasOwn(p, ad) ? p[ad] : undefined;
}
