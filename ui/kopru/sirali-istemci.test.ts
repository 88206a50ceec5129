import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { cagir } from './cagri';
import { siraliIstemci } from './sirali-istemci';
import { istemciYap } from './veritabani';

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
});
