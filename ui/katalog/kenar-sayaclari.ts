// The shell's two sidebar counters, read together in one statement so that both reflect the same
// moment. They are read again on every change of tab, and counting reads every work and person; so the
// last counts are kept on the connection (TEMP, never in the vault file) with the moment they were
// counted at: the version other connections' commits move (`data_version`) and the number of rows this
// connection has changed (`total_changes()`). While both stand still the counts cannot have changed,
// and the kept ones answer.
import type { Yurutucu } from '../kopru/veritabani';

export interface KenarSayaclari {
  okunuyor: number;
  onay: number;
}

// Awaiting approval: local unverified works and persons still in use, unverified editions, and the
// open candidate pairs whose two records both still stand.
export const SAYAC_SORGUSU =
  'SELECT ' +
  "(SELECT COUNT(*) FROM okuma WHERE durum = 'okunuyor') AS okunuyor, " +
  "(SELECT COUNT(*) FROM eser WHERE dogrulandi = 0 AND kullanim_disi = 0 AND kaynak = 'yerel') + " +
  "(SELECT COUNT(*) FROM kisi WHERE dogrulandi = 0 AND kullanim_disi = 0 AND kaynak = 'yerel') + " +
  '(SELECT COUNT(*) FROM baski WHERE dogrulandi = 0) + ' +
  '(SELECT COUNT(*) FROM olasi_es o ' +
  'JOIN eser y ON y.id = o.yerel_id AND y.kullanim_disi = 0 JOIN eser c ON c.id = o.cekirdek_id AND c.kullanim_disi = 0 ' +
  "WHERE o.tur = 'eser' AND o.karar IS NULL) + " +
  '(SELECT COUNT(*) FROM olasi_es o ' +
  'JOIN kisi y ON y.id = o.yerel_id AND y.kullanim_disi = 0 JOIN kisi c ON c.id = o.cekirdek_id AND c.kullanim_disi = 0 ' +
  "WHERE o.tur = 'kisi' AND o.karar IS NULL) AS onay";

const AN = '(SELECT data_version FROM pragma_data_version)';
const SAKLANAN = `SELECT okunuyor, onay FROM temp.kenar_sayaclari WHERE surum = ${AN} AND degisim = total_changes()`;
// The row exists before the counts are read, so that keeping them afterwards changes exactly one row.
const HAZIRLIK = [
  'CREATE TEMP TABLE IF NOT EXISTS kenar_sayaclari (surum INTEGER, degisim INTEGER, okunuyor INTEGER, onay INTEGER)',
  'INSERT INTO temp.kenar_sayaclari SELECT NULL, NULL, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM temp.kenar_sayaclari)',
];

const sayilar = (s: KenarSayaclari | undefined): KenarSayaclari => ({ okunuyor: Number(s?.okunuyor ?? 0), onay: Number(s?.onay ?? 0) });

export async function kenarSayaclariniOku(y: Yurutucu): Promise<KenarSayaclari> {
  // Nothing kept on this connection yet (no table) reads as nothing kept.
  const [saklanan] = await y.sorgula<KenarSayaclari>(SAKLANAN).catch(() => []);
  if (saklanan !== undefined) return sayilar(saklanan);
  const saklanabilir = await (async () => {
    for (const sql of HAZIRLIK) await y.calistir(sql);
  })().then(
    () => true,
    () => false,
  );
  const [s] = await y.sorgula<KenarSayaclari & { surum: number; degisim: number }>(
    `${SAYAC_SORGUSU}, ${AN} AS surum, total_changes() AS degisim`,
  );
  const sonuc = sayilar(s);
  // Keeping them is one more changed row: the moment they stand for is the one after it. Any other
  // change meanwhile leaves the kept counts unmatched, and the next read counts again.
  if (saklanabilir) {
    await y
      .calistir('UPDATE temp.kenar_sayaclari SET surum = ?, degisim = ? + 1, okunuyor = ?, onay = ?', [
        s.surum,
        s.degisim,
        sonuc.okunuyor,
        sonuc.onay,
      ])
      .catch(() => undefined);
  }
  return sonuc;
}

// Forgets the kept counts: for when the vault's content is replaced underneath the connection (a
// restore), which neither number tells.
export async function kenarSayaclariniUnut(y: Yurutucu): Promise<void> {
  await y.calistir('DROP TABLE IF EXISTS temp.kenar_sayaclari').catch(() => undefined);
}
