import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { sunucuBaslat, type TestSunucusu } from '../../tests/kopru/sunucu';
import { eserListesi } from '../katalog/eser-listesi';
import { katliDizinHazir, katliDizinKur } from '../katalog/katli-dizin';
import { kenarSayaclariniOku } from '../katalog/kenar-sayaclari';
import { kisiListesi } from '../katalog/kisi-listesi';
import { istemciYap, type Istemci } from '../kopru/veritabani';
import { gocYedegiAdi, kasayiAc, type HazirAcilis } from './ac';
import { cekirdekYap, surumlu } from './deneme-cekirdegi';
import { ekle } from './deneme-kasasi';
import { yedegeDon, yedegiIncele } from './donus';
import { semayiOlustur } from './sema';
import { gunlukYedegiZamanla, gunlukYedek, yedekAl, yedekleriListele } from './yedek';
import { boyutMetni, tarihMetni, turEtiketi, yarimAdi, yedekAdi, yedekAdiniCoz, type YedekTuru } from './yedek-adi';

// The vault is opened by the real opening sequence on a host of its own, whose resources folder
// holds a small core dataset (a return merges it into the prepared copy).
let s: TestSunucusu;
let kasa: Istemci;
let kasaDizini: string;
let yedekler: string;

beforeAll(async () => {
  const { t, k, e } = surumlu(1);
  const kaynaklar = join(testSunucusu().dizin, 'kaynaklar');
  await cekirdekYap(
    1,
    { terim: [t('terim-disiplin-felsefe', 'Felsefe')], kisi: [k('kisi-a', 'Ahmet Ağaoğlu')], eser: [e('eser-1', 'Birinci')] },
    { yol: join(kaynaklar, 'cekirdek.db') },
  );
  s = await sunucuBaslat({ TOMRIL_KAYNAKLAR: kaynaklar });
  kasa = ((await kasayiAc(s.cagri)) as HazirAcilis).kasa;
  kasaDizini = join(s.dizin, 'kasa');
  yedekler = join(kasaDizini, 'yedekler');
  sablon = join(s.dizin, 'sablon.db');
  await s.cagri('db_ac', { ad: 'sablon', yol: sablon, secenekler: { journalKipi: 'delete' } });
  await s.cagri('db_calistir', { ad: 'sablon', sql: 'CREATE TABLE t(a)' });
  await s.cagri('db_kapat', { ad: 'sablon' });
});
afterAll(() => s.durdur());

beforeEach(() => {
  rmSync(yedekler, { recursive: true, force: true });
  mkdirSync(yedekler);
});

const gunlukSatirlari = () =>
  readFileSync(join(s.dizin, 'durum', 'app.tomril', 'Tomril.log'), 'utf8')
    .trim()
    .split('\n')
    .filter((l) => l.includes('[arayuz]'))
    .map((l) => l.replace(/^.*\[arayuz\] /, ''));

// Files in the backups folder with backup names. The list offers only finished SQLite files, so each
// is a copy of one small database.
let sablon: string;
const dosyalar = (...adlar: string[]) => adlar.forEach((ad) => copyFileSync(sablon, join(yedekler, ad)));
const adlar = async () => (await yedekleriListele(s.cagri)).map((y) => y.ad);

const kapali = (ad: string) =>
  expect(s.cagri('db_sorgula', { ad, sql: 'SELECT 1' })).rejects.toBe(`bilinmeyen-baglanti: '${ad}' acik degil`);

let sayac = 0;
// A vault file with the full schema stamped with `surum` and one local work, made and closed again.
async function damgaliKasa(surum: string, eserId = 'eser-y-damgali'): Promise<string> {
  const ad = `damgali-${++sayac}`;
  const yol = join(s.dizin, `${ad}.db`);
  await s.cagri('db_ac', { ad, yol });
  const y = istemciYap(ad, s.cagri);
  await y.islem((x) => semayiOlustur(x, { katalog: true, gorunumler: true }));
  await ekle(y, 'meta', { anahtar: 'sema_surumu', deger: surum });
  await ekle(y, 'eser', { id: eserId, baslik: 'Damgalı', yayin_yili: 1990 });
  await y.kapat();
  return yol;
}

