// The lists over the connection's folded copies must give exactly what the plain statements give:
// the same rows in the same order and the same count, on the whole core dataset and on texts full of
// letters the fold treats specially, and after writes by this connection, another connection of the
// process and another process.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sunucuBaslat, type TestSunucusu } from '../../tests/kopru/sunucu';
import { bosKasa, denemeKasasi, ekle, terim } from '../depo/deneme-kasasi';
import { hazirla } from '../depo/hazirla';
import { cagir } from '../kopru/cagri';
import { istemciYap, type Istemci, type SqlDegeri, type Yurutucu } from '../kopru/veritabani';
import { ESER_SIRALAMALARI, eserListesi, eserListesiSorgusu, type EserSuzgeci } from './eser-listesi';
import { katliDizinHazir, katliDizinKaldir, katliDizinKur, katliKopyalariIste } from './katli-dizin';
import { KISI_SIRALAMALARI, kisiListesi, kisiListesiSorgusu, type KisiSuzgeci } from './kisi-listesi';

function uretec(tohum: number) {
  let s = tohum >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}
type Rastgele = ReturnType<typeof uretec>;
const sec = <T>(r: Rastgele, l: readonly T[]): T => l[Math.floor(r() * l.length)];

// Letters the fold changes, letters it leaves alone (é keeps its accent), both i's of each case, and
// punctuation the fold keeps, and the separator the copies join names with.
const HARFLER = [...'aeiıIİouöüÖÜçÇşŞğĞâÂîÎûÛéÉßæÆœøØłðþAEKLMNkln', ' ', ' ', '-', "'", '.', ',', '\u001f'];

function rastgeleMetin(r: Rastgele, uzunluk: number): string {
  return Array.from({ length: uzunluk }, () => sec(r, HARFLER)).join('');
}

// A query: a piece of a text in the vault with its case or letters changed, or letters at random;
// often one or two characters long.
function rastgeleSorgu(r: Rastgele, metinler: readonly string[]): string {
  const x = r();
  if (x < 0.35) return rastgeleMetin(r, 1 + Math.floor(r() * 3));
  const m = sec(r, metinler);
  const bas = Math.floor(r() * m.length);
  const parca = m.slice(bas, bas + 1 + Math.floor(r() * 6));
  if (x < 0.55) return parca.toLocaleUpperCase('tr');
  if (x < 0.7) return parca.toUpperCase();
  if (x < 0.8) return ` ${parca.toLocaleLowerCase('en')} `;
  return parca;
}

async function esitMi(y: Yurutucu, eser: EserSuzgeci | null, kisi: KisiSuzgeci | null): Promise<void> {
  const ikisi = async (d: { sql: string; parametreler: SqlDegeri[]; sayimSql: string; sayimParametreleri: SqlDegeri[] }) => ({
    satirlar: await y.sorgula<Record<string, unknown>>(d.sql, d.parametreler),
    toplam: (await y.sorgula<{ toplam: number }>(d.sayimSql, d.sayimParametreleri))[0],
  });
  // The lists themselves send the window with its count (and the copies' look) in one statement.
  if (eser !== null) {
    const duz = await ikisi(eserListesiSorgusu(eser));
    expect(await ikisi(eserListesiSorgusu(eser, true)), JSON.stringify(eser)).toEqual(duz);
    expect(await eserListesi(y, eser), JSON.stringify(eser)).toEqual({ satirlar: duz.satirlar, toplam: duz.toplam.toplam });
  }
  if (kisi !== null) {
    const duz = await ikisi(kisiListesiSorgusu(kisi));
    expect(await ikisi(kisiListesiSorgusu(kisi, true)), JSON.stringify(kisi)).toEqual(duz);
    const yillar = (r: Record<string, unknown>) => ({ ...r, dogum_yili_yaklasik: r.dogum_yili_yaklasik === 1, olum_yili_yaklasik: r.olum_yili_yaklasik === 1 });
    expect(await kisiListesi(y, kisi), JSON.stringify(kisi)).toEqual({ satirlar: duz.satirlar.map(yillar), toplam: duz.toplam.toplam });
  }
}

