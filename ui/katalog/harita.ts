// The catalogue as a graph: works, persons and terms as nodes; authorship, classification, relations
// between works and the term hierarchy as links. A record scope grows ring by ring from its record;
// the whole vault has a smaller overview of the works the user cares about.
import type { Yurutucu } from '../kopru/veritabani';
import { EKSENLER, type Eksen } from './eksenler';
import { basliklar, type BaslikSirasi } from './gosterim';
import type { Iliski } from './kanon';

export type DugumTuru = 'eser' | 'kisi' | 'terim';
export const DUGUM_TURLERI: readonly DugumTuru[] = ['eser', 'kisi', 'terim'];

export type Kapsam = { tur: 'hepsi' } | { tur: DugumTuru; id: string; derinlik: 1 | 2 };

// Language and role terms would tie nearly everything to a handful of hubs.
export const VARSAYILAN_EKSENLER: readonly Eksen[] = EKSENLER.filter((e) => e !== 'dil' && e !== 'rol');
export const DUGUM_SINIRI = 1000;
export const GENEL_BAKIS_SINIRI = 160;

export interface Dugum {
  id: string;
  tur: DugumTuru;
  ad: string;
  ozgun_ad: string | null;
  eksen: string | null;
  kok_disiplin_id: string | null;
  iliski: Iliski | null;
  dogrulandi: boolean;
  yil: number | null;
  ilk_okuma: string | null;
  bag_sayisi: number;
}

export interface Bag {
  kaynak_id: string;
  hedef_id: string;
  tur: string;
}

export interface Grafik {
  dugumler: Dugum[];
  baglar: Bag[];
  kirpildi: boolean;
  toplam_dugum: number;
}

export interface GrafikSecenekleri {
  sinir?: number | null; // null: no limit (the timeline)
  eksenler?: readonly string[];
  turler?: readonly DugumTuru[];
  ek?: readonly string[];
  baslikSirasi?: BaslikSirasi;
}

export type BagKategorisi = 'terim' | 'katki' | 'iliski' | 'hiyerarsi';

export const BAG_KATEGORILERI: Readonly<Record<BagKategorisi, { etiket: string; uzunluk: number }>> = {
  terim: { etiket: 'Terim bağları', uzunluk: 80 },
  katki: { etiket: 'Yazar ve editör', uzunluk: 45 },
  iliski: { etiket: 'Eser ilişkileri', uzunluk: 50 },
  hiyerarsi: { etiket: 'Terim hiyerarşisi', uzunluk: 60 },
};

export function bagKategorisi(tur: string): BagKategorisi {
  if (tur === 'terim') return 'terim';
  if (tur === 'ust') return 'hiyerarsi';
  if (tur === 'yazar' || tur === 'editor') return 'katki';
  return 'iliski';
}

// Identifiers carry their kind as a prefix.
export function dugumTuru(id: string): DugumTuru | null {
  if (id.startsWith('eser-')) return 'eser';
  if (id.startsWith('kisi-')) return 'kisi';
  if (id.startsWith('terim-')) return 'terim';
  return null;
}

export const kapsamAnahtari = (k: Kapsam) => (k.tur === 'hepsi' ? 'hepsi' : `${k.tur}:${k.id}`);

// Identifier sets go to SQLite in parts no larger than this.
const PARCA = 900;

async function parcali<T>(kimlikler: Iterable<string>, oku: (parca: string[], yt: string) => Promise<T[]>): Promise<T[]> {
  const tekil = [...new Set(kimlikler)];
  const sonuc: T[] = [];
  for (let i = 0; i < tekil.length; i += PARCA) {
    const parca = tekil.slice(i, i + PARCA);
    sonuc.push(...(await oku(parca, parca.map(() => '?').join(', '))));
  }
  return sonuc;
}

interface Komsuluk {
  a: string;
  b: string;
}

