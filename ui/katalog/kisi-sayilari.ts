// Every person's author difficulty and number of works, kept per connection in SQLite's TEMP database
// for the persons list's orders by them: computing them for all persons takes a pass over the works,
// and each page of a long list sorted by them would otherwise pay it again. Like the folded copies,
// they never touch the vault file.
//
// Freshness: the connection's own writes to the tables the figures come from mark the persons they
// touch through TEMP triggers, and the next list computes those persons' figures alone (a few, as after
// an edit) or everyone's again (many, as after an import); other connections' commits move
// `PRAGMA data_version`, which is stored with the figures, and then everyone's are computed again. A
// person with no row has no rated work and no work (a person added since).
import type { Yurutucu } from '../kopru/veritabani';

// A retired work stays linked to its persons after a merge; counting it would count the merged work twice.
export const ESER_SAYISI =
  '(SELECT COUNT(DISTINCT ek.eser_id) FROM eser_kisi ek JOIN eser e ON e.id = ek.eser_id AND e.kullanim_disi = 0 WHERE ek.kisi_id = k.id)';

// The author difficulty of `k` as the view `v_kisi_z_yazar` defines it (the median of the rated works
// the person wrote, from two such works on), computed for this person alone: the view ranks every
// author's works before it can answer for one, seconds on a large catalogue.
export const YAZAR_ZORLUGU =
  '(SELECT AVG(z) FROM (SELECT ezg.z_genel AS z, ROW_NUMBER() OVER (ORDER BY ezg.z_genel) AS sira_no, COUNT(*) OVER () AS adet ' +
  "FROM eser_kisi ek JOIN v_eser_z_genel ezg ON ezg.eser_id = ek.eser_id WHERE ek.kisi_id = k.id AND ek.rol = 'yazar' AND ezg.z_genel IS NOT NULL) " +
  'WHERE adet >= 2 AND sira_no IN ((adet + 1) / 2, (adet + 2) / 2))';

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

// Marks are written as new rows (REPLACE gives a marked person a new, higher number), so that a mark
// made while marked persons are being computed outlives the clearing of the ones computed.
const isaretle = (kisiler: string) => `INSERT OR REPLACE INTO katli_kisi_sayilari_isaretli (kisi_id) ${kisiler}`;
const KURULUM = [
  'CREATE TEMP TABLE IF NOT EXISTS katli_kisi_sayilari (kisi_id TEXT PRIMARY KEY, z_yazar REAL, eser_sayisi INTEGER NOT NULL) WITHOUT ROWID',
  'CREATE TEMP TABLE IF NOT EXISTS katli_kisi_sayilari_durum (surum INTEGER, dolu INTEGER)',
  'CREATE TEMP TABLE IF NOT EXISTS katli_kisi_sayilari_isaretli (no INTEGER PRIMARY KEY, kisi_id TEXT NOT NULL UNIQUE)',
  ...[
    ['eser_kisi', 'INSERT', [isaretle('VALUES (NEW.kisi_id)')]],
    ['eser_kisi', 'DELETE', [isaretle('VALUES (OLD.kisi_id)')]],
    ['eser_kisi', 'UPDATE', [isaretle('VALUES (OLD.kisi_id)'), isaretle('VALUES (NEW.kisi_id)')]],
    ['eser', 'DELETE', [isaretle('SELECT kisi_id FROM eser_kisi WHERE eser_id = OLD.id')]],
    [
      'eser',
      'UPDATE OF id, kullanim_disi, z_soyutluk, z_yapi, z_on_bilgi',
      [isaretle('SELECT kisi_id FROM eser_kisi WHERE eser_id IN (OLD.id, NEW.id)')],
    ],
  ].map(
    ([tablo, olay, govde], i) =>
      `CREATE TEMP TRIGGER IF NOT EXISTS katli_kisi_sayilari_${i} AFTER ${olay} ON main.${tablo} BEGIN ${(govde as string[]).map((g) => `${g};`).join(' ')} END`,
  ),
];

