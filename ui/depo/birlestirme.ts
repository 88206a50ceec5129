// Merging the shipped core dataset into the vault. Core rows are added, updated and removed; the
// user's rows are never touched, except that their links to retired core terms follow the
// replacement and a local term gives up a name or source identifier the core now holds. A removed
// core row the user's data still uses stays, as a local row with its links.
import type { Istemci, Satir, SqlDegeri, Yurutucu } from '../kopru/veritabani';
import { esTaramasi } from '../katalog/esler';

export interface BirlestirmeRaporu {
  // terms
  eklenen: number;
  guncellenen: number;
  degismeyen: number;
  silinen: number;
  yerellesen: string[];
  yonlendirilenBag: number;
  oncelikKorunan: number;
  ebeveyniDegisen: number;
  // works
  eserEklenen: number;
  eserGuncellenen: number;
  eserDegismeyen: number;
  eserSilinen: number;
  eserYerellesen: string[];
  // persons
  kisiEklenen: number;
  kisiGuncellenen: number;
  kisiDegismeyen: number;
  kisiSilinen: number;
  kisiYerellesen: string[];
}

export interface BirlestirmeSayilari {
  eklenen: number;
  guncellenen: number;
  silinen: number;
  yerellesen: number;
}

// What `son_birlestirme` in the vault's meta holds.
export interface SonBirlestirme {
  tarih: string;
  onceki_surum: number | null;
  yeni_surum: number;
  eser: BirlestirmeSayilari;
  kisi: BirlestirmeSayilari;
  terim: BirlestirmeSayilari;
}

type Sutunlar = Map<string, string[]>;

const tirnak = (ad: string) => `"${ad.replaceAll('"', '""')}"`;
const esit = (a: SqlDegeri | undefined, b: SqlDegeri | undefined) => (a ?? null) === (b ?? null);
const json = (degerler: readonly string[]) => JSON.stringify(degerler);

// The vault's columns per table, generated columns left out: they can never be written.
async function sutunHaritasi(y: Yurutucu): Promise<Sutunlar> {
  const satirlar = await y.sorgula<{ tablo: string; sutun: string }>(
    `SELECT m.name AS tablo, p.name AS sutun FROM sqlite_master m JOIN pragma_table_xinfo(m.name) p
     WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%' AND p.hidden NOT IN (2, 3) ORDER BY m.name, p.cid`,
  );
  const harita: Sutunlar = new Map();
  for (const s of satirlar) (harita.get(s.tablo) ?? harita.set(s.tablo, []).get(s.tablo)!).push(s.sutun);
  return harita;
}

// The columns of a core row that the vault also has, in the core row's order. A core made for an
// older or newer schema thus still merges.
function ortakSutunlar(harita: Sutunlar, tablo: string, ornek: Satir | undefined): string[] {
  const kasada = new Set(harita.get(tablo) ?? []);
  return ornek === undefined ? [] : Object.keys(ornek).filter((s) => kasada.has(s));
}

const degerleri = (satir: Satir, sutunlar: readonly string[]) => sutunlar.map((s) => satir[s] ?? null);

// Inserts core rows and updates the vault's core rows of the same id; a local row of that id keeps
// every value. `korunan` columns are written for new rows only.
async function aktar(y: Yurutucu, tablo: string, sutunlar: readonly string[], satirlar: readonly Satir[], korunan: readonly string[] = []) {
  const guncellenecek = sutunlar.filter((s) => s !== 'id' && !korunan.includes(s));
  const kume =
    guncellenecek.length === 0
      ? 'DO NOTHING'
      : `DO UPDATE SET ${guncellenecek.map((s) => `${tirnak(s)} = excluded.${tirnak(s)}`).join(', ')} WHERE ${tablo}.kaynak = 'cekirdek'`;
  await y.calistirCoklu(
    `INSERT INTO ${tablo} (${sutunlar.map(tirnak).join(', ')}) VALUES (${sutunlar.map(() => '?').join(', ')}) ON CONFLICT(id) ${kume}`,
    satirlar.map((s) => degerleri(s, sutunlar)),
  );
}

interface Sayim {
  eklenen: number;
  guncellenen: number;
  degismeyen: number;
  oncelikKorunan: number;
}

