// The approval queue: local works and persons and all editions the user has not approved, changed
// records first.
import type { SqlDegeri, Yurutucu } from '../kopru/veritabani';
import { katlaSql } from './katlama';
import type { OnayTuru } from './onay';
import { yilMetni } from './onay-gosterim';

export interface KuyrukOgesi {
  tur: OnayTuru;
  id: string;
  ad: string;
  ozet_metin: string | null;
  ozet_yil: number | null;
  ozet_yil_bitis: number | null;
  durum: 'degisti' | 'yeni';
  degisen_alan_sayisi: number;
}

export interface KuyrukSecenekleri {
  tur?: OnayTuru | null;
  sinir?: number | null;
  atla?: number | null;
}

const ADAY = `WITH aday AS (
  SELECT 'eser' AS tur, e.id AS id, e.baslik AS ad,
    (SELECT group_concat(ad, ', ') FROM (
      SELECT k.ad AS ad FROM eser_kisi ek JOIN kisi k ON k.id = ek.kisi_id
      WHERE ek.eser_id = e.id AND ek.rol = 'yazar' ORDER BY ek.sira)) AS ozet_metin,
    e.yayin_yili AS ozet_yil, NULL AS ozet_yil_bitis
  FROM eser e WHERE e.dogrulandi = 0 AND e.kullanim_disi = 0 AND e.kaynak = 'yerel'
  UNION ALL
  SELECT 'kisi', k.id, k.ad, NULL, k.dogum_yili, k.olum_yili
  FROM kisi k WHERE k.dogrulandi = 0 AND k.kullanim_disi = 0 AND k.kaynak = 'yerel'
  UNION ALL
  SELECT 'baski', b.id, b.baslik, b.yayinevi, b.yayin_yili, NULL
  FROM baski b WHERE b.dogrulandi = 0
)`;

const SAYILI = `${ADAY}, sayili AS (
  SELECT a.*, (SELECT COUNT(*) FROM onay_farki f WHERE f.tur = a.tur AND f.kayit_id = a.id) AS degisen_alan_sayisi
  FROM aday a
)`;

const tamSayi = (v: unknown): number | null => (typeof v === 'number' && Number.isInteger(v) && v >= 0 ? v : null);

export async function onayKuyrugu(
  y: Yurutucu,
  secenekler: KuyrukSecenekleri = {},
): Promise<{ satirlar: KuyrukOgesi[]; toplam: number }> {
  const tur = secenekler.tur ?? null;
  const kosul = tur === null ? '' : ' WHERE tur = ?';
  const kosulParametresi: SqlDegeri[] = tur === null ? [] : [tur];

  const sinir = tamSayi(secenekler.sinir);
  const atla = tamSayi(secenekler.atla) ?? 0;
  const sayfa = sinir === null ? '' : ' LIMIT ? OFFSET ?';
  const sayfaParametresi: SqlDegeri[] = sinir === null ? [] : [sinir, atla];

  const [satirlar, sayim] = await Promise.all([
    sinir === 0
      ? Promise.resolve([])
      : y.sorgula<Omit<KuyrukOgesi, 'durum'>>(
          `${SAYILI} SELECT * FROM sayili${kosul} ORDER BY (degisen_alan_sayisi > 0) DESC, tur, ${katlaSql('ad')}, id${sayfa}`,
          [...kosulParametresi, ...sayfaParametresi],
        ),
    y.sorgula<{ toplam: number }>(`${ADAY} SELECT COUNT(*) AS toplam FROM aday${kosul}`, kosulParametresi),
  ]);
  return {
    satirlar: satirlar.map((s) => ({ ...s, durum: s.degisen_alan_sayisi > 0 ? 'degisti' : 'yeni' })),
    toplam: sayim[0]?.toplam ?? 0,
  };
}

// Persons: the life span, "?" for an unknown birth, nothing after the dash for an unknown death.
// Works and editions: the summary text and the year.
export function kuyrukOzetSatiri(o: Pick<KuyrukOgesi, 'tur' | 'ozet_metin' | 'ozet_yil' | 'ozet_yil_bitis'>): string {
  if (o.tur === 'kisi') {
    if (o.ozet_yil === null && o.ozet_yil_bitis === null) return '';
    const dogum = o.ozet_yil === null ? '?' : yilMetni(o.ozet_yil);
    const olum = o.ozet_yil_bitis === null ? '' : yilMetni(o.ozet_yil_bitis);
    return `${dogum} – ${olum}`.trim();
  }
  const parcalar: string[] = [];
  if (o.ozet_metin !== null && o.ozet_metin !== '') parcalar.push(o.ozet_metin);
  if (o.ozet_yil !== null) parcalar.push(yilMetni(o.ozet_yil));
  return parcalar.join(' · ');
}