// Beyond this many marked persons computing everyone's figures in one pass is the cheaper way.
const TEK_TEK_SINIRI = 2000;

const DURUM =
  'SELECT d.dolu = 1 AND d.surum = v.data_version AS guncel, (SELECT COUNT(*) FROM temp.katli_kisi_sayilari_isaretli) AS isaretli, ' +
  '(SELECT MAX(no) FROM temp.katli_kisi_sayilari_isaretli) AS son FROM temp.katli_kisi_sayilari_durum d, pragma_data_version v';

interface Durum {
  guncel: number;
  isaretli: number;
  son: number | null;
}

async function durumOku(y: Yurutucu): Promise<Durum | undefined> {
  return (await y.sorgula<Durum>(DURUM))[0];
}

// The state row is written, as not yet filled, before the figures are computed, and marked filled
// after; the marks made before are cleared first, so that a write meanwhile leaves its mark for the
// next list.
async function doldur(y: Yurutucu): Promise<boolean> {
  for (const sql of KURULUM) await y.calistir(sql);
  const [{ surum }] = await y.sorgula<{ surum: number }>('SELECT data_version AS surum FROM pragma_data_version');
  await y.calistir('DELETE FROM temp.katli_kisi_sayilari_durum');
  await y.calistir('INSERT INTO temp.katli_kisi_sayilari_durum (surum, dolu) VALUES (?, 0)', [surum]);
  await y.calistir('DELETE FROM temp.katli_kisi_sayilari_isaretli');
  await y.calistir('DELETE FROM temp.katli_kisi_sayilari');
  await y.calistir(
    'INSERT INTO temp.katli_kisi_sayilari (kisi_id, z_yazar, eser_sayisi) ' +
      `SELECT es.kisi_id, vz.z_yazar, es.eser_sayisi FROM (${ESER_SAYILARI}) es LEFT JOIN (${YAZAR_ZORLUKLARI}) vz ON vz.kisi_id = es.kisi_id`,
  );
  await y.calistir('UPDATE temp.katli_kisi_sayilari_durum SET dolu = 1');
  return (await durumOku(y))?.guncel === 1;
}

// The marked persons up to mark `son`, each with the figures computed for them alone.
async function isaretlileriHesapla(y: Yurutucu, son: number): Promise<void> {
  const isaretli = 'SELECT kisi_id FROM temp.katli_kisi_sayilari_isaretli WHERE no <= ?';
  await y.calistir(`DELETE FROM temp.katli_kisi_sayilari WHERE kisi_id IN (${isaretli})`, [son]);
  await y.calistir(
    `INSERT INTO temp.katli_kisi_sayilari (kisi_id, z_yazar, eser_sayisi) SELECT k.id, ${YAZAR_ZORLUGU}, ${ESER_SAYISI} FROM kisi k WHERE k.id IN (${isaretli})`,
    [son],
  );
  await y.calistir('DELETE FROM temp.katli_kisi_sayilari_isaretli WHERE no <= ?', [son]);
}

async function hazirla(y: Yurutucu): Promise<boolean> {
  const d = await durumOku(y).catch(() => undefined); // not made on this connection yet
  if (d?.guncel === 1 && d.isaretli === 0) return true;
  if (d?.guncel === 1 && d.son !== null && d.isaretli <= TEK_TEK_SINIRI) {
    await isaretlileriHesapla(y, d.son);
    return true;
  }
  return doldur(y);
}

// One computation at a time per connection; lists asking meanwhile wait for it.
const suren = new WeakMap<Yurutucu, Promise<boolean>>();

// Whether the figures are current, bringing them up to date first when they are not. Any failure
// answers false, and the caller then computes them in its own statement.
export async function kisiSayilariHazir(y: Yurutucu): Promise<boolean> {
  let is = suren.get(y);
  if (is === undefined) {
    is = hazirla(y)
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