// Counts what an upsert did, from the vault's rows before it: new ids are added, local rows are not
// counted, core rows are unchanged when every compared column is equal.
function say(cekirdek: readonly Satir[], onceki: ReadonlyMap<string, Satir>, sutunlar: readonly string[], karsilastirilmayan: readonly string[]): Sayim {
  const sayim: Sayim = { eklenen: 0, guncellenen: 0, degismeyen: 0, oncelikKorunan: 0 };
  const karsilastirilan = sutunlar.filter((s) => !karsilastirilmayan.includes(s));
  for (const satir of cekirdek) {
    const eski = onceki.get(satir.id as string);
    if (eski === undefined) {
      sayim.eklenen++;
      continue;
    }
    if (eski.kaynak !== 'cekirdek') continue;
    if ((eski.oncelik_yerel ?? null) !== null) sayim.oncelikKorunan++;
    if (karsilastirilan.every((s) => esit(eski[s], satir[s]))) sayim.degismeyen++;
    else sayim.guncellenen++;
  }
  return sayim;
}

const kimlikle = (satirlar: readonly Satir[]) => new Map(satirlar.map((s) => [s.id as string, s]));

// Names and source identifiers of terms are unique and checked row by row, so a release that hands
// one term's name to another (a rename, a swap) would collide half-way through the upsert. The core
// terms whose unique values change get a temporary name first; the upsert then writes the new ones.
async function benzersizleriBosalt(y: Yurutucu, cekirdek: readonly Satir[], onceki: ReadonlyMap<string, Satir>, sutunlar: readonly string[]) {
  const kimlikVar = sutunlar.includes('kaynak_kimlik');
  const degisen = cekirdek.filter((t) => {
    const eski = onceki.get(t.id as string);
    return eski?.kaynak === 'cekirdek' && (!esit(eski.ad, t.ad) || !esit(eski.eksen, t.eksen) || (kimlikVar && !esit(eski.kaynak_kimlik, t.kaynak_kimlik)));
  });
  if (degisen.length === 0) return;
  await y.calistirCoklu(
    `UPDATE terim SET ad = ad || char(31) || id${kimlikVar ? ', kaynak_kimlik = NULL' : ''} WHERE id = ? AND kaynak = 'cekirdek'`,
    degisen.map((t) => [t.id]),
  );
}

const adAnahtari = (eksen: SqlDegeri | undefined, ad: SqlDegeri | undefined) => `${String(eksen)}\u001f${String(ad)}`;

// Terms the upsert does not overwrite (the user's local terms and the core terms this core drops)
// keep their names and source identifiers; a new core that hands one of those values to another
// term would then fail on the unique constraints and leave the vault unopenable. Such a term gives
// the value up: the source identifier now belongs to the core's term, and the name gets the suffix
// " (yerel)" (numbered when that is taken too). Its own links stay where they are.
async function yolAc(
  y: Yurutucu,
  cekirdek: readonly Satir[],
  kasa: ReadonlyMap<string, Satir>,
  sutunlar: readonly string[],
  cikan: ReadonlySet<string>,
) {
  const kimlikVar = sutunlar.includes('kaynak_kimlik');
  // Only the core rows that will be written claim their values: a local row of the same id wins.
  const yazilacak = cekirdek.filter((t) => {
    const eski = kasa.get(t.id as string);
    return eski === undefined || eski.kaynak === 'cekirdek';
  });
  const alinanAdlar = new Set(yazilacak.map((t) => adAnahtari(t.eksen, t.ad)));
  const alinanKimlikler = new Set(kimlikVar ? yazilacak.map((t) => t.kaynak_kimlik).filter((k) => k != null) : []);
  const doluAdlar = new Set([...alinanAdlar, ...[...kasa.values()].map((t) => adAnahtari(t.eksen, t.ad))]);

  const degisimler: SqlDegeri[][] = [];
  for (const t of kasa.values()) {
    if (t.kaynak !== 'yerel' && !cikan.has(t.id as string)) continue;
    const kimlikCakisir = kimlikVar && t.kaynak_kimlik != null && alinanKimlikler.has(t.kaynak_kimlik);
    let ad = t.ad as string;
    if (alinanAdlar.has(adAnahtari(t.eksen, ad))) {
      const kok = ad;
      for (let n = 1; ; n++) {
        ad = n === 1 ? `${kok} (yerel)` : `${kok} (yerel ${n})`;
        if (!doluAdlar.has(adAnahtari(t.eksen, ad))) break;
      }
      doluAdlar.add(adAnahtari(t.eksen, ad));
    } else if (!kimlikCakisir) continue;
    degisimler.push([ad, kimlikCakisir ? null : (t.kaynak_kimlik ?? null), t.id]);
  }
  if (degisimler.length === 0) return;
  await y.calistirCoklu(
    `UPDATE terim SET ad = ?${kimlikVar ? ', kaynak_kimlik = ?' : ''} WHERE id = ?`,
    kimlikVar ? degisimler : degisimler.map(([ad, , id]) => [ad, id]),
  );
}

