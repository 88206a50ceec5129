// Desktop smoke test: the real GTK window with the WebKit view under Xvfb, the UI loaded from the
// embedded assets under the CSP, command calls and host events through the desktop transport, the
// menu's accelerators and the native file panel.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { IKILI } from '../kopru/sunucu';
import { ekranBaslat, ortamYap, pencereAc, xdotool, type Ekran, type Pencere } from './pencere';

let ekran: Ekran;
let p: Pencere;

const bekle = (ms: number) => new Promise((coz) => setTimeout(coz, ms));

// Page-side record of every message the host delivers, in order, kept beside the UI's own dispatcher.
const KAYDI_KUR = `
  window.__gelen = [];
  const asil = window.__tomrilDagit;
  window.__tomrilDagit = (ileti) => { window.__gelen.push(ileti); asil(ileti); };
  return typeof asil;`;
const gelenler = () => p.sayfada<unknown[]>('return window.__gelen');
const menuOlayi = (yuk: string) => ({ tur: 'olay', ad: 'menu', yuk });

// xdotool matches window names byte by byte: letters outside ASCII are left to a wildcard.
const adDeseni = (ad: string) => `^${ad.replace(/[^\x20-\x7e]/g, '.*')}$`;

async function tuslar(...tus: string[]) {
  await xdotool(ekran, 'windowfocus', '--sync', await p.kimlik());
  for (const t of tus) {
    await xdotool(ekran, 'key', t);
    await bekle(150);
  }
}

beforeAll(async () => {
  ekran = await ekranBaslat();
  p = await pencereAc(ekran);
  await p.hazir;
});

afterAll(async () => {
  const kod = await p?.durdur();
  await ekran?.durdur();
  expect(kod).toBe(0);
});

