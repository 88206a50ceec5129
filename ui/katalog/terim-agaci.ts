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

// Over rows (sahip_id, terim_id, eksen): every owner again under every broader term on the same axis.
// `satirlar` is SQL written in the code; the result is the CTE `ata`, to be followed by a SELECT.
export function ataGenisletmeSql(satirlar: string): string {
  return (
    'WITH RECURSIVE ata(sahip_id, terim_id, eksen) AS (' +
    `SELECT e.sahip_id, e.terim_id, e.eksen FROM (${satirlar}) e JOIN terim t ON t.id = e.terim_id AND t.kullanim_disi = 0 ` +
    'UNION SELECT a.sahip_id, t.id, t.eksen FROM ata a CROSS JOIN terim_ust u ON u.terim_id = a.terim_id ' +
    'CROSS JOIN terim t ON t.id = u.ust_id AND t.kullanim_disi = 0 AND t.eksen = a.eksen)'
  );
}

export async function altAgac(y: Yurutucu, id: string): Promise<string[]> {
  const satirlar = await y.sorgula<{ id: string }>(ALT_AGAC_SQL, [id]);
  return satirlar.map((s) => s.id);
}

const SAYIM_SIRASI = `ORDER BY ${katlaSql('t.ad')}, t.id`;

// A work tagged with a narrower term counts under it and once under each broader term.
export async function eserTerimSayilari(
  y: Yurutucu,
  eksen: string,
): Promise<{ id: string; ad: string; eser_sayisi: number }[]> {
  const satirlar =
    'SELECT et.eser_id AS sahip_id, et.terim_id, et.eksen FROM eser_terim et ' +
    'JOIN eser e ON e.id = et.eser_id WHERE et.eksen = ? AND e.kullanim_disi = 0';
  return y.sorgula(
    `${ataGenisletmeSql(satirlar)} SELECT t.id AS id, t.ad AS ad, COUNT(*) AS eser_sayisi ` +
      `FROM ata a JOIN terim t ON t.id = a.terim_id GROUP BY t.id, t.ad ${SAYIM_SIRASI}`,
    [eksen],
  );
}

// `alan` is the person's field (`roller`, `gelenek`, `vatandaslik`, …), since two fields may share an axis.
export async function kisiTerimSayilari(
  y: Yurutucu,
  alan: string,
): Promise<{ id: string; ad: string; kisi_sayisi: number }[]> {
  const satirlar =
    'SELECT kt.kisi_id AS sahip_id, kt.terim_id, kt.eksen FROM kisi_terim kt ' +
    'JOIN kisi k ON k.id = kt.kisi_id WHERE kt.alan = ? AND k.kullanim_disi = 0';
  return y.sorgula(
    `${ataGenisletmeSql(satirlar)} SELECT t.id AS id, t.ad AS ad, COUNT(*) AS kisi_sayisi ` +
      `FROM ata a JOIN terim t ON t.id = a.terim_id GROUP BY t.id, t.ad ${SAYIM_SIRASI}`,
    [alan],
  );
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
