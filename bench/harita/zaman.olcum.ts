// The timeline's first draw for the whole vault on the real core dataset, in Chromium against the
// real host in browser mode: from pressing "Bütün kasa" to the frame after the lanes are in the page
// (reading the scope's graph, the lanes and the period table, and drawing every lane). Prints the
// times; it asserts nothing about them.
import { describe, it } from 'vitest';
import { kabuguAc, kasali } from '../../tests/e2e/tarayici';

const TUR = Number(process.env.TUR ?? 5);

describe('zaman çizgisi ilk çizim', () => {
  it('bütün kasa, çekirdek veri, Chromium', async () => {
    const kip = await kabuguAc(kasali);
    try {
      const sayfa = kip.sayfa;
      const sureler: number[] = [];
      for (let tur = 0; tur < TUR; tur++) {
        await sayfa.locator('aside nav [data-bolum="zaman"]').click();
        await sayfa.locator('[data-zaman] [data-butun-kasa]').waitFor();
        const sure = await sayfa.evaluate(
          () =>
            new Promise<number>((coz) => {
              const bas = performance.now();
              (document.querySelector('[data-zaman] [data-butun-kasa]') as HTMLButtonElement).click();
              const bak = () => (document.querySelector('[data-seritler]') ? requestAnimationFrame(() => coz(performance.now() - bas)) : requestAnimationFrame(bak));
              bak();
            }),
        );
        sureler.push(sure);
        if (tur === 0) console.log(`${await sayfa.locator('[data-zaman-alti]').textContent()}; ogeler: ${await sayfa.locator('[data-oge]').count()}`);
        await sayfa.keyboard.press('Control+KeyW');
        await sayfa.locator('main[data-ekran="zaman"]').waitFor({ state: 'detached' });
        await sayfa.waitForTimeout(300);
      }
      const s = [...sureler].sort((a, b) => a - b);
      console.log(
        `zaman cizgisi ilk cizim (butun kasa): ortanca ${s[Math.floor(s.length / 2)].toFixed(0)} ms, en iyi ${s[0].toFixed(0)} ms, ` +
          `en kotu ${s[s.length - 1].toFixed(0)} ms (ilk tur ${sureler[0].toFixed(0)} ms, n=${TUR})`,
      );
    } finally {
      await kip.kapat();
    }
  });
});
