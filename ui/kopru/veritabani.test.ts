import { join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { IKILI, sunucuBaslat } from '../../tests/kopru/sunucu';
import { cagir, cagriFonksiyonu, type CagriFonksiyonu } from './cagri';
import { istemciYap, type Istemci } from './veritabani';

const YUZEY =
  'islem-disi-erisim: bir işlem açıkken sürücünün kendi yüzeyi kullanılamaz; `islem` geri çağırmasının aldığı yürütücüyü kullan.';
const IC_ICE = 'islem-disi-erisim: iç içe işlem desteklenmiyor.';

// The real call function, with a record of the commands that reached the host.
function izleyen(): { cagri: CagriFonksiyonu; komutlar: string[] } {
  const komutlar: string[] = [];
  const gercek = cagriFonksiyonu();
  return {
    komutlar,
    cagri: (komut, argumanlar) => {
      komutlar.push(komut);
      return gercek(komut, argumanlar);
    },
  };
}

async function hataMetni(p: Promise<unknown>): Promise<unknown> {
  try {
    await p;
  } catch (e) {
    return e;
  }
  throw new Error('basarili oldu, hata bekleniyordu');
}

let sira = 0;
// A fresh connection on its own file with one table t(a).
async function yeniKasa(): Promise<{ db: Istemci; ad: string; izlenen: string[] }> {
  const ad = `kasa${++sira}`;
  await cagir('db_ac', { ad, yol: join(testSunucusu().dizin, `${ad}.db`) });
  const { cagri, komutlar } = izleyen();
  const db = istemciYap(ad, cagri);
  await db.calistir('CREATE TABLE t(a)');
  return { db, ad, izlenen: komutlar };
}

const say = async (db: Istemci) => (await db.sorgula<{ n: number }>('SELECT count(*) AS n FROM t'))[0].n;

describe('veritabani istemcisi', () => {
  beforeAll(() => expect(typeof globalThis.__TOMRIL_KOPRU__).toBe('function'));

  it('yurutucu islemleri komutlari gonderir ve sonucu dondurur', async () => {
    const { db } = await yeniKasa();
    expect(await db.calistir('INSERT INTO t VALUES (?)', ['ç'])).toBe(1);
    expect(await db.calistirCoklu('INSERT INTO t VALUES (?)', [[1], [2.5], [null]])).toBe(3);
    expect(await db.calistirCoklu('INSERT INTO t VALUES (?)', [])).toBe(0);
    expect(await db.calistir('UPDATE t SET a = a WHERE 0')).toBe(0);
    expect(await db.sorgula('SELECT a FROM t ORDER BY rowid')).toEqual([{ a: 'ç' }, { a: 1 }, { a: 2.5 }, { a: null }]);
    expect(await hataMetni(db.sorgula('SELECT * FROM yok'))).toBe('no such table: yok');
  });

  it('islem basarili geri cagirmayi isler, sonucunu dondurur, tutamaci gecirir', async () => {
    const { db, ad, izlenen } = await yeniKasa();
    const sonuc = await db.islem(async (y) => {
      await y.calistir('INSERT INTO t VALUES (1)');
      await y.calistirCoklu('INSERT INTO t VALUES (?)', [[2], [3]]);
      // The executor addresses the transaction by its handle; a plain call by name is refused by the host.
      expect(await hataMetni(cagir('db_sorgula', { ad, sql: 'SELECT 1' }))).toMatch(/^islem-disi-erisim: '/);
      return (await y.sorgula<{ n: number }>('SELECT count(*) AS n FROM t'))[0].n;
    });
    expect(sonuc).toBe(3);
    expect(await say(db)).toBe(3);
    expect(izlenen.slice(1)).toEqual([
      'db_islem_basla',
      'db_calistir',
      'db_calistir_coklu',
      'db_sorgula',
      'db_islem_bitir',
      'db_sorgula',
    ]);
  });

  it('islem acikken istemcinin kendi yuzeyi hosta gitmeden reddedilir', async () => {
    const { db, izlenen } = await yeniKasa();
    await db.islem(async () => {
      const once = izlenen.length;
      expect(await hataMetni(db.sorgula('SELECT 1'))).toBe(YUZEY);
      expect(await hataMetni(db.calistir('SELECT 1'))).toBe(YUZEY);
      expect(await hataMetni(db.calistirCoklu('SELECT 1', [[]]))).toBe(YUZEY);
      expect(izlenen.length).toBe(once);
    });
    // After the transaction the client's own operations work again.
    expect(await db.sorgula('SELECT 1 AS x')).toEqual([{ x: 1 }]);
  });

  it('ic ice islem reddedilir ve dis islem geri alinir', async () => {
    const { db } = await yeniKasa();
    const hata = await hataMetni(
      db.islem(async (y) => {
        await y.calistir('INSERT INTO t VALUES (1)');
        await db.islem(async () => undefined);
      }),
    );
    expect(hata).toBe(IC_ICE);
    expect(await say(db)).toBe(0);
  });

  it('ayni anda baslatilan ikinci islem de reddedilir, ilki bozulmaz', async () => {
    const { db } = await yeniKasa();
    const ilk = db.islem(async (y) => y.calistir('INSERT INTO t VALUES (1)'));
    const ikinci = db.islem(async (y) => y.calistir('INSERT INTO t VALUES (2)'));
    expect(await hataMetni(ikinci)).toBe(IC_ICE);
    expect(await ilk).toBe(1);
    expect(await db.sorgula('SELECT a FROM t')).toEqual([{ a: 1 }]);
  });

  it('hata veren geri cagirma geri alinir ve kendi hatasi aynen doner', async () => {
    const { db, izlenen } = await yeniKasa();
    const ozel = new Error('geri cagirma patladi');
    const hata = await hataMetni(
      db.islem(async (y) => {
        await y.calistir('INSERT INTO t VALUES (1)');
        throw ozel;
      }),
    );
    expect(hata).toBe(ozel);
    expect(izlenen.at(-1)).toBe('db_islem_bitir');
    expect(await say(db)).toBe(0);

    // A host error inside the callback is the one the caller sees.
    expect(await hataMetni(db.islem((y) => y.calistir('INSERT INTO yok VALUES (1)')))).toBe('no such table: yok');
    expect(await db.calistir('INSERT INTO t VALUES (2)')).toBe(1);
  });

  it('commit basarisiz olursa commit hatasi doner ve kasa degismez', async () => {
    const { db } = await yeniKasa();
    await db.calistir('CREATE TABLE ana(id INTEGER PRIMARY KEY)');
    await db.calistir('CREATE TABLE cocuk(ana_id REFERENCES ana(id) DEFERRABLE INITIALLY DEFERRED)');
    const hata = await hataMetni(
      db.islem(async (y) => {
        await y.calistir('INSERT INTO ana VALUES (1)');
        await y.calistir('INSERT INTO cocuk VALUES (42)');
        return 'tamam';
      }),
    );
    expect(hata).toBe('FOREIGN KEY constraint failed');
    expect(await db.sorgula('SELECT (SELECT count(*) FROM ana) AS a, (SELECT count(*) FROM cocuk) AS c')).toEqual([
      { a: 0, c: 0 },
    ]);
    expect(await db.islem((y) => y.calistir('INSERT INTO ana VALUES (1)'))).toBe(1);
  });

  it('baslatma hatasi yayilir ve acik islem kalmaz', async () => {
    const db = istemciYap('hic-acilmadi');
    expect(await hataMetni(db.islem(async () => 1))).toBe("bilinmeyen-baglanti: 'hic-acilmadi' acik degil");
    expect(await hataMetni(db.sorgula('SELECT 1'))).toBe("bilinmeyen-baglanti: 'hic-acilmadi' acik degil");
  });

  it('kapat baglantiyi kapatir; cagri fonksiyonu verilmezse gecerli erisimci kullanilir', async () => {
    const { ad } = await yeniKasa();
    const db = istemciYap(ad);
    expect(await db.sorgula('SELECT 2 AS x')).toEqual([{ x: 2 }]);
    await db.kapat();
    expect(await hataMetni(db.sorgula('SELECT 1'))).toBe(`bilinmeyen-baglanti: '${ad}' acik degil`);
    expect(await hataMetni(db.kapat())).toBe(`bilinmeyen-baglanti: '${ad}' acik degil`);
  });
});

describe('kopru uzerinden deger eslemesi', () => {
  it('JSON\'un sessizce null yapacagi parametreler cagridan once adiyla reddedilir', async () => {
    const { db, izlenen } = await yeniKasa();
    const once = izlenen.length;
    const tablo: [unknown, string][] = [
      [Number.NaN, "json-disi-sayi: 2. parametre (NaN) JSON'da gosterilemiyor"],
      [Number.POSITIVE_INFINITY, "json-disi-sayi: 2. parametre (inf) JSON'da gosterilemiyor"],
      [Number.NEGATIVE_INFINITY, "json-disi-sayi: 2. parametre (-inf) JSON'da gosterilemiyor"],
      [undefined, 'tanimsiz-parametre: 2. parametre undefined; NULL icin null verilmeli'],
      [() => 1, 'desteklenmeyen-parametre: 2. parametre bir function'],
    ];
    for (const [deger, beklenen] of tablo) {
      const p = [1, deger] as unknown as number[];
      expect(await hataMetni(db.sorgula('SELECT ?, ?', p))).toBe(beklenen);
      expect(await hataMetni(db.calistir('INSERT INTO t VALUES (?), (?)', p))).toBe(beklenen);
    }
    // A hole in a sparse list is undefined as well.
    expect(await hataMetni(db.calistirCoklu('INSERT INTO t VALUES (?)', [[1], new Array(1)]))).toBe(
      'tanimsiz-parametre: 2. listenin 1. parametresi undefined; NULL icin null verilmeli',
    );
    expect(await hataMetni(db.islem((y) => y.calistir('INSERT INTO t VALUES (?)', [Number.NaN])))).toBe(
      "json-disi-sayi: 1. parametre (NaN) JSON'da gosterilemiyor",
    );
    expect(izlenen.slice(once)).toEqual(['db_islem_basla', 'db_islem_bitir']);
    expect(await say(db)).toBe(0);
  });

  it('JavaScript degerleri tam gecer, gecemeyenler adiyla reddedilir', async () => {
    const { db } = await yeniKasa();
    const gidis = async (v: string | number | boolean | null) =>
      (await db.sorgula('SELECT ?1 AS v, typeof(?1) AS t', [v]))[0];
    expect(await gidis(Number.MAX_SAFE_INTEGER)).toEqual({ t: 'integer', v: 9007199254740991 });
    expect(await gidis(-Number.MAX_SAFE_INTEGER)).toEqual({ t: 'integer', v: -9007199254740991 });
    expect(await gidis(0.1 + 0.2)).toEqual({ t: 'real', v: 0.30000000000000004 });
    expect(await gidis(1e21)).toEqual({ t: 'real', v: 1e21 });
    expect(await gidis(true)).toEqual({ t: 'integer', v: 1 });
    expect(await gidis(null)).toEqual({ t: 'null', v: null });
    expect(await gidis('İstanbul’da Çağ — 😀')).toEqual({ t: 'text', v: 'İstanbul’da Çağ — 😀' });
    expect(await hataMetni(gidis(2 ** 53))).toBe(
      "tamsayi-araligi: 1. parametrenin degeri 9007199254740992 JavaScript'in guvenli tamsayi sinirinin disinda; sessizce yuvarlanmaz",
    );
    expect(await hataMetni(db.sorgula('SELECT ?', [[1] as unknown as number]))).toBe(
      'blob-desteklenmiyor: 1. parametre bir dizi; semada hic BLOB sutunu yok, ikili veri bu katmandan gecmez',
    );

    expect(await db.sorgula('SELECT 2 AS b, 1 AS a, 3 AS b')).toEqual([{ a: 1, b: 3 }]);
    expect(Object.keys((await db.sorgula('SELECT 1 AS b, 2 AS a, 3 AS "ç", 4 AS Z'))[0])).toEqual(['Z', 'a', 'b', 'ç']);
    expect(await hataMetni(db.sorgula('SELECT 9007199254740992 AS n'))).toBe(
      "tamsayi-araligi: 'n' sutunundaki degeri 9007199254740992 JavaScript'in guvenli tamsayi sinirinin disinda; sessizce yuvarlanmaz",
    );
    expect(await hataMetni(db.sorgula("SELECT x'01' AS b"))).toBe(
      "blob-desteklenmiyor: 'b' sutunu BLOB tasiyor; semada BLOB yok, sessizce base64'e cevrilmez",
    );
  });
});

// A bulk write cut off by the host's death: whether it dies while the rows still travel, while they
// are inserted or once they are in but not committed, the transaction never lands.
describe('toplu yazim kesilirse', () => {
  const satirlar = Array.from({ length: 100_000 }, (_, i) => [i + 1, `Çok beğendim, yeniden okunacak ${i}`]);

  it.each([10, 150, 600])('%i ms sonra oldurulen hostun yarim kalan toplu eklemesi kasaya yazilmaz', async (ms) => {
    const ilk = await sunucuBaslat();
    const yol = join(ilk.dizin, 'toplu.db');
    await ilk.cagri('db_ac', { ad: 'kasa', yol });
    const db = istemciYap('kasa', ilk.cagri);
    await db.calistir('CREATE TABLE r(a INTEGER PRIMARY KEY, b TEXT)');
    await db.calistir("INSERT INTO r VALUES (0, 'ilk')");

    const kesilen = db.islem(async (y) => {
      // Settled either way here: the call may fail while this callback still waits.
      const yazim = y.calistirCoklu('INSERT INTO r VALUES (?, ?)', satirlar).catch(() => undefined);
      // The callback has not returned, so nothing can have been committed when the host dies.
      await new Promise((coz) => setTimeout(coz, ms));
      await ilk.oldur();
      await yazim;
      throw new Error('host olduruldu');
    });
    await expect(kesilen).rejects.toBeDefined();

    const sonraki = await sunucuBaslat({}, IKILI, ilk.dizin);
    try {
      await sonraki.cagri('db_ac', { ad: 'kasa', yol });
      const yeni = istemciYap('kasa', sonraki.cagri);
      expect(await yeni.sorgula('SELECT a, b FROM r')).toEqual([{ a: 0, b: 'ilk' }]);
      // The file is sound and takes the same list whole.
      expect(await yeni.islem((y) => y.calistirCoklu('INSERT INTO r VALUES (?, ?)', satirlar))).toBe(100_000);
      expect(await yeni.sorgula('SELECT count(*) AS n FROM r')).toEqual([{ n: 100_001 }]);
    } finally {
      await sonraki.durdur();
    }
  });
});