// Each core term's parents, in order, as one text.
async function ebeveynler(y: Yurutucu): Promise<Map<string, string>> {
  const satirlar = await y.sorgula<{ id: string; ust: string }>(
    `SELECT tu.terim_id AS id, tu.ust_id AS ust FROM terim_ust tu JOIN terim t ON t.id = tu.terim_id
     WHERE t.kaynak = 'cekirdek' ORDER BY tu.terim_id, tu.sira, tu.ust_id`,
  );
  const harita = new Map<string, string>();
  for (const s of satirlar) harita.set(s.id, harita.has(s.id) ? `${harita.get(s.id)} ${s.ust}` : s.ust);
  return harita;
}

// Replaces the links owned by the vault's core records with the core's rows. A local owner keeps
// its links and gets none from the core.
async function baglariAktar(
  y: Yurutucu,
  cekirdek: Yurutucu,
  harita: Sutunlar,
  tablo: string,
  sahipSutunu: string,
  sahipTablosu: string,
  silmeKosulu: { sql: string; parametreler: SqlDegeri[] } | null,
) {
  if (silmeKosulu !== null) {
    await y.calistir(
      `DELETE FROM ${tablo} WHERE ${sahipSutunu} IN (SELECT id FROM ${sahipTablosu} WHERE kaynak = 'cekirdek')${silmeKosulu.sql}`,
      silmeKosulu.parametreler,
    );
  }
  const satirlar = await cekirdek.sorgula(`SELECT * FROM ${tablo}`);
  const sutunlar = ortakSutunlar(harita, tablo, satirlar[0]);
  if (satirlar.length === 0 || !sutunlar.includes(sahipSutunu)) return;
  await y.calistirCoklu(
    `INSERT INTO ${tablo} (${sutunlar.map(tirnak).join(', ')}) SELECT ${sutunlar.map(() => '?').join(', ')}
     WHERE NOT EXISTS (SELECT 1 FROM ${sahipTablosu} WHERE id = ? AND kaynak = 'yerel')`,
    satirlar.map((s) => [...degerleri(s, sutunlar), s[sahipSutunu] ?? null]),
  );
}

// Links of works and persons, in the order they are replaced.
const KAYIT_BAGLARI: readonly (readonly [tablo: string, sahipSutunu: string, sahipTablosu: 'eser' | 'kisi'])[] = [
  ['kisi_terim', 'kisi_id', 'kisi'],
  ['eser_terim', 'eser_id', 'eser'],
  ['eser_kisi', 'eser_id', 'eser'],
  ['eser_eser', 'kaynak_id', 'eser'],
  ['eser_baska_ad', 'eser_id', 'eser'],
  ['kisi_baska_ad', 'kisi_id', 'kisi'],
];

// What keeps a removed core record alive: the user's data that points at it.
const ESERI_TUTANLAR = `SELECT eser_id AS id FROM kutuphane
UNION SELECT eser_id FROM baski_eser
UNION SELECT eser_id FROM okuma_eser
UNION SELECT eser_id FROM (SELECT kn.eser_id AS eser_id FROM kanon kn
  WHERE (kn.baglam_turu = 'kisi' AND kn.baglam_id IN (SELECT id FROM kisi WHERE kaynak = 'yerel'))
     OR (kn.baglam_turu = 'terim' AND kn.baglam_id IN (SELECT id FROM terim WHERE kaynak = 'yerel')))
UNION SELECT ee.hedef_id FROM eser_eser ee JOIN eser k ON k.id = ee.kaynak_id WHERE k.kaynak = 'yerel'
UNION SELECT yerine FROM eser WHERE kaynak = 'yerel' AND yerine IS NOT NULL`;

// A link table the core lacks is not replaced: the vault's rows in it stay, and those of every work
// that is not deleted keep what they point at. The parameter is the list of works to be deleted.
const SILINMEYEN = 'NOT IN (SELECT value FROM json_each(?))';
const ILISKI_KALIR = `SELECT hedef_id AS id FROM eser_eser WHERE kaynak_id ${SILINMEYEN}`;

// Read before the links are replaced. With the core's authors and canon about to replace those of
// core works and persons, only local works' authors count, and of a core person's canon only the
// reader's rows (added apart); without them in the core, every row that stays counts.
function kisiyiTutanlar(cekirdekte: (tablo: string) => boolean): string {
  return [
    cekirdekte('eser_kisi')
      ? "SELECT kisi_id AS id FROM eser_kisi WHERE eser_id IN (SELECT id FROM eser WHERE kaynak = 'yerel')"
      : `SELECT kisi_id AS id FROM eser_kisi WHERE eser_id ${SILINMEYEN}`,
    'SELECT kisi_id FROM baski_kisi',
    "SELECT yerine FROM kisi WHERE kaynak = 'yerel' AND yerine IS NOT NULL",
    ...(cekirdekte('kanon') ? [] : [`SELECT baglam_id FROM kanon WHERE baglam_turu = 'kisi' AND eser_id ${SILINMEYEN}`]),
  ].join('\nUNION ');
}

