// A work's period as one scalar expression over the work `e`: the same answer as the view
// `v_eser_donem` (its smallest period when two periods of one table cover the work), but computed for
// the work at hand. The view derives every work's facts before it can answer for one, which on a
// catalogue of 100,000 works costs most of a second per list window.

// The root of the work's first discipline along primary parents; none when the chain loops.
const KOK_DISIPLIN =
  "(WITH RECURSIVE zincir(id) AS (SELECT et.terim_id FROM eser_terim et WHERE et.eser_id = e.id AND et.eksen = 'disiplin' AND et.sira = 0 " +
  'UNION SELECT tu.ust_id FROM zincir JOIN terim_ust tu ON tu.terim_id = zincir.id AND tu.sira = 0) ' +
  'SELECT MIN(z.id) FROM zincir z WHERE NOT EXISTS (SELECT 1 FROM terim_ust tu WHERE tu.terim_id = z.id AND tu.sira = 0))';

const KAPSAR = 't.yil_baslangic <= e.yayin_yili AND (t.yil_bitis IS NULL OR e.yayin_yili < t.yil_bitis)';

// A manual period; else the tradition's periods covering the year; else, only when the tradition gave
// nothing, the root discipline's own table.
export const ESER_DONEMI =
  'COALESCE(' +
  "(SELECT MIN(et.terim_id) FROM eser_terim et WHERE et.eser_id = e.id AND et.eksen = 'donem' AND et.sira = 0), " +
  "(SELECT MIN(t.id) FROM terim t WHERE t.eksen = 'donem' AND t.kullanim_disi = 0 AND t.gelenek_id = " +
  "(SELECT MIN(et.terim_id) FROM eser_terim et WHERE et.eser_id = e.id AND et.eksen = 'gelenek' AND et.sira = 0) AND " +
  `${KAPSAR}), ` +
  `(SELECT MIN(t.id) FROM terim t WHERE t.eksen = 'donem' AND t.kullanim_disi = 0 AND t.gelenek_id IS NULL AND t.disiplin_id = ${KOK_DISIPLIN} AND ${KAPSAR})` +
  ')';
