// The loopback server under the test bridge and browser mode, probed at the HTTP level the way a
// misbehaving client or another local page would.
import { readFileSync } from 'node:fs';
import { connect, type Socket } from 'node:net';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { sunucuBaslat, type TestSunucusu } from '../../tests/kopru/sunucu';

const bekle = (ms: number) => new Promise((r) => setTimeout(r, ms));

function soket(adres: string): Promise<Socket> {
  const { hostname, port } = new URL(adres);
  return new Promise((coz, reddet) => {
    const s = connect(Number(port), hostname, () => coz(s));
    s.once('error', reddet);
  });
}

interface HamYanit {
  durum: number;
  basliklar: string;
  govde: string;
}

// Reads one answer (with a Content-Length or until the connection ends) from a socket.
function yanitOku(s: Socket): Promise<HamYanit> {
  return new Promise((coz, reddet) => {
    let tampon = Buffer.alloc(0);
    const bak = () => {
      const son = tampon.indexOf('\r\n\r\n');
      if (son < 0) return false;
      const basliklar = tampon.subarray(0, son).toString('latin1');
      const uzunluk = /content-length: *(\d+)/i.exec(basliklar);
      if (uzunluk === null) return false;
      const govdeSonu = son + 4 + Number(uzunluk[1]);
      if (tampon.length < govdeSonu) return false;
      s.off('data', veri);
      s.off('end', bitti);
      const fazla = tampon.subarray(govdeSonu);
      if (fazla.length > 0) s.unshift(fazla);
      coz({ durum: Number(basliklar.split(' ')[1]), basliklar, govde: tampon.subarray(son + 4, govdeSonu).toString('utf8') });
      return true;
    };
    const veri = (parca: Buffer) => {
      tampon = Buffer.concat([tampon, parca]);
      bak();
    };
    const bitti = () => {
      const son = tampon.indexOf('\r\n\r\n');
      if (son < 0) return reddet(new Error(`yanit tamamlanmadan baglanti kapandi: ${tampon.toString('latin1')}`));
      const basliklar = tampon.subarray(0, son).toString('latin1');
      coz({ durum: Number(basliklar.split(' ')[1]), basliklar, govde: tampon.subarray(son + 4).toString('utf8') });
    };
    s.on('data', veri);
    s.once('end', bitti);
  });
}

// One request on a fresh connection; `basliklar` are written as given (so they may repeat).
async function ham(sunucu: TestSunucusu, satir: string, basliklar: string[], govde: Buffer | string = ''): Promise<HamYanit> {
  const s = await soket(sunucu.adres);
  const g = typeof govde === 'string' ? Buffer.from(govde) : govde;
  s.write(`${satir}\r\n${[...basliklar, `Content-Length: ${g.length}`, 'Connection: close'].join('\r\n')}\r\n\r\n`);
  s.write(g);
  const y = await yanitOku(s);
  s.destroy();
  return y;
}

const host = (sunucu: TestSunucusu) => `Host: ${new URL(sunucu.adres).host}`;
const belirtec = (sunucu: TestSunucusu) => `X-Tomril-Belirtec: ${sunucu.belirtec}`;

function rss(pid: number): number {
  const satir = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
  return Number(satir![1]) * 1024;
}