interface Evren {
  metinler: string[];
  terimler: string[];
  roller: string[];
  kisiler: string[];
}

async function evren(y: Yurutucu): Promise<Evren> {
  const metin = async (sql: string) => (await y.sorgula<{ m: string }>(sql)).map((s) => s.m);
  return {
    metinler: [
      ...(await metin('SELECT baslik AS m FROM eser UNION SELECT ozgun_baslik FROM eser WHERE ozgun_baslik IS NOT NULL')),
      ...(await metin('SELECT ad AS m FROM kisi UNION SELECT deger FROM eser_baska_ad UNION SELECT deger FROM kisi_baska_ad')),
    ],
    terimler: await metin("SELECT id AS m FROM terim WHERE eksen IN ('disiplin', 'bicim', 'donem')"),
    roller: await metin("SELECT id AS m FROM terim WHERE eksen IN ('rol', 'gelenek', 'yer')"),
    kisiler: await metin('SELECT id AS m FROM kisi'),
  };
}

function rastgeleEserSuzgeci(r: Rastgele, e: Evren): EserSuzgeci {
  const s: EserSuzgeci = {};
  if (r() < 0.8) s.metin = rastgeleSorgu(r, e.metinler);
  if (r() < 0.3 && e.terimler.length > 0) s.terimler = [sec(r, e.terimler), ...(r() < 0.3 ? [sec(r, e.terimler)] : [])];
  if (r() < 0.15) s.yilBaslangic = 1800 + Math.floor(r() * 150);
  if (r() < 0.15) s.yilBitis = 1900 + Math.floor(r() * 120);
  if (r() < 0.1 && e.kisiler.length > 0) s.kisi = sec(r, e.kisiler);
  if (r() < 0.1) s.kutuphane = true;
  if (r() < 0.1) s.turkce = true;
  if (r() < 0.1 && e.terimler.length > 0) s.kanon = { baglam_id: sec(r, e.terimler), enCok: 1 + Math.floor(r() * 3) };
  if (r() < 0.15) s.okunmus = r() < 0.5;
  s.siralama = sec(r, ESER_SIRALAMALARI);
  if (r() < 0.5) s.yon = 'azalan';
  if (r() < 0.4) s.baslikSirasi = 'ozgun';
  if (r() < 0.7) {
    s.limit = 1 + Math.floor(r() * 40);
    s.atla = Math.floor(r() * 20);
  }
  return s;
}

function rastgeleKisiSuzgeci(r: Rastgele, e: Evren): KisiSuzgeci {
  const s: KisiSuzgeci = {};
  if (r() < 0.8) s.metin = rastgeleSorgu(r, e.metinler);
  if (r() < 0.25 && e.roller.length > 0) s.roller = [sec(r, e.roller)];
  if (r() < 0.1 && e.roller.length > 0) s.gelenek = sec(r, e.roller);
  if (r() < 0.1 && e.roller.length > 0) s.yer = sec(r, e.roller);
  s.siralama = sec(r, KISI_SIRALAMALARI);
  if (r() < 0.5) s.yon = 'azalan';
  if (r() < 0.7) {
    s.limit = 1 + Math.floor(r() * 40);
    s.atla = Math.floor(r() * 20);
  }
  return s;
}

async function rastgeleKarsilastir(y: Yurutucu, tohum: number, tur: number): Promise<void> {
  const r = uretec(tohum);
  const e = await evren(y);
  for (let i = 0; i < tur; i++) await esitMi(y, rastgeleEserSuzgeci(r, e), rastgeleKisiSuzgeci(r, e));
}