const eserler = async () =>
  (await kasa.sorgula<{ id: string }>("SELECT id FROM eser WHERE kaynak = 'yerel' ORDER BY id")).map((r) => r.id);

describe('yedek adlari ve gosterimi', () => {
  it('ad zamani ve turu tasir; gecersiz tarih ve bilinmeyen tur yedek sayilmaz', () => {
    const an = new Date(2025, 0, 2, 3, 4, 5);
    for (const tur of ['otomatik', 'elle', 'donus-oncesi', 'tasima-oncesi', 'goc-sema12'] as YedekTuru[])
      expect(yedekAdiniCoz(yedekAdi(an, tur))).toEqual({ tur, an });
    // The opening's migration copy must be one of the listed backups.
    expect(yedekAdiniCoz(gocYedegiAdi(an, 3))).toEqual({ tur: 'goc-sema3', an });
    for (const ad of [
      'kasa-20240231-093000-elle.db', // 31 February
      'kasa-20240431-093000-elle.db', // 31 April
      'kasa-20240105-243000-elle.db',
      'kasa-20240105-093000-bilinmeyen.db',
      'kasa-20240105-093000-goc-sema.db',
      'kasa-20240105-0930-elle.db',
      'kasa-20240105-093000-elle.db.wal',
      'notlar.txt',
    ])
      expect(yedekAdiniCoz(ad)).toBeNull();
  });

  it('tur etiketleri, Turkce tarih ve boyut', () => {
    expect((['otomatik', 'elle', 'donus-oncesi', 'tasima-oncesi', 'goc-sema3'] as YedekTuru[]).map(turEtiketi)).toEqual([
      'Otomatik',
      'Elle',
      'Dönüş öncesi',
      'Taşıma öncesi',
      'Göç öncesi (şema 3)',
    ]);
    expect(tarihMetni(new Date(2023, 0, 5, 9, 3))).toBe('5 Ocak 2023 09.03');
    expect(tarihMetni(new Date(2024, 7, 31, 23, 59, 59))).toBe('31 Ağustos 2024 23.59');
    expect(
      [0, 1023, 1024, 1535, 1536, 1024 ** 2, 4.24 * 1024 ** 2, 1024 ** 3 - 1, 1024 ** 3, 2.56 * 1024 ** 3].map(boyutMetni),
    ).toEqual(['0 B', '1023 B', '1 KB', '1 KB', '2 KB', '1,0 MB', '4,2 MB', '1024,0 MB', '1,0 GB', '2,6 GB']);
  });
});

