import { spawn } from 'node:child_process';
import { statSync } from 'node:fs';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { describe, expect, it } from 'vitest';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { IKILI } from '../../tests/kopru/sunucu';
import { cagir, type CagriFonksiyonu } from './cagri';
import { istemciYap } from './veritabani';

const WAL = { journalKipi: 'wal', mesgulZamanAsimi: 5000 };

describe('bir WAL dosyasinda iki baglanti', () => {
  it('kasa ve sohbet sirayla yazar, okuyucu yaziciyi beklemez', async () => {
    const yol = join(testSunucusu().dizin, 'ortak.db');
    await cagir('db_ac', { ad: 'kasa', yol, secenekler: WAL });
    await cagir('db_ac', { ad: 'sohbet', yol, secenekler: WAL });
    const kasa = istemciYap('kasa');
    const sohbet = istemciYap('sohbet');
    await kasa.calistir('CREATE TABLE not_(kim TEXT, sira INTEGER)');

    for (let i = 0; i < 5; i++) {
      await kasa.islem((y) => y.calistir('INSERT INTO not_ VALUES (?, ?)', ['kasa', i]));
      await sohbet.islem((y) => y.calistir('INSERT INTO not_ VALUES (?, ?)', ['sohbet', i]));
    }
    const beklenen = [{ kim: 'kasa', n: 5 }, { kim: 'sohbet', n: 5 }];
    expect(await kasa.sorgula('SELECT kim, count(*) AS n FROM not_ GROUP BY kim ORDER BY kim')).toEqual(beklenen);
    expect(await sohbet.sorgula('SELECT kim, count(*) AS n FROM not_ GROUP BY kim ORDER BY kim')).toEqual(beklenen);

    // While kasa's transaction holds the write lock, sohbet still reads the last committed state at once.
    await kasa.islem(async (y) => {
      await y.calistir("DELETE FROM not_ WHERE kim = 'sohbet'");
      const baslangic = Date.now();
      expect(await sohbet.sorgula('SELECT count(*) AS n FROM not_')).toEqual([{ n: 10 }]);
      expect(Date.now() - baslangic).toBeLessThan(2000);
    });
    expect(await sohbet.sorgula('SELECT count(*) AS n FROM not_')).toEqual([{ n: 5 }]);
    expect(await kasa.sorgula('PRAGMA journal_mode')).toEqual([{ journal_mode: 'wal' }]);
    await sohbet.kapat();
    await kasa.kapat();
  });
});

describe('acik islemdeyken oldurulen surec', () => {
  it('SIGKILL sonrasi kasa butunluk denetiminden gecer, islemin yazdiklari yoktur', async () => {
    const yol = join(testSunucusu().dizin, 'olen.db');
    // A second host of our own, so that it can be killed without a chance to clean up.
    const surec = spawn(IKILI, ['--sunucu'], {
      env: { PATH: process.env.PATH ?? '/usr/bin:/bin', HOME: testSunucusu().dizin },
      stdio: ['pipe', 'pipe', 'inherit'],
    });
    const bitti = new Promise((coz) => surec.once('exit', coz));
    try {
      const satir = await new Promise<string>((coz, reddet) => {
        createInterface({ input: surec.stdout! }).once('line', coz);
        surec.once('error', reddet);
      });
      const { adres, belirtec } = JSON.parse(satir) as { adres: string; belirtec: string };
      const cagri: CagriFonksiyonu = async (komut, argumanlar) => {
        const yanit = await fetch(`${adres}/cagri/${komut}`, {
          method: 'POST',
          headers: { 'X-Tomril-Belirtec': belirtec },
          body: JSON.stringify(argumanlar ?? {}),
        });
        const veri = (await yanit.json()) as { sonuc?: unknown; hata?: string };
        if (typeof veri.hata === 'string') throw veri.hata;
        return veri.sonuc;
      };

      await cagri('db_ac', { ad: 'kasa', yol, secenekler: WAL });
      const kasa = istemciYap('kasa', cagri);
      await kasa.calistir('CREATE TABLE t(id INTEGER PRIMARY KEY, metin TEXT)');
      await kasa.calistirCoklu('INSERT INTO t(metin) VALUES (?)', [['kalici-1'], ['kalici-2']]);

      let olduruldu = false;
      await kasa
        .islem(async (y) => {
          // Enough to spill uncommitted pages into the WAL file before the end.
          const dolgu = 'ğ'.repeat(2000);
          const liste = Array.from({ length: 4000 }, (_, i) => [`gecici-${i}-${dolgu}`]);
          await y.calistirCoklu('INSERT INTO t(metin) VALUES (?)', liste);
          await y.calistir("UPDATE t SET metin = 'bozuk' WHERE metin LIKE 'kalici-%'");
          surec.kill('SIGKILL');
          await bitti;
          olduruldu = true;
        })
        .catch(() => undefined); // the commit cannot reach a dead host
      expect(olduruldu).toBe(true);
    } finally {
      if (surec.exitCode === null && surec.signalCode === null) surec.kill('SIGKILL');
      await bitti;
    }

    // The transaction's pages did reach the disk, uncommitted, in the write-ahead log.
    expect(statSync(`${yol}-wal`).size).toBeGreaterThan(4_000_000);

    // The test's own host opens the file as the next start would.
    await cagir('db_ac', { ad: 'kurtarilan', yol, secenekler: WAL });
    const db = istemciYap('kurtarilan');
    expect(await db.sorgula('PRAGMA integrity_check')).toEqual([{ integrity_check: 'ok' }]);
    expect(await db.sorgula('SELECT metin FROM t ORDER BY id')).toEqual([{ metin: 'kalici-1' }, { metin: 'kalici-2' }]);
    await db.kapat();
  });
});