// Neighbours of a set of nodes of one kind, as pairs (asked node, neighbour).
async function komsular(y: Yurutucu, tur: DugumTuru, kimlikler: string[]): Promise<Komsuluk[]> {
  if (kimlikler.length === 0) return [];
  const sorgular: string[] =
    tur === 'eser'
      ? [
          'SELECT eser_id AS a, kisi_id AS b FROM eser_kisi WHERE eser_id IN (@)',
          'SELECT eser_id AS a, terim_id AS b FROM eser_terim WHERE eser_id IN (@)',
          'SELECT kaynak_id AS a, hedef_id AS b FROM eser_eser WHERE kaynak_id IN (@)',
          'SELECT hedef_id AS a, kaynak_id AS b FROM eser_eser WHERE hedef_id IN (@)',
        ]
      : tur === 'kisi'
        ? [
            'SELECT kisi_id AS a, eser_id AS b FROM eser_kisi WHERE kisi_id IN (@)',
            'SELECT kisi_id AS a, terim_id AS b FROM kisi_terim WHERE kisi_id IN (@)',
          ]
        : [
            'SELECT terim_id AS a, eser_id AS b FROM eser_terim WHERE terim_id IN (@)',
            'SELECT terim_id AS a, kisi_id AS b FROM kisi_terim WHERE terim_id IN (@)',
          ];
  const sonuc: Komsuluk[] = [];
  for (const sql of sorgular) {
    sonuc.push(...(await parcali(kimlikler, (p, yt) => y.sorgula<Komsuluk>(sql.replace('@', yt), p))));
  }
  return sonuc;
}

// What the filter needs to know of a node: works and persons retired or not, terms' axes.
class Suzgec {
  private readonly bilinen = new Map<string, boolean>();
  constructor(
    private readonly y: Yurutucu,
    private readonly eksenler: ReadonlySet<string>,
    private readonly turler: ReadonlySet<DugumTuru>,
  ) {}

  async gecenler(adaylar: Iterable<string>): Promise<Set<string>> {
    const sorulacak = { eser: [] as string[], kisi: [] as string[], terim: [] as string[] };
    const hepsi = [...new Set(adaylar)];
    for (const id of hepsi) {
      const tur = dugumTuru(id);
      if (tur === null || this.bilinen.has(id)) continue;
      if (!this.turler.has(tur)) this.bilinen.set(id, false);
      else sorulacak[tur].push(id);
    }
    for (const tur of ['eser', 'kisi'] as const) {
      for (const id of sorulacak[tur]) this.bilinen.set(id, false);
      const satirlar = await parcali(sorulacak[tur], (p, yt) =>
        this.y.sorgula<{ id: string }>(`SELECT id FROM ${tur} WHERE kullanim_disi = 0 AND id IN (${yt})`, p),
      );
      for (const s of satirlar) this.bilinen.set(s.id, true);
    }
    for (const id of sorulacak.terim) this.bilinen.set(id, false);
    const terimler = await parcali(sorulacak.terim, (p, yt) =>
      this.y.sorgula<{ id: string; eksen: string }>(`SELECT id, eksen FROM terim WHERE id IN (${yt})`, p),
    );
    for (const t of terimler) this.bilinen.set(t.id, this.eksenler.has(t.eksen));
    return new Set(hepsi.filter((id) => this.bilinen.get(id) === true));
  }
}

async function halkaGenislet(y: Yurutucu, halka: Iterable<string>): Promise<Komsuluk[]> {
  const gruplar = { eser: [] as string[], kisi: [] as string[], terim: [] as string[] };
  for (const id of halka) {
    const tur = dugumTuru(id);
    if (tur) gruplar[tur].push(id);
  }
  return [
    ...(await komsular(y, 'eser', gruplar.eser)),
    ...(await komsular(y, 'kisi', gruplar.kisi)),
    ...(await komsular(y, 'terim', gruplar.terim)),
  ];
}

