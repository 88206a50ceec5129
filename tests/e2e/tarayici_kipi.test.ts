// Browser mode end to end: the real host serves the embedded UI to Debian's Chromium.
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { tarayiciKipiBaslat, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let sayfa: Page;
let giris: string;
let koken: string;

beforeAll(async () => {
  kip = await tarayiciKipiBaslat((dizin) => ({ TOMRIL_KASA: join(dizin, 'kasa.db'), TOMRIL_DENEME_OLAYLARI: '1' }));
  ({ sayfa, giris, koken } = kip);
});

afterAll(async () => {
  await kip?.kapat();
});

describe('tarayici kipi', () => {
  it('arayuzu icerik guvenligi basligiyla sunar ve surumu hosttan okur', async () => {
    const yanit = await sayfa.goto(giris);
    expect(sayfa.url()).toBe(`${koken}/`); // the secret moved into a cookie
    const csp = yanit!.headers()['content-security-policy'];
    expect(csp).toContain("script-src 'self'");
    expect(csp).toContain(`connect-src 'self' ipc: ${koken}`);
    await expect.poll(() => sayfa.locator('h1').textContent()).toBe('Tomril');
    await expect.poll(() => sayfa.locator('[data-surum]').textContent()).toMatch(/^Sürüm \d+\.\d+\.\d+$/);
  });

  it('satir ici betik calistirilmaz', async () => {
    const sonuc = await sayfa.evaluate(async () => {
      const ihlal = new Promise<string>((coz) =>
        document.addEventListener('securitypolicyviolation', (e) => coz(e.violatedDirective), { once: true }),
      );
      const betik = document.createElement('script');
      betik.textContent = 'window.__satirIci = true';
      document.body.append(betik);
      return { calisti: 'satirIci' in window && (window as { __satirIci?: boolean }).__satirIci === true, ihlal: await ihlal };
    });
    expect(sonuc).toEqual({ calisti: false, ihlal: 'script-src-elem' });
  });

  it('sayfadan komut cagrisi ve host olayi', async () => {
    const bilgi = await sayfa.evaluate(() =>
      fetch('/cagri/sistem_bilgisi', { method: 'POST', body: '{}' }).then((y) => y.json()),
    );
    expect(bilgi).toMatchObject({ sonuc: { mimari: 'x86_64' } });

    await sayfa.evaluate(
      () =>
        new Promise<void>((coz) => {
          const w = window as unknown as { __olaylar: unknown[] };
          w.__olaylar = [];
          const akis = new EventSource('/olaylar?oturum=deneme');
          akis.onopen = () => coz();
          akis.onmessage = (e) => w.__olaylar.push(JSON.parse(e.data));
        }),
    );
    const gonder = (yuk: string) =>
      sayfa.evaluate((yuk) => fetch('/deneme/olay', { method: 'POST', body: JSON.stringify({ ad: 'menu', yuk }) }), yuk);
    await gonder('yeni-sekme');
    await gonder('kenar');
    await expect
      .poll(() => sayfa.evaluate(() => (window as unknown as { __olaylar: unknown[] }).__olaylar))
      .toEqual([
        { tur: 'olay', ad: 'menu', yuk: 'yeni-sekme' },
        { tur: 'olay', ad: 'menu', yuk: 'kenar' },
      ]);
  });

  it('belirtecsiz, yanlis Host ya da bozuk JSON iceren istegi reddeder', async () => {
    const belirtecsiz = await fetch(`${koken}/cagri/sistem_bilgisi`, { method: 'POST', body: '{}' });
    expect(belirtecsiz.status).toBe(403);
    expect(await belirtecsiz.json()).toEqual({ hata: 'yetkisiz-istek: belirtec eksik ya da yanlis' });
    expect((await fetch(`${koken}/`)).status).toBe(403);
    expect((await fetch(`${koken}/?belirtec=yanlis`)).status).toBe(403);

    const yanlisHost = await sayfa.evaluate(
      (adres) => fetch(adres.replace('127.0.0.1', 'localhost') + '/cagri/sistem_bilgisi', { method: 'POST', body: '{}' })
        .then((y) => y.status, () => 'ag-hatasi'),
      koken,
    );
    expect(yanlisHost).not.toBe(200);

    const bozuk = await sayfa.evaluate(() =>
      fetch('/cagri/gunluge_yaz', { method: 'POST', body: '{"duzey":' }).then(async (y) => [y.status, await y.json()]),
    );
    expect(bozuk[0]).toBe(400);
    expect(bozuk[1].hata).toMatch(/^gecersiz-json: /);
  });
});
