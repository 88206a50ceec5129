// Folded copies of the searched texts (titles, names, other names), kept per connection in SQLite's
// TEMP database, so that a list can match and sort without folding every row on every keystroke. A
// work's copy also holds its authors' and other names; the searched folds are joined by U+001F into one
// column, and a trigram index over that column finds the rows holding a text of three letters or more
// without reading every row. The vault file never holds them: TEMP objects live with the connection
// and vanish when it closes, so the vault's schema, its checks, backups, moves and exports see nothing
// of them.
//
// Freshness: the connection's own writes reach the copies through TEMP triggers. Other connections'
// and other processes' writes do not fire those triggers, but they move `PRAGMA data_version`; the
// version the copies were last compared at is stored with them. A list first compares it; when it
// moved, the list runs the plain statements and the copies are compared with the tables in the
// background, piece by piece, raw texts and joined names alike.
import type { Yurutucu } from '../kopru/veritabani';
import type { ListeSonucu, ListeSorgusu } from './liste-ortak';
import { katlaIslevi } from './katlama-islevi';

interface Kaynak {
  // TEMP table name, main table (keyed by `id`, as its copy) and the raw columns whose folds are kept.
  tablo: string;
  ana: string;
  ham: { ad: string; kaynak: string }[];
  katli: { ad: string; ifade: (r: string) => string }[];
  // Folds read from other tables (names joined by U+001F); compared as they are when refreshing.
  turetilen: { ad: string; ifade: (r: string) => string }[];
  dizinler: string[];
  // The searched folds, joined by U+001F into one stored column, so that a text is looked for once per
  // row rather than once per column.
  aranan: string[];
}

const k = katlaIslevi;
export const AYIRICI = '\u001f';

const birlesik = (sql: string) => `(SELECT group_concat(d, char(31)) FROM (${sql}))`;
// `r` is the alias (or, in a trigger, the table name) of the row the names belong to.
export const yazarAdlari = (r: string) =>
  birlesik(`SELECT ${k('ky.ad')} AS d FROM eser_kisi eky JOIN kisi ky ON ky.id = eky.kisi_id WHERE eky.eser_id = ${r}.id AND eky.rol = 'yazar' ORDER BY ky.id`);
const baskaAdlar = (tablo: string, sahip: string) => (r: string) =>
  birlesik(`SELECT ${k('ba.deger')} AS d FROM ${tablo} ba WHERE ba.${sahip} = ${r}.id ORDER BY ba.deger`);

const KAYNAKLAR: Kaynak[] = [
  {
    tablo: 'katli_eser',
    ana: 'eser',
    ham: [
      { ad: 'kullanim_disi', kaynak: 'kullanim_disi' },
      { ad: 'baslik', kaynak: 'baslik' },
      { ad: 'ozgun', kaynak: 'ozgun_baslik' },
    ],
    katli: [
      { ad: 'baslik_k', ifade: (r) => k(`${r}.baslik`) },
      { ad: 'ozgun_k', ifade: (r) => k(`${r}.ozgun_baslik`) },
      { ad: 'ozgun_sira_k', ifade: (r) => k(`COALESCE(NULLIF(TRIM(${r}.ozgun_baslik), ''), ${r}.baslik)`) },
    ],
    turetilen: [
      { ad: 'yazar_k', ifade: yazarAdlari },
      { ad: 'baska_k', ifade: baskaAdlar('eser_baska_ad', 'eser_id') },
    ],
    dizinler: ['(baslik_k, id)', '(ozgun_sira_k, id)', '(kullanim_disi)'],
    aranan: ['baslik_k', 'ozgun_k', 'yazar_k', 'baska_k'],
  },
  {
    tablo: 'katli_kisi',
    ana: 'kisi',
    ham: [
      { ad: 'kullanim_disi', kaynak: 'kullanim_disi' },
      { ad: 'ad', kaynak: 'ad' },
      { ad: 'ozgun', kaynak: 'ozgun_ad' },
    ],
    katli: [
      { ad: 'ad_k', ifade: (r) => k(`${r}.ad`) },
      { ad: 'ozgun_k', ifade: (r) => k(`${r}.ozgun_ad`) },
    ],
    turetilen: [{ ad: 'baska_k', ifade: baskaAdlar('kisi_baska_ad', 'kisi_id') }],
    dizinler: ['(ad_k, id)', '(kullanim_disi)'],
    aranan: ['ad_k', 'ozgun_k', 'baska_k'],
  },
];

