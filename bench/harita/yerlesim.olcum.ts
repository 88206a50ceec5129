// The map's layout of 1,000 nodes and 2,000 links, 200 steps, in Chromium: in the layout worker and
// on the page's thread, and the longest task the page's thread ran meanwhile. The page is built from
// the application's own layout code and served under the application's content security policy.
// Prints the figures; it asserts nothing about them.
import { createServer, type Server } from 'node:http';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { build } from 'vite';
import { describe, it } from 'vitest';
import { tarayiciAc } from '../../tests/e2e/tarayici';

const TUR = Number(process.env.TUR ?? 5);
const TURLER: Record<string, string> = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };

const ortanca = (d: number[]) => [...d].sort((a, b) => a - b)[Math.floor(d.length / 2)];
const enCok = (d: number[]) => Math.max(...d);

describe('harita yerleşimi', () => {
  it(`1000 düğüm × 200 adım, Chromium`, async () => {
    const dizin = mkdtempSync(join(tmpdir(), 'tomril-olcum-harita-'));
    let sunucu: Server | undefined;
    const profil = mkdtempSync(join(tmpdir(), 'tomril-olcum-profil-'));
    try {
      await build({ root: 'bench/harita/sayfa', base: './', logLevel: 'warn', configFile: false, build: { outDir: dizin, emptyOutDir: true, modulePreload: { polyfill: false } } });
      sunucu = createServer((istek, yanit) => {
        const yol = normalize(decodeURIComponent(new URL(istek.url ?? '/', 'http://x').pathname)).replace(/^\/+/, '') || 'index.html';
        if (yol === 'favicon.ico') return void yanit.writeHead(204).end();
        try {
          const icerik = readFileSync(join(dizin, yol));
          const koken = `http://${istek.headers.host}`;
          yanit.writeHead(200, {
            'Content-Type': TURLER[extname(yol)] ?? 'application/octet-stream',
            // The policy the application's document is served with.
            'Content-Security-Policy': `default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data: asset: ${koken}; font-src 'self' data:; connect-src 'self' ipc: ${koken}; object-src 'none'; base-uri 'self'; form-action 'none'; frame-ancestors 'none'`,
          });
          yanit.end(icerik);
        } catch {
          yanit.writeHead(404).end();
        }
      });
      await new Promise<void>((c) => sunucu!.listen(0, '127.0.0.1', c));
      const adres = sunucu.address() as { port: number };
      const baglam = await tarayiciAc(profil);
      try {
        const sayfa = await baglam.newPage();
        const ihlaller: string[] = [];
        sayfa.on('console', (m) => m.type() === 'error' && ihlaller.push(m.text()));
        await sayfa.goto(`http://127.0.0.1:${adres.port}/index.html?tur=${TUR}`);
        await sayfa.waitForFunction(() => (window as unknown as { olcum?: unknown }).olcum !== undefined, null, { timeout: 600_000 });
        const olcum = (await sayfa.evaluate(() => (window as unknown as { olcum: unknown }).olcum)) as {
          hata?: string;
          turlar: { isci_ms: number; isci_en_uzun_gorev_ms: number; ana_ms: number; ana_en_uzun_gorev_ms: number; adim: number }[];
        };
        if (olcum.hata) throw new Error(olcum.hata);
        if (ihlaller.length) console.log('sayfa hatalari:', ihlaller);
        const t = olcum.turlar;
        console.log(
          `yerlesim 1000 dugum, ${t[0].adim} adim (n=${t.length}): ` +
            `isci ortanca ${ortanca(t.map((x) => x.isci_ms)).toFixed(0)} ms, en kotu ${enCok(t.map((x) => x.isci_ms)).toFixed(0)} ms; ` +
            `ana is parcacigi ortanca ${ortanca(t.map((x) => x.ana_ms)).toFixed(0)} ms, en kotu ${enCok(t.map((x) => x.ana_ms)).toFixed(0)} ms; ` +
            `isci calisirken en uzun ana gorev ${enCok(t.map((x) => x.isci_en_uzun_gorev_ms)).toFixed(0)} ms ` +
            `(ana is parcaciginda yerlesirken ${enCok(t.map((x) => x.ana_en_uzun_gorev_ms)).toFixed(0)} ms)`,
        );
      } finally {
        await baglam.close();
      }
    } finally {
      sunucu?.close();
      rmSync(dizin, { recursive: true, force: true });
      rmSync(profil, { recursive: true, force: true });
    }
  });
});
