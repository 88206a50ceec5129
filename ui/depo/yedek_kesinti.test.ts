// A backup cut short by killing the host must never be offered as one: whatever the moment of the
// kill, every backup the list shows opens read-only and passes the integrity check, and the tidy-up
// removes what the unfinished copies left.
import { existsSync, mkdirSync, readdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { sunucuBaslat, type TestSunucusu } from '../../tests/kopru/sunucu';
import { istemciYap } from '../kopru/veritabani';
import { yedekAl, yedekleriListele } from './yedek';
import { yarimAdi, yedekAdi } from './yedek-adi';

const bekle = (ms: number) => new Promise((r) => setTimeout(r, ms));
let s: TestSunucusu | undefined;
let dizin: string | undefined;

afterAll(async () => {
  await s?.durdur();
  if (dizin) rmSync(dizin, { recursive: true, force: true });
});

async function baslat(): Promise<TestSunucusu> {
  s = await sunucuBaslat({}, undefined, dizin);
  dizin = s.dizin;
  mkdirSync(join(dizin, 'kasa'), { recursive: true });
  await s.cagri('db_ac', { ad: 'kasa', yol: join(dizin, 'kasa', 'kasa.db'), secenekler: { journalKipi: 'wal' } });
  return s;
}

function oldur(sunucu: TestSunucusu): Promise<void> {
  return new Promise((coz) => {
    const bak = () => {
      try {
        process.kill(sunucu.pid, 0);
        setTimeout(bak, 10);
      } catch {
        coz();
      }
    };
    process.kill(sunucu.pid, 'SIGKILL');
    bak();
  });
}

describe('yedek alinirken surec oldurulur', () => {
  it('listede yarim yedek hic gorunmez; toparlama kalintilari siler', { timeout: 180000 }, async () => {
    let sunucu = await baslat();
    // A vault of tens of megabytes, so that copying it takes a while.
    await sunucu.cagri('db_calistir', { ad: 'kasa', sql: 'CREATE TABLE dolgu(v)' });
    await sunucu.cagri('db_calistir', {
      ad: 'kasa',
      sql: 'WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 30000) INSERT INTO dolgu SELECT randomblob(1000) FROM s',
    });
    const yedekler = (await sunucu.cagri('yol_yedekler', {})) as string;

    let yarimKaldi = 0;
    for (let tur = 0; tur < 5; tur++) {
      const an = new Date(2024, 0, 1, 9, 0, tur);
      const ad = yedekAdi(an, 'elle');
      const kasa = istemciYap('kasa', sunucu.cagri);
      const alinan = yedekAl(kasa, 'elle', an, sunucu.cagri).catch(() => 'kesildi');
      // Killed while the copy is being written: once its file appears (under either name), a little later.
      const basladi = () => existsSync(join(yedekler, yarimAdi(ad))) || existsSync(join(yedekler, ad));
      for (let i = 0; i < 400 && !basladi(); i++) await bekle(5);
      await bekle(tur * 15);
      await oldur(sunucu);
      await alinan;
      if (readdirSync(yedekler).some((a) => a.startsWith('.'))) yarimKaldi++;

      sunucu = await baslat();
      for (const y of await yedekleriListele(sunucu.cagri)) {
        await sunucu.cagri('db_ac', { ad: 'inceleme', yol: join(yedekler, y.ad), secenekler: { saltOkunur: true } });
        expect(await sunucu.cagri('db_sorgula', { ad: 'inceleme', sql: 'PRAGMA integrity_check' })).toEqual([
          { integrity_check: 'ok' },
        ]);
        await sunucu.cagri('db_kapat', { ad: 'inceleme' });
      }
    }
    // The kills did land inside copies.
    expect(yarimKaldi).toBeGreaterThan(0);

    // The next backup tidies the leftovers first and is itself whole.
    const ad = await yedekAl(istemciYap('kasa', sunucu.cagri), 'elle', new Date(2024, 0, 2, 9, 0, 0), sunucu.cagri);
    expect(readdirSync(yedekler).filter((a) => a.startsWith('.'))).toEqual([]);
    expect((await yedekleriListele(sunucu.cagri)).map((y) => y.ad)).toContain(ad);
  });
});
