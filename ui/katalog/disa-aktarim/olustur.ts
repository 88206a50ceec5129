// Builds every file of a folder export from the vault, in the order they are written: the reading
// files and okumalar.csv, the library (CSV and Markdown), the user's own works, persons, all editions
// and the user's terms, the memory notes, and last the README. Records are read a page at a time so a
// large vault never sits in memory whole.
import { metinKatla } from '../katlama';
import { parcaParca } from '../parca-parca';
import type { Satir, SqlDegeri, Yurutucu } from '../../kopru/veritabani';
import { coklu, csvMetni, KokAyirici, markdownDosyasi, tabloHucresi, yerelDakika, yerelGun } from './bicim';

export interface DisaAktarimDosyasi {
  yol: string;
  icerik: string;
  // How many records the file carries (one per record file; none for the lists and the README).
  kayit: number;
}

export interface Sayilar {
  okuma: number;
  kutuphane: number;
  eser: number;
  kisi: number;
  baski: number;
  terim: number;
  hafiza: number;
}

// The records the export writes a file for; the total the progress counts towards.
export const kayitToplami = (s: Sayilar) => s.okuma + s.eser + s.kisi + s.baski + s.terim;

export async function sayilariOku(y: Yurutucu): Promise<Sayilar> {
  const [s] = await y.sorgula<Omit<Sayilar, 'hafiza'>>(
    'SELECT (SELECT COUNT(*) FROM okuma) AS okuma, (SELECT COUNT(*) FROM v_kutuphane) AS kutuphane, ' +
      "(SELECT COUNT(*) FROM eser WHERE kaynak = 'yerel') AS eser, (SELECT COUNT(*) FROM kisi WHERE kaynak = 'yerel') AS kisi, " +
      "(SELECT COUNT(*) FROM baski) AS baski, (SELECT COUNT(*) FROM terim WHERE kaynak = 'yerel') AS terim",
  );
  const hafiza = (await hafizaVarMi(y)) ? (await y.sorgula<{ n: number }>('SELECT COUNT(*) AS n FROM hafiza'))[0].n : 0;
  return { ...s, hafiza };
}

async function hafizaVarMi(y: Yurutucu): Promise<boolean> {
  return (await y.sorgula("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'hafiza'")).length > 0;
}

// Stored flags that read as yes or no.
const BAYRAKLAR = new Set(['dogrulandi', 'kullanim_disi', 'yayin_yili_yaklasik', 'dogum_yili_yaklasik', 'olum_yili_yaklasik']);
const ATILANLAR = new Set(['kaynak', 'cekirdek_surum', 'disiplin_eksen', 'gelenek_eksen', 'notlar']);

// The columns of a table in their stored order: rows cross the bridge as objects whose key order is
// not kept, and the front matter lists a record's fields as the table holds them.
async function sutunlar(y: Yurutucu, tablo: 'okuma' | 'eser' | 'kisi' | 'baski' | 'terim'): Promise<string[]> {
  const satirlar = await y.sorgula<{ name: string }>('SELECT name FROM pragma_table_xinfo(?) ORDER BY cid', [tablo]);
  return satirlar.map((s) => s.name);
}

// A record's row as stored, without provenance, generated columns, notes and empty values.
function satirOnBilgisi(satir: Satir, sira: readonly string[], atla: readonly string[] = []): Record<string, unknown> {
  const on: Record<string, unknown> = {};
  for (const k of sira) {
    const v = satir[k];
    if (v === null || v === undefined || ATILANLAR.has(k) || atla.includes(k)) continue;
    on[k] = BAYRAKLAR.has(k) ? v === 1 || v === true : v;
  }
  return on;
}

// A heading is one line: a line break inside a title or name would end it and start a paragraph.
const tekSatir = (metin: string) => metin.replace(/\r\n|\r|\n/g, ' ');

const katliSira = (a: string, b: string) => {
  const ka = metinKatla(a);
  const kb = metinKatla(b);
  return ka < kb ? -1 : ka > kb ? 1 : a < b ? -1 : a > b ? 1 : 0;
};

function grupla<T, K extends keyof T>(satirlar: readonly T[], anahtar: K): Map<T[K], T[]> {
  const m = new Map<T[K], T[]>();
  for (const s of satirlar) {
    const liste = m.get(s[anahtar]);
    if (liste) liste.push(s);
    else m.set(s[anahtar], [s]);
  }
  return m;
}

interface Bag {
  eser_id: string;
  id: string;
  ad: string;
  rol: string;
}