async function tohumlar(y: Yurutucu, kapsam: Kapsam): Promise<string[]> {
  if (kapsam.tur === 'hepsi') {
    const satirlar = await y.sorgula<{ id: string }>(
      'SELECT id FROM eser UNION ALL SELECT id FROM kisi UNION ' +
        'SELECT terim_id FROM eser_terim UNION SELECT terim_id FROM kisi_terim',
    );
    return satirlar.map((s) => s.id);
  }
  if (kapsam.tur === 'terim') {
    // Every narrower term along any parent link, kept when it is the term itself or in use.
    const satirlar = await y.sorgula<{ id: string }>(
      'WITH RECURSIVE alt(id) AS (SELECT id FROM terim WHERE id = ? UNION SELECT u.terim_id FROM alt JOIN terim_ust u ON u.ust_id = alt.id) ' +
        'SELECT id FROM alt WHERE id = ? OR EXISTS (SELECT 1 FROM eser_terim et WHERE et.terim_id = alt.id) ' +
        'OR EXISTS (SELECT 1 FROM kisi_terim kt WHERE kt.terim_id = alt.id)',
      [kapsam.id, kapsam.id],
    );
    return satirlar.map((s) => s.id);
  }
  const [var_] = await y.sorgula<{ id: string }>(`SELECT id FROM ${kapsam.tur} WHERE id = ?`, [kapsam.id]);
  return var_ ? [var_.id] : [];
}

// The term's own axis, so a term scope always shows its term whatever axes are chosen.
async function terimEkseni(y: Yurutucu, id: string): Promise<string | null> {
  const [t] = await y.sorgula<{ eksen: string }>('SELECT eksen FROM terim WHERE id = ?', [id]);
  return t?.eksen ?? null;
}

// The identifiers of a scope's nodes, before any limit: what the timeline needs of the graph.
export async function kapsamKumesi(y: Yurutucu, kapsam: Kapsam, s: GrafikSecenekleri = {}): Promise<Set<string>> {
  const eksenler = new Set<string>(s.eksenler ?? VARSAYILAN_EKSENLER);
  const turler = new Set<DugumTuru>(s.turler ?? DUGUM_TURLERI);
  if (kapsam.tur !== 'hepsi') {
    turler.add(kapsam.tur);
    if (kapsam.tur === 'terim') {
      const eksen = await terimEkseni(y, kapsam.id);
      if (eksen) eksenler.add(eksen);
    }
  }
  const suzgec = new Suzgec(y, eksenler, turler);
  const dugumler = await suzgec.gecenler(await tohumlar(y, kapsam));

  if (kapsam.tur !== 'hepsi') {
    let halka = new Set(dugumler);
    for (let d = 0; d < kapsam.derinlik && halka.size > 0; d++) {
      const adaylar = (await halkaGenislet(y, halka)).map((k) => k.b).filter((id) => !dugumler.has(id));
      const yeni = await suzgec.gecenler(adaylar);
      for (const id of yeni) dugumler.add(id);
      halka = yeni;
    }
  }
  // In the order they were added: a node reached through an earlier addition can be widened too.
  for (const ek of new Set(s.ek ?? [])) {
    if (!dugumler.has(ek)) continue;
    const adaylar = (await halkaGenislet(y, [ek])).map((k) => k.b).filter((id) => !dugumler.has(id));
    for (const id of await suzgec.gecenler(adaylar)) dugumler.add(id);
  }

  return dugumler;
}

export async function kapsamGrafigi(y: Yurutucu, kapsam: Kapsam, s: GrafikSecenekleri = {}): Promise<Grafik> {
  const sinir = s.sinir === undefined ? DUGUM_SINIRI : s.sinir;
  const dugumler = await kapsamKumesi(y, kapsam, s);
  if (sinir !== null && dugumler.size > sinir) return { dugumler: [], baglar: [], kirpildi: true, toplam_dugum: dugumler.size };
  const baglar = await baglariOku(y, dugumler);
  return { dugumler: await dugumAyrintilari(y, dugumler, baglar, s.baslikSirasi ?? 'turkce'), baglar, kirpildi: false, toplam_dugum: dugumler.size };
}