// Canon rows of a core person's context come from the core and are replaced at every merge, except
// the reader's: merging a local person into a core one moves the local person's canon rows there.
// They are the rows in the context of a core person that a local person was merged into, which the
// new core does not hold itself (where it does, its row wins, as in the person merge). A row the
// previous core held and this one dropped cannot be told from them and stays as well.
async function okurKanonSatirlari(y: Yurutucu, cekirdek: Yurutucu): Promise<Satir[]> {
  const adaylar = await y.sorgula(
    `SELECT baglam_id, eser_id FROM kanon WHERE baglam_turu = 'kisi' AND baglam_id IN (
       SELECT h.id FROM kisi h WHERE h.kaynak = 'cekirdek'
         AND EXISTS (SELECT 1 FROM kisi k WHERE k.kaynak = 'yerel' AND k.kullanim_disi = 1 AND k.yerine = h.id))
     ORDER BY baglam_id, eser_id`,
  );
  if (adaylar.length === 0) return [];
  const cekirdektekiler = new Set(
    (await cekirdek.sorgula<{ baglam_id: string; eser_id: string }>("SELECT baglam_id, eser_id FROM kanon WHERE baglam_turu = 'kisi'")).map(
      (s) => `${s.baglam_id}\u001f${s.eser_id}`,
    ),
  );
  return adaylar.filter((s) => !cekirdektekiler.has(`${String(s.baglam_id)}\u001f${String(s.eser_id)}`));
}

async function tutulanlar(y: Yurutucu, sql: string, silinecek: readonly string[] = []): Promise<Set<string>> {
  const parametreler = Array.from({ length: sql.split(SILINMEYEN).length - 1 }, () => json(silinecek));
  return new Set((await y.sorgula<{ id: string }>(sql, parametreler)).map((s) => s.id));
}

async function yerellestir(y: Yurutucu, tablo: 'terim' | 'eser' | 'kisi', kimlikler: readonly string[]) {
  if (kimlikler.length > 0) {
    await y.calistirCoklu(`UPDATE ${tablo} SET kaynak = 'yerel', cekirdek_surum = NULL WHERE id = ?`, kimlikler.map((k) => [k]));
  }
}

async function sil(y: Yurutucu, tablo: 'terim' | 'eser' | 'kisi', kimlikler: readonly string[]): Promise<number> {
  if (kimlikler.length === 0) return 0;
  return y.calistirCoklu(`DELETE FROM ${tablo} WHERE id = ?`, kimlikler.map((k) => [k]));
}

// A place that may hold a term: a column with a foreign key to terim(id).
interface TerimYeri {
  tablo: string;
  sutun: string;
}

async function terimYerleri(y: Yurutucu, harita: Sutunlar): Promise<TerimYeri[]> {
  const satirlar = await y.sorgula<{ tablo: string; sutun: string }>(
    `SELECT m.name AS tablo, f."from" AS sutun FROM sqlite_master m JOIN pragma_foreign_key_list(m.name) f
     WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%' AND f."table" = 'terim' AND f."to" = 'id'
     ORDER BY m.name, f."from"`,
  );
  return satirlar.filter((s) => (harita.get(s.tablo) ?? []).includes(s.sutun));
}

// Which rows of a place count as the user's: in `terim` the local terms, in a term's own link
// tables the links of local terms, elsewhere every row.
function kullaniciKosulu(yer: TerimYeri): string {
  if (yer.tablo === 'terim') return " AND kaynak = 'yerel'";
  if (yer.tablo.startsWith('terim_')) return " AND terim_id IN (SELECT id FROM terim WHERE kaynak = 'yerel')";
  return '';
}

// Follows a replacement that was itself retired to the term that finally stands.
function sonYerine(yerine: ReadonlyMap<string, string>, id: string): string {
  let hedef = yerine.get(id)!;
  for (let adim = 0; adim < yerine.size && yerine.has(hedef); adim++) hedef = yerine.get(hedef)!;
  return hedef;
}