describe('yedek listesi ve yedek alma', () => {
  it('yalniz yedek adlari listelenir: en yeni once, ayni anda ada gore azalan', async () => {
    dosyalar(
      'kasa-20240105-093000-elle.db',
      'kasa-20240105-093000-otomatik.db',
      'kasa-20230105-093000-goc-sema2.db',
      'kasa-20240301-000000-donus-oncesi.db',
      'kasa-20240231-093000-otomatik.db',
      'notlar.txt',
    );
    expect((await s.cagri('yedekleri_listele')) as unknown[]).toHaveLength(6);
    const boyut = statSync(sablon).size;
    expect(await yedekleriListele(s.cagri)).toEqual([
      { ad: 'kasa-20240301-000000-donus-oncesi.db', boyut, tur: 'donus-oncesi', an: new Date(2024, 2, 1) },
      { ad: 'kasa-20240105-093000-otomatik.db', boyut, tur: 'otomatik', an: new Date(2024, 0, 5, 9, 30) },
      { ad: 'kasa-20240105-093000-elle.db', boyut, tur: 'elle', an: new Date(2024, 0, 5, 9, 30) },
      { ad: 'kasa-20230105-093000-goc-sema2.db', boyut, tur: 'goc-sema2', an: new Date(2023, 0, 5, 9, 30) },
    ]);
  });

  it('kasa kopyalanir ve gunluge yazilir; ayni saniyede ikincisi ayni adi dondurur, kopyalamaz', async () => {
    const an = new Date(2024, 4, 6, 7, 8, 9);
    const once = gunlukSatirlari().length;
    expect(await yedekAl(kasa, 'elle', an, s.cagri)).toBe('kasa-20240506-070809-elle.db');
    const kopya = readFileSync(join(yedekler, 'kasa-20240506-070809-elle.db'));
    expect(kopya.subarray(0, 16).toString('latin1')).toBe('SQLite format 3\0');

    await kasa.calistir("INSERT INTO eser (id, baslik, yayin_yili) VALUES ('eser-y-ara', 'Ara', 2000)");
    try {
      expect(await yedekAl(kasa, 'elle', an, s.cagri)).toBe('kasa-20240506-070809-elle.db');
      expect(readFileSync(join(yedekler, 'kasa-20240506-070809-elle.db')).equals(kopya)).toBe(true);
      expect(gunlukSatirlari().slice(once)).toEqual(['[info] Yedek alındı: kasa-20240506-070809-elle.db']);
      // Another kind in the same second is another backup.
      expect(await yedekAl(kasa, 'donus-oncesi', an, s.cagri)).toBe('kasa-20240506-070809-donus-oncesi.db');
      expect(await adlar()).toEqual(['kasa-20240506-070809-elle.db', 'kasa-20240506-070809-donus-oncesi.db']);
    } finally {
      await kasa.calistir("DELETE FROM eser WHERE id = 'eser-y-ara'");
    }
  });
});

