// The timeline's data: the works and persons of a map scope along historical time, grouped in lanes,
// with the period table that belongs to the scope, and the scope's readings along the calendar.
import type { Yurutucu } from '../kopru/veritabani';
import { basliklar, type BaslikSirasi } from './gosterim';
import { dugumTuru, kapsamAdi, kapsamKumesi, type DugumTuru, type Kapsam } from './harita';
import type { Iliski } from './kanon';
import type { OkumaDurumu } from './degerler';
import { parcaParca } from './parca-parca';

export type SeritGruplama = 'disiplin' | 'bicim' | 'gelenek' | 'kisi';
export const SERIT_GRUPLAMALARI: readonly SeritGruplama[] = ['disiplin', 'bicim', 'gelenek', 'kisi'];

export const BELIRTILMEMIS = 'belirtilmemis';
export const KISILER_SERIDI = 'kisiler';

export interface ZamanEseri {
  id: string;
  baslik: string;
  ozgun_baslik: string | null;
  yayin_yili: number;
  yaklasik: boolean;
  iliski: Iliski;
  z_genel: number | null;
  serit_id: string;
  kok_disiplin_id: string | null;
}

export interface ZamanKisisi {
  id: string;
  ad: string;
  dogum_yili: number;
  olum_yili: number | null;
  dogum_yaklasik: boolean;
  olum_yaklasik: boolean;
  serit_id: string;
}

export interface Serit {
  id: string;
  ad: string;
}

export interface Donem {
  id: string;
  ad: string;
  yil_baslangic: number;
  yil_bitis: number | null;
}

export interface ZamanVerisi {
  eserler: ZamanEseri[];
  kisiler: ZamanKisisi[];
  yilsiz_kisi: number;
  seritler: Serit[];
  donemler: Donem[];
  donem_tablosu: string | null;
  onkosullar: { kaynak_id: string; hedef_id: string }[];
  yil_min: number;
  yil_max: number;
  kapsam_adi: string | null;
}

export interface ZamanSecenekleri {
  eksenler?: readonly string[];
  turler?: readonly DugumTuru[];
  ek?: readonly string[];
  serit?: SeritGruplama;
  baslikSirasi?: BaslikSirasi;
}

const turkce = new Intl.Collator('tr');
const kimlikSirasi = (a: string, b: string) => turkce.compare(a, b) || (a < b ? -1 : a > b ? 1 : 0);

// The root of the first discipline of the work `e` along primary parents.
const KOK_DISIPLIN =
  "(WITH RECURSIVE z(id) AS (SELECT (SELECT et.terim_id FROM eser_terim et WHERE et.eser_id = e.id AND et.eksen = 'disiplin' ORDER BY et.sira, et.terim_id LIMIT 1) " +
  'UNION SELECT tu.ust_id FROM z JOIN terim_ust tu ON tu.terim_id = z.id AND tu.sira = 0) ' +
  'SELECT MIN(z.id) FROM z WHERE z.id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM terim_ust tu WHERE tu.terim_id = z.id AND tu.sira = 0))';

const ilkTerim = (eksen: 'bicim' | 'gelenek') =>
  `(SELECT et.terim_id FROM eser_terim et WHERE et.eser_id = e.id AND et.eksen = '${eksen}' ORDER BY et.sira, et.terim_id LIMIT 1)`;
const ILK_YAZAR = "(SELECT ek.kisi_id FROM eser_kisi ek WHERE ek.eser_id = e.id AND ek.rol = 'yazar' ORDER BY ek.sira, ek.kisi_id LIMIT 1)";

const SERIT_SQL: Readonly<Record<SeritGruplama, string>> = {
  disiplin: KOK_DISIPLIN,
  bicim: ilkTerim('bicim'),
  gelenek: ilkTerim('gelenek'),
  kisi: ILK_YAZAR,
};

async function periyotlar(y: Yurutucu, kosul: string, id: string): Promise<Donem[]> {
  return y.sorgula<Donem>(
    `SELECT id, ad, yil_baslangic, yil_bitis FROM terim WHERE eksen = 'donem' AND kullanim_disi = 0 AND yil_baslangic IS NOT NULL AND ${kosul} ` +
      'ORDER BY yil_baslangic, id',
    [id],
  );
}

