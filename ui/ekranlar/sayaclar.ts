// The sidebar counters' badge texts; the counts come from ui/katalog/kenar-sayaclari.ts.
import type { KenarSayaclari } from '../katalog/kenar-sayaclari';

const SAYI = new Intl.NumberFormat('tr-TR');

// The badge text of a section, or null when there is nothing to show.
export function sayacMetni(bolum: string, s: KenarSayaclari | null): string | null {
  if (!s) return null;
  if (bolum === 'okumalar' && s.okunuyor > 0) return `${SAYI.format(s.okunuyor)} okunuyor`;
  if (bolum === 'onay' && s.onay > 0) return `${SAYI.format(s.onay)} onay bekliyor`;
  return null;
}
