// The hierarchy of terms in SQL: narrower terms below one, broader terms above a set of tagged rows,
// counts that include narrower tags, and the roots of disciplines. Expansions follow every parent
// link but stay on the term's own axis and skip retired terms.
import type { Yurutucu } from '../kopru/veritabani';
import { katlaSql } from './katlama';

// The term and every narrower one; one parameter, the term. A retired start term gives nothing.
export const ALT_AGAC_SQL =
  'WITH RECURSIVE alt(id, eksen) AS (SELECT id, eksen FROM terim WHERE id = ? AND kullanim_disi = 0 ' +
  'UNION SELECT t.id, t.eksen FROM alt CROSS JOIN terim_ust u ON u.ust_id = alt.id ' +
  'CROSS JOIN terim t ON t.id = u.terim_id AND t.kullanim_disi = 0 AND t.eksen = alt.eksen) SELECT id FROM alt';

export async function altAgac(y: Yurutucu, id: string): Promise<string[]> {
  const satirlar = await y.sorgula<{ id: string }>(ALT_AGAC_SQL, [id]);
  return satirlar.map((s) => s.id);
}

// Counts per term of one axis (or one person field) where an owner tagged with a narrower term counts
// under it and once under each broader term on the same axis, retired terms neither counting nor
// passing counts up. Rather than climbing the tree once per tagged row and removing duplicates among
// hundreds of thousands of pairs, the terms' own ancestry is climbed (a few hundred rows), the tags are
// counted per term from the index, and an owner is subtracted where two of its tags meet under one
// broader term. Retired owners, always few, are subtracted the same way. One parameter, `?1`.
interface Baglanti {
  tablo: string;
  sahip: string;
  ana: string;
  kosul: string;
}

function terimSayimiSql(b: Baglanti, sayiAdi: string): string {
  const satirlar = `FROM ${b.tablo} WHERE ${b.kosul} = ?1`;
  return (
    'WITH RECURSIVE ' +
    `dogrudan(terim_id, n) AS (SELECT terim_id, COUNT(*) ${satirlar} GROUP BY terim_id), ` +
    'kap(alt, ata, eksen) AS (SELECT t.id, t.id, t.eksen FROM dogrudan d JOIN terim t ON t.id = d.terim_id AND t.kullanim_disi = 0 ' +
    'UNION SELECT k.alt, t.id, t.eksen FROM kap k CROSS JOIN terim_ust u ON u.terim_id = k.ata ' +
    'CROSS JOIN terim t ON t.id = u.ust_id AND t.kullanim_disi = 0 AND t.eksen = k.eksen), ' +
    `emekli(terim_id, n) AS (SELECT x.terim_id, COUNT(*) FROM ${b.ana} a CROSS JOIN ${b.tablo} x ON x.${b.sahip} = a.id AND x.${b.kosul} = ?1 ` +
    'WHERE a.kullanim_disi = 1 GROUP BY x.terim_id), ' +
    `coklu(sahip_id) AS (SELECT ${b.sahip} ${satirlar} GROUP BY ${b.sahip} HAVING COUNT(*) > 1), ` +
    `fazla(ata, n) AS (SELECT k.ata, COUNT(*) - COUNT(DISTINCT x.${b.sahip}) FROM coklu c ` +
    `CROSS JOIN ${b.ana} a ON a.id = c.sahip_id AND a.kullanim_disi = 0 ` +
    `CROSS JOIN ${b.tablo} x ON x.${b.sahip} = c.sahip_id AND x.${b.kosul} = ?1 JOIN kap k ON k.alt = x.terim_id GROUP BY k.ata), ` +
    'toplam(ata, n) AS (SELECT k.ata, SUM(d.n - COALESCE(em.n, 0)) FROM kap k JOIN dogrudan d ON d.terim_id = k.alt ' +
    'LEFT JOIN emekli em ON em.terim_id = k.alt GROUP BY k.ata) ' +
    `SELECT t.id AS id, t.ad AS ad, tp.n - COALESCE(f.n, 0) AS ${sayiAdi} FROM toplam tp JOIN terim t ON t.id = tp.ata ` +
    `LEFT JOIN fazla f ON f.ata = tp.ata WHERE tp.n - COALESCE(f.n, 0) > 0 ORDER BY ${katlaSql('t.ad')}, t.id`
  );
}

const ESER_TERIM_SAYIMI = terimSayimiSql({ tablo: 'eser_terim', sahip: 'eser_id', ana: 'eser', kosul: 'eksen' }, 'eser_sayisi');
// `alan` is the person's field (`roller`, `gelenek`, `vatandaslik`, …), since two fields may share an axis.
const KISI_TERIM_SAYIMI = terimSayimiSql({ tablo: 'kisi_terim', sahip: 'kisi_id', ana: 'kisi', kosul: 'alan' }, 'kisi_sayisi');

export async function eserTerimSayilari(
  y: Yurutucu,
  eksen: string,
): Promise<{ id: string; ad: string; eser_sayisi: number }[]> {
  return y.sorgula(ESER_TERIM_SAYIMI, [eksen]);
}

export async function kisiTerimSayilari(
  y: Yurutucu,
  alan: string,
): Promise<{ id: string; ad: string; kisi_sayisi: number }[]> {
  return y.sorgula(KISI_TERIM_SAYIMI, [alan]);
}

// Each discipline's root along primary parents. A discipline caught in a loop has no root and is left out.
export async function disiplinKokleri(y: Yurutucu, kimlikler: readonly string[]): Promise<Map<string, string>> {
  const kokler = new Map<string, string>();
  const tekil = [...new Set(kimlikler)];
  for (let i = 0; i < tekil.length; i += 500) {
    const parca = tekil.slice(i, i + 500);
    const satirlar = await y.sorgula<{ id: string; kok: string }>(
      "WITH RECURSIVE dk(id, kok) AS (SELECT id, id FROM terim WHERE eksen = 'disiplin' AND id IN (" +
        parca.map(() => '?').join(', ') +
        ') UNION SELECT dk.id, tu.ust_id FROM dk JOIN terim_ust tu ON tu.terim_id = dk.kok AND tu.sira = 0) ' +
        'SELECT id, kok FROM dk WHERE NOT EXISTS (SELECT 1 FROM terim_ust tu WHERE tu.terim_id = dk.kok AND tu.sira = 0)',
      parca,
    );
    for (const s of satirlar) kokler.set(s.id, s.kok);
  }
  return kokler;
}
