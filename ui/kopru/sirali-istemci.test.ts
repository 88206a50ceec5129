import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { cagir } from './cagri';
import { siraliIstemci } from './sirali-istemci';
import { IC_ICE, istemciYap, YUZEY_KAPALI } from './veritabani';

async function kasa(ad: string) {
  await cagir('db_ac', { ad, yol: join(testSunucusu().dizin, `${ad}.db`) });
  const db = siraliIstemci(istemciYap(ad));
  await db.calistir('CREATE TABLE t(a)');
  return db;
}

const bekle = (ms: number) => new Promise((r) => setTimeout(r, ms));

describe('sırayla çalışan istemci', () => {
  it('bir işlem sürerken gelen okuma işlemin bitmesini bekler ve sonucunu görür', async () => {
    const db = await kasa('sirali1');
    const islem = db.islem(async (y) => {
      await y.calistir('INSERT INTO t VALUES (1)');
      await bekle(100);
      await y.calistir('INSERT INTO t VALUES (2)');
    });
    const okuma = db.sorgula<{ n: number }>('SELECT COUNT(*) AS n FROM t');
    await islem;
    expect(await okuma).toEqual([{ n: 2 }]);
  });

  it('aynı anda istenen işlemler iç içe sayılmaz, sırayla çalışır; biri başarısız olsa da sıradaki çalışır', async () => {
    const db = await kasa('sirali2');
    const sira: string[] = [];
    const a = db.islem(async (y) => {
      await bekle(50);
      await y.calistir('INSERT INTO t VALUES (1)');
      sira.push('a');
    });
    const b = db.islem(async () => {
      sira.push('b');
      throw new Error('b bozuldu');
    });
    const c = db.islem(async (y) => {
      await y.calistir('INSERT INTO t VALUES (3)');
      sira.push('c');
    });
    await expect(b).rejects.toThrow('b bozuldu');
    await Promise.all([a, c]);
    expect(sira).toEqual(['a', 'b', 'c']);
    expect(await db.sorgula('SELECT a FROM t ORDER BY a')).toEqual([{ a: 1 }, { a: 3 }]);
  });

  // The callback calling the shared client instead of its executor used to wait for itself: the
  // screen hung and the write lock stayed held. Each case must be refused at once and roll back.
  it.each([
    ['iç içe işlem', IC_ICE, (db: ReturnType<typeof siraliIstemci>) => db.islem(async () => 1)],
    ['doğrudan okuma', YUZEY_KAPALI, (db: ReturnType<typeof siraliIstemci>) => db.sorgula('SELECT 1')],
    ['doğrudan yazma', YUZEY_KAPALI, (db: ReturnType<typeof siraliIstemci>) => db.calistir('INSERT INTO t VALUES (9)')],
    ['toplu yazma', YUZEY_KAPALI, (db: ReturnType<typeof siraliIstemci>) => db.calistirCoklu('INSERT INTO t VALUES (?)', [[9]])],
  ])('işlemin kendi geri çağırmasından gelen çağrı beklemeden reddedilir: %s', async (_ad, beklenen, cagri) => {
    const db = await kasa(`sirali-ic-${beklenen.length}-${Math.random().toString(36).slice(2)}`);
    const sonuc = db.islem(async (y) => {
      await y.calistir('INSERT INTO t VALUES (1)');
      await cagri(db);
    });
    const zaman = new Promise((coz) => setTimeout(() => coz('asildi'), 3000));
    expect(await Promise.race([sonuc.then(() => 'basarili', (h) => h), zaman])).toBe(beklenen);
    // Rolled back and unlocked: the shared client and a second connection on the file both write.
    expect(await db.sorgula('SELECT count(*) AS n FROM t')).toEqual([{ n: 0 }]);
    expect(await db.islem((y) => y.calistir('INSERT INTO t VALUES (2)'))).toBe(1);
  });

  it('iç içe işlem geri çağırmanın ilk satırında da reddedilir; başka çağıranlar yine sırasını bekler', async () => {
    const db = await kasa('sirali-ic-bas');
    let dis: Promise<unknown> | undefined;
    const sonuc = db.islem((y) => {
      const ic = db.islem(async () => 1).then(() => 'basarili', (h) => h);
      // Started by other code while the transaction runs: it must wait, not be refused.
      dis = new Promise((coz) => setTimeout(coz, 0)).then(() => db.sorgula<{ n: number }>('SELECT count(*) AS n FROM t'));
      return y.calistir('INSERT INTO t VALUES (1)').then(() => ic);
    });
    expect(await sonuc).toBe(IC_ICE);
    expect(await dis).toEqual([{ n: 1 }]);
  });
});

