// Every person's author difficulty and number of works, kept per connection in SQLite's TEMP database
// for the persons list's orders by them: computing them for all persons takes a pass over the works,
// and each page of a long list sorted by them would otherwise pay it again. Like the folded copies,
// they never touch the vault file.
//
// Freshness: the connection's own writes to the tables the figures come from drop the state row
// through TEMP triggers; other connections' commits move `PRAGMA data_version`, which is stored with
// them. A list whose figures are not current computes them again first. A person with no row has no
// rated work and no work (a person added since).
import type { Yurutucu } from '../kopru/veritabani';

// The author difficulty as the view `v_kisi_z_yazar` defines it: the rated works lead (one pass over
// the works, each looking up its authors by key) rather than the view's join order, which looks up a
// work for every author link; one window gives both the rank and the number of rated works.
const YAZAR_ZORLUKLARI =
  'SELECT kisi_id, AVG(z) AS z_yazar FROM (SELECT ek.kisi_id AS kisi_id, ezg.z_genel AS z, ROW_NUMBER() OVER w AS sira_no, ' +
  'COUNT(*) OVER (w ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) AS adet ' +
  "FROM v_eser_z_genel ezg CROSS JOIN eser_kisi ek ON ek.eser_id = ezg.eser_id WHERE ek.rol = 'yazar' AND ezg.z_genel IS NOT NULL " +
  'WINDOW w AS (PARTITION BY ek.kisi_id ORDER BY ezg.z_genel)) ' +
  'WHERE adet >= 2 AND sira_no IN ((adet + 1) / 2, (adet + 2) / 2) GROUP BY kisi_id';

// The number of works in use a person is linked to, from the link index: every link, less a second
// link to the same work (writing and editing it), less the retired works linked, always few.
const ESER_SAYILARI =
  'SELECT b.kisi_id AS kisi_id, b.n - COALESCE(c.n, 0) - COALESCE(em.n, 0) AS eser_sayisi ' +
  'FROM (SELECT kisi_id, COUNT(*) AS n FROM eser_kisi GROUP BY kisi_id) b ' +
  'LEFT JOIN (SELECT kisi_id, COUNT(*) AS n FROM (SELECT eser_id, kisi_id FROM eser_kisi GROUP BY eser_id, kisi_id HAVING COUNT(*) > 1) GROUP BY kisi_id) c ON c.kisi_id = b.kisi_id ' +
  'LEFT JOIN (SELECT ek.kisi_id AS kisi_id, COUNT(DISTINCT ek.eser_id) AS n FROM eser e CROSS JOIN eser_kisi ek ON ek.eser_id = e.id ' +
  'WHERE e.kullanim_disi = 1 GROUP BY ek.kisi_id) em ON em.kisi_id = b.kisi_id';

const KURULUM = [
  'CREATE TEMP TABLE IF NOT EXISTS katli_kisi_sayilari (kisi_id TEXT PRIMARY KEY, z_yazar REAL, eser_sayisi INTEGER NOT NULL) WITHOUT ROWID',
  'CREATE TEMP TABLE IF NOT EXISTS katli_kisi_sayilari_durum (surum INTEGER, dolu INTEGER)',
  ...[
    ['eser_kisi', 'INSERT'],
    ['eser_kisi', 'DELETE'],
    ['eser_kisi', 'UPDATE'],
    ['eser', 'DELETE'],
    ['eser', 'UPDATE OF id, kullanim_disi, z_soyutluk, z_yapi, z_on_bilgi'],
  ].map(
    ([tablo, olay], i) =>
      `CREATE TEMP TRIGGER IF NOT EXISTS katli_kisi_sayilari_${i} AFTER ${olay} ON main.${tablo} BEGIN DELETE FROM katli_kisi_sayilari_durum; END`,
  ),
];

const GUNCEL_MI =
  'SELECT d.dolu = 1 AND d.surum = v.data_version AS guncel FROM temp.katli_kisi_sayilari_durum d, pragma_data_version v';

async function guncel(y: Yurutucu): Promise<boolean> {
  const [s] = await y.sorgula<{ guncel: number }>(GUNCEL_MI);
  return s?.guncel === 1;
}

// The state row is written, as not yet filled, before the figures are computed, and marked filled
// after: a write meanwhile deletes it, and the figures are computed again for the next list.
async function doldur(y: Yurutucu): Promise<boolean> {
  for (const sql of KURULUM) await y.calistir(sql);
  const [{ surum }] = await y.sorgula<{ surum: number }>('SELECT data_version AS surum FROM pragma_data_version');
  await y.calistir('DELETE FROM temp.katli_kisi_sayilari_durum');
  await y.calistir('INSERT INTO temp.katli_kisi_sayilari_durum (surum, dolu) VALUES (?, 0)', [surum]);
  await y.calistir('DELETE FROM temp.katli_kisi_sayilari');
  await y.calistir(
    'INSERT INTO temp.katli_kisi_sayilari (kisi_id, z_yazar, eser_sayisi) ' +
      `SELECT es.kisi_id, vz.z_yazar, es.eser_sayisi FROM (${ESER_SAYILARI}) es LEFT JOIN (${YAZAR_ZORLUKLARI}) vz ON vz.kisi_id = es.kisi_id`,
  );
  await y.calistir('UPDATE temp.katli_kisi_sayilari_durum SET dolu = 1');
  return guncel(y);
}

// One computation at a time per connection; lists asking meanwhile wait for it.
const suren = new WeakMap<Yurutucu, Promise<boolean>>();

// Whether the figures are current, computing them first when they are not. Any failure answers false,
// and the caller then computes them in its own statement.
export async function kisiSayilariHazir(y: Yurutucu): Promise<boolean> {
  try {
    if (await guncel(y)) return true;
  } catch {
    // not made on this connection yet
  }
  let is = suren.get(y);
  if (is === undefined) {
    is = doldur(y)
      .catch(() => false)
      .finally(() => suren.delete(y));
    suren.set(y, is);
  }
  return is;
}

// After the vault's content was replaced under the connection (a restore), which no version tells.
export async function kisiSayilariniUnut(y: Yurutucu): Promise<void> {
  await y.calistir('DELETE FROM temp.katli_kisi_sayilari_durum').catch(() => undefined);
}
