// The two sidebar counters, read together in one query so that both reflect the same moment.
import type { Yurutucu } from '../kopru/veritabani';

export interface KenarSayaclari {
  okunuyor: number;
  onay: number;
}

// Awaiting approval: local unverified works and persons still in use, unverified editions, and the
// open candidate pairs whose two records both still stand.
export const SAYAC_SORGUSU =
  'SELECT ' +
  "(SELECT COUNT(*) FROM okuma WHERE durum = 'okunuyor') AS okunuyor, " +
  "(SELECT COUNT(*) FROM eser WHERE dogrulandi = 0 AND kullanim_disi = 0 AND kaynak = 'yerel') + " +
  "(SELECT COUNT(*) FROM kisi WHERE dogrulandi = 0 AND kullanim_disi = 0 AND kaynak = 'yerel') + " +
  '(SELECT COUNT(*) FROM baski WHERE dogrulandi = 0) + ' +
  '(SELECT COUNT(*) FROM olasi_es o ' +
  'JOIN eser y ON y.id = o.yerel_id AND y.kullanim_disi = 0 JOIN eser c ON c.id = o.cekirdek_id AND c.kullanim_disi = 0 ' +
  "WHERE o.tur = 'eser' AND o.karar IS NULL) + " +
  '(SELECT COUNT(*) FROM olasi_es o ' +
  'JOIN kisi y ON y.id = o.yerel_id AND y.kullanim_disi = 0 JOIN kisi c ON c.id = o.cekirdek_id AND c.kullanim_disi = 0 ' +
  "WHERE o.tur = 'kisi' AND o.karar IS NULL) AS onay";

export async function kenarSayaclariniOku(y: Yurutucu): Promise<KenarSayaclari> {
  const [s] = await y.sorgula<KenarSayaclari>(SAYAC_SORGUSU);
  return { okunuyor: Number(s?.okunuyor ?? 0), onay: Number(s?.onay ?? 0) };
}

const SAYI = new Intl.NumberFormat('tr-TR');

// The badge text of a section, or null when there is nothing to show.
export function sayacMetni(bolum: string, s: KenarSayaclari | null): string | null {
  if (!s) return null;
  if (bolum === 'okumalar' && s.okunuyor > 0) return `${SAYI.format(s.okunuyor)} okunuyor`;
  if (bolum === 'onay' && s.onay > 0) return `${SAYI.format(s.onay)} onay bekliyor`;
  return null;
}