// A tradition scope has its own periods; a discipline scope its root's; anything else the root
// discipline most works of the scope belong to.
async function donemTablosu(y: Yurutucu, kapsam: Kapsam, eserler: readonly ZamanEseri[]): Promise<{ donemler: Donem[]; ad: string | null }> {
  let gelenek: string | null = null;
  let kok: string | null = null;
  if (kapsam.tur === 'terim') {
    const [t] = await y.sorgula<{ eksen: string; kok: string | null }>(
      'SELECT t.eksen AS eksen, (WITH RECURSIVE z(id) AS (SELECT t.id UNION SELECT tu.ust_id FROM z JOIN terim_ust tu ON tu.terim_id = z.id AND tu.sira = 0) ' +
        'SELECT MIN(z.id) FROM z WHERE NOT EXISTS (SELECT 1 FROM terim_ust tu WHERE tu.terim_id = z.id AND tu.sira = 0)) AS kok FROM terim t WHERE t.id = ?',
      [kapsam.id],
    );
    if (t?.eksen === 'gelenek') gelenek = kapsam.id;
    else if (t?.eksen === 'disiplin') kok = t.kok;
  }
  if (gelenek === null && kok === null) {
    const sayim = new Map<string, number>();
    for (const e of eserler) if (e.kok_disiplin_id) sayim.set(e.kok_disiplin_id, (sayim.get(e.kok_disiplin_id) ?? 0) + 1);
    kok = [...sayim.entries()].sort((a, b) => b[1] - a[1] || kimlikSirasi(a[0], b[0]))[0]?.[0] ?? null;
  }
  const tablo = gelenek ?? kok;
  if (tablo === null) return { donemler: [], ad: null };
  const [ad] = await y.sorgula<{ ad: string }>('SELECT ad FROM terim WHERE id = ?', [tablo]);
  const donemler = gelenek !== null ? await periyotlar(y, 'gelenek_id = ?', gelenek) : await periyotlar(y, 'gelenek_id IS NULL AND disiplin_id = ?', tablo);
  return { donemler, ad: ad?.ad ?? tablo };
}

export async function zamanVerisi(y: Yurutucu, kapsam: Kapsam, s: ZamanSecenekleri = {}): Promise<ZamanVerisi> {
  const gruplama = s.serit ?? 'disiplin';
  const baslikSirasi = s.baslikSirasi ?? 'turkce';
  const kume = [...(await kapsamKumesi(y, kapsam, { eksenler: s.eksenler, turler: s.turler, ek: s.ek }))];
  const eserIdleri = kume.filter((id) => dugumTuru(id) === 'eser');
  const kisiIdleri = kume.filter((id) => dugumTuru(id) === 'kisi');

  const eserSatirlari = await parcaParca(eserIdleri, (p, yt) =>
    y.sorgula<{
      id: string;
      baslik: string;
      ozgun_baslik: string | null;
      yayin_yili: number;
      yaklasik: number;
      iliski: Iliski | null;
      z_genel: number | null;
      serit: string | null;
      kok: string | null;
    }>(
      'SELECT e.id AS id, e.baslik AS baslik, e.ozgun_baslik AS ozgun_baslik, e.yayin_yili AS yayin_yili, e.yayin_yili_yaklasik AS yaklasik, ' +
        `i.iliski AS iliski, z.z_genel AS z_genel, ${SERIT_SQL[gruplama]} AS serit, ${KOK_DISIPLIN} AS kok ` +
        'FROM eser e LEFT JOIN v_eser_iliski i ON i.eser_id = e.id LEFT JOIN v_eser_z_genel z ON z.eser_id = e.id ' +
        `WHERE e.id IN (${yt})`,
      p,
    ),
  );
  const eserler: ZamanEseri[] = eserSatirlari
    .map((e) => ({
      id: e.id,
      baslik: basliklar(e.baslik, e.ozgun_baslik, baslikSirasi).ana,
      ozgun_baslik: e.ozgun_baslik,
      yayin_yili: e.yayin_yili,
      yaklasik: e.yaklasik === 1,
      iliski: e.iliski ?? 'aday',
      z_genel: e.z_genel,
      serit_id: e.serit ?? BELIRTILMEMIS,
      kok_disiplin_id: e.kok,
    }))
    .sort((a, b) => a.yayin_yili - b.yayin_yili || kimlikSirasi(a.id, b.id));

  const kisiSatirlari = await parcaParca(kisiIdleri, (p, yt) =>
    y.sorgula<{ id: string; ad: string; dogum_yili: number | null; olum_yili: number | null; dy: number; oy: number }>(
      'SELECT id, ad, dogum_yili, olum_yili, dogum_yili_yaklasik AS dy, olum_yili_yaklasik AS oy FROM kisi ' + `WHERE id IN (${yt})`,
      p,
    ),
  );
  const yillilar = kisiSatirlari.filter((k) => k.dogum_yili !== null);
  const kisiler: ZamanKisisi[] = yillilar
    .map((k) => ({
      id: k.id,
      ad: k.ad,
      dogum_yili: k.dogum_yili!,
      olum_yili: k.olum_yili,
      dogum_yaklasik: k.dy === 1,
      olum_yaklasik: k.oy === 1,
      serit_id: gruplama === 'kisi' ? k.id : KISILER_SERIDI,
    }))
    .sort((a, b) => a.dogum_yili - b.dogum_yili || kimlikSirasi(a.id, b.id));

  const seritler = await seritleriKur(y, gruplama, eserler, kisiler);
  const { donemler, ad: donem_tablosu } = await donemTablosu(y, kapsam, eserler);

  const eserKumesi = new Set(eserIdleri);
  const onkosullar = (
    await parcaParca(eserIdleri, (p, yt) =>
      y.sorgula<{ kaynak_id: string; hedef_id: string }>(`SELECT kaynak_id, hedef_id FROM eser_eser WHERE tur = 'onkosul' AND kaynak_id IN (${yt})`, p),
    )
  ).filter((b) => eserKumesi.has(b.hedef_id));

  const yillar = [...eserler.map((e) => e.yayin_yili), ...kisiler.flatMap((k) => (k.olum_yili === null ? [k.dogum_yili] : [k.dogum_yili, k.olum_yili]))];
  return {
    eserler,
    kisiler,
    yilsiz_kisi: kisiSatirlari.length - yillilar.length,
    seritler,
    donemler,
    donem_tablosu,
    onkosullar,
    yil_min: yillar.length ? Math.min(...yillar) : 0,
    yil_max: yillar.length ? Math.max(...yillar) : 0,
    kapsam_adi: await kapsamAdi(y, kapsam, baslikSirasi),
  };
}