// Triggers on the tables the joined names come from: they recompute the names of the rows concerned.
function bagliTetikler(): string[] {
  const tetik = (ad: string, olay: string, tablo: string, govde: string[]) =>
    `CREATE TEMP TRIGGER IF NOT EXISTS katli_${ad} AFTER ${olay} ON main.${tablo} BEGIN ${govde.map((g) => `${g};`).join(' ')} END`;
  const yazar = (kosul: string) => `UPDATE katli_eser SET yazar_k = ${yazarAdlari('katli_eser')} WHERE ${kosul}`;
  const baska = (hedef: string, tablo: string, sahip: string, kosul: string) =>
    `UPDATE ${hedef} SET baska_k = ${baskaAdlar(tablo, sahip)(hedef)} WHERE ${kosul}`;
  const sonuc: string[] = [];
  for (const [olay, satirlar] of [['INSERT', ['NEW']], ['DELETE', ['OLD']], ['UPDATE', ['OLD', 'NEW']]] as const) {
    const ad = olay.toLowerCase();
    sonuc.push(
      tetik(`eser_kisi_${ad}`, olay, 'eser_kisi', [yazar(`id IN (${satirlar.map((r) => `${r}.eser_id`).join(', ')})`)]),
      tetik(`eser_baska_ad_${ad}`, olay, 'eser_baska_ad', [baska('katli_eser', 'eser_baska_ad', 'eser_id', `id IN (${satirlar.map((r) => `${r}.eser_id`).join(', ')})`)]),
      tetik(`kisi_baska_ad_${ad}`, olay, 'kisi_baska_ad', [baska('katli_kisi', 'kisi_baska_ad', 'kisi_id', `id IN (${satirlar.map((r) => `${r}.kisi_id`).join(', ')})`)]),
    );
  }
  // A renamed person renames the authors of every work they wrote.
  sonuc.push(tetik('kisi_yazar', 'UPDATE OF id, ad', 'kisi', [yazar('id IN (SELECT eser_id FROM eser_kisi WHERE kisi_id IN (OLD.id, NEW.id))')]));
  return sonuc;
}
const BAGLI_TETIK_ADLARI = [
  ...['insert', 'delete', 'update'].flatMap((o) => [`eser_kisi_${o}`, `eser_baska_ad_${o}`, `kisi_baska_ad_${o}`]),
  'kisi_yazar',
].map((a) => `katli_${a}`);

const sutunlar = (x: Kaynak) => ['id', ...x.ham.map((h) => h.ad), ...x.katli.map((c) => c.ad), ...x.turetilen.map((c) => c.ad)];
const degerler = (x: Kaynak, r: string) => [
  `${r}.id`,
  ...x.ham.map((h) => `${r}.${h.kaynak}`),
  ...x.katli.map((c) => c.ifade(r)),
  ...x.turetilen.map((c) => c.ifade(r)),
];
// A row written again is updated in place (not replaced), so that the copy's text index hears of it
// through the copy's own triggers.
const ustuneYaz = (x: Kaynak) =>
  `ON CONFLICT (id) DO UPDATE SET ${sutunlar(x)
    .filter((c) => c !== 'id')
    .map((c) => `${c} = excluded.${c}`)
    .join(', ')}`;
// Trigger bodies may not name the schema; a TEMP trigger's unqualified names find the TEMP tables.
const ekle = (x: Kaynak, r: string) => `INSERT INTO ${x.tablo} (${sutunlar(x).join(', ')}) VALUES (${degerler(x, r).join(', ')}) ${ustuneYaz(x)}`;