describe('gunluk otomatik yedek', () => {
  const simdi = new Date(2024, 0, 10, 12, 0, 0);
  const otomatik = (gun: number) => yedekAdi(new Date(2024, 0, gun, 8, 0, 0), 'otomatik');

  it('sekizinci otomatik yedekle en eskisi silinir; elle, donus ve goc yedekleri sayilmaz ve kalir', async () => {
    dosyalar(
      ...[1, 2, 3, 4, 5, 6, 7].map(otomatik),
      'kasa-20231201-080000-elle.db',
      'kasa-20231101-080000-donus-oncesi.db',
      'kasa-20231001-080000-tasima-oncesi.db',
      'kasa-20230901-080000-goc-sema3.db',
    );
    // A migration copy an older release left in the data folder is moved in on the way.
    copyFileSync(sablon, join(kasaDizini, 'kasa.db.sema2-20230105-0930.yedek'));
    const once = gunlukSatirlari().length;

    expect(await gunlukYedek(kasa, simdi, s.cagri)).toEqual({ alindi: true, silinen: 1, hata: null });
    expect(await adlar()).toEqual([
      'kasa-20240110-120000-otomatik.db',
      ...[7, 6, 5, 4, 3, 2].map(otomatik),
      'kasa-20231201-080000-elle.db',
      'kasa-20231101-080000-donus-oncesi.db',
      'kasa-20231001-080000-tasima-oncesi.db',
      'kasa-20230901-080000-goc-sema3.db',
      'kasa-20230105-093000-goc-sema2.db',
    ]);
    expect(gunlukSatirlari().slice(once)).toEqual([
      '[info] Eski göç yedekleri taşındı: 1',
      '[info] Yedek alındı: kasa-20240110-120000-otomatik.db',
    ]);

    // The same day again: nothing to take, nothing beyond seven to delete.
    expect(await gunlukYedek(kasa, new Date(2024, 0, 10, 18, 0, 0), s.cagri)).toEqual({ alindi: false, silinen: 0, hata: null });
  });

  it.each([
    ['bugun elle yedek varsa alinmaz', ['kasa-20240110-080000-elle.db'], false],
    ['bugun otomatik yedek varsa alinmaz', ['kasa-20240110-000000-otomatik.db'], false],
    ['dun gece yarisindan once alinan bugunu saymaz', ['kasa-20240109-235959-elle.db'], true],
    ['bugunku donus oncesi yedek gunluk yedegin yerini tutmaz', ['kasa-20240110-080000-donus-oncesi.db'], true],
  ])('%s', async (_, mevcut, alindi) => {
    dosyalar(...mevcut);
    expect(await gunlukYedek(kasa, simdi, s.cagri)).toEqual({ alindi, silinen: 0, hata: null });
    expect(existsSync(join(yedekler, 'kasa-20240110-120000-otomatik.db'))).toBe(alindi);
  });

  it('yarim kalmis kopyalar yedek alinmasa da toparlanir; saglam yedeklere dokunulmaz', async () => {
    dosyalar('kasa-20240110-080000-elle.db', 'kasa-20240101-080000-otomatik.db');
    writeFileSync(join(yedekler, yarimAdi('kasa-20240109-080000-otomatik.db')), 'yarim');
    writeFileSync(join(yedekler, `${yarimAdi('kasa-20240109-080000-otomatik.db')}-journal`), 'yarim');
    writeFileSync(join(yedekler, 'kasa-20240108-080000-elle.db'), 'kesik');
    expect(await gunlukYedek(kasa, simdi, s.cagri)).toEqual({ alindi: false, silinen: 0, hata: null });
    expect(readdirSync(yedekler).sort()).toEqual(['kasa-20240101-080000-otomatik.db', 'kasa-20240110-080000-elle.db']);
  });

  it('hata atmaz: ilk hatada durur, sonucunda ve gunlukte uyari olarak kalir', async () => {
    dosyalar(...[1, 2, 3, 4, 5, 6, 7, 8].map(otomatik));
    const once = gunlukSatirlari().length;
    const kapaliKasa = istemciYap('acilmamis', s.cagri);
    expect(await gunlukYedek(kapaliKasa, simdi, s.cagri)).toEqual({
      alindi: false,
      silinen: 0,
      hata: "bilinmeyen-baglanti: 'acilmamis' acik degil",
    });
    expect(gunlukSatirlari().slice(once)).toEqual(["[warning] Otomatik yedek alınamadı: bilinmeyen-baglanti: 'acilmamis' acik degil"]);
    // The rotation did not run after the failure, and the failed copy left nothing behind.
    expect(await adlar()).toHaveLength(8);
    expect(readdirSync(yedekler).filter((a) => a.startsWith('.'))).toEqual([]);
  });

  it('acilistan sonra sayfa basina bir kez zamanlanir', async () => {
    const once = gunlukSatirlari().length;
    gunlukYedegiZamanla(kasa, 20, s.cagri);
    expect(readdirSync(yedekler)).toEqual([]);
    const alindi = expect.stringMatching(/^\[info\] Yedek alındı: kasa-\d{8}-\d{6}-otomatik\.db$/);
    await vi.waitFor(() => expect(gunlukSatirlari().slice(once)).toEqual([alindi]), { timeout: 5000 });
    // A retried opening asks again: nothing more is scheduled.
    rmSync(join(yedekler, readdirSync(yedekler)[0]));
    gunlukYedegiZamanla(kasa, 20, s.cagri);
    await new Promise((coz) => setTimeout(coz, 300));
    expect(readdirSync(yedekler)).toEqual([]);
  });
});