async function emekliTerimleriYonlendir(y: Yurutucu, yerler: readonly TerimYeri[]): Promise<number> {
  const emekliler = await y.sorgula<{ id: string; yerine: string }>(
    "SELECT id, yerine FROM terim WHERE kullanim_disi = 1 AND yerine IS NOT NULL AND kaynak = 'cekirdek' ORDER BY id",
  );
  if (emekliler.length === 0) return 0;
  const yerine = new Map(emekliler.map((e) => [e.id, e.yerine]));
  const ciftler = emekliler.map((e) => [sonYerine(yerine, e.id), e.id]);
  let degisen = 0;
  for (const yer of yerler) {
    const sutun = tirnak(yer.sutun);
    const kosul = kullaniciKosulu(yer);
    if (yer.tablo === 'terim') {
      degisen += await y.calistirCoklu(`UPDATE terim SET ${sutun} = ? WHERE ${sutun} = ?${kosul}`, ciftler);
      continue;
    }
    // A row whose re-pointed twin already exists stays behind and is removed.
    degisen += await y.calistirCoklu(`UPDATE OR IGNORE ${yer.tablo} SET ${sutun} = ? WHERE ${sutun} = ?${kosul}`, ciftler);
    degisen += await y.calistirCoklu(
      `DELETE FROM ${yer.tablo} WHERE ${sutun} = ?${kosul}`,
      emekliler.map((e) => [e.id]),
    );
  }
  return degisen;
}

// `adaylar` are the removed terms not yet kept. A term link table the core lacks was not replaced, so
// there the links of every term that stays count, not only the user's.
async function kullanilanTerimler(
  y: Yurutucu,
  yerler: readonly TerimYeri[],
  adaylar: readonly string[],
  cekirdekte: (tablo: string) => boolean,
): Promise<Set<string>> {
  const kullanilan = new Set<string>();
  for (const yer of yerler) {
    const sutun = tirnak(yer.sutun);
    const kosul =
      yer.tablo.startsWith('terim_') && !cekirdekte(yer.tablo)
        ? ' AND terim_id NOT IN (SELECT value FROM json_each(?1))'
        : kullaniciKosulu(yer);
    const satirlar = await y.sorgula<{ id: string }>(
      `SELECT DISTINCT ${sutun} AS id FROM ${yer.tablo} WHERE ${sutun} IN (SELECT value FROM json_each(?1))${kosul}`,
      [json(adaylar)],
    );
    for (const s of satirlar) kullanilan.add(s.id);
  }
  return kullanilan;
}

export function bosRapor(): BirlestirmeRaporu {
  return {
    eklenen: 0, guncellenen: 0, degismeyen: 0, silinen: 0, yerellesen: [], yonlendirilenBag: 0, oncelikKorunan: 0, ebeveyniDegisen: 0,
    eserEklenen: 0, eserGuncellenen: 0, eserDegismeyen: 0, eserSilinen: 0, eserYerellesen: [],
    kisiEklenen: 0, kisiGuncellenen: 0, kisiDegismeyen: 0, kisiSilinen: 0, kisiYerellesen: [],
  };
}

const sirala = (liste: string[]) => liste.sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));

