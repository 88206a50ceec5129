// Record identifiers: lower-case slugs that begin with their kind. Pure functions; allocation against
// the vault is in kimlik-ayirma.ts.
import { slug } from './slug';

const KIMLIK_DESENI = /^[a-z0-9]+(?:-[a-z0-9]+)*$/;

export function kimlikGecerliMi(metin: string): boolean {
  return KIMLIK_DESENI.test(metin);
}

// Only these prefixes are told apart; editions and readings are addressed by screens of their own.
export function kimlikTuru(kimlik: string): 'eser' | 'kisi' | 'terim' | null {
  if (kimlik.startsWith('eser-')) return 'eser';
  if (kimlik.startsWith('kisi-')) return 'kisi';
  if (kimlik.startsWith('terim-')) return 'terim';
  return null;
}

const birlestir = (parcalar: readonly string[]) => parcalar.filter((p) => p !== '').join('-');

export function kisiKimligi(ad: string): string {
  return birlestir(['kisi', slug(ad)]);
}

// From the first author's identifier (or none) and the title; the author's `kisi-`/`kisi-y-` is dropped.
export function eserKimligi(yazarKimligi: string | null | undefined, baslik: string): string {
  const yazar = yazarKimligi ? slug(yazarKimligi.replace(/^kisi-(y-)?/, '')) : '';
  return birlestir(['eser', yazar, slug(baslik)]);
}

// From the first work's identifier, the publisher and the year; missing parts are left out.
export function baskiKimligi(
  eserKimligi_: string | null | undefined,
  yayinevi?: string | null,
  yil?: number | string | null,
): string {
  return birlestir([
    'baski',
    eserKimligi_ ? slug(eserKimligi_.replace(/^eser-/, '')) : '',
    yayinevi ? slug(yayinevi) : '',
    yil === null || yil === undefined ? '' : slug(String(yil)),
  ]);
}

export function okumaKimligi(yil: number | string, sira: number): string {
  return `okuma-${yil}-${String(sira).padStart(3, '0')}`;
}

export function terimKimligi(eksen: string, ad: string): string {
  return `terim-${eksen}-${slug(ad)}`;
}

// The base a local work or person starts from: `<kind>-y-<rest>` whatever prefix the base had.
export function yerelKimlikTabani(tur: 'eser' | 'kisi', taban: string): string {
  return `${tur}-y-${taban.replace(new RegExp(`^${tur}-(y-)?`), '')}`;
}
