// Fuzzy candidates: what the new-work and new-person screens and the record pickers offer for a typed
// name, tolerant of typos. Reads the records of one kind and provenance and ranks them in memory.
import type { Yurutucu } from '../kopru/veritabani';
import type { Kaynak, KokenliTur } from './degerler';
import { levenshtein } from './levenshtein';
import { slug } from './slug';
import { yazarlarSql } from './liste-ortak';

export interface BulanikAday {
  id: string;
  ad: string;
  yil: number | null;
  yazarlar: string | null;
  kutuphanede: boolean;
}

export interface BulanikSorgu {
  tur: KokenliTur;
  sorgu: string;
  kaynak: Kaynak;
  limit?: number;
}

const turkce = new Intl.Collator('tr');

type HamSatir = Omit<BulanikAday, 'kutuphanede'> & { kutuphanede: number; baska: string };

const SORGULAR: Record<KokenliTur, string> = {
  eser:
    'SELECT e.id AS id, e.baslik AS ad, e.yayin_yili AS yil, ' +
    `${yazarlarSql()} AS yazarlar, ` +
    'EXISTS (SELECT 1 FROM v_kutuphane vk WHERE vk.eser_id = e.id) AS kutuphanede, ' +
    '(SELECT json_group_array(deger) FROM eser_baska_ad eb WHERE eb.eser_id = e.id) AS baska ' +
    'FROM eser e WHERE e.kaynak = ? AND e.kullanim_disi = 0',
  kisi:
    'SELECT k.id AS id, k.ad AS ad, k.dogum_yili AS yil, NULL AS yazarlar, 0 AS kutuphanede, ' +
    '(SELECT json_group_array(deger) FROM kisi_baska_ad kb WHERE kb.kisi_id = k.id) AS baska ' +
    'FROM kisi k WHERE k.kaynak = ? AND k.kullanim_disi = 0',
};

// The distance a name may be from the query and still be offered.
export const bulanikEsik = (q: string) => Math.max(2, Math.floor(q.length / 3));

export async function bulanikAdaylar(y: Yurutucu, { tur, sorgu, kaynak, limit = 5 }: BulanikSorgu): Promise<BulanikAday[]> {
  const q = slug(typeof sorgu === 'string' ? sorgu : '');
  if (q === '') return [];
  const sql = SORGULAR[tur];
  if (sql === undefined) throw new Error(`gecersiz-tur: '${String(tur)}'`);
  const esik = bulanikEsik(q);
  const adaylar: { a: BulanikAday; icerir: boolean; mesafe: number }[] = [];
  for (const s of await y.sorgula<HamSatir>(sql, [kaynak])) {
    const metinler = [s.ad, ...(JSON.parse(s.baska) as string[])].map(slug);
    const icerir = metinler.some((m) => m.includes(q));
    const mesafe = Math.min(...metinler.map((m) => levenshtein(q, m)));
    if (!icerir && mesafe > esik) continue;
    adaylar.push({
      a: { id: s.id, ad: s.ad, yil: s.yil, yazarlar: s.yazarlar, kutuphanede: s.kutuphanede === 1 },
      icerir,
      mesafe,
    });
  }
  adaylar.sort(
    (x, z) =>
      Number(z.icerir) - Number(x.icerir) ||
      x.mesafe - z.mesafe ||
      turkce.compare(x.a.ad, z.a.ad) ||
      (x.a.id < z.a.id ? -1 : 1),
  );
  return adaylar.slice(0, limit).map((x) => x.a);
}