const bagSirasi = (a: Bag, b: Bag) =>
  a.kaynak_id < b.kaynak_id ? -1 : a.kaynak_id > b.kaynak_id ? 1 : a.hedef_id < b.hedef_id ? -1 : a.hedef_id > b.hedef_id ? 1 : a.tur < b.tur ? -1 : a.tur > b.tur ? 1 : 0;

function tekilBaglar(baglar: Iterable<Bag>, dugumler: ReadonlySet<string>): Bag[] {
  const gorulen = new Map<string, Bag>();
  for (const b of baglar) {
    if (!dugumler.has(b.kaynak_id) || !dugumler.has(b.hedef_id) || b.kaynak_id === b.hedef_id) continue;
    gorulen.set(`${b.kaynak_id}\u0000${b.hedef_id}\u0000${b.tur}`, b);
  }
  return [...gorulen.values()].sort(bagSirasi);
}

// Every link whose two ends are in the graph, read from the side of the first end.
async function baglariOku(y: Yurutucu, dugumler: ReadonlySet<string>, ustYalnizBirincil = false): Promise<Bag[]> {
  const gruplar = { eser: [] as string[], kisi: [] as string[], terim: [] as string[] };
  for (const id of dugumler) gruplar[dugumTuru(id)!].push(id);
  const oku = (kimlikler: string[], sql: string) => parcali(kimlikler, (p, yt) => y.sorgula<Bag>(sql.replaceAll('@', yt), p));
  const baglar: Bag[] = [
    ...(await oku(gruplar.eser, 'SELECT eser_id AS kaynak_id, kisi_id AS hedef_id, rol AS tur FROM eser_kisi WHERE eser_id IN (@)')),
    ...(await oku(gruplar.eser, "SELECT eser_id AS kaynak_id, terim_id AS hedef_id, 'terim' AS tur FROM eser_terim WHERE eser_id IN (@)")),
    ...(await oku(gruplar.kisi, "SELECT kisi_id AS kaynak_id, terim_id AS hedef_id, 'terim' AS tur FROM kisi_terim WHERE kisi_id IN (@)")),
    ...(await oku(gruplar.eser, 'SELECT kaynak_id, hedef_id, tur FROM eser_eser WHERE kaynak_id IN (@)')),
    ...(await oku(
      gruplar.terim,
      `SELECT terim_id AS kaynak_id, ust_id AS hedef_id, 'ust' AS tur FROM terim_ust WHERE terim_id IN (@)${ustYalnizBirincil ? ' AND sira = 0' : ''}`,
    )),
  ];
  return tekilBaglar(baglar, dugumler);
}

interface EserSatiri {
  id: string;
  baslik: string;
  ozgun_baslik: string | null;
  yil: number;
  dogrulandi: number;
  kok: string | null;
  iliski: Iliski | null;
  ilk_okuma: string | null;
}

// Root of a discipline along primary parents, as SQL over the discipline column `@`.
const kokSql = (disiplin: string) =>
  `(WITH RECURSIVE z(id) AS (SELECT ${disiplin} UNION SELECT tu.ust_id FROM z JOIN terim_ust tu ON tu.terim_id = z.id AND tu.sira = 0) ` +
  'SELECT MIN(z.id) FROM z WHERE z.id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM terim_ust tu WHERE tu.terim_id = z.id AND tu.sira = 0))';

const ILK_DISIPLIN_ESER =
  "(SELECT et.terim_id FROM eser_terim et WHERE et.eser_id = e.id AND et.eksen = 'disiplin' ORDER BY et.sira, et.terim_id LIMIT 1)";
const ILK_DISIPLIN_KISI =
  "(SELECT kt.terim_id FROM kisi_terim kt WHERE kt.kisi_id = k.id AND kt.alan = 'disiplin' ORDER BY kt.sira, kt.terim_id LIMIT 1)";