// Runs inside the caller's transaction; foreign keys are checked at its commit, so rows may be
// written in any order here.
export async function cekirdegiBirlestir(y: Yurutucu, cekirdek: Yurutucu): Promise<BirlestirmeRaporu> {
  const rapor = bosRapor();
  await y.calistir('PRAGMA defer_foreign_keys = ON');

  const harita = await sutunHaritasi(y);
  const cekirdekTablolari = new Set(
    (await cekirdek.sorgula<{ name: string }>(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name",
    )).map((s) => s.name),
  );
  const var_ = (tablo: string) => cekirdekTablolari.has(tablo) && harita.has(tablo);

  // ---- terms ----
  const terimTablosu = var_('terim');
  const cekirdekTerimleri = terimTablosu ? await cekirdek.sorgula('SELECT * FROM terim') : [];
  const kasaTerimleri = kimlikle(await y.sorgula('SELECT * FROM terim'));
  const oncekiCekirdekTerimleri = [...kasaTerimleri.values()].filter((t) => t.kaynak === 'cekirdek').map((t) => t.id as string);
  const cekirdekteVardi = oncekiCekirdekTerimleri.length > 0;
  const yeniTerimKimlikleri = new Set(cekirdekTerimleri.map((t) => t.id as string));
  // Core terms the new core no longer has; decided at the end (local when still used, else deleted).
  const cikanTerimler = terimTablosu ? oncekiCekirdekTerimleri.filter((id) => !yeniTerimKimlikleri.has(id)) : [];

  if (cekirdekTerimleri.length > 0) {
    const sutunlar = ortakSutunlar(harita, 'terim', cekirdekTerimleri[0]);
    await benzersizleriBosalt(y, cekirdekTerimleri, kasaTerimleri, sutunlar);
    await yolAc(y, cekirdekTerimleri, kasaTerimleri, sutunlar, new Set(cikanTerimler));
    await aktar(y, 'terim', sutunlar, cekirdekTerimleri, ['oncelik_yerel']);
    const sayim = say(cekirdekTerimleri, kasaTerimleri, sutunlar, ['cekirdek_surum', 'oncelik_yerel']);
    rapor.eklenen = sayim.eklenen;
    rapor.guncellenen = sayim.guncellenen;
    rapor.degismeyen = sayim.degismeyen;
    rapor.oncelikKorunan = sayim.oncelikKorunan;
  }

  const ebeveynKarsilastir = cekirdekteVardi && var_('terim_ust');
  const oncekiEbeveynler = ebeveynKarsilastir ? await ebeveynler(y) : new Map<string, string>();

  // The links of a core term that leaves the core stay until it is known whether it becomes local
  // (its links then are the user's) or is deleted (they go with it).
  const terimBagTablolari = [...cekirdekTablolari].filter((t) => t.startsWith('terim_') && harita.has(t)).sort();
  for (const tablo of terimBagTablolari) {
    await baglariAktar(y, cekirdek, harita, tablo, 'terim_id', 'terim', cekirdekteVardi
      ? { sql: ' AND terim_id NOT IN (SELECT value FROM json_each(?))', parametreler: [json(cikanTerimler)] }
      : null);
  }

  if (ebeveynKarsilastir) {
    const yeniEbeveynler = await ebeveynler(y);
    const oncedenCekirdek = new Set(oncekiCekirdekTerimleri);
    for (const id of yeniTerimKimlikleri) {
      if (oncedenCekirdek.has(id) && (oncekiEbeveynler.get(id) ?? '') !== (yeniEbeveynler.get(id) ?? '')) rapor.ebeveyniDegisen++;
    }
  }

  // ---- works and persons ----
  if (var_('eser')) {
    const cikanlar: Record<'eser' | 'kisi', string[]> = { eser: [], kisi: [] };
    for (const tablo of ['kisi', 'eser'] as const) {
      if (!var_(tablo)) continue;
      const onceki = kimlikle(await y.sorgula(`SELECT * FROM ${tablo}`));
      const satirlar = await cekirdek.sorgula(`SELECT * FROM ${tablo}`);
      const yeniler = new Set(satirlar.map((s) => s.id as string));
      cikanlar[tablo] = [...onceki.values()]
        .filter((s) => s.kaynak === 'cekirdek' && !yeniler.has(s.id as string))
        .map((s) => s.id as string);
      if (satirlar.length === 0) continue;
      const sutunlar = ortakSutunlar(harita, tablo, satirlar[0]);
      await aktar(y, tablo, sutunlar, satirlar);
      const sayim = say(satirlar, onceki, sutunlar, ['cekirdek_surum']);
      rapor[`${tablo}Eklenen`] = sayim.eklenen;
      rapor[`${tablo}Guncellenen`] = sayim.guncellenen;
      rapor[`${tablo}Degismeyen`] = sayim.degismeyen;
    }

    // The reader's canon rows that a person merge moved into a core person's context.
    const okurKanonu = var_('kanon') ? await okurKanonSatirlari(y, cekirdek) : [];

    // Removed works the user still uses become local now, so that their links survive the relinking.
    // A work made local makes its relations the user's, so the works they point at are kept in turn.
    const okurKanonEserleri = okurKanonu.map((s) => s.eser_id as string);
    let kalanEserler = cikanlar.eser;
    const eseriTutanlar = var_('eser_eser') ? ESERI_TUTANLAR : `${ESERI_TUTANLAR}\nUNION ${ILISKI_KALIR}`;
    for (;;) {
      const tutan = await tutulanlar(y, eseriTutanlar, kalanEserler);
      for (const id of okurKanonEserleri) tutan.add(id);
      const yeni = kalanEserler.filter((id) => tutan.has(id));
      if (yeni.length === 0) break;
      await yerellestir(y, 'eser', yeni);
      rapor.eserYerellesen.push(...yeni);
      kalanEserler = kalanEserler.filter((id) => !tutan.has(id));
    }
    sirala(rapor.eserYerellesen);

    // Removed persons are decided before their links are replaced, so that one the user still uses
    // keeps its roles, places and other names. What keeps one is counted as it will stand after the
    // merge: the links of local works (core works get the new core's, which no longer name it), the
    // editions, the reader's canon rows and local persons retired into it.
    const kisiyiTutan = await tutulanlar(y, kisiyiTutanlar(var_), kalanEserler);
    for (const s of okurKanonu) kisiyiTutan.add(s.baglam_id as string);
    const silinecekKisiler: string[] = [];
    for (const id of cikanlar.kisi) (kisiyiTutan.has(id) ? rapor.kisiYerellesen : silinecekKisiler).push(id);
    sirala(rapor.kisiYerellesen);
    await yerellestir(y, 'kisi', rapor.kisiYerellesen);

    for (const [tablo, sahipSutunu, sahipTablosu] of KAYIT_BAGLARI) {
      if (var_(tablo)) await baglariAktar(y, cekirdek, harita, tablo, sahipSutunu, sahipTablosu, { sql: '', parametreler: [] });
    }

    if (var_('kanon')) {
      await y.calistir(
        `DELETE FROM kanon WHERE ((baglam_turu = 'terim' AND baglam_id IN (SELECT id FROM terim WHERE kaynak = 'cekirdek'))
           OR (baglam_turu = 'kisi' AND baglam_id IN (SELECT id FROM kisi WHERE kaynak = 'cekirdek')))
           AND NOT EXISTS (SELECT 1 FROM json_each(?) j
             WHERE kanon.baglam_turu = 'kisi' AND json_extract(j.value, '$[0]') = kanon.baglam_id AND json_extract(j.value, '$[1]') = kanon.eser_id)`,
        [JSON.stringify(okurKanonu.map((s) => [s.baglam_id, s.eser_id]))],
      );
      const satirlar = await cekirdek.sorgula('SELECT * FROM kanon');
      const sutunlar = ortakSutunlar(harita, 'kanon', satirlar[0]);
      if (satirlar.length > 0) {
        await y.calistirCoklu(
          `INSERT INTO kanon (${sutunlar.map(tirnak).join(', ')}) SELECT ${sutunlar.map(() => '?').join(', ')}
           WHERE EXISTS (SELECT 1 FROM eser WHERE id = ? AND kaynak = 'cekirdek')
             AND NOT EXISTS (SELECT 1 FROM terim WHERE id = ? AND kaynak = 'yerel')
             AND NOT EXISTS (SELECT 1 FROM kisi WHERE id = ? AND kaynak = 'yerel')`,
          satirlar.map((s) => [...degerleri(s, sutunlar), s.eser_id ?? null, s.baglam_id ?? null, s.baglam_id ?? null]),
        );
      }
    }

    // The persons go after the works, whose deletion takes their remaining links along.
    rapor.eserSilinen = await sil(y, 'eser', kalanEserler);
    rapor.kisiSilinen = await sil(y, 'kisi', silinecekKisiler);
  }

  // ---- retired and removed terms ----
  const yerler = await terimYerleri(y, harita);
  rapor.yonlendirilenBag = await emekliTerimleriYonlendir(y, yerler);

  // A term made local makes its own links the user's, so the terms it points at may now be in use:
  // repeat until nothing new is found.
  let kalan = cikanTerimler;
  while (kalan.length > 0) {
    const kullanilan = await kullanilanTerimler(y, yerler, kalan, var_);
    if (kullanilan.size === 0) break;
    const yeni = kalan.filter((id) => kullanilan.has(id));
    await yerellestir(y, 'terim', yeni);
    rapor.yerellesen.push(...yeni);
    kalan = kalan.filter((id) => !kullanilan.has(id));
  }
  sirala(rapor.yerellesen);
  rapor.silinen = await sil(y, 'terim', kalan);

  if (var_('meta')) {
    const meta = await cekirdek.sorgula<{ anahtar: string; deger: string }>(
      "SELECT anahtar, deger FROM meta WHERE anahtar <> 'sema_surumu'",
    );
    if (meta.length > 0) {
      await y.calistirCoklu('INSERT OR REPLACE INTO meta (anahtar, deger) VALUES (?, ?)', meta.map((m) => [m.anahtar, m.deger]));
    }
  }
  return rapor;
}