describe('yerel sunucu', () => {
  it('Host basligi tek olmali; yolda NUL bulunamaz', async () => {
    const s = testSunucusu();
    const dogru = host(s);
    const yanlis = 'Host: 127.0.0.1:1';
    const cagri = 'POST /cagri/sistem_bilgisi HTTP/1.1';
    expect((await ham(s, cagri, [dogru, belirtec(s)], '{}')).durum).toBe(200);
    for (const basliklar of [[dogru, yanlis], [yanlis, dogru], [dogru, dogru]]) {
      const y = await ham(s, cagri, [...basliklar, belirtec(s)], '{}');
      expect([y.durum, JSON.parse(y.govde)]).toEqual([403, { hata: 'yetkisiz-istek: Host basligi kabul edilmedi' }]);
    }
    // The decoded path would name index.html and be served as an image.
    for (const satir of ['GET /index.html%00.png HTTP/1.1', 'POST /cagri/sistem_bilgisi%00x HTTP/1.1']) {
      const y = await ham(s, satir, [dogru, belirtec(s)], '{}');
      expect(y.durum).toBe(404);
      expect(y.basliklar).not.toMatch(/image\/png/);
    }
    expect((await ham(s, 'GET /index.html HTTP/1.1', [dogru, belirtec(s)])).durum).toBe(200);
  });

  it('UTF-8 olmayan baytlar kodlu retle yanitlanir, sunucu hatasiyla degil', async () => {
    const s = testSunucusu();
    const bilinmeyen = await ham(s, 'POST /cagri/%FF HTTP/1.1', [host(s), belirtec(s)], '{}');
    expect([bilinmeyen.durum, JSON.parse(bilinmeyen.govde)]).toEqual([200, { hata: 'bilinmeyen-komut: \uFFFD' }]);
    const govde = Buffer.concat([Buffer.from('{"duzey":"info","mesaj":"'), Buffer.from([0xff]), Buffer.from('"}')]);
    const bozuk = await ham(s, 'POST /cagri/gunluge_yaz HTTP/1.1', [host(s), belirtec(s)], govde);
    expect(bozuk.durum).toBe(400);
    expect(JSON.parse(bozuk.govde).hata).toMatch(/^gecersiz-json: /);
  });

  it('cerezle gelen istek uygulamanin kendi kokeninden gelmeli; belirtec basligi olduğu gibi kalir', async () => {
    const s = testSunucusu();
    const cerez = `Cookie: tomril_belirtec=${s.belirtec}`;
    const istek = (ek: string[]) => ham(s, 'POST /cagri/yol_kasa HTTP/1.1', [host(s), cerez, 'Content-Type: text/plain', ...ek], '{}');
    const ret = { hata: 'yetkisiz-istek: istek uygulamanin kendi sayfasindan gelmedi' };
    for (const ek of [
      ['Origin: http://evil.example'],
      ['Origin: http://127.0.0.1:1'],
      ['Origin: null'],
      [`Origin: ${s.adres}`, 'Sec-Fetch-Site: same-site'],
      ['Sec-Fetch-Site: cross-site'],
      [`Origin: ${s.adres}`, 'Origin: http://evil.example'],
    ]) {
      const y = await istek(ek);
      expect([y.durum, JSON.parse(y.govde)], ek.join(' | ')).toEqual([403, ret]);
    }
    const akis = await ham(s, 'GET /olaylar?oturum=x HTTP/1.1', [host(s), cerez, 'Origin: http://evil.example']);
    expect(akis.durum).toBe(403);
    expect((await istek([`Origin: ${s.adres}`, 'Sec-Fetch-Site: same-origin'])).durum).toBe(200);
    expect((await istek([])).durum).toBe(200); // no browser page: a tool that has the cookie
    // The secret header (the test bridge, tools) is not asked where it comes from.
    expect((await ham(s, 'POST /cagri/yol_kasa HTTP/1.1', [host(s), belirtec(s), 'Origin: http://evil.example'], '{}')).durum).toBe(200);
  });

  it('asiri ic ice JSON hemen ve sinirli bellekle reddedilir', async () => {
    const s = testSunucusu();
    const once = rss(s.pid);
    const derinlik = 100000;
    const govde = `{"ad":"yok","sql":"SELECT 1","parametreler":${'['.repeat(derinlik)}${']'.repeat(derinlik)}}`;
    const bas = performance.now();
    const y = await ham(s, 'POST /cagri/db_sorgula HTTP/1.1', [host(s), belirtec(s)], govde);
    const sure = performance.now() - bas;
    expect([y.durum, JSON.parse(y.govde)]).toEqual([400, { hata: 'gecersiz-json: ic ice derinlik 64 sinirini asiyor' }]);
    // Refused before parsing deeper: the old parser took 75 s here; the bound leaves room for a busy machine.
    expect(sure).toBeLessThan(5000);
    expect(rss(s.pid) - once).toBeLessThan(64 * 1024 * 1024);
  });

  it('govdesi okunmadan reddedilen istekten sonra baglanti kapanacagini soyler; govde sonraki istek sanilmaz', async () => {
    const s = testSunucusu();
    const k = await soket(s.adres);
    k.write(`POST /cagri/sistem_bilgisi HTTP/1.1\r\n${host(s)}\r\nContent-Length: 2\r\n\r\n{}`);
    const y = await yanitOku(k);
    expect(y.durum).toBe(403);
    expect(y.basliklar).toMatch(/^Connection: close$/im);
    k.destroy();
  });

  it('bosta bekleyen kalici baglanti istemci tuttukca acik kalir', async () => {
    const s = testSunucusu();
    const k = await soket(s.adres);
    const istek = `POST /cagri/sistem_bilgisi HTTP/1.1\r\n${host(s)}\r\n${belirtec(s)}\r\nContent-Length: 2\r\n\r\n{}`;
    k.write(istek);
    expect((await yanitOku(k)).durum).toBe(200);
    await bekle(6500); // beyond the five seconds after which the server used to drop it
    expect(k.destroyed || k.readyState !== 'open').toBe(false);
    k.write(istek);
    expect((await yanitOku(k)).durum).toBe(200);
    k.destroy();
  });
});

