// The Gizlilik ve ağ and Yapay zekâ settings pages in Chromium, on the test bridge with keys held in
// memory: the network switch, the address lists, and a key card that saves, survives a reload and is
// removed, with the key found nowhere in the page, its storage or the host's files.
// Set TOMRIL_EKRAN_DIZINI to keep screenshots.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sunucuBaslat, type TestSunucusu } from '../kopru/sunucu';
import { ayarTemalariylaGoruntu, kopruSayfasiAc } from './tarayici';

const ANAHTAR = 'sk-proj-TARAYICI-9d41c';

let host: TestSunucusu;
let baglam: BrowserContext;
let sayfa: Page;

async function sayfayiAc(etiket: string) {
  await sayfa.keyboard.press('Control+Comma');
  await sayfa.getByRole('navigation', { name: 'Ayar sayfaları' }).getByRole('button', { name: etiket }).click();
}

const kart = (ad: string) => sayfa.locator(`[data-saglayici="${ad}"]`);
const kartDurumu = (ad: string) => kart(ad).locator('[data-durum]').textContent();

beforeAll(async () => {
  host = await sunucuBaslat({ TOMRIL_DENEME_ANAHTARLAR: 'bellek' });
  ({ baglam, sayfa } = await kopruSayfasiAc(host.dizin, host.adres, host.belirtec));
});

afterAll(async () => {
  await baglam?.close();
  await host?.durdur();
});

describe('Gizlilik ve ağ', () => {
  it('adresleri ve ağ anahtarını gösterir; kapatınca anahtar sınanamaz', async () => {
    await sayfayiAc('Gizlilik ve ağ');
    const baglanilan = sayfa.getByRole('list', { name: 'Uygulamanın bağlandığı adresler' }).locator('li');
    await expect.poll(() => baglanilan.allInnerTexts()).toEqual([
      'https://generativelanguage.googleapis.com\nGemini · kullanılmıyor',
      'https://api.openai.com\nOpenAI · kullanılmıyor',
      'https://api.anthropic.com\nClaude · kullanılmıyor',
      'https://api.openai.com\nChatGPT · kullanılmıyor',
      'https://auth.openai.com\nChatGPT girişi · yalnız giriş ve oturum yenilemede',
    ]);
    expect(await sayfa.getByRole('list', { name: 'Tarayıcıda açılan adresler' }).locator('li').allInnerTexts()).toEqual([
      'https://tomril.app/*',
      'https://claude.ai/download',
      'https://chatgpt.com/codex/settings/usage',
      'https://aistudio.google.com/apikey',
      'https://platform.openai.com/api-keys',
      'https://console.anthropic.com/settings/keys',
    ]);
    await ayarTemalariylaGoruntu(sayfa, 'gizlilik-ve-ag');

    await sayfayiAc('Gizlilik ve ağ');
    const anahtar = sayfa.getByRole('switch', { name: 'Ağ özellikleri' });
    expect(await anahtar.getAttribute('aria-checked')).toBe('true');
    await anahtar.click();
    expect(await anahtar.getAttribute('aria-checked')).toBe('false');
    expect(await sayfa.evaluate(() => JSON.parse(localStorage.getItem('tomril.ayarlar')!).agKapali)).toBe(true);

    await sayfayiAc('Yapay zekâ');
    await kart('openai').getByLabel('OpenAI API anahtarı').fill('sk-x');
    expect(await kart('openai').getByRole('button', { name: 'Kaydet' }).isDisabled()).toBe(true);
    expect(await kart('openai').textContent()).toContain('Ağ özellikleri kapalı (Ayarlar → Gizlilik ve ağ); anahtar sınanamaz.');

    await sayfayiAc('Gizlilik ve ağ');
    await sayfa.getByRole('switch', { name: 'Ağ özellikleri' }).click();
    expect(await sayfa.evaluate(() => JSON.parse(localStorage.getItem('tomril.ayarlar')!).agKapali)).toBe(false);
  });
});