// The vault's or the core's `cekirdek_surum`; missing or not a number counts as 0 (NaN for the core
// keeps an unreadable core from ever being newer).
async function cekirdekSurumuOku(y: Yurutucu): Promise<string | null> {
  const satir = (await y.sorgula<{ deger: string }>("SELECT deger FROM meta WHERE anahtar = 'cekirdek_surum'"))[0];
  return satir === undefined ? null : String(satir.deger);
}

const sayi = (metin: string | null): number => (metin === null || metin.trim() === '' ? Number.NaN : Number(metin));

export async function birlestirmeGerekli(kasa: Yurutucu, cekirdek: Yurutucu): Promise<boolean> {
  if ((await kasa.sorgula('SELECT 1 FROM terim LIMIT 1')).length === 0) return true;
  const kasadaki = sayi(await cekirdekSurumuOku(kasa));
  const cekirdekteki = sayi(await cekirdekSurumuOku(cekirdek));
  return (Number.isNaN(kasadaki) ? 0 : kasadaki) < (Number.isNaN(cekirdekteki) ? 0 : cekirdekteki);
}

const sayilar = (eklenen: number, guncellenen: number, silinen: number, yerellesen: number): BirlestirmeSayilari => ({
  eklenen,
  guncellenen,
  silinen,
  yerellesen,
});