describe('katlanmış kopyalar: bütün çekirdek', () => {
  let kasa: Istemci;

  beforeAll(async () => {
    kasa = await bosKasa();
    await cagir('db_ac', { ad: 'katli-cekirdek', yol: (await cagir('yol_cekirdek', {})) as string, secenekler: { saltOkunur: true } });
    try {
      await hazirla(kasa, istemciYap('katli-cekirdek'));
    } finally {
      await cagir('db_kapat', { ad: 'katli-cekirdek' });
    }
    await katliDizinKur(kasa);
  }, 300_000);

  it('rastgele metinler, süzgeçler ve sıralar kopyasız sorguyla aynı satırları ve sayıyı verir', async () => {
    expect(await katliDizinHazir(kasa)).toBe(true);
    await rastgeleKarsilastir(kasa, 7, 120);
  }, 300_000);

  it('başka bağlantının yazıları parça sınırlarında da arkadaki karşılaştırmayla kopyalara geçer', async () => {
    // Row numbers are the copy's own; everything else must match a fresh making, and the text index
    // must match the copy.
    const kopyalar = async () => {
      await metinDizinleriTutarli(kasa);
      const satirlar = async (tablo: string) => (await kasa.sorgula<Record<string, unknown>>(`SELECT * FROM temp.${tablo} ORDER BY id`)).map(({ no: _no, ...s }) => s);
      return { eser: await satirlar('katli_eser'), kisi: await satirlar('katli_kisi') };
    };
    const yol = (await kasa.sorgula<{ file: string }>("SELECT file FROM pragma_database_list WHERE name = 'main'"))[0].file;
    await cagir('db_ac', { ad: 'katli-cekirdek-yazan', yol });
    const diger = istemciYap('katli-cekirdek-yazan');
    // The rows on either side of the first piece's end, the first and the last, and new ids before and after all.
    const sinir = 'SELECT id FROM eser ORDER BY id LIMIT 2 OFFSET 999';
    await diger.islem(async (y) => {
      await y.calistir(`UPDATE eser SET baslik = baslik || ' Işıl' WHERE id IN (${sinir})`);
      await y.calistir("UPDATE eser SET ozgun_baslik = 'İlk Ünlü' WHERE id = (SELECT MIN(id) FROM eser)");
      await y.calistir(`UPDATE kisi SET ad = ad || ' Çağ' WHERE id IN (SELECT kisi_id FROM eser_kisi WHERE eser_id IN (${sinir}))`);
      await y.calistir("DELETE FROM eser_baska_ad WHERE eser_id = (SELECT MAX(eser_id) FROM eser_baska_ad)");
      await y.calistir("INSERT INTO kisi_baska_ad (kisi_id, deger) SELECT id, 'Sınırda Ad' FROM kisi ORDER BY id LIMIT 1 OFFSET 999");
      await ekle(y, 'eser', { id: 'eser-0000-once', baslik: 'En Önce', yayin_yili: 1900 }, { id: 'eser-zzzz-sonra', baslik: 'En Sonra', yayin_yili: 1900 });
      await y.calistir('DELETE FROM eser WHERE id = (SELECT id FROM eser ORDER BY id LIMIT 1 OFFSET 1500)');
    });
    await diger.kapat();
    expect(await katliDizinHazir(kasa)).toBe(false);
    await hazirOlunca(kasa);
    const tazelenen = await kopyalar();
    await katliDizinKaldir(kasa);
    await katliDizinKur(kasa);
    expect(tazelenen).toEqual(await kopyalar());
    await rastgeleKarsilastir(kasa, 23, 30);
  }, 300_000);
});

// FTS5 checks its index against the copy it is built over; a mismatch fails the statement.
async function metinDizinleriTutarli(y: Yurutucu): Promise<void> {
  for (const t of ['katli_eser_metin', 'katli_kisi_metin']) await y.calistir(`INSERT INTO temp.${t} (${t}, rank) VALUES ('integrity-check', 1)`);
}

// The copies are compared again in the background after another connection's commit.
async function hazirOlunca(y: Yurutucu): Promise<void> {
  for (let i = 0; i < 400; i++) {
    if (await katliDizinHazir(y)) return;
    await new Promise((c) => setTimeout(c, 25));
  }
  throw new Error('kopyalar tazelenmedi');
}