describe('yedegi inceleme', () => {
  it('kasa olmayan, meta satiri eksik ve yeni semali dosyalar gerekceleriyle reddedilir', async () => {
    const metin = join(s.dizin, 'notlar.db');
    writeFileSync(metin, 'bu bir veritabani degil\n'.repeat(200));
    const yabanci = join(s.dizin, 'yabanci.db');
    await s.cagri('db_ac', { ad: 'yabanci', yol: yabanci });
    await s.cagri('db_calistir', { ad: 'yabanci', sql: 'CREATE TABLE notlar (metin TEXT)' });
    await s.cagri('db_kapat', { ad: 'yabanci' });
    const damgasiz = await damgaliKasa('4');
    await s.cagri('db_ac', { ad: 'damgasiz', yol: damgasiz });
    await s.cagri('db_calistir', { ad: 'damgasiz', sql: "DELETE FROM meta WHERE anahtar = 'sema_surumu'" });
    await s.cagri('db_kapat', { ad: 'damgasiz' });

    const kasaDegil = { durum: 'ret', neden: 'kasa-degil', mesaj: 'Bu dosya bir Tomril kasası değil.' };
    const semaYeni = (n: string) => ({
      durum: 'ret',
      neden: 'sema-yeni',
      mesaj: `Bu yedek daha yeni bir Tomril'den (şema ${n}); önce uygulamayı güncelleyin.`,
    });
    for (const [yol, beklenen] of [
      [metin, kasaDegil],
      [yabanci, kasaDegil],
      [damgasiz, kasaDegil],
      [await damgaliKasa('5'), semaYeni('5')],
      [await damgaliKasa('4-beta'), semaYeni('4-beta')],
      [join(s.dizin, 'yok.db'), { durum: 'ret', neden: 'bozuk', mesaj: expect.stringMatching(/^Yedek okunamadı: .+/) }],
    ] as const) {
      expect(await yedegiIncele(yol, s.cagri), yol).toEqual(beklenen);
      await kapali('inceleme');
    }
  });

  it('bozuk yedek: denetimin ilk uc sorunu ya da okuma hatasi', async () => {
    // Rows that break a NOT NULL the schema was later made to claim: the check reports each one.
    const yol = await damgaliKasa('4');
    await s.cagri('db_ac', { ad: 'bozulacak', yol, secenekler: { journalKipi: 'delete' } });
    for (const sql of [
      'CREATE TABLE notlar (a TEXT, b TEXT)',
      "INSERT INTO notlar VALUES (NULL, NULL), (NULL, 'x'), ('x', NULL)",
      'PRAGMA writable_schema = ON',
      "UPDATE sqlite_master SET sql = 'CREATE TABLE notlar (a TEXT NOT NULL, b TEXT NOT NULL)' WHERE name = 'notlar'",
    ])
      await s.cagri('db_calistir', { ad: 'bozulacak', sql });
    await s.cagri('db_kapat', { ad: 'bozulacak' });
    expect(await yedegiIncele(yol, s.cagri)).toEqual({
      durum: 'ret',
      neden: 'bozuk',
      mesaj: 'Yedek bozuk: NULL value in notlar.a; NULL value in notlar.b; NULL value in notlar.a',
    });
    await kapali('inceleme');

    // A scribbled page breaks the reading before the check runs.
    const icerik = readFileSync(yol);
    icerik.fill(0xa5, icerik.readUInt16BE(16) + 8, 2 * icerik.readUInt16BE(16));
    writeFileSync(yol, icerik);
    expect(await yedegiIncele(yol, s.cagri)).toEqual({
      durum: 'ret',
      neden: 'bozuk',
      mesaj: 'Yedek okunamadı: database disk image is malformed',
    });
    await kapali('inceleme');
  });

  it('uygun yedegin ozeti: yerel ve kullanimdaki kayitlar, okuma, baski, kutuphane, surumler', async () => {
    await kasa.islem(async (y) => {
      await ekle(y, 'eser', { id: 'eser-y-a', baslik: 'A', yayin_yili: 2000 }, { id: 'eser-y-b', baslik: 'B', yayin_yili: 2001 });
      await ekle(y, 'kisi', { id: 'kisi-y-a', ad: 'Ayşe' });
      await ekle(y, 'baski', { id: 'baski-y-a', baslik: 'A', yayinevi: 'Y', yayin_yili: 2010, format: 'basili' });
      await ekle(y, 'okuma', { id: 'okuma-y-a', baski_id: 'baski-y-a', durum: 'okundu' });
      await ekle(y, 'kutuphane', { eser_id: 'eser-y-a', eklenme: '2024-01-01' });
    });
    try {
      const ad = await yedekAl(kasa, 'elle', new Date(2024, 1, 2, 3, 4, 5), s.cagri);
      expect(await yedegiIncele(join(yedekler, ad), s.cagri)).toEqual({
        durum: 'uygun',
        ozet: { semaSurumu: 4, cekirdekSurum: '1', eser: 2, kisi: 1, okuma: 1, baski: 1, kutuphane: 1 },
      });
      await kapali('inceleme');
    } finally {
      await kasa.islem(async (y) => {
        for (const tablo of ['kutuphane', 'okuma', 'baski']) await y.calistir(`DELETE FROM ${tablo}`);
        for (const tablo of ['kisi', 'eser']) await y.calistir(`DELETE FROM ${tablo} WHERE kaynak = 'yerel'`);
      });
    }
  });
});

