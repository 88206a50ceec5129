// Killing the host in the middle of moving a large vault: on the next start the location rules find
// exactly one vault, whole (integrity_check ok, every counted table as before), wherever the kill fell.
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sunucuBaslat } from '../../tests/kopru/sunucu';

const TABLOLAR = ['eser', 'kisi', 'okuma', 'kutuphane', 'baski'];
const SATIR = 20_000; // per table, about 90 MB in all: a move takes long enough to be interrupted

let sablon: string;
const sonuclar: string[] = [];
let sablonDizini: string;

beforeAll(async () => {
  sablonDizini = mkdtempSync(join(tmpdir(), 'tomril-tasima-sablon-'));
  sablon = join(sablonDizini, 'kasa.db');
  const s = await sunucuBaslat({ TOMRIL_KASA: sablon });
  try {
    await s.cagri('db_ac', { ad: 'kur', yol: sablon });
    for (const t of TABLOLAR) {
      await s.cagri('db_calistir', { ad: 'kur', sql: `CREATE TABLE ${t} (id INTEGER PRIMARY KEY, metin TEXT NOT NULL)` });
      await s.cagri('db_calistir', {
        ad: 'kur',
        sql: `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${SATIR})
              INSERT INTO ${t} (metin) SELECT hex(randomblob(450)) FROM n`,
      });
    }
    await s.cagri('db_kapat', { ad: 'kur' });
  } finally {
    await s.durdur();
  }
}, 120_000);

afterAll(() => {
  rmSync(sablonDizini, { recursive: true, force: true });
  // Where the kills fell, for whoever reads the run.
  console.info(sonuclar.join('\n'));
});

describe('tasima sirasinda SIGKILL', () => {
  // Milliseconds between sending the move and the kill: before the copy, during it, around the
  // commit and after the end.
  it.each([0, 40, 120, 300, 700, 3000])('%i ms sonra oldurulen tasimadan sonra tek ve saglam bir kasa acilir', async (ms) => {
    const ev = mkdtempSync(join(tmpdir(), 'tomril-tasima-'));
    const veri = join(ev, 'veri', 'tomril');
    const disk = join(ev, 'disk');
    mkdirSync(veri, { recursive: true });
    mkdirSync(disk);
    copyFileSync(sablon, join(veri, 'kasa.db'));
    const ortam = { HOME: ev, XDG_DATA_HOME: join(ev, 'veri'), TOMRIL_KASA: '' };
    try {
      const ilk = await sunucuBaslat(ortam);
      await ilk.cagri('db_ac', { ad: 'kasa', yol: join(veri, 'kasa.db') });
      const tasima = ilk.cagri('kasayi_tasi', { hedef: disk }).catch(() => undefined);
      await new Promise((r) => setTimeout(r, ms));
      await ilk.oldur();
      await tasima;
      await ilk.durdur();

      const sonraki = await sunucuBaslat(ortam);
      try {
        const bilgi = (await sonraki.cagri('kasa_bilgisi', {})) as { yol: string; isaretli: boolean };
        expect([join(veri, 'kasa.db'), join(disk, 'kasa.db')]).toContain(bilgi.yol);
        expect(bilgi.isaretli).toBe(bilgi.yol === join(disk, 'kasa.db'));
        expect(existsSync(bilgi.yol)).toBe(true);
        sonuclar.push(`${ms} ms: ${bilgi.isaretli ? 'yeni yer' : 'eski yer'}, hedefte kasa.db ${existsSync(join(disk, 'kasa.db')) ? 'var' : 'yok'}`);
        await sonraki.cagri('db_ac', { ad: 'kasa', yol: bilgi.yol });
        const sorgu = async (sql: string) =>
          Object.values(((await sonraki.cagri('db_sorgula', { ad: 'kasa', sql })) as Record<string, unknown>[])[0])[0];
        expect(await sorgu('PRAGMA integrity_check')).toBe('ok');
        for (const t of TABLOLAR) expect(await sorgu(`SELECT COUNT(*) FROM ${t}`)).toBe(SATIR);
        // The vault found is writable: not the sealed old file.
        await sonraki.cagri('db_calistir', { ad: 'kasa', sql: "INSERT INTO eser (metin) VALUES ('sonra')" });
      } finally {
        await sonraki.durdur();
      }
    } finally {
      rmSync(ev, { recursive: true, force: true });
    }
  }, 60_000);
});
