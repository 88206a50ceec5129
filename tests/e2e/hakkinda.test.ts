// The about page's list of outside software in Chromium: the notices file the UI build writes, its
// search and licence texts, and the page when the file is missing. Set TOMRIL_EKRAN_DIZINI to keep
// screenshots.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { kucukCekirdekle } from './kucuk-cekirdek';
import { ekranGoruntusu, kabuguAc, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let sayfa: Page;
const ekran = (ad: string) => ekranGoruntusu(sayfa, ad, { tamSayfa: true });

const bolum = () => sayfa.getByRole('region', { name: 'Üçüncü taraf yazılımlar' });
const ozet = () => bolum().locator('[data-lisans-ozeti]').textContent();
const arama = () => bolum().getByRole('searchbox', { name: 'Üçüncü taraf yazılımlarda ara' });
const ogeler = () => bolum().locator('[data-lisans-paketi]');
const oge = (ad: string) => bolum().locator(`[data-lisans-paketi^="${ad}@"]`);

async function hakkindaAc() {
  await sayfa.keyboard.press('Control+Comma');
  await sayfa.getByRole('navigation', { name: 'Ayar sayfaları' }).getByRole('button', { name: 'Hakkında' }).click();
}

beforeAll(async () => {
  kip = await kabuguAc(kucukCekirdekle(3, ({ e }) => ({ eser: [e('eser-1', 'Birinci')] })));
  sayfa = kip.sayfa;
});

afterAll(async () => {
  await kip?.kapat();
});

describe('hakkinda: ucuncu taraf yazilimlar', () => {
  it('liste arayuzun ve uygulamanin paketleriyle gelir; arama daraltir; bir paket lisansini acar', async () => {
    await hakkindaAc();
    await expect.poll(ozet).toMatch(/^\d+ paket · arayüz \d+ · uygulama \d+ · Claude eklentisi 0$/);
    const [n, arayuz, uygulama] = (await ozet())!.match(/\d+/g)!.map(Number);
    expect(arayuz).toBeGreaterThan(10);
    expect(uygulama).toBeGreaterThan(5);
    expect(n).toBe(arayuz + uygulama);
    expect(await ogeler().count()).toBe(n);
    expect(await arama().getAttribute('placeholder')).toBe('Paket ya da lisans');
    expect(await oge('react').locator('button').textContent()).toMatch(/^react@\d+\.\d+\.\d+MIT · arayüz$/);
    expect(await oge('sqlite3').locator('button').textContent()).toMatch(/^sqlite3@.+public-domain · uygulama$/);

    // "mit": every MIT-licensed entry and every name with "mit" in it, nothing else.
    await arama().fill('mit');
    await expect.poll(async () => ogeler().count()).toBeLessThan(n);
    const satirlar = await ogeler().locator('button').allTextContents();
    expect(satirlar.length).toBeGreaterThan(0);
    for (const s of satirlar) expect(s.toLowerCase()).toContain('mit');
    expect(await oge('react').count()).toBe(1);
    expect(await oge('sqlite3').count()).toBe(0);

    await arama().fill('SQLİTE');
    await expect.poll(ozet).toBe('1 paket · arayüz 0 · uygulama 1 · Claude eklentisi 0');
    const dugme = oge('sqlite3').getByRole('button');
    expect(await dugme.getAttribute('aria-expanded')).toBe('false');
    await dugme.click();
    expect(await dugme.getAttribute('aria-expanded')).toBe('true');
    expect(await oge('sqlite3').locator('pre').textContent()).toContain('Upstream-Name: sqlite3');

    await arama().fill('react-dom');
    await oge('react-dom').getByRole('button').click();
    expect(await oge('react-dom').locator('pre').textContent()).toContain('MIT License');
    await ekran('hakkinda-lisans-acik');
    await oge('react-dom').getByRole('button').click();
    expect(await oge('react-dom').locator('pre').count()).toBe(0);

    await arama().fill('böyle bir paket yok');
    await expect.poll(ozet).toBe('0 paket · arayüz 0 · uygulama 0 · Claude eklentisi 0');
    expect(await ogeler().count()).toBe(0);
  });

  it('lisanslar ve atif: sozlesme metni acilir', async () => {
    const lisanslar = sayfa.getByRole('region', { name: 'Lisanslar ve atıf' });
    await lisanslar.getByText('Sözleşme metni').click();
    await expect.poll(() => lisanslar.locator('[data-sozlesme]').textContent()).toContain('Tomril Kullanım Sözleşmesi');
    expect(await lisanslar.locator('[data-sozlesme] p').count()).toBeGreaterThan(5);
  });

  it('dosya okunamazsa bolum bunu soyler, sayfanin geri kalani calisir', async () => {
    await sayfa.route('**/lisanslar.json', (r) => r.fulfill({ status: 404, body: '' }));
    await sayfa.reload();
    await bolum().waitFor();
    await expect
      .poll(() => bolum().textContent())
      .toContain('Liste yalnız paket derlemesinde üretilir (geliştirme sunucusunda yok).');
    expect(await arama().count()).toBe(0);
    await expect.poll(() => sayfa.locator('[data-surumler]').textContent()).toContain('Kasanın şeması4');

    await sayfa.route('**/lisanslar.json', (r) => r.fulfill({ status: 200, contentType: 'application/json', body: '{"paketler": 3}' }));
    await sayfa.reload();
    await expect.poll(() => bolum().textContent()).toContain('Liste yalnız paket derlemesinde üretilir');
    await sayfa.unrouteAll();
  });
});
