// The map and the timeline in Chromium on a vault holding the real core dataset: opened from the
// sidebar and from the work and person pages, under the served page's content security policy (the
// layout runs in a module worker), with selection, the size limit and the sub-views.
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { baglantiyaGit, ekranGoruntusu, kabuguAc, kasali, kopruCagrisi, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let sayfa: Page;

const SUC_VE_CEZA = 'eser-fyodor-dostoyevski-suc-ve-ceza';
const DOSTOYEVSKI = 'kisi-fyodor-dostoyevski';
const sql = (q: string, p: unknown[] = []) => kopruCagrisi(sayfa, 'db_calistir', { ad: 'disari', sql: q, parametreler: p });

const etkinSekme = () => sayfa.getByRole('tablist', { name: 'Sekmeler' }).locator('[aria-selected="true"]');
const secimPaneli = () => sayfa.getByRole('complementary', { name: 'Seçim paneli' });
const kunye = () => sayfa.getByRole('complementary', { name: 'Künye' });

beforeAll(async () => {
  kip = await kabuguAc(kasali);
  sayfa = kip.sayfa;
  await kopruCagrisi(sayfa, 'db_ac', { ad: 'disari', yol: join(kip.dizin, 'kasa.db') });
  // One reading across a year boundary and one planned reading, for the calendar sub-view.
  await sql("INSERT INTO okuma (id, durum, baslangic, bitis) VALUES ('okuma-2024-900', 'okundu', '2024-11-20', '2025-01-10'), ('okuma-plan-1', 'planlandi', NULL, NULL)");
  await sql("INSERT INTO okuma_eser (okuma_id, eser_id) VALUES ('okuma-2024-900', ?), ('okuma-plan-1', ?)", [SUC_VE_CEZA, SUC_VE_CEZA]);
  // Any refusal by the page's policy (a worker, an inline style or script) is kept for the checks.
  await sayfa.evaluate(() => {
    (window as unknown as { ihlaller: string[] }).ihlaller = [];
    document.addEventListener('securitypolicyviolation', (e) => (window as unknown as { ihlaller: string[] }).ihlaller.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
});

afterAll(async () => {
  await kip?.kapat();
});

const ihlaller = () => sayfa.evaluate(() => (window as unknown as { ihlaller: string[] }).ihlaller);

describe('harita', () => {
  it('kenar çubuğundan açılır: önce kapsam ister, "Bütün kasa" özet grafiği çizer; düğüm seçilir', async () => {
    await sayfa.locator('aside nav [data-bolum="harita"]').click();
    await sayfa.locator('[data-harita] [data-durum="kapsam-yok"]').waitFor();
    expect(await sayfa.locator('[data-durum="kapsam-yok"]').textContent()).toContain('Üstteki kapsam kutusundan bir eser, kişi ya da terim seçin; ya da bütün kasayı açın.');
    await sayfa.locator('[data-butun-kasa]').click();
    await sayfa.locator('[data-harita-cizimi] [data-dugum]').first().waitFor();
    expect(await etkinSekme().textContent()).toContain('HaritaBütün kasa');
    expect(await sayfa.locator('[data-kapsam-adi]').textContent()).toBe('Bütün kasa');
    // Labels are placed without overlapping one another.
    await expect.poll(() => sayfa.locator('[data-etiket]').count()).toBeGreaterThan(10);
    const kutular = await sayfa.locator('[data-etiket]').evaluateAll((el) => el.map((e) => (e as SVGGraphicsElement).getBBox()));
    expect(kutular.length).toBeGreaterThan(10);
    for (let i = 0; i < kutular.length; i++)
      for (let j = i + 1; j < kutular.length; j++) {
        const [a, b] = [kutular[i], kutular[j]];
        expect(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height, `${i} ${j}`).toBe(false);
      }
    await ekranGoruntusu(sayfa, 'harita-butun-kasa');
    // Every root discipline in the legend by its name, also those without a colour of their own.
    const lejant = await sayfa.getByRole('list', { name: 'Kök disiplinler' }).getByRole('listitem').allTextContents();
    expect(lejant.length).toBeGreaterThan(7);
    expect(lejant.filter((l) => l.startsWith('terim-'))).toEqual([]);
    expect(lejant.some((l) => /^Coğrafya\d/.test(l))).toBe(true);

    // Keyboard: the focused node is selected with Enter.
    const dugum = sayfa.locator(`[data-harita-cizimi] [data-dugum="${DOSTOYEVSKI}"]`);
    await dugum.focus();
    await sayfa.keyboard.press('Enter');
    await secimPaneli().locator(`[data-secili="${DOSTOYEVSKI}"]`).waitFor();
    expect(await secimPaneli().textContent()).toContain('Fyodor Dostoyevski');
    expect(await secimPaneli().getByRole('button', { name: 'Yeni sekmede aç' }).count()).toBe(1);
    expect(await ihlaller()).toEqual([]);
  });

  it('eser sayfasından "Haritada aç": eserin çevresi; 1000 düğümü aşan kapsam "Kapsam çok geniş" der', async () => {
    await baglantiyaGit(sayfa, `/eser/${SUC_VE_CEZA}`);
    await kunye().getByRole('button', { name: 'Haritada aç' }).click();
    await sayfa.locator(`[data-harita-cizimi] [data-dugum="${SUC_VE_CEZA}"]`).waitFor();
    expect(await sayfa.locator('[data-kapsam-adi]').textContent()).toBe('Suç ve Ceza');
    expect(await sayfa.locator(`[data-dugum="${DOSTOYEVSKI}"]`).count()).toBe(1);
    await sayfa.getByRole('button', { name: 'Gösterim' }).click();
    await sayfa.locator('[data-figurler]').waitFor();
    expect(await sayfa.locator('[data-figurler]').textContent()).toMatch(/^\d+ düğüm · \d+ bağ · yerleşim \d+ ms$/);
    // With the whole core, the work's surroundings at depth 2 are over the limit; depth 1 is offered and drawn.
    await sayfa.getByRole('radiogroup', { name: 'Derinlik' }).getByRole('radio', { name: '2' }).click();
    await sayfa.keyboard.press('Escape');
    await sayfa.locator('[data-durum="cok-genis"]').waitFor();
    expect(await sayfa.locator('[data-durum="cok-genis"]').textContent()).toMatch(/Bu kapsam [\d.]+ düğüm; harita en çok 1000 çizer\. Derinliği 1'e indirin ya da daha dar bir kapsam seçin\./);
    await sayfa.getByRole('button', { name: 'Derinlik 1' }).click();
    await expect.poll(() => sayfa.getByRole('button', { name: 'Derinlik 1' }).count()).toBe(0);
    await sayfa.locator(`[data-harita-cizimi] [data-dugum="${SUC_VE_CEZA}"]`).waitFor();
    await baglantiyaGit(sayfa, `/eser/${SUC_VE_CEZA}`);
    await kunye().getByRole('button', { name: 'Haritada aç' }).click();
    await sayfa.locator(`[data-harita-cizimi] [data-dugum="${SUC_VE_CEZA}"]`).waitFor();

    // Widening around the author, then Back undoes it.
    const dar = await sayfa.locator('[data-dugum]').count();
    await sayfa.locator(`[data-dugum="${DOSTOYEVSKI}"]`).click();
    await secimPaneli().getByRole('button', { name: 'Komşularını ekle' }).click();
    await secimPaneli().getByText('1 düğüm genişletildi; Geri ile geri alınır.').waitFor();
    await expect.poll(() => sayfa.locator('[data-dugum]').count()).toBeGreaterThan(dar);
    await sayfa.getByRole('button', { name: 'Sekmede geri' }).click();
    await expect.poll(() => sayfa.locator('[data-dugum]').count()).toBe(dar);
    await ekranGoruntusu(sayfa, 'harita-eser');
    expect(await ihlaller()).toEqual([]);
  });
});

describe('zaman çizgisi', () => {
  it('kenar çubuğundan açılır; bütün kasa tarihte, okumalarım ve zorluk görünümleri', async () => {
    await sayfa.locator('aside nav [data-bolum="zaman"]').click();
    await sayfa.getByRole('heading', { name: 'Kapsam seçin' }).waitFor();
    await sayfa.locator('[data-zaman] [data-butun-kasa]').click();
    await sayfa.locator('[data-seritler]').waitFor();
    expect(await etkinSekme().textContent()).toContain('Zaman çizgisiBütün kasa');
    expect(await sayfa.locator('[data-zaman-alti]').textContent()).toMatch(/^[\d.]+ eser · [\d.]+ kişi · \d+ kişi yılsızDönemler: \S+/);
    expect(await sayfa.locator('[data-serit="kisiler"]').textContent()).toBe('Kişiler');
    // Years before the common era are written with "M.Ö.".
    expect(await sayfa.locator('[data-yil-ekseni] text').allTextContents()).toContainEqual(expect.stringMatching(/^M\.Ö\. \d+$/));
    await ekranGoruntusu(sayfa, 'zaman-butun-kasa');

    await sayfa.locator('[data-alt="okumalarim"]').click();
    await sayfa.locator('[data-okumalarim]').waitFor();
    expect(await sayfa.locator('[data-yil-blogu]').evaluateAll((b) => b.map((x) => x.getAttribute('data-yil-blogu')))).toEqual(['2025', '2024']);
    expect(await sayfa.locator('[data-okuma-cubugu="okuma-2024-900"]').count()).toBe(2);
    expect(await sayfa.locator('[data-planli]').textContent()).toBe('1 planlı okuma tarihsiz');
    expect(await sayfa.getByText("Şeritler yalnız Tarihte'de.").count()).toBe(1);

    await sayfa.locator('[data-alt="zorluk"]').click();
    await sayfa.locator('[data-zorluk]').waitFor();
    expect(await sayfa.locator('[data-zorluksuz]').textContent()).toMatch(/^[\d.]+ eserin zorluğu yok$/);
  });

  it('eser sayfasından "Zaman çizgisinde aç": derinlik 2, eser seçili; kişi sayfasından da açılır', async () => {
    await baglantiyaGit(sayfa, `/eser/${SUC_VE_CEZA}`);
    await kunye().getByRole('button', { name: 'Zaman çizgisinde aç' }).click();
    await secimPaneli().locator(`[data-secili="${SUC_VE_CEZA}"]`).waitFor();
    expect(await secimPaneli().textContent()).toContain('Eser · 1866 · Okundu');
    expect(await secimPaneli().getByRole('button', { name: 'Kapsamı buna daralt' }).isDisabled()).toBe(true);
    expect(await secimPaneli().getByRole('radio', { name: '2' }).getAttribute('aria-checked')).toBe('true');
    // The selected work's point is on screen.
    const kutu = await sayfa.locator(`[data-oge="${SUC_VE_CEZA}"] circle`).first().boundingBox();
    const alan = await sayfa.locator('[data-zaman-govdesi]').boundingBox();
    expect(kutu!.x).toBeGreaterThan(alan!.x);
    expect(kutu!.x).toBeLessThan(alan!.x + alan!.width);
    await ekranGoruntusu(sayfa, 'zaman-eser');

    // A click selects another record, the panel's "Haritada aç" goes to the map around it. Persons
    // come first; rows far from the view are not drawn, so the lanes are scrolled to the top.
    await sayfa.locator('[data-zaman-govdesi]').evaluate((el) => (el.scrollTop = 0));
    await sayfa.locator(`[data-oge="${DOSTOYEVSKI}"]`).click();
    await secimPaneli().locator(`[data-secili="${DOSTOYEVSKI}"]`).waitFor();
    expect(await secimPaneli().textContent()).toContain('Kişi · 1821 – 1881');
    await secimPaneli().getByRole('button', { name: 'Haritada aç' }).click();
    await sayfa.locator(`[data-harita-cizimi] [data-dugum="${DOSTOYEVSKI}"]`).waitFor();

    await baglantiyaGit(sayfa, `/kisi/${DOSTOYEVSKI}`);
    await kunye().getByRole('button', { name: 'Zaman çizgisinde aç' }).click();
    await secimPaneli().locator(`[data-secili="${DOSTOYEVSKI}"]`).waitFor();
    expect(await sayfa.locator('[data-kapsam-adi]').textContent()).toBe('Fyodor Dostoyevski');
    expect(await ihlaller()).toEqual([]);
  });
});
