// How long the works and persons lists take to show their first rows: from pressing "Katalog" (then
// "Kişiler") in the sidebar to the first row in the page, in Chromium against the real host in browser mode over the synthetic vault.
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
      // Each list in turn: its section's button, and what marks one of its rows.
      for (const [bolum, satirSecici] of [
        ['katalog', '[data-eser]'],
        ['kisiler', '[data-kisi]'],
      ] as const) {
        const sureler: number[] = [];
        for (let tur = 0; tur < TUR; tur++) {
          await bosta();
          // From the press to the frame after the first row is in the document.
          const sure = await sayfa.evaluate(
            ([b, s]) =>
              new Promise<number>((coz) => {
                const bas = performance.now();
                (document.querySelector(`aside nav li > button[data-bolum="${b}"]`) as HTMLButtonElement).click();
                const bak = () => (document.querySelector(s) ? requestAnimationFrame(() => coz(performance.now() - bas)) : requestAnimationFrame(bak));
                bak();
              }),
            [bolum, satirSecici],
          );
          sureler.push(sure);
          const satir = await sayfa.locator('li[aria-posinset]').count();
          if (tur === 0) console.log(`${bolum}: ilk pencerede ${satir} satir; sayim: ${await sayfa.locator('[data-sayim]').textContent()}`);
          // Close the tab, so the next press opens a new one.
          await sayfa.keyboard.press('Control+KeyW');
          await sayfa.locator(`main[data-ekran="${bolum}"]`).waitFor({ state: 'detached' });
        }
        const sirali = [...sureler].sort((a, b) => a - b);
        console.log(
          `${bolum} sekmesinden ilk pencereye: ortanca ${sirali[Math.floor(sirali.length / 2)].toFixed(0)} ms, ` +
            `en iyi ${sirali[0].toFixed(0)} ms, en kotu ${sirali[sirali.length - 1].toFixed(0)} ms (ilk tur ${sureler[0].toFixed(0)} ms, n=${TUR})`,
        );
      }
    } finally {
      await kip.kapat();
      // A vault made for this run alone goes with it; a named one is kept for the next run.
      if (!process.env.TOMRIL_OLCUM_KASA) for (const ek of ['', '-wal', '-shm']) rmSync(OLCUM_KASASI + ek, { force: true });
    }
  });
});