const SAYFA = 1000;

// Rows of one table in identifier order, a page at a time.
async function* sayfalar(y: Yurutucu, sql: string, parametreler: SqlDegeri[] = []): AsyncGenerator<Satir[]> {
  let son = '';
  for (;;) {
    const satirlar = await y.sorgula(`${sql} AND id > ? ORDER BY id LIMIT ${SAYFA}`, [...parametreler, son]);
    if (satirlar.length === 0) return;
    yield satirlar;
    son = String(satirlar[satirlar.length - 1].id);
    if (satirlar.length < SAYFA) return;
  }
}

const kimlikler = (satirlar: readonly Satir[]) => satirlar.map((s) => String(s.id));

// Rows linked to a page of records, grouped by the record.
async function bagli<T extends Record<string, unknown>>(
  y: Yurutucu,
  ids: readonly string[],
  sql: (yerTutucular: string) => string,
  anahtar: keyof T,
): Promise<Map<unknown, T[]>> {
  const satirlar = await parcaParca(ids, (p, yt) => y.sorgula<T>(sql(yt), p));
  return grupla(satirlar, anahtar) as Map<unknown, T[]>;
}

export interface OlusturmaBilgisi {
  an: Date;
  surum: string | null;
  sayilar: Sayilar;
}

export async function* disaAktarimDosyalari(y: Yurutucu, bilgi: OlusturmaBilgisi): AsyncGenerator<DisaAktarimDosyasi> {
  // Every work's persons, any role, in link order.
  const baglar = grupla(
    await y.sorgula<Bag>(
      'SELECT ek.eser_id AS eser_id, k.id AS id, k.ad AS ad, ek.rol AS rol FROM eser_kisi ek JOIN kisi k ON k.id = ek.kisi_id ' +
        "ORDER BY ek.eser_id, ek.sira, CASE ek.rol WHEN 'yazar' THEN 0 ELSE 1 END, k.id",
    ),
    'eser_id',
  );
  const kisiAdlari = (eserId: string) => (baglar.get(eserId) ?? []).map((b) => b.ad);

  // ---- readings ----
  const okumaSutunlari = await sutunlar(y, 'okuma');
  const okumalar = await y.sorgula('SELECT * FROM okuma ORDER BY id');
  const okumaEserleri = grupla(
    await y.sorgula<{ okuma_id: string; id: string; baslik: string }>(
      'SELECT oe.okuma_id AS okuma_id, e.id AS id, e.baslik AS baslik FROM okuma_eser oe JOIN eser e ON e.id = oe.eser_id',
    ),
    'okuma_id',
  );
  for (const l of okumaEserleri.values()) l.sort((a, b) => katliSira(a.baslik, b.baslik) || (a.id < b.id ? -1 : 1));
  const ruhHalleri = grupla(
    await y.sorgula<{ okuma_id: string; deger: string }>('SELECT okuma_id, deger FROM okuma_ruh_hali ORDER BY okuma_id, deger'),
    'okuma_id',
  );
  const baskilar = new Map(
    (await y.sorgula<{ id: string; baslik: string; yayinevi: string; isbn: string | null }>('SELECT id, baslik, yayinevi, isbn FROM baski')).map(
      (b) => [b.id, b],
    ),
  );

  const okumaKokleri = new KokAyirici();
  const okumaDosyasi = new Map<string, string>();
  const csvSatirlari: (string | number | null)[][] = [];
  for (const o of okumalar) {
    const id = String(o.id);
    const eserler = okumaEserleri.get(id) ?? [];
    const kisiler = [...new Set(eserler.flatMap((e) => kisiAdlari(e.id)))];
    const ruh = alfabetik((ruhHalleri.get(id) ?? []).map((r) => r.deger));
    const baski = typeof o.baski_id === 'string' ? baskilar.get(o.baski_id) : undefined;
    const on = satirOnBilgisi(o, okumaSutunlari, ['baski_id']);
    on.eserler = eserler.map((e) => ({ id: e.id, baslik: e.baslik, yazarlar: coklu(kisiAdlari(e.id)) }));
    if (baski) on.baski = { id: baski.id, baslik: baski.baslik };
    if (ruh.length > 0) on.ruh_hali = ruh;
    const baslik = eserler.length > 0 ? eserler.map((e) => e.baslik).join('; ') : id;
    const govde = `# ${tekSatir(baslik)}${kisiler.length > 0 ? ` — ${tekSatir(kisiler.join('; '))}` : ''}\n\n${typeof o.notlar === 'string' ? o.notlar : ''}`;
    const kok = okumaKokleri.ayir(id);
    okumaDosyasi.set(id, kok);
    yield { yol: `markdown/okumalar/${kok}.md`, icerik: markdownDosyasi(on, govde), kayit: 1 };
    csvSatirlari.push([
      id,
      coklu(eserler.map((e) => e.id)),
      coklu(eserler.map((e) => e.baslik)),
      coklu(kisiler),
      o.durum as string,
      o.baslangic as string | null,
      o.bitis as string | null,
      o.puan as number | null,
      o.algilanan_zorluk as number | null,
      o.birakma_sayfasi as number | null,
      o.tempo as string | null,
      o.odak as string | null,
      coklu(ruh),
      (o.baski_id as string | null) ?? null,
      baski?.baslik ?? null,
      baski?.yayinevi ?? null,
      baski?.isbn ?? null,
      o.notlar as string | null,
    ]);
  }
  yield {
    yol: 'okumalar.csv',
    icerik: csvMetni(
      ['okuma_id', 'eser_idleri', 'eserler', 'yazarlar', 'durum', 'baslangic', 'bitis', 'puan', 'algilanan_zorluk', 'birakma_sayfasi',
        'tempo', 'odak', 'ruh_hali', 'baski_id', 'baski_baslik', 'yayinevi', 'isbn', 'notlar'],
      csvSatirlari,
    ),
    kayit: 0,
  };
  csvSatirlari.length = 0;

  // ---- library ----
  const kutuphane = await y.sorgula<{
    eser_id: string;
    baslik: string;
    ozgun_baslik: string | null;
    yayin_yili: number;
    kaynak: string;
    eklenme: string | null;
    son_okuma: string | null;
    son_durum: string | null;
  }>(
    'SELECT e.id AS eser_id, e.baslik AS baslik, e.ozgun_baslik AS ozgun_baslik, e.yayin_yili AS yayin_yili, e.kaynak AS kaynak, ' +
      'k.eklenme AS eklenme, s.id AS son_okuma, s.durum AS son_durum ' +
      'FROM v_kutuphane v JOIN eser e ON e.id = v.eser_id LEFT JOIN kutuphane k ON k.eser_id = e.id ' +
      'LEFT JOIN okuma s ON s.id = (SELECT o.id FROM okuma_eser oe JOIN okuma o ON o.id = oe.okuma_id WHERE oe.eser_id = e.id ' +
      "ORDER BY COALESCE(o.bitis, o.baslangic, '') DESC, o.id DESC LIMIT 1)",
  );
  kutuphane.sort((a, b) => katliSira(a.baslik, b.baslik) || (a.eser_id < b.eser_id ? -1 : 1));
  yield {
    yol: 'kutuphane.csv',
    icerik: csvMetni(
      ['eser_id', 'baslik', 'ozgun_baslik', 'yazarlar', 'yayin_yili', 'kaynak', 'eklenme', 'son_okuma_durumu'],
      kutuphane.map((e) => [
        e.eser_id,
        e.baslik,
        e.ozgun_baslik,
        coklu(kisiAdlari(e.eser_id)),
        e.yayin_yili,
        e.kaynak === 'cekirdek' ? 'secki' : 'yerel',
        e.eklenme,
        e.son_durum,
      ]),
    ),
    kayit: 0,
  };
  const tablo = kutuphane.map((e) => {
    const kok = e.son_okuma === null ? undefined : okumaDosyasi.get(e.son_okuma);
    const eser = kok === undefined ? tabloHucresi(e.baslik) : `[${tabloHucresi(e.baslik)}](okumalar/${kok}.md)`;
    return `| ${eser} | ${tabloHucresi(coklu(kisiAdlari(e.eser_id)))} | ${tabloHucresi(e.yayin_yili)} | ${tabloHucresi(e.eklenme)} | ${tabloHucresi(e.son_durum)} |`;
  });
  yield {
    yol: 'markdown/kutuphane.md',
    icerik: [
      '# Kütüphane',
      '',
      `${kutuphane.length} eser. Okuması olan eser son okumasının dosyasına bağlanır.`,
      '',
      '| Eser | Yazar | Yıl | Eklenme | Son okuma |',
      '|---|---|---|---|---|',
      ...tablo,
      '',
    ].join('\n'),
    kayit: 0,
  };
  const kutuphaneSayisi = kutuphane.length;
  kutuphane.length = 0;
  okumaDosyasi.clear();

  // ---- the user's works (retired ones too) ----
  const sayac = { eser: 0, kisi: 0, baski: 0, terim: 0 };
  yield* kayitDosyalari(y, 'eser', "kaynak = 'yerel'", 'eserler', sayac, 'baslik', async (ids) => {
    const [terimler, adlar, iliskiler] = await Promise.all([
      bagli<{ eser_id: string; eksen: string; id: string; ad: string }>(
        y,
        ids,
        (yt) =>
          'SELECT et.eser_id AS eser_id, et.eksen AS eksen, t.id AS id, t.ad AS ad FROM eser_terim et JOIN terim t ON t.id = et.terim_id ' +
          `WHERE et.eser_id IN (${yt}) ORDER BY et.eser_id, et.eksen, et.sira`,
        'eser_id',
      ),
      bagli<{ eser_id: string; deger: string }>(y, ids, (yt) => `SELECT eser_id, deger FROM eser_baska_ad WHERE eser_id IN (${yt})`, 'eser_id'),
      bagli<{ kaynak_id: string; tur: string; id: string; baslik: string }>(
        y,
        ids,
        (yt) =>
          'SELECT b.kaynak_id AS kaynak_id, b.tur AS tur, e.id AS id, e.baslik AS baslik FROM eser_eser b JOIN eser e ON e.id = b.hedef_id ' +
          `WHERE b.kaynak_id IN (${yt})`,
        'kaynak_id',
      ),
    ]);
    return (id, on) => {
      const kisiler = baglar.get(id) ?? [];
      if (kisiler.length > 0) on.yazarlar = kisiler.map((k) => ({ id: k.id, ad: k.ad, rol: k.rol }));
      const t = terimler.get(id) ?? [];
      if (t.length > 0) on.terimler = eksenlere(t, 'eksen');
      const b = alfabetik((adlar.get(id) ?? []).map((a) => a.deger));
      if (b.length > 0) on.baska_adlar = b;
      const il = [...(iliskiler.get(id) ?? [])].sort((x, z) => (x.tur < z.tur ? -1 : x.tur > z.tur ? 1 : katliSira(x.baslik, z.baslik)));
      if (il.length > 0) on.iliskiler = il.map((r) => ({ tur: r.tur, hedef: { id: r.id, baslik: r.baslik } }));
    };
  });
  baglar.clear();

  // ---- the user's persons ----
  yield* kayitDosyalari(y, 'kisi', "kaynak = 'yerel'", 'kisiler', sayac, 'ad', async (ids) => {
    const [terimler, adlar] = await Promise.all([
      bagli<{ kisi_id: string; alan: string; id: string; ad: string }>(
        y,
        ids,
        (yt) =>
          'SELECT kt.kisi_id AS kisi_id, kt.alan AS alan, t.id AS id, t.ad AS ad FROM kisi_terim kt JOIN terim t ON t.id = kt.terim_id ' +
          `WHERE kt.kisi_id IN (${yt}) ORDER BY kt.kisi_id, kt.alan, kt.sira`,
        'kisi_id',
      ),
      bagli<{ kisi_id: string; deger: string }>(y, ids, (yt) => `SELECT kisi_id, deger FROM kisi_baska_ad WHERE kisi_id IN (${yt})`, 'kisi_id'),
    ]);
    return (id, on) => {
      const t = terimler.get(id) ?? [];
      if (t.length > 0) on.terimler = eksenlere(t, 'alan');
      const b = alfabetik((adlar.get(id) ?? []).map((a) => a.deger));
      if (b.length > 0) on.baska_adlar = b;
    };
  });

  // ---- every edition ----
  yield* kayitDosyalari(y, 'baski', '1', 'baskilar', sayac, 'baslik', async (ids) => {
    const [eserler, diller, cevirmenler] = await Promise.all([
      bagli<{ baski_id: string; id: string; baslik: string }>(
        y,
        ids,
        (yt) =>
          'SELECT be.baski_id AS baski_id, e.id AS id, e.baslik AS baslik FROM baski_eser be JOIN eser e ON e.id = be.eser_id ' +
          `WHERE be.baski_id IN (${yt}) ORDER BY be.baski_id, be.sira`,
        'baski_id',
      ),
      bagli<{ baski_id: string; id: string; ad: string }>(
        y,
        ids,
        (yt) => `SELECT bd.baski_id AS baski_id, t.id AS id, t.ad AS ad FROM baski_dil bd JOIN terim t ON t.id = bd.terim_id WHERE bd.baski_id IN (${yt})`,
        'baski_id',
      ),
      bagli<{ baski_id: string; id: string; ad: string }>(
        y,
        ids,
        (yt) =>
          'SELECT bk.baski_id AS baski_id, k.id AS id, k.ad AS ad FROM baski_kisi bk JOIN kisi k ON k.id = bk.kisi_id ' +
          `WHERE bk.baski_id IN (${yt}) ORDER BY bk.baski_id, bk.sira`,
        'baski_id',
      ),
    ]);
    return (id, on) => {
      on.eserler = (eserler.get(id) ?? []).map((e) => ({ id: e.id, baslik: e.baslik }));
      const [dil] = diller.get(id) ?? [];
      if (dil) on.dil = { id: dil.id, ad: dil.ad };
      const c = cevirmenler.get(id) ?? [];
      if (c.length > 0) on.cevirmenler = c.map((k) => ({ id: k.id, ad: k.ad }));
    };
  });

  // ---- the user's terms ----
  yield* kayitDosyalari(y, 'terim', "kaynak = 'yerel'", 'terimler', sayac, 'ad', async (ids) => {
    const [ustler, esler] = await Promise.all([
      bagli<{ terim_id: string; id: string; ad: string }>(
        y,
        ids,
        (yt) =>
          'SELECT u.terim_id AS terim_id, t.id AS id, t.ad AS ad FROM terim_ust u JOIN terim t ON t.id = u.ust_id ' +
          `WHERE u.terim_id IN (${yt}) ORDER BY u.terim_id, u.sira`,
        'terim_id',
      ),
      bagli<{ terim_id: string; deger: string }>(y, ids, (yt) => `SELECT terim_id, deger FROM terim_es_anlamli WHERE terim_id IN (${yt})`, 'terim_id'),
    ]);
    return (id, on) => {
      const u = ustler.get(id) ?? [];
      if (u.length > 0) on.ust = u.map((x) => ({ id: x.id, ad: x.ad }));
      const e = alfabetik((esler.get(id) ?? []).map((x) => x.deger));
      if (e.length > 0) on.es_anlamlilar = e;
    };
  });

  // ---- memory notes ----
  let notSayisi = 0;
  if (await hafizaVarMi(y)) {
    const notlar = await y.sorgula<{ id: number; metin: string; yazan: string; guncelleme: string }>(
      'SELECT id, metin, yazan, guncelleme FROM hafiza ORDER BY id',
    );
    notSayisi = notlar.length;
    if (notlar.length > 0) {
      const [kapali] = await y.sorgula("SELECT 1 FROM meta WHERE anahtar = 'hafiza' AND deger = 'kapali'");
      const satirlar = ['# Hafıza notları', ''];
      if (kapali) satirlar.push('Hafıza kapalı: notlar sohbete gönderilmiyor.', '');
      for (const n of notlar) {
        satirlar.push(`- #${n.id} ${n.metin} (${n.yazan === 'elle' ? 'Siz' : 'Yapay zekâ'} · ${notTarihi(n.guncelleme)})`);
      }
      yield { yol: 'markdown/hafiza.md', icerik: `${satirlar.join('\n')}\n`, kayit: 0 };
    }
  }

  // ---- README ----
  const meta = new Map(
    (await y.sorgula<{ anahtar: string; deger: string }>("SELECT anahtar, deger FROM meta WHERE anahtar IN ('sema_surumu', 'cekirdek_surum')")).map(
      (m) => [m.anahtar, m.deger],
    ),
  );
  yield {
    yol: 'BENIOKU.md',
    icerik: beniOku({
      an: bilgi.an,
      surum: bilgi.surum,
      sema: meta.get('sema_surumu') ?? null,
      cekirdek: meta.get('cekirdek_surum') ?? null,
      sayilar: { okuma: okumalar.length, kutuphane: kutuphaneSayisi, ...sayac, hafiza: notSayisi },
    }),
    kayit: 0,
  };
}