describe('katlanmış kopyalar: yazılar', () => {
  let kasa: Istemci;
  let yol: string;
  let ikinciSurec: TestSunucusu | undefined;
  const r = uretec(2024);
  let sayac = 0;

  // Works and persons with random texts, authors, other names and terms; ids are fresh each time.
  async function doldur(y: Yurutucu, adet: number): Promise<void> {
    const kisiler: string[] = [];
    for (let i = 0; i < adet; i++) {
      const id = `kisi-r${++sayac}`;
      kisiler.push(id);
      await ekle(y, 'kisi', { id, ad: rastgeleMetin(r, 2 + Math.floor(r() * 10)), ozgun_ad: r() < 0.3 ? rastgeleMetin(r, 5) : null });
      if (r() < 0.3) await ekle(y, 'kisi_baska_ad', { kisi_id: id, deger: rastgeleMetin(r, 6) });
      await ekle(y, 'kisi_terim', { kisi_id: id, terim_id: sec(r, ['terim-rol-yazar', 'terim-rol-sair']), eksen: 'rol', alan: 'roller', sira: 0 });
    }
    for (let i = 0; i < adet * 2; i++) {
      const id = `eser-r${++sayac}`;
      const ozgun = r() < 0.2 ? '  ' : r() < 0.4 ? rastgeleMetin(r, 8) : null;
      await ekle(y, 'eser', { id, baslik: rastgeleMetin(r, 2 + Math.floor(r() * 12)), ozgun_baslik: ozgun, yayin_yili: 1800 + Math.floor(r() * 220) });
      await ekle(y, 'eser_kisi', { eser_id: id, kisi_id: sec(r, kisiler), rol: r() < 0.8 ? 'yazar' : 'editor', sira: 0 });
      if (r() < 0.3) await ekle(y, 'eser_baska_ad', { eser_id: id, deger: rastgeleMetin(r, 7) });
      await ekle(y, 'eser_terim', { eser_id: id, terim_id: sec(r, ['terim-disiplin-felsefe', 'terim-disiplin-etik']), eksen: 'disiplin', sira: 0 });
    }
  }

  // Renames, retires and deletes some rows and their other names.
  async function degistir(y: Yurutucu): Promise<void> {
    const eserler = (await y.sorgula<{ id: string }>('SELECT id FROM eser ORDER BY id')).map((s) => s.id);
    for (let i = 0; i < 6; i++) {
      await y.calistir('UPDATE eser SET baslik = ?, ozgun_baslik = ? WHERE id = ?', [rastgeleMetin(r, 6), r() < 0.5 ? null : rastgeleMetin(r, 4), sec(r, eserler)]);
      // Retired in favour of the first work, or brought back.
      await y.calistir(
        'UPDATE eser SET kullanim_disi = 1 - kullanim_disi, yerine = CASE WHEN kullanim_disi = 0 THEN (SELECT MIN(id) FROM eser) END WHERE id = ? AND id <> (SELECT MIN(id) FROM eser)',
        [sec(r, eserler)],
      );
      await y.calistir('UPDATE kisi SET ad = ? WHERE id = (SELECT kisi_id FROM eser_kisi WHERE eser_id = ? LIMIT 1)', [rastgeleMetin(r, 7), sec(r, eserler)]);
      await y.calistir('UPDATE eser_baska_ad SET deger = ? WHERE eser_id = (SELECT eser_id FROM eser_baska_ad ORDER BY eser_id LIMIT 1 OFFSET ?)', [rastgeleMetin(r, 5), i]);
    }
    await y.calistir('DELETE FROM eser WHERE id = ?', [sec(r, eserler)]);
    await y.calistir('DELETE FROM kisi_baska_ad WHERE (kisi_id, deger) IN (SELECT kisi_id, deger FROM kisi_baska_ad ORDER BY kisi_id LIMIT 2)');
    // A work whose id changes takes its copy along.
    const tasinan = `eser-tasinacak-${++sayac}`;
    await ekle(y, 'eser', { id: tasinan, baslik: `Taşınacak Işık ${sayac}`, yayin_yili: 1900 });
    await y.calistir('UPDATE eser SET id = ? WHERE id = ?', [`${tasinan}-yeni`, tasinan]);
  }

  beforeAll(async () => {
    kasa = await denemeKasasi();
    yol = (await kasa.sorgula<{ file: string }>("SELECT file FROM pragma_database_list WHERE name = 'main'"))[0].file;
    await ekle(
      kasa,
      'terim',
      terim('terim-disiplin-felsefe', 'Felsefe'),
      terim('terim-disiplin-etik', 'Etik'),
      terim('terim-rol-yazar', 'Yazar'),
      terim('terim-rol-sair', 'Şair'),
    );
    await ekle(kasa, 'terim_ust', { terim_id: 'terim-disiplin-etik', ust_id: 'terim-disiplin-felsefe', sira: 0 });
    await ekle(kasa, 'terim_ust', { terim_id: 'terim-rol-sair', ust_id: 'terim-rol-yazar', sira: 0 });
    await kasa.islem((y) => doldur(y, 40));
    await katliDizinKur(kasa);
  }, 120_000);

  afterAll(async () => {
    await ikinciSurec?.durdur();
  });

  it('kendi bağlantısının yazıları kopyalara tetikleyicilerle ulaşır; geri alınan işlem kopyada da geri alınır', async () => {
    await kasa.islem(async (y) => {
      await doldur(y, 5);
      await degistir(y);
    });
    await expect(
      kasa.islem(async (y) => {
        await y.calistir("UPDATE eser SET baslik = 'zzgeri alinacak' WHERE id IN (SELECT id FROM eser LIMIT 5)");
        await y.calistir("INSERT INTO eser_baska_ad (eser_id, deger) SELECT id, 'zzgeri' FROM eser LIMIT 3");
        throw new Error('vazgeç');
      }),
    ).rejects.toThrow('vazgeç');
    const [surum] = await kasa.sorgula<{ a: number; b: number }>('SELECT d.surum AS a, v.data_version AS b FROM temp.katli_durum d, pragma_data_version v');
    expect(surum.a).toBe(surum.b);
    await metinDizinleriTutarli(kasa);
    await esitMi(kasa, { metin: 'zzgeri' }, null);
    await rastgeleKarsilastir(kasa, 11, 40);
  }, 120_000);

  it('aynı süreçteki başka bir bağlantının yazıları sürüm değişince kopyalara geçer', async () => {
    await cagir('db_ac', { ad: 'katli-diger', yol });
    const diger = istemciYap('katli-diger');
    // The copies were current at the last look, so the next list sends its statements over them along
    // with the look; the look finds them old and the plain statements answer.
    expect(await katliDizinHazir(kasa)).toBe(true);
    await diger.calistir("UPDATE eser SET baslik = 'Yeni Görülen Işık' WHERE id = (SELECT MAX(id) FROM eser)");
    expect(await eserListesi(kasa, { metin: 'yeni gorulen isik' })).toMatchObject({ toplam: 1 });
    expect(await kisiListesi(kasa, { metin: 'yeni gorulen isik' })).toMatchObject({ toplam: 0 });
    await diger.islem(async (y) => {
      await doldur(y, 5);
      await degistir(y);
    });
    await diger.calistir("UPDATE eser SET baslik = 'Başka Bağlantıdan Işık' WHERE id = (SELECT MIN(id) FROM eser)");
    await hazirOlunca(kasa);
    await metinDizinleriTutarli(kasa);
    await esitMi(kasa, { metin: 'baska baglantidan isik' }, null);
    expect((await kasa.sorgula(eserListesiSorgusu({ metin: 'baska baglantidan isik' }, true).sql, eserListesiSorgusu({ metin: 'baska baglantidan isik' }, true).parametreler)).length).toBe(1);
    await rastgeleKarsilastir(kasa, 13, 40);
    await diger.kapat();
  }, 120_000);

  it('başka bir sürecin yazıları da sürüm değişince kopyalara geçer', async () => {
    ikinciSurec = await sunucuBaslat();
    await ikinciSurec.cagri('db_ac', { ad: 'dis', yol, secenekler: { journalKipi: 'wal', mesgulZamanAsimi: 5000 } });
    const dis = istemciYap('dis', ikinciSurec.cagri);
    await dis.islem(async (y) => {
      await doldur(y, 5);
      await degistir(y);
    });
    await dis.calistir("INSERT INTO kisi_baska_ad (kisi_id, deger) SELECT MIN(id), 'Dış Süreçten Ad' FROM kisi");
    await hazirOlunca(kasa);
    await esitMi(kasa, null, { metin: 'dis surecten' });
    expect((await kasa.sorgula(kisiListesiSorgusu({ metin: 'dis surecten' }, true).sql, kisiListesiSorgusu({ metin: 'dis surecten' }, true).parametreler)).length).toBe(1);
    await rastgeleKarsilastir(kasa, 17, 40);
    await dis.kapat();
  }, 120_000);

  it('kopyası olmayan ya da kaldırılmış bağlantıda listeler kopyasız sorguya döner', async () => {
    const yalin = await denemeKasasi();
    expect(await katliDizinHazir(yalin)).toBe(false);
    await katliDizinKaldir(kasa);
    expect(await katliDizinHazir(kasa)).toBe(false);
    // The persons' figures (kisi-sayilari.ts) are not the copies and stay.
    const kalan = await kasa.sorgula<{ name: string }>("SELECT name FROM sqlite_temp_master WHERE name LIKE 'katli%' AND name NOT LIKE 'katli_kisi_sayilari%'");
    expect(kalan).toEqual([]);
    await katliDizinKur(kasa);
    expect(await katliDizinHazir(kasa)).toBe(true);
    await rastgeleKarsilastir(kasa, 19, 10);
  }, 120_000);
});

