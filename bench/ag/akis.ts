// Gateway throughput (a measurement, never pass/fail): one streamed 10 MB body from a local HTTPS
// server, read through `ag_istegi` of the real host (test bridge: TLS, UTF-8 buffering, chunk
// messages, the bridge's JSON answer) against the curl program reading the same URL into /dev/null.
// Run: bench/ag/calistir.sh (both gateway measurements), or ./node_modules/.bin/tsx bench/ag/akis.ts
import { execFile } from 'node:child_process';
import { request } from 'node:http';
import { promisify } from 'node:util';
import { denemeSaglayiciBaslat } from '../../tests/ag/deneme-saglayici';
import { sunucuBaslat } from '../../tests/kopru/sunucu';

const BOYUT = 10 * 1024 * 1024;
const TEKRAR = 5;

// Mostly ASCII with Turkish letters, so the UTF-8 buffer meets split characters at piece edges.
const satir = Buffer.from('Kitaplar, okumalar ve notlar: çğıöşü ÇĞİÖŞÜ 0123456789 abcdefghij\n', 'utf8');
const govde = Buffer.alloc(BOYUT);
for (let i = 0; i < BOYUT; i += satir.length) satir.copy(govde, i, 0, Math.min(satir.length, BOYUT - i));

const saglayici = await denemeSaglayiciBaslat();
saglayici.yol('GET', /^\/v1\/akis$/, async (_i, y) => {
  y.writeHead(200, { 'content-type': 'text/plain; charset=utf-8' });
  for (let i = 0; i < BOYUT; i += 64 * 1024) {
    if (!y.write(govde.subarray(i, i + 64 * 1024))) await new Promise((coz) => y.once('drain', coz));
  }
  y.end();
});
const host = await sunucuBaslat({
  TOMRIL_DENEME_AG_SOZLESMESI: saglayici.sozlesmeDosyasi(),
  TOMRIL_DENEME_AG_SERTIFIKASI: saglayici.sertifika.ca,
  TOMRIL_DENEME_ANAHTARLAR: 'bellek',
});
await host.cagri('anahtar_kaydet', { saglayici: 'openai', anahtar: 'sk-olcum' });
const url = `${saglayici.koken}/v1/akis`;

const olc = async (f: () => Promise<void> | void) => {
  const sureler: number[] = [];
  for (let i = 0; i < TEKRAR; i++) {
    const bas = performance.now();
    await f();
    sureler.push(performance.now() - bas);
  }
  sureler.sort((a, b) => a - b);
  return sureler[Math.floor(sureler.length / 2)];
};

// A fresh connection per call: a kept-alive one may be closed by the bridge while idle between runs.
const kopru = (komut: string, arg: unknown) =>
  new Promise<unknown>((coz, reddet) => {
    const govde = JSON.stringify(arg);
    const r = request(
      `${host.adres}/cagri/${komut}`,
      { method: 'POST', agent: false, headers: { 'X-Tomril-Belirtec': host.belirtec, 'Content-Length': Buffer.byteLength(govde) } },
      (y) => {
        const parcalar: Buffer[] = [];
        y.on('data', (p: Buffer) => parcalar.push(p));
        y.on('end', () => coz(JSON.parse(Buffer.concat(parcalar).toString('utf8'))));
        y.on('error', reddet);
      },
    );
    r.on('error', reddet);
    r.end(govde);
  });

const kapi = await olc(async () => {
  const y = (await kopru('ag_istegi', {
    istek: { kimlik: 'olcum', saglayici: 'openai', url, yontem: 'GET', basliklar: [], govde: null },
  })) as { parcalar: { tur: string; metin?: string }[] };
  const uzunluk = y.parcalar.reduce((n, p) => n + (p.metin ? Buffer.byteLength(p.metin) : 0), 0);
  if (uzunluk !== BOYUT || y.parcalar[y.parcalar.length - 1].tur !== 'son') throw new Error('eksik govde');
});
// Asynchronous: the HTTPS server lives in this process and must keep serving while curl reads.
const curl = await olc(async () => {
  await promisify(execFile)('curl', ['-sS', '--fail', '--cacert', saglayici.sertifika.ca, '-o', '/dev/null', url]);
});

const mbs = (ms: number) => (BOYUT / 1024 / 1024 / (ms / 1000)).toFixed(1);
console.log(`10 MB akis, ${TEKRAR} tekrarin ortancasi:`);
console.log(`  ag_istegi (kopru uzerinden)  ${kapi.toFixed(0)} ms  ${mbs(kapi)} MB/s`);
console.log(`  curl                         ${curl.toFixed(0)} ms  ${mbs(curl)} MB/s`);
console.log(`  oran ag_istegi / curl        ${(kapi / curl).toFixed(2)}x`);

await host.durdur();
await saglayici.kapat();