// Prepare's last step: when the core is newer (or the vault has no vocabulary yet), merge, note the
// merge in meta and look for local records that duplicate core ones, all in one transaction.
export async function birlestirmeAdimi(
  kasa: Istemci,
  cekirdek: Yurutucu,
  saat: () => Date = () => new Date(),
): Promise<BirlestirmeRaporu | null> {
  if (!(await birlestirmeGerekli(kasa, cekirdek))) return null;
  return kasa.islem(async (y) => {
    const onceki = sayi(await cekirdekSurumuOku(y));
    const yeni = sayi(await cekirdekSurumuOku(cekirdek));
    const rapor = await cekirdegiBirlestir(y, cekirdek);
    const kayit: SonBirlestirme = {
      tarih: saat().toISOString(),
      onceki_surum: Number.isFinite(onceki) ? onceki : null,
      yeni_surum: yeni,
      eser: sayilar(rapor.eserEklenen, rapor.eserGuncellenen, rapor.eserSilinen, rapor.eserYerellesen.length),
      kisi: sayilar(rapor.kisiEklenen, rapor.kisiGuncellenen, rapor.kisiSilinen, rapor.kisiYerellesen.length),
      terim: sayilar(rapor.eklenen, rapor.guncellenen, rapor.silinen, rapor.yerellesen.length),
    };
    await y.calistir('INSERT OR REPLACE INTO meta (anahtar, deger) VALUES (?, ?)', ['son_birlestirme', JSON.stringify(kayit)]);
    await esTaramasi(y);
    return rapor;
  });
}

const nesneMi = (x: unknown): x is Record<string, unknown> => typeof x === 'object' && x !== null && !Array.isArray(x);
const sonlu = (x: unknown): x is number => typeof x === 'number' && Number.isFinite(x);

// The last merge as written in meta, or null when there is none or it cannot be trusted; a bad
// record only hides the summary.
export async function sonBirlestirme(y: Yurutucu): Promise<SonBirlestirme | null> {
  const satir = (await y.sorgula<{ deger: string }>("SELECT deger FROM meta WHERE anahtar = 'son_birlestirme'"))[0];
  if (satir === undefined) return null;
  let x: unknown;
  try {
    x = JSON.parse(String(satir.deger));
  } catch {
    return null;
  }
  if (!nesneMi(x) || typeof x.tarih !== 'string') return null;
  if (x.onceki_surum !== null && !sonlu(x.onceki_surum)) return null;
  if (!sonlu(x.yeni_surum)) return null;
  for (const tur of ['eser', 'kisi', 'terim']) {
    const s = x[tur];
    if (!nesneMi(s)) return null;
    if (!['eklenen', 'guncellenen', 'silinen', 'yerellesen'].every((k) => typeof s[k] === 'number')) return null;
  }
  return x as unknown as SonBirlestirme;
}

// The selection part for one verb: both kinds, one of them, or nothing.
function seckiParcasi(eser: number, kisi: number, fiil: string): string | null {
  if (eser > 0 && kisi > 0) return `${eser} eser ve ${kisi} kişi ${fiil}`;
  if (eser > 0) return `${eser} eser ${fiil}`;
  if (kisi > 0) return `${kisi} kişi ${fiil}`;
  return null;
}

// One sentence for the log line of the opening.
export function ozetCumlesi(r: BirlestirmeRaporu): string {
  const sozluk = [
    [r.eklenen, `${r.eklenen} terim eklendi`],
    [r.guncellenen, `${r.guncellenen} güncellendi`],
    [r.ebeveyniDegisen, `${r.ebeveyniDegisen} terimin ebeveyni değişti`],
    [r.silinen, `${r.silinen} silindi`],
    [r.yerellesen.length, `${r.yerellesen.length} terim yerelleşti`],
  ]
    .filter(([n]) => (n as number) > 0)
    .map(([, metin]) => metin as string);
  const secki = [
    seckiParcasi(r.eserEklenen, r.kisiEklenen, 'eklendi'),
    seckiParcasi(r.eserGuncellenen, r.kisiGuncellenen, 'güncellendi'),
    seckiParcasi(r.eserSilinen, r.kisiSilinen, 'silindi'),
    seckiParcasi(r.eserYerellesen.length, r.kisiYerellesen.length, 'yerelleşti'),
  ].filter((p): p is string => p !== null);
  if (sozluk.length === 0 && secki.length === 0) return 'Çekirdekte değişiklik yok.';
  const cumleler: string[] = [];
  if (sozluk.length > 0) cumleler.push(`Sözlük: ${sozluk.join(', ')}.`);
  if (secki.length > 0) cumleler.push(`Seçki: ${secki.join(', ')}.`);
  return `Çekirdek aktarıldı. ${cumleler.join(' ')}`;
}