describe('katlanmış kopyalar istenince', () => {
  it('ilk liste kopyasız sorguyla cevaplanır ve kopyaları arkada kurar; sonrakiler kopyaları kullanır', async () => {
    const kasa = await denemeKasasi();
    await ekle(kasa, 'eser', { id: 'eser-calikusu', baslik: 'Çalıkuşu', yayin_yili: 1922 }, { id: 'eser-yabanci', baslik: 'Yabancı', ozgun_baslik: "L'Étranger", yayin_yili: 1942 });
    const uyarilar: string[] = [];
    katliKopyalariIste(kasa, (m) => uyarilar.push(m));
    expect(await eserListesi(kasa, { metin: 'CALIKUSU' })).toMatchObject({ toplam: 1, satirlar: [{ id: 'eser-calikusu' }] });
    let hazir = false;
    for (let i = 0; i < 100 && !hazir; i++) {
      hazir = await katliDizinHazir(kasa);
      if (!hazir) await new Promise((c) => setTimeout(c, 50));
    }
    expect(hazir).toBe(true);
    expect(await eserListesi(kasa, { metin: 'etranger' })).toMatchObject({ toplam: 0 });
    expect(await eserListesi(kasa, { metin: "l'étr" })).toMatchObject({ toplam: 0 });
    expect(await eserListesi(kasa, { metin: "L'ÉTR" })).toMatchObject({ toplam: 1, satirlar: [{ id: 'eser-yabanci' }] });
    expect(uyarilar).toEqual([]);
  });
});

// Kept out of the vault file: nothing of the copies shows in the file's own schema.
describe('katlanmış kopyalar ve kasa dosyası', () => {
  it('kasanın şemasında kopyalardan iz yok; başka bir bağlantı onları görmez', async () => {
    const kasa = await denemeKasasi();
    const once = await kasa.sorgula('SELECT type, name, sql FROM sqlite_master ORDER BY name');
    await katliDizinKur(kasa);
    expect(await kasa.sorgula('SELECT type, name, sql FROM sqlite_master ORDER BY name')).toEqual(once);
    const yol = (await kasa.sorgula<{ file: string }>("SELECT file FROM pragma_database_list WHERE name = 'main'"))[0].file;
    await cagir('db_ac', { ad: 'katli-bakan', yol });
    const bakan = istemciYap('katli-bakan');
    expect(await bakan.sorgula("SELECT name FROM sqlite_temp_master WHERE name LIKE 'katli%'")).toEqual([]);
    expect(await bakan.sorgula('SELECT type, name, sql FROM sqlite_master ORDER BY name')).toEqual(once);
    await bakan.kapat();
  });
});
