// The vault at a glance: what the core and the user hold, readings per state and the roots of the
// vocabulary with their canon sizes; and the one sentence the start screen makes of it.
import type { Yurutucu } from '../kopru/veritabani';
import { OKUMA_DURUMLARI, type OkumaDurumu } from './degerler';
import { sayiMetni } from './gosterim';

export interface KokTerim {
  id: string;
  ad: string;
  eksen: string;
  eser: number;
  katman_1: number;
}

export interface KasaOzeti {
  cekirdek_surum: string | null;
  sema_surumu: string | null;
  secki: { eser: number; kisi: number; kanon: number; iliski: number };
  kullanici: { yerel_eser: number; yerel_kisi: number; kutuphane: number; okuma: Record<OkumaDurumu, number> };
  kokler: KokTerim[];
}

const sayim = (tablo: 'eser' | 'kisi', kaynak: 'cekirdek' | 'yerel') =>
  `(SELECT COUNT(*) FROM ${tablo} WHERE kaynak = '${kaynak}' AND kullanim_disi = 0)`;
const metaDegeri = (anahtar: string) => `(SELECT deger FROM meta WHERE anahtar = '${anahtar}')`;

const SAYIMLAR_SQL =
  `SELECT ${metaDegeri('cekirdek_surum')} AS cekirdek_surum, ${metaDegeri('sema_surumu')} AS sema_surumu, ` +
  `${sayim('eser', 'cekirdek')} AS eser, ${sayim('kisi', 'cekirdek')} AS kisi, ` +
  "(SELECT COUNT(*) FROM kanon k JOIN eser e ON e.id = k.eser_id WHERE e.kaynak = 'cekirdek' AND e.kullanim_disi = 0) AS kanon, " +
  "(SELECT COUNT(*) FROM eser_eser b JOIN eser e ON e.id = b.kaynak_id WHERE e.kaynak = 'cekirdek' AND e.kullanim_disi = 0) AS iliski, " +
  `${sayim('eser', 'yerel')} AS yerel_eser, ${sayim('kisi', 'yerel')} AS yerel_kisi, ` +
  '(SELECT COUNT(*) FROM v_kutuphane) AS kutuphane';

// Disciplines and traditions with no broader term at all, and the canon works under each.
const KOKLER_SQL =
  'SELECT t.id AS id, t.ad AS ad, t.eksen AS eksen, SUM(v.toplam) AS eser, ' +
  'SUM(CASE WHEN v.katman = 1 THEN v.toplam ELSE 0 END) AS katman_1 ' +
  "FROM terim t JOIN v_kapsama v ON v.baglam_turu = 'terim' AND v.baglam_id = t.id " +
  "WHERE t.eksen IN ('disiplin', 'gelenek') AND t.kullanim_disi = 0 " +
  'AND NOT EXISTS (SELECT 1 FROM terim_ust u WHERE u.terim_id = t.id) ' +
  'GROUP BY t.id, t.ad, t.eksen ORDER BY eser DESC, t.id';

type Sayimlar = Pick<KasaOzeti, 'cekirdek_surum' | 'sema_surumu'> &
  KasaOzeti['secki'] &
  Omit<KasaOzeti['kullanici'], 'okuma'>;

export async function kasaOzeti(y: Yurutucu): Promise<KasaOzeti> {
  const [[s], durumlar, kokler] = await Promise.all([
    y.sorgula<Sayimlar>(SAYIMLAR_SQL),
    y.sorgula<{ durum: OkumaDurumu; n: number }>('SELECT durum, COUNT(*) AS n FROM okuma GROUP BY durum'),
    y.sorgula<KokTerim>(KOKLER_SQL),
  ]);
  const okuma = Object.fromEntries(OKUMA_DURUMLARI.map((d) => [d, 0])) as Record<OkumaDurumu, number>;
  for (const { durum, n } of durumlar) okuma[durum] = n;
  return {
    cekirdek_surum: s.cekirdek_surum,
    sema_surumu: s.sema_surumu,
    secki: { eser: s.eser, kisi: s.kisi, kanon: s.kanon, iliski: s.iliski },
    kullanici: { yerel_eser: s.yerel_eser, yerel_kisi: s.yerel_kisi, kutuphane: s.kutuphane, okuma },
    kokler,
  };
}

// "Seçkide 1.273 eser ve 771 kişi · 2 eser okunuyor, 15 okundu"
export function ozetCumlesi(o: KasaOzeti): string {
  const { secki, kullanici } = o;
  const kayitlar =
    secki.eser > 0 || secki.kisi > 0
      ? `Seçkide ${sayiMetni(secki.eser)} eser ve ${sayiMetni(secki.kisi)} kişi`
      : `Kasada ${sayiMetni(kullanici.yerel_eser)} eser ve ${sayiMetni(kullanici.yerel_kisi)} kişi`;
  const { okunuyor, okundu } = kullanici.okuma;
  const okumalar: string[] = [];
  if (okunuyor > 0) okumalar.push(`${sayiMetni(okunuyor)} eser okunuyor`);
  // The word "eser" is said once: after the first count.
  if (okundu > 0) okumalar.push(okunuyor > 0 ? `${sayiMetni(okundu)} okundu` : `${sayiMetni(okundu)} eser okundu`);
  const durum =
    okumalar.length > 0
      ? okumalar.join(', ')
      : kullanici.kutuphane > 0
        ? `kütüphanenizde ${sayiMetni(kullanici.kutuphane)} eser`
        : 'henüz okuma kaydınız yok';
  return `${kayitlar} · ${durum}`;
}