describe('masaustu penceresi', () => {
  it('Tomril penceresi acilir ve en kucuk boyutunu korur', async () => {
    const kimlik = await p.kimlik();
    expect(await xdotool(ekran, 'getwindowgeometry', kimlik)).toContain('Geometry: 1200x780');
    await xdotool(ekran, 'windowsize', '--sync', kimlik, '500', '400');
    await bekle(300);
    expect(await xdotool(ekran, 'getwindowgeometry', kimlik)).toContain('Geometry: 900x600');
    await xdotool(ekran, 'windowsize', kimlik, '1200', '780');
  });

  it('arayuz gomulu varliklardan icerik guvenligi basligiyla yuklenir', async () => {
    const sayfa = await p.sayfada<{ adres: string; betik: string; cizildi: boolean; surum: unknown; csp: string }>(`
      const kok = document.getElementById('kok');
      for (let i = 0; i < 400 && !kok?.childElementCount; i++) await new Promise((r) => setTimeout(r, 50));
      const yanit = await fetch('/');
      const surum = await fetch('/platform/surum', { method: 'POST', body: '{}' }).then((y) => y.json());
      return {
        adres: location.href,
        betik: document.querySelector('script[type=module]')?.src,
        cizildi: kok.childElementCount > 0,
        surum,
        csp: yanit.headers.get('content-security-policy'),
      };`);
    expect(sayfa.adres).toBe('tomril://localhost/');
    expect(sayfa.betik).toMatch(/^tomril:\/\/localhost\/assets\/[\w-]+\.js$/);
    expect(sayfa.cizildi).toBe(true); // the UI's bundle ran under the policy and rendered
    expect(sayfa.surum).toEqual({ sonuc: expect.stringMatching(/^\d+\.\d+\.\d+$/) });
    expect(sayfa.csp).toBe(
      "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data: asset: tomril://localhost; " +
        "font-src 'self' data:; connect-src 'self' ipc: tomril://localhost; object-src 'none'; base-uri 'self'; " +
        "form-action 'none'; frame-ancestors 'none'",
    );
  });

  it('satir ici betik, eval ve disari baglanti reddedilir', async () => {
    const sonuc = await p.sayfada(`
      const ihlaller = [];
      document.addEventListener('securitypolicyviolation', (e) => ihlaller.push(e.violatedDirective));
      const betik = document.createElement('script');
      betik.textContent = 'window.__satirIci = true';
      document.body.append(betik);
      let evalSonucu;
      try { evalSonucu = eval('1 + 1'); } catch (h) { evalSonucu = h.name; }
      const disari = await fetch('http://127.0.0.1:9/').then(() => 'ulasti', () => 'engellendi');
      await new Promise((r) => setTimeout(r, 100));
      return { satirIci: window.__satirIci === true, evalSonucu, disari, ihlaller };`);
    expect(sonuc).toEqual({
      satirIci: false,
      evalSonucu: 'EvalError',
      disari: 'engellendi',
      ihlaller: ['script-src-elem', 'script-src', 'connect-src'],
    });
  });

  it('komut cagrisi masaustu tasimasindan gider ve cevap ayni kalir', async () => {
    const sonuc = await p.sayfada<unknown[]>(`
      const cagir = (komut, govde) => fetch('/cagri/' + komut, { method: 'POST', body: govde })
        .then(async (y) => [y.status, await y.json()]);
      return Promise.all([
        cagir('sistem_bilgisi', '{}'),
        cagir('SISTEM_BILGISI', '{}'),
        cagir('gunluge_yaz', '{"duzey":"info"}'),
        cagir('gunluge_yaz', '{"duzey":'),
        cagir('gunluge_yaz', ''),
        ...Array.from({ length: 20 }, (_, i) => cagir('gunluge_yaz', JSON.stringify({ duzey: 'info', mesaj: 'es-' + i }))),
      ]);`);
    const [bilgi, buyuk, eksik, bozuk, bos, ...kosut] = sonuc as [number, { sonuc?: unknown; hata?: string }][];
    expect(bilgi[0]).toBe(200);
    expect(bilgi[1].sonuc).toMatchObject({ mimari: 'x86_64' });
    expect(buyuk).toEqual([200, { hata: 'bilinmeyen-komut: SISTEM_BILGISI' }]);
    expect(eksik).toEqual([200, { hata: "gecersiz-arguman: gunluge_yaz: 'mesaj' eksik" }]);
    expect(bozuk[0]).toBe(400);
    expect(bozuk[1].hata).toMatch(/^gecersiz-json: /);
    expect(bos).toEqual([200, { hata: "gecersiz-arguman: gunluge_yaz: 'duzey' eksik" }]);
    expect(kosut).toEqual(Array.from({ length: 20 }, () => [200, { sonuc: null }]));
  });

  it('UTF-8 olmayan komut adi ya da govde kodlu retle yanitlanir; pencere ayakta kalir', async () => {
    const sonuc = await p.sayfada<unknown[]>(`
      const cagir = (komut, govde) => fetch('/cagri/' + komut, { method: 'POST', body: govde })
        .then(async (y) => [y.status, await y.json()]);
      return [
        await cagir('%FF', '{}'),
        await cagir('gunluge_yaz', new Uint8Array([0x7b, 0x22, 0x64, 0x22, 0x3a, 0x22, 0xff, 0x22, 0x7d])),
        await cagir('sistem_bilgisi', '{}'),
      ];`);
    const [ad, govde, sonra] = sonuc as [number, { sonuc?: unknown; hata?: string }][];
    expect(ad).toEqual([200, { hata: 'bilinmeyen-komut: \uFFFD' }]);
    expect(govde[0]).toBe(400);
    expect(govde[1].hata).toMatch(/^gecersiz-json: /);
    expect(sonra[0]).toBe(200);
  });

  it('menu kisayollari menu olayini sirasiyla sayfaya ulastirir; standart ogeler olay uretmez', async () => {
    expect(await p.sayfada(KAYDI_KUR)).toBe('function');
    await tuslar('ctrl+t', 'ctrl+backslash', 'ctrl+0', 'ctrl+comma');
    await expect
      .poll(gelenler, { timeout: 10000 })
      .toEqual([menuOlayi('yeni-sekme'), menuOlayi('kenar'), menuOlayi('yazi-sifirla'), menuOlayi('ayarlar')]);

    // Through the menu itself: F10 opens "Tomril"; Düzen > Yinele raises nothing, Görünüm > Gerçek
    // Boyut raises yazi-sifirla. Ctrl+W after them shows that nothing else was on its way.
    await p.sayfada('window.__gelen.length = 0');
    await tuslar('F10', 'Right', 'Down', 'Down', 'Return');
    await tuslar('F10', 'Right', 'Right', 'Down', 'Down', 'Down', 'Return');
    await tuslar('ctrl+w');
    await expect.poll(gelenler, { timeout: 10000 }).toEqual([menuOlayi('yazi-sifirla'), menuOlayi('sekme-kapat')]);
  });

  it('yakinlastirma web gorunumunun olcegini degistirir', async () => {
    const genislik = await p.sayfada<number[]>(`
      const platform = (islem, govde) => fetch('/platform/' + islem, { method: 'POST', body: JSON.stringify(govde) }).then((y) => y.json());
      const once = window.innerWidth;
      await platform('yakinlastir', { oran: 1.25 });
      await new Promise((r) => requestAnimationFrame(r));
      const sonra = window.innerWidth;
      const hata = await platform('yakinlastir', { oran: 'buyuk' });
      await platform('yakinlastir', { oran: 1 });
      await new Promise((r) => requestAnimationFrame(r));
      return [once, sonra, window.innerWidth, hata.hata];`);
    expect(genislik[1]).toBe(Math.round((genislik[0] as number) / 1.25));
    expect(genislik[2]).toBe(genislik[0]);
    expect(genislik[3]).toBe("gecersiz-arguman: yakinlastir: 'oran' 0.25 ile 5 arasinda bir sayi olmali");
  });

  it('dosya paneli GTK penceresi olarak acilir: vazgecmek null, secmek yolu dondurur', async () => {
    const secilecek = join(p.dizin, 'seçilen kitap.txt');
    writeFileSync(secilecek, 'x');
    const paneliAc = async (komut: string, baslik: string) => {
      await p.sayfada(`window.__panel = fetch('/cagri/${komut}', { method: 'POST', body: JSON.stringify({ baslik: ${JSON.stringify(baslik)} }) })
        .then((y) => y.json()); return null;`);
      const kimlik = (await xdotool(ekran, 'search', '--sync', '--onlyvisible', '--name', adDeseni(baslik))).split('\n')[0];
      await xdotool(ekran, 'windowfocus', '--sync', kimlik);
      await bekle(300);
      return kimlik;
    };

    await paneliAc('klasor_sec', 'Klasör seçin');
    // The window stays usable for calls while a panel waits (commands never block the main thread).
    expect(await p.sayfada(`return fetch('/cagri/sistem_bilgisi', { method: 'POST', body: '{}' }).then((y) => y.json()).then((j) => j.sonuc.mimari)`)).toBe('x86_64');
    await xdotool(ekran, 'key', 'Escape');
    expect(await p.sayfada('return await window.__panel')).toEqual({ sonuc: null });

    await paneliAc('dosya_sec', 'Yedek dosyasını seçin');
    await xdotool(ekran, 'key', 'ctrl+l');
    await bekle(300);
    await xdotool(ekran, 'type', '--delay', '20', secilecek);
    await bekle(300);
    await xdotool(ekran, 'key', 'Return');
    expect(await p.sayfada('return await window.__panel')).toEqual({ sonuc: secilecek });
  });
});