async function seritleriKur(y: Yurutucu, gruplama: SeritGruplama, eserler: readonly ZamanEseri[], kisiler: readonly ZamanKisisi[]): Promise<Serit[]> {
  const sayim = new Map<string, number>();
  for (const e of eserler) if (e.serit_id !== BELIRTILMEMIS) sayim.set(e.serit_id, (sayim.get(e.serit_id) ?? 0) + 1);
  if (gruplama === 'kisi') for (const k of kisiler) if (!sayim.has(k.id)) sayim.set(k.id, 0);
  const kimlikler = [...sayim.keys()];
  const adlar = new Map<string, string>();
  const tablo = gruplama === 'kisi' ? 'kisi' : 'terim';
  for (const s of await parcaParca(kimlikler, (p, yt) => y.sorgula<{ id: string; ad: string }>(`SELECT id, ad FROM ${tablo} WHERE id IN (${yt})`, p))) {
    adlar.set(s.id, s.ad);
  }
  const seritler: Serit[] = kimlikler
    .map((id) => ({ id, ad: adlar.get(id) ?? id, n: sayim.get(id)! }))
    .sort((a, b) => b.n - a.n || turkce.compare(a.ad, b.ad) || kimlikSirasi(a.id, b.id))
    .map(({ id, ad }) => ({ id, ad }));
  if (gruplama !== 'kisi' && kisiler.length > 0) seritler.unshift({ id: KISILER_SERIDI, ad: 'Kişiler' });
  if (eserler.some((e) => e.serit_id === BELIRTILMEMIS)) seritler.push({ id: BELIRTILMEMIS, ad: 'Belirtilmemiş' });
  return seritler;
}

// ---- readings ----

export interface ZamanOkumasi {
  okuma_id: string;
  eser_id: string;
  baslik: string;
  ozgun_baslik: string | null;
  durum: OkumaDurumu;
  baslangic: string;
  bitis: string | null;
}

export interface KapsamOkumalari {
  okumalar: ZamanOkumasi[];
  planli: number;
}

const okumaSirasi = (a: ZamanOkumasi, b: ZamanOkumasi) =>
  a.baslangic < b.baslangic ? -1 : a.baslangic > b.baslangic ? 1 : kimlikSirasi(a.okuma_id, b.okuma_id) || kimlikSirasi(a.eser_id, b.eser_id);

// Every dated (reading, work) pair of the scope's works (of every work for the whole vault), and how
// many planned readings of them have no place on a calendar.
export async function kapsamOkumalari(y: Yurutucu, eserIdleri: readonly string[] | null, baslikSirasi: BaslikSirasi = 'turkce'): Promise<KapsamOkumalari> {
  const SATIR =
    'SELECT o.id AS okuma_id, e.id AS eser_id, e.baslik AS baslik, e.ozgun_baslik AS ozgun_baslik, o.durum AS durum, o.baslangic AS baslangic, o.bitis AS bitis ' +
    "FROM okuma o JOIN okuma_eser oe ON oe.okuma_id = o.id JOIN eser e ON e.id = oe.eser_id WHERE o.baslangic IS NOT NULL AND o.baslangic != ''";
  const PLANLI = "SELECT DISTINCT o.id AS id FROM okuma o JOIN okuma_eser oe ON oe.okuma_id = o.id WHERE o.durum = 'planlandi'";
  let satirlar: ZamanOkumasi[];
  let planli: Set<string>;
  if (eserIdleri === null) {
    satirlar = await y.sorgula<ZamanOkumasi>(SATIR);
    planli = new Set((await y.sorgula<{ id: string }>(PLANLI)).map((s) => s.id));
  } else {
    satirlar = await parcaParca(eserIdleri, (p, yt) => y.sorgula<ZamanOkumasi>(`${SATIR} AND e.id IN (${yt})`, p));
    planli = new Set((await parcaParca(eserIdleri, (p, yt) => y.sorgula<{ id: string }>(`${PLANLI} AND oe.eser_id IN (${yt})`, p))).map((s) => s.id));
  }
  return {
    okumalar: satirlar
      .map((s) => ({ ...s, baslik: basliklar(s.baslik, s.ozgun_baslik, baslikSirasi).ana }))
      .sort(okumaSirasi),
    planli: planli.size,
  };
}
