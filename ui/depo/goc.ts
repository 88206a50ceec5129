// Bringing a vault of an older schema version to the current one. Each step takes a vault from one
// version to the next; a safety copy is taken before anything changes.
import type { Istemci, Yurutucu } from '../kopru/veritabani';
import { KATALOG_GORUNUMLERI, OKUMA_BASKI_DIZINI, SEMA_SURUMU, SOZLUK_GORUNUMLERI, okumaTablosuSql } from './sema';

const tirnak = (ad: string) => `"${ad.replaceAll('"', '""')}"`;

// Version 4 lets a reading leave its edition empty. SQLite cannot change a column constraint in
// place, so `okuma` is rebuilt; the views would block dropping it and are made again afterwards.
async function okumayiYenidenKur(y: Yurutucu): Promise<void> {
  const gorunumler = await y.sorgula<{ name: string }>("SELECT name FROM sqlite_master WHERE type = 'view'");
  for (const g of gorunumler) await y.calistir(`DROP VIEW ${tirnak(g.name)}`);
  await y.calistir(okumaTablosuSql('okuma_yeni'));
  const sutunlar = (await y.sorgula<{ name: string }>("SELECT name FROM pragma_table_info('okuma')"))
    .map((s) => tirnak(s.name))
    .join(', ');
  await y.calistir(`INSERT INTO okuma_yeni (${sutunlar}) SELECT ${sutunlar} FROM okuma`);
  await y.calistir('DROP TABLE okuma');
  await y.calistir('ALTER TABLE okuma_yeni RENAME TO okuma');
  await y.calistir(OKUMA_BASKI_DIZINI);
  for (const sql of [...SOZLUK_GORUNUMLERI, ...KATALOG_GORUNUMLERI]) await y.calistir(sql);
}

// From a version to the step that brings a vault from it to the next one.
const ADIMLAR: ReadonlyMap<number, (y: Yurutucu) => Promise<void>> = new Map([[3, okumayiYenidenKur]]);

// A version has a path when it is an integer below the current one and every version from it up
// has a step.
export function gocYoluVar(surum: number): boolean {
  if (!Number.isInteger(surum) || surum >= SEMA_SURUMU) return false;
  for (let s = surum; s < SEMA_SURUMU; s++) if (!ADIMLAR.has(s)) return false;
  return true;
}

// Migrates `kasa` from `surum` to the current version. With `yedekAl` a copy of the vault is taken
// first; when that fails nothing has changed.
export async function gocEt(kasa: Istemci, surum: number, yedekAl: (() => Promise<unknown>) | null): Promise<void> {
  if (!gocYoluVar(surum)) throw new Error(`goc-yolu-yok: kasa şema sürümü ${surum}, çekirdek ${SEMA_SURUMU}.`);
  if (yedekAl !== null) await yedekAl();

  // The rebuild must not trip over references while tables are swapped; SQLite ignores this pragma
  // inside a transaction, so it is set around it and checked explicitly before the commit.
  const fk = await kasa.sorgula<Record<string, unknown>>('PRAGMA foreign_keys');
  const fkAcikti = fk.length === 0 || Object.values(fk[0])[0] === 1;
  const geriKoy = () => kasa.calistir(fkAcikti ? 'PRAGMA foreign_keys = ON' : 'PRAGMA foreign_keys = OFF');
  await kasa.calistir('PRAGMA foreign_keys = OFF');
  try {
    await kasa.islem(async (y) => {
      for (let s = surum; s < SEMA_SURUMU; s++) await ADIMLAR.get(s)!(y);
      const ihlaller = await y.sorgula('PRAGMA foreign_key_check');
      if (ihlaller.length > 0) throw new Error(`goc-yabanci-anahtar: ${ihlaller.length} ihlal; göç geri alındı.`);
      await y.calistir("UPDATE meta SET deger = ? WHERE anahtar = 'sema_surumu'", [String(SEMA_SURUMU)]);
    });
  } catch (hata) {
    // The migration's own error is the one to report, even if restoring the setting fails too.
    await geriKoy().catch(() => undefined);
    throw hata;
  }
  await geriKoy();
}