describe('ekransiz ve tarayici kipi', () => {
  it('ekran yoksa tarayici kipine gecer ve bunu soyler', async () => {
    const dizin = mkdtempSync(join(tmpdir(), 'tomril-ekransiz-'));
    const surec = spawn(IKILI, [], { env: ortamYap(dizin, null), stdio: ['ignore', 'pipe', 'inherit'] });
    const satirlar: string[] = [];
    for await (const satir of createInterface({ input: surec.stdout! })) {
      satirlar.push(satir);
      if (satirlar.length === 2) break;
    }
    surec.kill('SIGTERM');
    await new Promise((coz) => surec.once('exit', coz));
    rmSync(dizin, { recursive: true, force: true });
    expect(satirlar[0]).toBe('Masaustu penceresi yok; tarayici kipinde aciliyor.');
    expect(satirlar[1]).toMatch(/^Tomril: http:\/\/127\.0\.0\.1:\d+\/\?belirtec=\w+$/);
  });

  it('tarayici kipinde ekran varsa ayni GTK paneli kullanilir', async () => {
    const dizin = mkdtempSync(join(tmpdir(), 'tomril-tarayici-'));
    const surec = spawn(IKILI, ['--tarayici'], { env: ortamYap(dizin, ekran), stdio: ['ignore', 'pipe', 'inherit'] });
    let adres = '';
    let belirtec = '';
    for await (const satir of createInterface({ input: surec.stdout! })) {
      const m = /(http:\/\/127\.0\.0\.1:\d+)\/\?belirtec=(\w+)/.exec(satir);
      if (m) {
        [, adres, belirtec] = m;
        break;
      }
    }
    try {
      const yanit = fetch(`${adres}/cagri/klasor_sec`, {
        method: 'POST',
        headers: { 'X-Tomril-Belirtec': belirtec },
        body: JSON.stringify({ baslik: 'Tarayicidan klasor' }),
      }).then((y) => y.json(), (h: unknown) => ({ ag: String(h) }));
      // Without the window GTK keeps the C locale (it may not change it under running threads), where
      // xdotool reads only ASCII window names.
      const kimlik = (await xdotool(ekran, 'search', '--sync', '--onlyvisible', '--name', '^Tarayicidan klasor$')).split('\n')[0];
      await xdotool(ekran, 'windowfocus', '--sync', kimlik);
      await bekle(300);
      await xdotool(ekran, 'key', 'Escape');
      expect(await yanit).toEqual({ sonuc: null });
    } finally {
      surec.kill('SIGTERM');
      await new Promise((coz) => surec.once('exit', coz));
      rmSync(dizin, { recursive: true, force: true });
    }
  });
});
