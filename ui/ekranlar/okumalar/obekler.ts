// The sub-tabs of the readings screen and how they sit in the route: `obek` (left out for the first
// one) and `yil`.
import type { OkumaDurumu } from '../../katalog/degerler';
import { dortHaneliYil } from '../../katalog/okuma-gunlugu';
import { yol, type Yol } from '../../kabuk';

export interface Obek {
  durum: OkumaDurumu;
  etiket: string;
  bos: string;
}

export const OBEKLER: readonly Obek[] = [
  { durum: 'okunuyor', etiket: 'Okunuyor', bos: 'Şu an okunan kitap yok.' },
  { durum: 'planlandi', etiket: 'Planlandı', bos: 'Planlanmış okuma yok.' },
  { durum: 'birakildi', etiket: 'Bırakıldı', bos: 'Bırakılan kitap yok.' },
  { durum: 'okundu', etiket: 'Okundu', bos: 'Bu yıl okunan kitap yok.' },
];

export function obekCoz(deger: string | undefined): OkumaDurumu {
  return OBEKLER.find((o) => o.durum === deger)?.durum ?? 'okunuyor';
}

// The neighbouring sub-tab, wrapping round at both ends.
export function komsuObek(durum: OkumaDurumu, yon: -1 | 1): OkumaDurumu {
  const i = OBEKLER.findIndex((o) => o.durum === durum);
  return OBEKLER[(i + yon + OBEKLER.length) % OBEKLER.length].durum;
}

// `yil` is a year number or the route's own four digits.
export function okumalarYolu(durum: OkumaDurumu, yil: number | string | undefined): Yol {
  const parametreler: Record<string, string> = {};
  if (durum !== 'okunuyor') parametreler.obek = durum;
  if (yil !== undefined) parametreler.yil = typeof yil === 'number' ? dortHaneliYil(yil) : yil;
  return yol('okumalar', parametreler);
}