type KayitTablosu = 'eser' | 'kisi' | 'baski' | 'terim';

// One Markdown file per record of a table, a page at a time: `ekler` reads what is linked to a page
// and returns what adds it to each record's front matter; the body is the record's name as a heading.
async function* kayitDosyalari(
  y: Yurutucu,
  tablo: KayitTablosu,
  kosul: string,
  klasor: string,
  sayac: Record<KayitTablosu, number>,
  baslikSutunu: 'baslik' | 'ad',
  ekler: (ids: readonly string[]) => Promise<(id: string, on: Record<string, unknown>) => void>,
): AsyncGenerator<DisaAktarimDosyasi> {
  const sira = await sutunlar(y, tablo);
  const kokler = new KokAyirici();
  for await (const sayfa of sayfalar(y, `SELECT * FROM ${tablo} WHERE ${kosul}`)) {
    const ekle = await ekler(kimlikler(sayfa));
    for (const satir of sayfa) {
      const id = String(satir.id);
      const on = satirOnBilgisi(satir, sira);
      ekle(id, on);
      sayac[tablo]++;
      yield { yol: `markdown/${klasor}/${kokler.ayir(id)}.md`, icerik: markdownDosyasi(on, `# ${tekSatir(String(satir[baslikSutunu]))}`), kayit: 1 };
    }
  }
}