function kurulumSql(x: Kaynak): string[] {
  const tetik = (ad: string, olay: string, govde: string[]) =>
    `CREATE TEMP TRIGGER IF NOT EXISTS ${x.tablo}_${ad} AFTER ${olay} ON main.${x.ana} BEGIN ${govde.map((g) => `${g};`).join(' ')} END`;
  const sil = (r: string) => `DELETE FROM ${x.tablo} WHERE id = ${r}.id`;
  // Every fold reads only the key and the raw columns, so those are the columns an update is watched on.
  const izlenen = ['id', ...x.ham.map((h) => h.kaynak)];
  // The text index over the joined search column: its rows are the copy's, by the copy's row number.
  const dizin = `${x.tablo}_metin`;
  const dizinTetigi = (ad: string, olay: string, govde: string[]) =>
    `CREATE TEMP TRIGGER IF NOT EXISTS ${dizin}_${ad} AFTER ${olay} ON ${x.tablo} BEGIN ${govde.map((g) => `${g};`).join(' ')} END`;
  const dizinEkle = `INSERT INTO ${dizin} (rowid, arama_k) VALUES (NEW.no, NEW.arama_k)`;
  const dizinSil = `INSERT INTO ${dizin} (${dizin}, rowid, arama_k) VALUES ('delete', OLD.no, OLD.arama_k)`;
  return [
    `CREATE TEMP TABLE IF NOT EXISTS ${x.tablo} (${[
      'no INTEGER PRIMARY KEY',
      'id TEXT NOT NULL',
      ...x.ham.map((h) => h.ad),
      ...x.katli.map((c) => `${c.ad} TEXT`),
      ...x.turetilen.map((c) => `${c.ad} TEXT`),
      `arama_k TEXT GENERATED ALWAYS AS (${x.aranan.map((a) => `COALESCE(${a}, '')`).join(' || char(31) || ')}) STORED`,
      'UNIQUE (id)',
    ].join(', ')})`,
    ...x.dizinler.map((d, i) => `CREATE INDEX IF NOT EXISTS temp.${x.tablo}_${i} ON ${x.tablo} ${d}`),
    // Trigrams of the folded texts, matched as they are: both sides are folded already.
    `CREATE VIRTUAL TABLE IF NOT EXISTS temp.${dizin} USING fts5(arama_k, content='${x.tablo}', content_rowid='no', tokenize='trigram case_sensitive 1')`,
    dizinTetigi('ekle', 'INSERT', [dizinEkle]),
    dizinTetigi('guncelle', `UPDATE OF ${x.aranan.join(', ')}`, [dizinSil, dizinEkle]),
    dizinTetigi('sil', 'DELETE', [dizinSil]),
    tetik('ekle', 'INSERT', [ekle(x, 'NEW')]),
    tetik('guncelle', `UPDATE OF ${izlenen.join(', ')}`, [sil('OLD'), ekle(x, 'NEW')]),
    tetik('sil', 'DELETE', [sil('OLD')]),
  ];
}

// A list over a copy reads the retired flag with a `+`, so that SQLite never walks the flag's index
// (which selects nearly every row) instead of the order's or the text's; only the bare count of the
// rows in use, which that index answers without reading the rows, takes it.
export const katliKullanimdaKosulu = (r: string) => `+${r}.kullanim_disi = 0`;
export const katliKullanimdaSayimi = (tablo: 'katli_eser' | 'katli_kisi') =>
  `SELECT COUNT(*) AS toplam FROM temp.${tablo} WHERE kullanim_disi = 0`;

// The condition that a copy's row (alias `r`) holds the folded text `q`: the text index finds the rows
// holding each of its trigrams in order, and `instr` confirms them; a text shorter than a trigram is
// looked for in every row.
export function katliMetinKosulu(tablo: 'katli_eser' | 'katli_kisi', r: string, q: string): { sql: string; parametreler: string[] } {
  const ara = `instr(${r}.arama_k, ?) > 0`;
  if ([...q].length < 3) return { sql: ara, parametreler: [q] };
  return {
    sql: `${r}.no IN (SELECT rowid FROM temp.${tablo}_metin WHERE ${tablo}_metin MATCH ?) AND ${ara}`,
    parametreler: [`"${q.replaceAll('"', '""')}"`, q],
  };
}

// Rows missing, changed or gone are written again; unchanged rows are only compared, not folded. The
// comparison covers the ids in (alt, ust] (an end left open when null), so that a large catalogue is
// compared in pieces and a list waits for one piece at most, never for the whole comparison.
function tazelemeSql(x: Kaynak, alt: string | null, ust: string | null): { sql: string; parametreler: string[] }[] {
  const aralik = (sutun: string) => [...(alt === null ? [] : [`${sutun} > ?`]), ...(ust === null ? [] : [`${sutun} <= ?`])];
  const parametreler = [...(alt === null ? [] : [alt]), ...(ust === null ? [] : [ust])];
  const farkli = [
    't.id IS NULL',
    ...x.ham.map((h) => `t.${h.ad} IS NOT a.${h.kaynak}`),
    ...x.turetilen.map((c) => `t.${c.ad} IS NOT ${c.ifade('a')}`),
  ].join(' OR ');
  const kosul = (sutun: string, ek: string) => [...aralik(sutun), ek].join(' AND ');
  return [
    {
      sql:
        `INSERT INTO temp.${x.tablo} (${sutunlar(x).join(', ')}) SELECT ${degerler(x, 'a').join(', ')} ` +
        `FROM main.${x.ana} a LEFT JOIN temp.${x.tablo} t ON t.id = a.id WHERE ${kosul('a.id', `(${farkli})`)} ${ustuneYaz(x)}`,
      parametreler,
    },
    {
      sql:
        `DELETE FROM temp.${x.tablo} WHERE ` +
        kosul(`temp.${x.tablo}.id`, `NOT EXISTS (SELECT 1 FROM main.${x.ana} a WHERE a.id = temp.${x.tablo}.id)`),
      parametreler,
    },
  ];
}