describe('Yapay zekâ: anahtar kartları', () => {
  it('anahtarı kaydeder, yeniden yüklemede bağlı kalır, siler; anahtar hiçbir yerde kalmaz', async () => {
    await sayfayiAc('Yapay zekâ');
    await expect.poll(() => kartDurumu('openai')).toBe('Bağlı değil');
    const alan = kart('openai').getByLabel('OpenAI API anahtarı');
    expect(await alan.getAttribute('type')).toBe('password');
    expect(await alan.getAttribute('placeholder')).toBe('API anahtarı');

    await alan.fill('sk ara bosluk');
    await kart('openai').getByRole('button', { name: 'Kaydet' }).click();
    await expect
      .poll(() => kart('openai').locator('[aria-live="polite"]').textContent())
      .toBe('Anahtar kaydedilemedi: anahtar-gecersiz: yalniz harf, rakam ve isaret');
    expect(await kartDurumu('openai')).toBe('Bağlı değil');

    await alan.fill(`  ${ANAHTAR}\n`);
    await kart('openai').getByRole('button', { name: 'Kaydet' }).click();
    await expect.poll(() => kartDurumu('openai')).toBe('Bağlı');
    // No provider connection answers here yet: the key is saved, the test says why it did not run.
    // The test of the key runs after the save: its message can come after the state.
    await expect.poll(() => kart('openai').locator('[aria-live="polite"]').textContent()).toMatch(/^Anahtar kaydedildi ama sınanamadı: /);
    expect(await kartDurumu('gemini')).toBe('Bağlı değil');
    expect(await host.cagri('anahtar_durumu', {})).toEqual({ anthropic: false, gemini: false, openai: true });
    // Only a tested key makes its provider the default connection.
    expect(await sayfa.evaluate(() => JSON.parse(localStorage.getItem('tomril.ayarlar')!).yapayZeka?.varsayilan ?? null)).toBe(null);
    await ayarTemalariylaGoruntu(sayfa, 'yapay-zeka');

    await sayfayiAc('Yapay zekâ');
    await expect.poll(() => kartDurumu('openai')).toBe('Bağlı');
    const metin = await sayfa.evaluate(
      () => document.documentElement.outerHTML + [...document.querySelectorAll('input')].map((i) => i.value).join('\n'),
    );
    expect(metin).not.toContain(ANAHTAR);
    const depolama = await sayfa.evaluate(() => JSON.stringify({ ...localStorage }) + JSON.stringify({ ...sessionStorage }));
    expect(depolama).not.toContain(ANAHTAR);

    await sayfayiAc('Gizlilik ve ağ');
    await expect
      .poll(() => sayfa.getByRole('list', { name: 'Uygulamanın bağlandığı adresler' }).locator('li').nth(1).innerText())
      .toBe('https://api.openai.com\nOpenAI · anahtar kayıtlı');

    await sayfayiAc('Yapay zekâ');
    await kart('openai').getByRole('button', { name: 'Anahtarı sil' }).click();
    await expect.poll(() => kartDurumu('openai')).toBe('Bağlı değil');
    expect(await host.cagri('anahtar_durumu', {})).toEqual({ anthropic: false, gemini: false, openai: false });

    const dosyalar: string[] = [];
    const gez = (d: string) => {
      for (const g of readdirSync(d, { withFileTypes: true })) {
        if (g.isDirectory()) gez(join(d, g.name));
        else if (g.isFile()) dosyalar.push(join(d, g.name)); // the profile's lock links point nowhere
      }
    };
    gez(host.dizin); // the vault, the log and the browser profile
    // The running browser replaces some of its files through temporary ones, which can be gone by the
    // time they are read.
    const oku = (d: string) => {
      try {
        return readFileSync(d);
      } catch (e) {
        if ((e as NodeJS.ErrnoException).code === 'ENOENT') return Buffer.alloc(0);
        throw e;
      }
    };
    for (const d of dosyalar) expect(oku(d).includes(ANAHTAR), d).toBe(false);
  });
});
