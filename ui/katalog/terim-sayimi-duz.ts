// Tests and benchmarks only: the axis count as a plain statement, climbing the tree once per tagged row
// and dropping duplicate (owner, term) pairs. The counts in terim-agaci.ts must give exactly its rows.
import { katlaSql } from './katlama';

export function duzTerimSayimi(baglanti: 'eser_terim' | 'kisi_terim'): string {
  const [sahip, ana, kosul, sayiAdi] =
    baglanti === 'eser_terim' ? ['eser_id', 'eser', 'eksen', 'eser_sayisi'] : ['kisi_id', 'kisi', 'alan', 'kisi_sayisi'];
  return (
    'WITH RECURSIVE ata(sahip_id, terim_id, eksen) AS (' +
    `SELECT x.${sahip}, x.terim_id, x.eksen FROM ${baglanti} x JOIN ${ana} a ON a.id = x.${sahip} AND a.kullanim_disi = 0 ` +
    `JOIN terim t ON t.id = x.terim_id AND t.kullanim_disi = 0 WHERE x.${kosul} = ? ` +
    'UNION SELECT a.sahip_id, t.id, t.eksen FROM ata a CROSS JOIN terim_ust u ON u.terim_id = a.terim_id ' +
    'CROSS JOIN terim t ON t.id = u.ust_id AND t.kullanim_disi = 0 AND t.eksen = a.eksen) ' +
    `SELECT t.id AS id, t.ad AS ad, COUNT(*) AS ${sayiAdi} FROM ata a JOIN terim t ON t.id = a.terim_id ` +
    `GROUP BY t.id, t.ad ORDER BY ${katlaSql('t.ad')}, t.id`
  );
}