// A thousand rows: about 10 ms of comparison per piece at the speed of a large catalogue.
const PARCA = 1000;
const SURUM_OKU = 'SELECT data_version AS surum FROM pragma_data_version';

// Compares every copy with its table, piece by piece in id order.
async function karsilastir(y: Yurutucu): Promise<void> {
  for (const x of KAYNAKLAR) {
    let alt: string | null = null;
    for (;;) {
      const [sinir]: { id: string }[] = await y.sorgula<{ id: string }>(
        `SELECT id FROM main.${x.ana}${alt === null ? '' : ' WHERE id > ?'} ORDER BY id LIMIT 1 OFFSET ${PARCA - 1}`,
        alt === null ? [] : [alt],
      );
      const ust: string | null = sinir?.id ?? null;
      for (const { sql, parametreler } of tazelemeSql(x, alt, ust)) await y.calistir(sql, parametreler);
      if (ust === null) break;
      alt = ust;
    }
  }
}

// Per connection: whether a comparison runs in the background, and which making of the copies it
// belongs to (a new making, as after a restore, outdates a comparison still running).
const durumlar = new WeakMap<Yurutucu, { nesil: number; suruyor: boolean }>();
function durumu(y: Yurutucu): { nesil: number; suruyor: boolean } {
  let d = durumlar.get(y);
  if (d === undefined) durumlar.set(y, (d = { nesil: 0, suruyor: false }));
  return d;
}

// Creates the copies on this connection and fills them. The version is read before the copies are
// compared, so a commit by another connection meanwhile is caught by the next list. The state row is
// written last: until then the lists use the plain statements.
export async function katliDizinKur(y: Yurutucu): Promise<void> {
  const d = durumu(y);
  const nesil = ++d.nesil;
  // The copies of a large catalogue are tens of megabytes; with the small default cache the TEMP
  // database would spill to its file and every list would read it back from there.
  await y.calistir('PRAGMA temp.cache_size = -65536');
  await y.calistir('CREATE TEMP TABLE IF NOT EXISTS katli_durum (surum INTEGER)');
  await y.calistir('DELETE FROM temp.katli_durum');
  for (const x of KAYNAKLAR) for (const sql of kurulumSql(x)) await y.calistir(sql);
  for (const sql of bagliTetikler()) await y.calistir(sql);
  const [{ surum }] = await y.sorgula<{ surum: number }>(SURUM_OKU);
  await karsilastir(y);
  if (d.nesil === nesil) await y.calistir('INSERT INTO temp.katli_durum (surum) VALUES (?)', [surum]);
}

// Brings the copies up to date after other connections' commits, in the background: the lists use
// the plain statements until it is done. A failure (the connection closed, or held by another client's
// transaction) leaves the copies marked as old, and the next list starts again.
async function arkadaTazele(y: Yurutucu, surum: number): Promise<void> {
  const d = durumu(y);
  if (d.suruyor) return;
  d.suruyor = true;
  const nesil = d.nesil;
  try {
    await karsilastir(y);
    if (d.nesil === nesil) await y.calistir('UPDATE temp.katli_durum SET surum = ?', [surum]);
  } catch {
    // the copies stay marked as old
  } finally {
    d.suruyor = false;
  }
}

// Makes the copies without ever failing the caller: when they cannot be made, whatever was made is
// dropped (the lists then run their plain statements) and the reason is handed to `uyar`.
export async function katliKopyalariKur(y: Yurutucu, uyar: (mesaj: string) => unknown): Promise<void> {
  try {
    await katliDizinKur(y);
  } catch (hata) {
    // The connection was closed or replaced meanwhile (a new opening), or another client's transaction
    // holds it: the copies belong to whoever opened it now, who makes its own.
    if (/^(bilinmeyen-baglanti|gecersiz-tutamac|islem-disi-erisim):/.test(String(hata))) return;
    await katliDizinKaldir(y).catch(() => undefined);
    await Promise.resolve(uyar(`Liste kopyalari kurulamadi: ${String(hata)}`)).catch(() => undefined);
  }
}

