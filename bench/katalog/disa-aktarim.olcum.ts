// Export of the synthetic vault (100,000 works, of them 5,000 the user's, 20,000 editions, ~3,000
// readings) to a folder through the real host: files per second for the Markdown and CSV files, the
// time of the vault copy, and the peak memory of the process running the UI code. Prints; asserts
// nothing about the numbers. Run with
//   TOMRIL_IKILI=<build>/tomril npx vitest run --config bench/katalog/vitest.config.ts bench/katalog/disa-aktarim.olcum.ts
import { mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { klasoreAktar, type DisaAktarimIlerlemesi } from '../../ui/katalog/disa-aktarim/disa-aktar';
import { olcumKasasiAc } from './olcum-kasasi';
import { ESER_SAYISI } from './sentetik-kasa';

function say(kok: string): { dosya: number; bayt: number } {
  let dosya = 0;
  let bayt = 0;
  for (const ad of readdirSync(kok)) {
    const yol = join(kok, ad);
    const b = statSync(yol);
    if (b.isDirectory()) {
      const alt = say(yol);
      dosya += alt.dosya;
      bayt += alt.bayt;
    } else {
      dosya++;
      bayt += b.size;
    }
  }
  return { dosya, bayt };
}

const MB = (n: number) => (n / 1024 / 1024).toFixed(0);

describe('disa aktarim', () => {
  it(`${ESER_SAYISI} eserlik sentetik kasa`, async () => {
    const { k } = await olcumKasasiAc('disa');
    const hedef = mkdtempSync(join(tmpdir(), 'tomril-disa-olcum-'));
    try {
      global.gc?.();
      const taban = process.memoryUsage();
      let tepeRss = taban.rss;
      let tepeYigin = taban.heapUsed;
      const ornekle = setInterval(() => {
        const m = process.memoryUsage();
        tepeRss = Math.max(tepeRss, m.rss);
        tepeYigin = Math.max(tepeYigin, m.heapUsed);
      }, 20);
      const anlar: Partial<Record<DisaAktarimIlerlemesi['adim'], number>> = {};
      const bas = performance.now();
      const yol = await klasoreAktar(k, {
        hedef,
        surum: 'olcum',
        ilerleme: (i) => {
          anlar[i.adim] ??= performance.now();
        },
      });
      const bitis = performance.now();
      clearInterval(ornekle);

      const { dosya, bayt } = say(yol);
      const dosyaSuresi = ((anlar.kopya ?? bitis) - bas) / 1000;
      const kopyaSuresi = (bitis - (anlar.kopya ?? bitis)) / 1000;
      const kopya = statSync(join(yol, 'kasa.db')).size;
      console.log(
        `disa aktarim: ${dosya - 1} dosya (${MB(bayt - kopya)} MB) ${dosyaSuresi.toFixed(1)} s, ${((dosya - 1) / dosyaSuresi).toFixed(0)} dosya/s; ` +
          `kasa kopyasi ${MB(kopya)} MB ${kopyaSuresi.toFixed(1)} s; toplam ${((bitis - bas) / 1000).toFixed(1)} s; ` +
          `UI sureci tepe bellek: rss ${MB(tepeRss)} MB (baslangic ${MB(taban.rss)} MB), yigin ${MB(tepeYigin)} MB (baslangic ${MB(taban.heapUsed)} MB)`,
      );
      expect(dosya).toBeGreaterThan(ESER_SAYISI / 20);
    } finally {
      rmSync(hedef, { recursive: true, force: true });
    }
  });
});