const alfabetik = (degerler: string[]) => degerler.sort((a, b) => a.localeCompare(b, 'tr'));

// Terms grouped by axis (works) or by field (persons), each group in its stored order.
function eksenlere<T extends { id: string; ad: string }>(terimler: readonly T[], anahtar: keyof T): Record<string, { id: string; ad: string }[]> {
  const sonuc: Record<string, { id: string; ad: string }[]> = {};
  for (const t of terimler) {
    const k = String(t[anahtar]);
    (Object.hasOwn(sonuc, k) ? sonuc[k] : (sonuc[k] = [])).push({ id: t.id, ad: t.ad });
  }
  return sonuc;
}

// The local date of a note's last change; a stored text that is no time stays as its first ten characters.
function notTarihi(guncelleme: string): string {
  const an = new Date(guncelleme);
  return Number.isNaN(an.getTime()) ? guncelleme.slice(0, 10) : yerelGun(an);
}

export function beniOku(b: { an: Date; surum: string | null; sema: string | null; cekirdek: string | null; sayilar: Sayilar }): string {
  const s = b.sayilar;
  return [
    '# Tomril dışa aktarımı',
    '',
    `${yerelDakika(b.an)} · Tomril ${b.surum || '?'} · şema ${b.sema ?? '?'} · çekirdek ${b.cekirdek ?? '?'}`,
    '',
    '## Bu klasörde',
    '',
    "- `kasa.db`: kasanızın tam ve kayıpsız kopyası. Geri yüklemek için Tomril'de",
    '  Ayarlar → Kasa ve veri → Dosyadan dön… ile bu dosyayı seçin.',
    '- `okumalar.csv`: okuma başına bir satır, notlarla birlikte.',
    '- `kutuphane.csv`: kütüphanenizdeki eser başına bir satır.',
    '- `markdown/`: kayıt başına bir dosya. `okumalar/` notları gövdede taşır;',
    '  `eserler/`, `kisiler/`, `baskilar/`, `terimler/` sizin eklediğiniz',
    '  kayıtlardır. `kutuphane.md` listeyi okuma dosyalarına bağlar.',
    '  `markdown/hafiza.md` yapay zekânın hafıza notlarıdır (varsa).',
    '',
    'Onay geçmişi, terim öncelikleri, olası eşler ve Tomril içi sohbetler',
    "(`sohbet`, `sohbet_mesaj` tabloları) yalnız `kasa.db`'dedir.",
    '',
    '## Sayılar',
    '',
    `- Okuma: ${s.okuma}`,
    `- Kütüphane: ${s.kutuphane} eser`,
    `- Sizin eserleriniz: ${s.eser}, kişileriniz: ${s.kisi}, baskılar: ${s.baski}, terimleriniz: ${s.terim}`,
    `- Hafıza notu: ${s.hafiza}`,
    '',
    '## Biçim',
    '',
    '- CSV: RFC 4180; virgülle ayrılmış, UTF-8 (BOM\'lu), CRLF satır sonu. Birden',
    '  çok değer `; ` ile ayrılır.',
    '- Markdown: YAML ön bilgi ve gövde. Alan adları Tomril şemasındakilerdir',
    '  (ASCII, Türkçe). Kontrollü değerler kimlik ve adla yazılır.',
    '',
    '## Lisans',
    '',
    'Seçki kayıtları CC0\'dır ve uygulamayla gelir; bu dosyalarda yalnız kimlik,',
    'başlık ve yazarla anılır. Bu klasördeki kayıtlar ve notlar sizindir.',
    '',
  ].join('\n');
}
