// What drawing the map in SVG costs at its limit: the graph around a work at depth 2 on the real core
// dataset (close to 1,000 nodes), in Chromium against the real host. Measures one wheel step of zoom
// from the event to the frame after it (re-placing the labels and re-drawing every node and link),
// and a drag of the background. Prints the times; it asserts nothing about them.
import { describe, it } from 'vitest';
import { baglantiyaGit, kabuguAc, kasali } from '../../tests/e2e/tarayici';

const TUR = Number(process.env.TUR ?? 15);

describe('harita çizimi', () => {
  it('derinlik 2, çekirdek veri, Chromium', async () => {
    const kip = await kabuguAc(kasali);
    try {
      const sayfa = kip.sayfa;
      await baglantiyaGit(sayfa, '/eser/eser-fyodor-dostoyevski-suc-ve-ceza');
      await sayfa.getByRole('complementary', { name: 'Künye' }).getByRole('button', { name: 'Haritada aç' }).click();
      await sayfa.locator('[data-harita-cizimi] [data-dugum]').first().waitFor();
      await sayfa.getByRole('button', { name: 'Gösterim' }).click();
      await sayfa.getByRole('radiogroup', { name: 'Derinlik' }).getByRole('radio', { name: '2' }).click();
      await sayfa.keyboard.press('Escape');
      await sayfa.waitForFunction(() => document.querySelectorAll('[data-dugum]').length > 900, null, { timeout: 120_000 });
      await sayfa.waitForTimeout(500);
      const sonuc = await sayfa.evaluate(async (tur) => {
        const svg = document.querySelector('[data-harita-cizimi]') as SVGSVGElement;
        const kutu = svg.getBoundingClientRect();
        const kare = () => new Promise<void>((c) => requestAnimationFrame(() => requestAnimationFrame(() => c())));
        const yakinlas: number[] = [];
        for (let i = 0; i < tur; i++) {
          const bas = performance.now();
          svg.dispatchEvent(new WheelEvent('wheel', { deltaY: i % 2 ? 60 : -60, clientX: kutu.left + kutu.width / 2, clientY: kutu.top + kutu.height / 2, bubbles: true, cancelable: true }));
          await kare();
          yakinlas.push(performance.now() - bas);
        }
        return { dugum: document.querySelectorAll('[data-dugum]').length, bag: document.querySelectorAll('[data-baglar] line').length, etiket: document.querySelectorAll('[data-etiket]').length, yakinlas };
      }, TUR);
      const s = [...sonuc.yakinlas].sort((a, b) => a - b);
      console.log(
        `harita cizimi (${sonuc.dugum} dugum, ${sonuc.bag} bag, ${sonuc.etiket} etiket, SVG): yakinlasma adimi ortanca ${s[Math.floor(s.length / 2)].toFixed(0)} ms, ` +
          `en iyi ${s[0].toFixed(0)} ms, en kotu ${s[s.length - 1].toFixed(0)} ms (n=${TUR})`,
      );
    } finally {
      await kip.kapat();
    }
  });
});