async function dugumAyrintilari(y: Yurutucu, kume: ReadonlySet<string>, baglar: readonly Bag[], baslikSirasi: BaslikSirasi): Promise<Dugum[]> {
  const gruplar = { eser: [] as string[], kisi: [] as string[], terim: [] as string[] };
  for (const id of kume) gruplar[dugumTuru(id)!].push(id);
  const komsu = new Map<string, Set<string>>();
  for (const b of baglar) {
    for (const [a, c] of [[b.kaynak_id, b.hedef_id], [b.hedef_id, b.kaynak_id]]) {
      let s = komsu.get(a);
      if (!s) komsu.set(a, (s = new Set()));
      s.add(c);
    }
  }
  const bag = (id: string) => komsu.get(id)?.size ?? 0;

  const eserler = await parcali(gruplar.eser, (p, yt) =>
    y.sorgula<EserSatiri>(
      `SELECT e.id AS id, e.baslik AS baslik, e.ozgun_baslik AS ozgun_baslik, e.yayin_yili AS yil, e.dogrulandi AS dogrulandi, ` +
        `${kokSql(ILK_DISIPLIN_ESER)} AS kok, i.iliski AS iliski, ` +
        '(SELECT MIN(o.baslangic) FROM okuma_eser oe JOIN okuma o ON o.id = oe.okuma_id WHERE oe.eser_id = e.id) AS ilk_okuma ' +
        `FROM eser e LEFT JOIN v_eser_iliski i ON i.eser_id = e.id WHERE e.id IN (${yt})`,
      p,
    ),
  );
  const kisiler = await parcali(gruplar.kisi, (p, yt) =>
    y.sorgula<{ id: string; ad: string; ozgun_ad: string | null; yil: number | null; dogrulandi: number; kok: string | null }>(
      `SELECT k.id AS id, k.ad AS ad, k.ozgun_ad AS ozgun_ad, k.dogum_yili AS yil, k.dogrulandi AS dogrulandi, ${kokSql(ILK_DISIPLIN_KISI)} AS kok ` +
        `FROM kisi k WHERE k.id IN (${yt})`,
      p,
    ),
  );
  const terimler = await parcali(gruplar.terim, (p, yt) =>
    y.sorgula<{ id: string; ad: string; eksen: string; dogrulandi: number; kok: string | null }>(
      `SELECT t.id AS id, t.ad AS ad, t.eksen AS eksen, t.dogrulandi AS dogrulandi, ` +
        `CASE WHEN t.eksen = 'disiplin' THEN ${kokSql('t.id')} END AS kok FROM terim t WHERE t.id IN (${yt})`,
      p,
    ),
  );
  const dugumler: Dugum[] = [
    ...eserler.map((e): Dugum => {
      const b = basliklar(e.baslik, e.ozgun_baslik, baslikSirasi);
      return {
        id: e.id,
        tur: 'eser',
        ad: b.ana,
        ozgun_ad: e.ozgun_baslik,
        eksen: null,
        kok_disiplin_id: e.kok,
        iliski: e.iliski ?? 'aday',
        dogrulandi: e.dogrulandi === 1,
        yil: e.yil,
        ilk_okuma: e.ilk_okuma,
        bag_sayisi: bag(e.id),
      };
    }),
    ...kisiler.map(
      (k): Dugum => ({
        id: k.id,
        tur: 'kisi',
        ad: k.ad,
        ozgun_ad: k.ozgun_ad,
        eksen: null,
        kok_disiplin_id: k.kok,
        iliski: null,
        dogrulandi: k.dogrulandi === 1,
        yil: k.yil,
        ilk_okuma: null,
        bag_sayisi: bag(k.id),
      }),
    ),
    ...terimler.map(
      (t): Dugum => ({
        id: t.id,
        tur: 'terim',
        ad: t.ad,
        ozgun_ad: null,
        eksen: t.eksen,
        kok_disiplin_id: t.kok,
        iliski: null,
        dogrulandi: t.dogrulandi === 1,
        yil: null,
        ilk_okuma: null,
        bag_sayisi: bag(t.id),
      }),
    ),
  ];
  const turSirasi: Record<DugumTuru, number> = { eser: 0, kisi: 1, terim: 2 };
  return dugumler.sort((a, b) => turSirasi[a.tur] - turSirasi[b.tur] || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
}

// The work `e`'s first live term on an axis, in its own order.
const ilkCanliTerim = (eksen: 'disiplin' | 'gelenek') =>
  `(SELECT et.terim_id FROM eser_terim et JOIN terim t ON t.id = et.terim_id AND t.kullanim_disi = 0 WHERE et.eser_id = e.id AND et.eksen = '${eksen}' ORDER BY et.sira, et.terim_id LIMIT 1)`;

// The whole vault in a size that stays legible: the library's most recent works, topped up from the
// first canon layer of each root discipline and tradition in turn, with their authors and one lane term.
export async function genelBakis(y: Yurutucu, baslikSirasi: BaslikSirasi = 'turkce'): Promise<Grafik> {
  const kutuphane = await y.sorgula<{ id: string }>(
    'SELECT v.eser_id AS id FROM v_kutuphane v ORDER BY MAX(' +
      'COALESCE((SELECT MAX(COALESCE(o.bitis, o.baslangic)) FROM okuma_eser oe JOIN okuma o ON o.id = oe.okuma_id WHERE oe.eser_id = v.eser_id), \'\'), ' +
      "COALESCE((SELECT k.eklenme FROM kutuphane k WHERE k.eser_id = v.eser_id), '')) DESC, v.eser_id LIMIT ?",
    [GENEL_BAKIS_SINIRI],
  );
  // MAX over two empty texts is empty: those works had neither date and sort last, as missing dates do.
  const secilen: string[] = kutuphane.map((s) => s.id);
  const secilenKume = new Set(secilen);
  if (secilen.length < GENEL_BAKIS_SINIRI) {
    const kanon = await y.sorgula<{ kok: string; eser_id: string }>(
      "SELECT t.id AS kok, kn.eser_id AS eser_id FROM terim t JOIN kanon kn ON kn.baglam_turu = 'terim' AND kn.baglam_id = t.id AND kn.katman = 1 " +
        'JOIN eser e ON e.id = kn.eser_id AND e.kullanim_disi = 0 ' +
        "WHERE t.eksen IN ('disiplin', 'gelenek') AND t.kullanim_disi = 0 AND NOT EXISTS (SELECT 1 FROM terim_ust u WHERE u.terim_id = t.id) " +
        'ORDER BY t.id, kn.eser_id',
    );
    const kuyruklar = new Map<string, string[]>();
    for (const s of kanon) {
      let q = kuyruklar.get(s.kok);
      if (!q) kuyruklar.set(s.kok, (q = []));
      q.push(s.eser_id);
    }
    const siralar = [...kuyruklar.values()];
    const konum = siralar.map(() => 0);
    let ilerledi = true;
    while (secilen.length < GENEL_BAKIS_SINIRI && ilerledi) {
      ilerledi = false;
      for (let i = 0; i < siralar.length && secilen.length < GENEL_BAKIS_SINIRI; i++) {
        const q = siralar[i];
        while (konum[i] < q.length && secilenKume.has(q[konum[i]])) konum[i]++;
        if (konum[i] < q.length) {
          const id = q[konum[i]++];
          secilen.push(id);
          secilenKume.add(id);
          ilerledi = true;
        }
      }
    }
  }

  const kume = new Set(secilen);
  const baglar: Bag[] = [];
  const yazarlar = await parcali(secilen, (p, yt) =>
    y.sorgula<Bag>(
      `SELECT ek.eser_id AS kaynak_id, ek.kisi_id AS hedef_id, 'yazar' AS tur FROM eser_kisi ek JOIN kisi k ON k.id = ek.kisi_id AND k.kullanim_disi = 0 ` +
        `WHERE ek.rol = 'yazar' AND ek.eser_id IN (${yt})`,
      p,
    ),
  );
  for (const b of yazarlar) {
    kume.add(b.hedef_id);
    baglar.push(b);
  }
  // One lane term per work: its first live discipline, or its first tradition when that discipline
  // is a root or missing. Each is looked up for the chosen works alone.
  const seritler = await parcali(secilen, (p, yt) =>
    y.sorgula<{ eser_id: string; disiplin: string | null; kok_mu: number | null; gelenek: string | null }>(
      'SELECT x.eser_id AS eser_id, x.disiplin AS disiplin, ' +
        'CASE WHEN x.disiplin IS NULL THEN NULL ELSE NOT EXISTS (SELECT 1 FROM terim_ust u WHERE u.terim_id = x.disiplin) END AS kok_mu, x.gelenek AS gelenek ' +
        `FROM (SELECT e.id AS eser_id, ${ilkCanliTerim('disiplin')} AS disiplin, ${ilkCanliTerim('gelenek')} AS gelenek FROM eser e WHERE e.id IN (${yt})) x`,
      p,
    ),
  );
  const seritTerimleri = new Set<string>();
  for (const s of seritler) {
    const serit = (s.disiplin === null || s.kok_mu === 1) && s.gelenek !== null ? s.gelenek : s.disiplin;
    if (serit === null) continue;
    seritTerimleri.add(serit);
    baglar.push({ kaynak_id: s.eser_id, hedef_id: serit, tur: 'terim' });
  }
  // Their ancestors along primary parents.
  const atalar = await parcali(seritTerimleri, (p, yt) =>
    y.sorgula<{ id: string }>(
      `WITH RECURSIVE z(id) AS (SELECT ust_id FROM terim_ust WHERE sira = 0 AND terim_id IN (${yt}) ` +
        'UNION SELECT u.ust_id FROM z JOIN terim_ust u ON u.terim_id = z.id AND u.sira = 0) SELECT id FROM z',
      p,
    ),
  );
  for (const id of seritTerimleri) kume.add(id);
  for (const a of atalar) kume.add(a.id);
  const terimler = [...kume].filter((id) => dugumTuru(id) === 'terim');
  baglar.push(
    ...(await parcali(terimler, (p, yt) =>
      y.sorgula<Bag>(`SELECT terim_id AS kaynak_id, ust_id AS hedef_id, 'ust' AS tur FROM terim_ust WHERE sira = 0 AND terim_id IN (${yt})`, p),
    )),
    ...(await parcali(secilen, (p, yt) => y.sorgula<Bag>(`SELECT kaynak_id, hedef_id, tur FROM eser_eser WHERE kaynak_id IN (${yt})`, p))),
  );
  const tekil = tekilBaglar(baglar, kume);
  const dugumler = (await dugumAyrintilari(y, kume, tekil, baslikSirasi)).sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  return { dugumler, baglar: tekil, kirpildi: false, toplam_dugum: dugumler.length };
}

// The number of nodes the graph would have with one more node's neighbours added, before adding them.
export async function genislemeBoyutu(y: Yurutucu, kapsam: Kapsam, s: GrafikSecenekleri, yeni: string): Promise<number> {
  const g = await kapsamGrafigi(y, kapsam, { ...s, sinir: null, ek: [...(s.ek ?? []), yeni] });
  return g.toplam_dugum;
}

// The name of a scope for the tab's context and the scope box; null when its record is missing.
export async function kapsamAdi(y: Yurutucu, kapsam: Kapsam, baslikSirasi: BaslikSirasi = 'turkce'): Promise<string | null> {
  if (kapsam.tur === 'hepsi') return 'Bütün kasa';
  if (kapsam.tur === 'eser') {
    const [e] = await y.sorgula<{ baslik: string; ozgun_baslik: string | null }>('SELECT baslik, ozgun_baslik FROM eser WHERE id = ?', [kapsam.id]);
    return e ? basliklar(e.baslik, e.ozgun_baslik, baslikSirasi).ana : null;
  }
  const [r] = await y.sorgula<{ ad: string }>(`SELECT ad FROM ${kapsam.tur === 'kisi' ? 'kisi' : 'terim'} WHERE id = ?`, [kapsam.id]);
  return r?.ad ?? null;
}