describe('yavas istemciler', () => {
  let s: TestSunucusu;
  beforeAll(async () => {
    s = await sunucuBaslat();
  });
  afterAll(() => s.durdur());

  it('baslik satirlarini damla damla yollayan 100 baglanti yetkili cagriyi bekletmez', async () => {
    const yavaslar: Socket[] = [];
    const gelen = new Map<Socket, string>();
    const bas = performance.now();
    for (let i = 0; i < 100; i++) {
      const k = await soket(s.adres);
      k.on('error', () => undefined);
      k.on('data', (d: Buffer) => gelen.set(k, (gelen.get(k) ?? '') + d.toString('latin1')));
      k.write(`POST /cagri/sistem_bilgisi HTTP/1.1\r\n${host(s)}\r\n`);
      yavaslar.push(k);
    }
    let n = 0;
    const damla = setInterval(() => yavaslar.forEach((k) => k.writable && k.write(`X-Yavas-${n++}: 1\r\n`)), 1000);
    try {
      await bekle(1500);
      for (let i = 0; i < 3; i++) {
        const cagriBasi = performance.now();
        expect(await s.cagri('yol_kasa', {})).toMatch(/kasa\.db$/);
        // Starved calls used to get no answer at all within ten seconds; the bound leaves room for a busy machine.
        expect(performance.now() - cagriBasi).toBeLessThan(3000);
      }
      // A request head still incomplete after ten seconds is answered 408 and its connection closed.
      await bekle(10000 - (performance.now() - bas));
      await expect
        .poll(() => yavaslar.filter((k) => (gelen.get(k) ?? '').startsWith('HTTP/1.1 408 ')).length, { timeout: 15000 })
        .toBe(100);
    } finally {
      clearInterval(damla);
      yavaslar.forEach((k) => k.destroy());
    }
    // Ten seconds of dripping plus the wait for every 408: more than the suite's default bound.
  }, 45_000);
});

describe('olay akisi', () => {
  let s: TestSunucusu;
  beforeAll(async () => {
    s = await sunucuBaslat({ TOMRIL_DENEME_OLAYLARI: '1', TOMRIL_DENEME_OTURUM_OMRU_MS: '1500' });
  });
  afterAll(() => s.durdur());

  // Opens the session's stream and resolves with the messages received within `ms`.
  async function dinle(oturum: string, ms: number): Promise<unknown[]> {
    const iptal = new AbortController();
    const y = await fetch(`${s.adres}/olaylar?oturum=${oturum}`, {
      headers: { 'X-Tomril-Belirtec': s.belirtec },
      signal: iptal.signal,
    });
    const iletiler: unknown[] = [];
    const okuyucu = y.body!.getReader();
    let metin = '';
    const oku = (async () => {
      for (;;) {
        const { value, done } = await okuyucu.read();
        if (done) return;
        metin += new TextDecoder().decode(value);
        let i;
        while ((i = metin.indexOf('\n\n')) >= 0) {
          const kare = metin.slice(0, i);
          metin = metin.slice(i + 2);
          const veri = /^data: (.*)$/m.exec(kare);
          if (veri) iletiler.push(JSON.parse(veri[1]));
        }
      }
    })().catch(() => undefined);
    await bekle(ms);
    iptal.abort();
    await oku;
    return iletiler;
  }

  const yay = (yuk: string) =>
    fetch(`${s.adres}/deneme/olay`, {
      method: 'POST',
      headers: { 'X-Tomril-Belirtec': s.belirtec },
      body: JSON.stringify({ ad: 'menu', yuk }),
    });

  it('akis yeniden baglanirken yayilan olay kaybolmaz; uzun suredir gelmeyen oturum unutulur', async () => {
    expect(await dinle('sayfa1', 200)).toEqual([]);
    // The page's stream is down for a moment: the first event finds the closed stream, the second
    // one no stream at all.
    await yay('arada-1');
    await bekle(300);
    await yay('arada-2');
    expect(await dinle('sayfa1', 300)).toEqual([
      { tur: 'olay', ad: 'menu', yuk: 'arada-1' },
      { tur: 'olay', ad: 'menu', yuk: 'arada-2' },
    ]);

    await bekle(3500); // longer than noticing the stream gone plus the session's lifetime without a stream
    await yay('cok-sonra');
    expect(await dinle('sayfa1', 300)).toEqual([]);
  });
});