describe('yedege donus', () => {
  const hazirlikKalmadi = () => expect(readdirSync(yedekler).filter((ad) => ad.startsWith('.donus-hazirlik'))).toEqual([]);

  it('kasa yedekteki haline doner; donus oncesi yedek kalir, hazirlik silinir', async () => {
    await kasa.calistir("INSERT INTO eser (id, baslik, yayin_yili) VALUES ('eser-y-ilk', 'İlk', 2000)");
    const yedek = join(yedekler, await yedekAl(kasa, 'elle', new Date(2024, 2, 1, 10, 0, 0), s.cagri));
    await kasa.calistir("INSERT INTO eser (id, baslik, yayin_yili) VALUES ('eser-y-sonra', 'Sonra', 2001)");
    // Leftovers of an interrupted return do not get in the way.
    writeFileSync(join(yedekler, '.donus-hazirlik.db-journal'), 'eski');
    const once = gunlukSatirlari().length;

    await yedegeDon(kasa, yedek, new Date(2024, 2, 2, 11, 0, 0), s.cagri);

    expect(await eserler()).toEqual(['eser-y-ilk']);
    hazirlikKalmadi();
    const donusOncesi = join(yedekler, 'kasa-20240302-110000-donus-oncesi.db');
    expect(await yedegiIncele(donusOncesi, s.cagri)).toMatchObject({ durum: 'uygun', ozet: { eser: 2 } });
    expect(gunlukSatirlari().slice(once)).toEqual([
      '[info] Yedek alındı: kasa-20240302-110000-donus-oncesi.db',
      `[info] Yedeğe dönüldü: ${yedek}`,
    ]);
    for (const ad of ['inceleme', 'hazirlik', 'donus-cekirdek']) await kapali(ad);

    // The return can itself be undone.
    await yedegeDon(kasa, donusOncesi, new Date(2024, 2, 2, 11, 5, 0), s.cagri);
    expect(await eserler()).toEqual(['eser-y-ilk', 'eser-y-sonra']);
    await kasa.calistir("DELETE FROM eser WHERE kaynak = 'yerel'");
  });

  it('donusten sonra listelerin kopyalari, kisi sayilari ve kenar sayaclari donulen kasayi gosterir', async () => {
    await kasa.calistir("INSERT INTO kisi (id, ad) VALUES ('kisi-y-donus', 'Dönüş Yazarı')");
    const yedek = join(yedekler, await yedekAl(kasa, 'elle', new Date(2024, 2, 5, 10, 0, 0), s.cagri));
    await kasa.calistir("INSERT INTO eser (id, baslik, yayin_yili) VALUES ('eser-y-sonradan', 'Sonradan Gelen', 2001)");
    await kasa.calistir("INSERT INTO eser_kisi (eser_id, kisi_id, rol, sira) VALUES ('eser-y-sonradan', 'kisi-y-donus', 'yazar', 0)");
    await katliDizinKur(kasa);
    const sayaclar = await kenarSayaclariniOku(kasa);
    expect(await kenarSayaclariniOku(kasa)).toEqual(sayaclar);
    const enCok = async () => (await kisiListesi(kasa, { siralama: 'eser_sayisi', yon: 'azalan' })).satirlar.find((k) => k.id === 'kisi-y-donus');
    expect(await enCok()).toMatchObject({ eser_sayisi: 1 });
    expect((await eserListesi(kasa, { metin: 'sonradan gelen' })).toplam).toBe(1);

    await yedegeDon(kasa, yedek, new Date(2024, 2, 6, 11, 0, 0), s.cagri);

    expect(await katliDizinHazir(kasa)).toBe(true);
    expect((await eserListesi(kasa, { metin: 'sonradan gelen' })).toplam).toBe(0);
    const [sayi] = await kasa.sorgula<{ n: number }>("SELECT COUNT(*) AS n FROM temp.katli_eser WHERE id = 'eser-y-sonradan'");
    expect(sayi.n).toBe(0);
    expect(await enCok()).toMatchObject({ eser_sayisi: 0 });
    // The work gone with the return no longer awaits approval.
    expect(await kenarSayaclariniOku(kasa)).toEqual({ ...sayaclar, onay: sayaclar.onay - 1 });
    const [kayit] = await kasa.sorgula<{ n: number }>("SELECT eser_sayisi AS n FROM temp.katli_kisi_sayilari WHERE kisi_id = 'kisi-y-donus'");
    expect(kayit?.n ?? 0).toBe(0);
    await kasa.calistir("DELETE FROM kisi WHERE id = 'kisi-y-donus'");
  });

  it('surum 3 yedegi takastan once tasinir ve cekirdekle birlestirilir', async () => {
    const yol = await damgaliKasa('3', 'eser-y-eski');
    await yedegeDon(kasa, yol, new Date(2024, 2, 3, 9, 0, 0), s.cagri);
    expect(await eserler()).toEqual(['eser-y-eski']);
    const meta = await kasa.sorgula("SELECT anahtar, deger FROM meta WHERE anahtar IN ('sema_surumu', 'cekirdek_surum')");
    expect(Object.fromEntries(meta.map((m) => [m.anahtar, m.deger]))).toEqual({ sema_surumu: '4', cekirdek_surum: '1' });
    expect(await kasa.sorgula("SELECT id FROM eser WHERE kaynak = 'cekirdek'")).toEqual([{ id: 'eser-1' }]);
    hazirlikKalmadi();
    await kasa.calistir("DELETE FROM eser WHERE kaynak = 'yerel'");
  });

  it('daha yeni semali dosyaya donulmez: kasa degismez, hazirlik silinir, baglantilar kapanir', async () => {
    await kasa.calistir("INSERT INTO eser (id, baslik, yayin_yili) VALUES ('eser-y-kalan', 'Kalan', 2000)");
    await expect(yedegeDon(kasa, await damgaliKasa('5'), new Date(2024, 2, 4, 9, 0, 0), s.cagri)).rejects.toThrow(
      'sema-surumu-uyusmaz: kasa şema sürümü 5, çekirdek 4 (kasa daha yeni). Bu sürüm daha yeni bir kasayı açamaz.',
    );
    expect(await eserler()).toEqual(['eser-y-kalan']);
    hazirlikKalmadi();
    for (const ad of ['inceleme', 'hazirlik', 'donus-cekirdek']) await kapali(ad);
    await kasa.calistir("DELETE FROM eser WHERE kaynak = 'yerel'");
  });
});
