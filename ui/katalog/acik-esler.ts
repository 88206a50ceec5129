// The candidate pairs still waiting for the user's decision, as the pairs screen lists them.
import type { SqlDegeri, Yurutucu } from '../kopru/veritabani';
import { katlaIslevi } from './katlama-islevi';
import { yazarlarSql } from './liste-ortak';

export interface AcikEs {
  tur: 'eser' | 'kisi';
  neden: 'wikidata' | 'benzerlik';
  yerel_id: string;
  yerel_ad: string;
  yerel_yazarlar: string | null;
  yerel_yil: number | null;
  cekirdek_id: string;
  cekirdek_ad: string;
  cekirdek_yazarlar: string | null;
  cekirdek_yil: number | null;
}

// A pair whose local record was retired or deleted, or whose core record is gone, drops out by the joins.
const ACIK_ESLER =
  `SELECT o.tur AS tur, o.neden AS neden, o.yerel_id AS yerel_id, y.baslik AS yerel_ad, ${yazarlarSql('y')} AS yerel_yazarlar, ` +
  `y.yayin_yili AS yerel_yil, o.cekirdek_id AS cekirdek_id, c.baslik AS cekirdek_ad, ${yazarlarSql('c')} AS cekirdek_yazarlar, ` +
  `c.yayin_yili AS cekirdek_yil, ${katlaIslevi('y.baslik')} AS sira_adi ` +
  'FROM olasi_es o JOIN eser y ON y.id = o.yerel_id AND y.kullanim_disi = 0 JOIN eser c ON c.id = o.cekirdek_id AND c.kullanim_disi = 0 ' +
  "WHERE o.tur = 'eser' AND o.karar IS NULL " +
  'UNION ALL ' +
  'SELECT o.tur, o.neden, o.yerel_id, y.ad, NULL, y.dogum_yili, o.cekirdek_id, c.ad, NULL, c.dogum_yili, ' +
  `${katlaIslevi('y.ad')} ` +
  'FROM olasi_es o JOIN kisi y ON y.id = o.yerel_id AND y.kullanim_disi = 0 JOIN kisi c ON c.id = o.cekirdek_id AND c.kullanim_disi = 0 ' +
  "WHERE o.tur = 'kisi' AND o.karar IS NULL";

export async function acikEsSayisi(y: Yurutucu): Promise<number> {
  const [s] = await y.sorgula<{ toplam: number }>(`SELECT COUNT(*) AS toplam FROM (${ACIK_ESLER})`);
  return s.toplam;
}

// With a limit of 0 only the total is read (the counters use that).
export async function acikEsler(
  y: Yurutucu,
  { limit, atla }: { limit?: number; atla?: number } = {},
): Promise<{ satirlar: AcikEs[]; toplam: number }> {
  const toplam = await acikEsSayisi(y);
  if (limit === 0) return { satirlar: [], toplam };
  const sayfali = limit !== undefined || atla !== undefined;
  const parametreler: SqlDegeri[] = sayfali ? [limit ?? -1, Math.max(0, atla ?? 0)] : [];
  const satirlar = await y.sorgula<AcikEs>(
    'SELECT tur, neden, yerel_id, yerel_ad, yerel_yazarlar, yerel_yil, cekirdek_id, cekirdek_ad, cekirdek_yazarlar, cekirdek_yil ' +
      `FROM (${ACIK_ESLER}) ORDER BY tur, sira_adi, yerel_id, cekirdek_id${sayfali ? ' LIMIT ? OFFSET ?' : ''}`,
    parametreler,
  );
  return { satirlar, toplam };
}
