// Browser mode's secret cookie goes to every port of 127.0.0.1: a page served by any other local
// server must not be able to make the application act, while the application's own page works.
import { existsSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { kabuguAc, kasali, kopruCagrisi, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let baska: Server;
let baskaKoken: string;

// The other local server's page: it posts to the application the way a cross-origin page can
// without reading the answer, then says it is done.
function baskaSayfa(hedef: string, yol: string): string {
  const govde = JSON.stringify({ ad: 'saldiri', yol });
  return `<!doctype html><title>bekliyor</title><script>
    fetch(${JSON.stringify(`${hedef}/cagri/db_ac`)}, { method: 'POST', mode: 'no-cors', credentials: 'include',
      headers: { 'Content-Type': 'text/plain' }, body: ${JSON.stringify(govde)} })
      .then(() => 'gitti', () => 'ag-hatasi')
      .then((s) => { document.title = s; });
  </script>`;
}

beforeAll(async () => {
  kip = await kabuguAc(kasali);
  baska = createServer((istek, yanit) => {
    const yol = new URL(istek.url ?? '/', 'http://x').searchParams.get('yol') ?? '';
    yanit.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    yanit.end(baskaSayfa(kip.koken, yol));
  });
  await new Promise<void>((coz) => baska.listen(0, '127.0.0.1', coz));
  baskaKoken = `http://127.0.0.1:${(baska.address() as AddressInfo).port}`;
});

afterAll(async () => {
  baska?.closeAllConnections();
  await new Promise((coz) => baska?.close(coz));
  await kip?.kapat();
});

describe('baska bir yerel sayfa', () => {
  it('komut calistiramaz, dosya yaratamaz; uygulamanin kendi sayfasi calismaya devam eder', async () => {
    const hedef = join(kip.dizin, 'saldiri.db');
    const sayfa = await kip.baglam.newPage();
    const istekler: string[] = [];
    sayfa.on('response', (y) => {
      if (y.url().startsWith(`${kip.koken}/cagri/`)) istekler.push(`${y.status()} ${y.url()}`);
    });
    await sayfa.goto(`${baskaKoken}/?yol=${encodeURIComponent(hedef)}`);
    await expect.poll(() => sayfa.title()).toBe('gitti');
    // It did reach the application (the cookie went with it) and was refused there.
    expect(istekler).toEqual([`403 ${kip.koken}/cagri/db_ac`]);
    expect(existsSync(hedef)).toBe(false);
    await sayfa.close();

    // The application's own page: commands and the event stream still work.
    const kendi = join(kip.dizin, 'kendi.db');
    await kopruCagrisi(kip.sayfa, 'db_ac', { ad: 'kendi', yol: kendi });
    expect(existsSync(kendi)).toBe(true);
    const akis = await kip.sayfa.evaluate(
      () =>
        new Promise<string>((coz) => {
          const es = new EventSource('/olaylar?oturum=koken-denemesi');
          es.onopen = () => {
            es.close();
            coz('acik');
          };
          es.onerror = () => coz('hata');
        }),
    );
    expect(akis).toBe('acik');
    await kip.sayfa.reload();
    await kip.sayfa.locator('h1', { hasText: 'Tomril' }).waitFor();
  });
});
