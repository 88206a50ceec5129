// How long the works list takes to show its first rows: from pressing "Katalog" in the sidebar to the
// first row in the page, in Chromium against the real host in browser mode over the synthetic vault.
// Prints the times; it asserts nothing about them. Run with
//   TOMRIL_IKILI=<build>/tomril npx vitest run --config bench/katalog/vitest.config.ts bench/katalog/ilk-pencere.olcum.ts
import { rmSync } from 'node:fs';
import { describe, it } from 'vitest';
import { cagir } from '../../ui/kopru/cagri';
import { tarayiciKipiBaslat } from '../../tests/e2e/tarayici';
import { OLCUM_KASASI, olcumKasasiAc } from './olcum-kasasi';
import { ESER_SAYISI } from './sentetik-kasa';

const TUR = Number(process.env.TUR ?? 7);

describe('katalog ilk pencere', () => {
  it(`${ESER_SAYISI} eser, Chromium`, async () => {
    const { k } = await olcumKasasiAc();
    // The synthetic vault stands for one the shipped core was merged into long ago: no merge on opening.
    await k.calistir("INSERT OR REPLACE INTO meta (anahtar, deger) VALUES ('cekirdek_surum', '999999')");
    await cagir('db_kapat', { ad: 'olcum' });

    const kip = await tarayiciKipiBaslat(() => ({ TOMRIL_KASA: OLCUM_KASASI }));
    try {
      const sayfa = kip.sayfa;
      await sayfa.goto(kip.giris);
      await sayfa.locator('aside nav li > button[data-bolum="katalog"]').waitFor({ timeout: 120_000 });
      const sureler: number[] = [];
      // The press comes when the application is idle: no call to the host in flight for 500 ms. The
      // start screen reads its panels again whenever it comes back, and the lists share the vault's
      // connection with it; pressing in the middle of that would time the start screen.
      let acik = 0;
      let sonHareket = performance.now();
      sayfa.on('request', (r) => r.url().includes('/cagri/') && (acik++, (sonHareket = performance.now())));
      const bitti = (r: { url(): string }) => r.url().includes('/cagri/') && (acik--, (sonHareket = performance.now()));
      sayfa.on('requestfinished', bitti);
      sayfa.on('requestfailed', bitti);
      const bosta = async () => {
        while (acik > 0 || performance.now() - sonHareket < 500) await new Promise((c) => setTimeout(c, 50));
      };
      for (let tur = 0; tur < TUR; tur++) {
        await bosta();
        // From the press to the frame after the first row is in the document.
        const sure = await sayfa.evaluate(
          () =>
            new Promise<number>((coz) => {
              const bas = performance.now();
              (document.querySelector('aside nav li > button[data-bolum="katalog"]') as HTMLButtonElement).click();
              const bak = () => (document.querySelector('[data-eser]') ? requestAnimationFrame(() => coz(performance.now() - bas)) : requestAnimationFrame(bak));
              bak();
            }),
        );
        sureler.push(sure);
        const satir = await sayfa.locator('li[aria-posinset]').count();
        if (tur === 0) console.log(`ilk pencerede ${satir} satir; sayim: ${await sayfa.locator('[data-sayim]').textContent()}`);
        // Close the tab, so the next press opens a new one.
        await sayfa.keyboard.press('Control+KeyW');
        await sayfa.locator('main[data-ekran="katalog"]').waitFor({ state: 'detached' });
      }
      const sirali = [...sureler].sort((a, b) => a - b);
      console.log(
        `katalog sekmesinden ilk pencereye: ortanca ${sirali[Math.floor(sirali.length / 2)].toFixed(0)} ms, ` +
          `en iyi ${sirali[0].toFixed(0)} ms, en kotu ${sirali[sirali.length - 1].toFixed(0)} ms (ilk tur ${sureler[0].toFixed(0)} ms, n=${TUR})`,
      );
    } finally {
      await kip.kapat();
      // A vault made for this run alone goes with it; a named one is kept for the next run.
      if (!process.env.TOMRIL_OLCUM_KASA) for (const ek of ['', '-wal', '-shm']) rmSync(OLCUM_KASASI + ek, { force: true });
    }
  });
});