// Drops the copies; the lists fall back to the plain statements. Used when the vault's content is
// replaced underneath the connection (a restore), where no version would tell.
export async function katliDizinKaldir(y: Yurutucu): Promise<void> {
  await y.calistir('DROP TABLE IF EXISTS temp.katli_durum');
  for (const ad of BAGLI_TETIK_ADLARI) await y.calistir(`DROP TRIGGER IF EXISTS temp.${ad}`);
  for (const x of KAYNAKLAR) {
    for (const ad of ['ekle', 'guncelle', 'sil']) await y.calistir(`DROP TRIGGER IF EXISTS temp.${x.tablo}_${ad}`);
    await y.calistir(`DROP TABLE IF EXISTS temp.${x.tablo}_metin`);
    await y.calistir(`DROP TABLE IF EXISTS temp.${x.tablo}`);
  }
}

// Clients whose connection gets copies on its first list, made in the background meanwhile: the
// opening of the vault does not wait for them, and a reader who never lists pays nothing.
const istenenler = new WeakMap<Yurutucu, { uyar: (mesaj: string) => unknown; basladi: boolean }>();

export function katliKopyalariIste(y: Yurutucu, uyar: (mesaj: string) => unknown): void {
  istenenler.set(y, { uyar, basladi: false });
}

// Whether this connection's copies exist and are current; when another connection committed since they
// were last compared, starts bringing them up to date and answers false meanwhile. Any failure answers
// false, and the caller then uses the plain statements.
export async function katliDizinHazir(y: Yurutucu): Promise<boolean> {
  let satir: { bilinen: number; surum: number } | undefined;
  try {
    [satir] = await y.sorgula<{ bilinen: number; surum: number }>(
      'SELECT d.surum AS bilinen, v.data_version AS surum FROM temp.katli_durum d, pragma_data_version v',
    );
  } catch {
    const istek = istenenler.get(y);
    if (istek !== undefined && !istek.basladi) {
      istek.basladi = true;
      void katliKopyalariKur(y, istek.uyar);
    }
    return false;
  }
  const guncel = satir !== undefined && satir.bilinen === satir.surum;
  sonBakis.set(y, guncel);
  if (satir !== undefined && !guncel) void arkadaTazele(y, satir.surum);
  return guncel;
}

// What the connection's last look found, for sending a list over the copies along with the next look.
const sonBakis = new WeakMap<Yurutucu, boolean>();

// A window and its count in one statement: every row carries the count, computed once, and with
// `bakisla` whether the copies were current when it ran. A window without rows carries neither, so then
// they are read on their own.
interface Ekler {
  liste_toplami: number;
  liste_guncel?: number | null;
}
async function pencereVeSayim<T>(y: Yurutucu, q: ListeSorgusu, bakisla: boolean): Promise<{ sonuc: ListeSonucu<T>; guncel: boolean }> {
  const ek = `, (${q.sayimSql}) AS liste_toplami${bakisla ? `, (SELECT d.surum = v.data_version FROM temp.katli_durum d, pragma_data_version v) AS liste_guncel` : ''}`;
  const satirlar = await y.sorgula<T & Ekler>(q.sutunlarla(ek), [...q.sayimParametreleri, ...q.parametreler]);
  const [{ liste_toplami: toplam, liste_guncel: guncel }] =
    satirlar.length > 0 ? satirlar : await y.sorgula<Ekler>(`SELECT ${ek.slice(1)}`, q.sayimParametreleri);
  for (const s of satirlar as Partial<Ekler>[]) {
    delete s.liste_toplami;
    delete s.liste_guncel;
  }
  return { sonuc: { satirlar, toplam }, guncel: !bakisla || guncel === 1 };
}

// A list's window and count, over the copies when they are current, else over the plain statements.
// When the copies were current at the connection's last look, the statement over them carries the look
// (one round trip instead of two), and its answer is kept only if the look still finds them current;
// otherwise, or when it fails, the list is asked again as a new look decides.
export async function katliListele<T>(y: Yurutucu, sorgu: (katli: boolean) => ListeSorgusu): Promise<ListeSonucu<T>> {
  if (sonBakis.get(y) === true) {
    const onden = await pencereVeSayim<T>(y, sorgu(true), true).catch(() => null);
    if (onden?.guncel) return onden.sonuc;
  }
  if (await katliDizinHazir(y)) {
    const katli = await pencereVeSayim<T>(y, sorgu(true), false).catch(() => null);
    if (katli !== null) return katli.sonuc;
  }
  return (await pencereVeSayim<T>(y, sorgu(false), false)).sonuc;
}
