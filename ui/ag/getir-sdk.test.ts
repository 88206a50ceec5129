// The providers' official SDKs, given the gateway fetch adapter, against a local HTTPS stand-in for
// their APIs, through the real host (test bridge with the test contract and CA, keys in memory).
import Anthropic from '@anthropic-ai/sdk';
import { GoogleGenAI } from '@google/genai';
import OpenAI from 'openai';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { denemeSaglayiciBaslat, olaylariYaz, type DenemeSaglayici } from '../../tests/ag/deneme-saglayici';
import { sunucuBaslat, type TestSunucusu } from '../../tests/kopru/sunucu';
import { agGetir, kapiKodu } from './getir';

const ANAHTARLAR = { openai: 'sk-proj-GERCEK-o1', anthropic: 'sk-ant-GERCEK-a1' } as const;
const YER_TUTUCU = 'kapi-anahtari-koyar';

let saglayici: DenemeSaglayici;
let host: TestSunucusu;
let agKapali = false;

const getir = (ad: string) => agGetir(ad, { agKapali: () => agKapali });
const openai = () => new OpenAI({ apiKey: YER_TUTUCU, baseURL: `${saglayici.koken}/v1`, fetch: getir('openai'), maxRetries: 0 });
const anthropic = () => new Anthropic({ apiKey: YER_TUTUCU, baseURL: saglayici.koken, fetch: getir('anthropic'), maxRetries: 0 });
const gemini = () =>
  new GoogleGenAI({ apiKey: YER_TUTUCU, httpOptions: { baseUrl: saglayici.koken, fetch: getir('gemini') } });

// "ç" split between two network writes, inside a JSON string of an event.
const bolunmus = (onek: string, sonek: string): Buffer[] => {
  const b = Buffer.from(`${onek}ç${sonek}`, 'utf8');
  const kes = Buffer.byteLength(onek) + 1;
  return [b.subarray(0, kes), b.subarray(kes)];
};

async function yazarakAk(yanit: import('node:http').ServerResponse, parcalar: (string | Buffer)[]) {
  yanit.writeHead(200, { 'content-type': 'text/event-stream' });
  for (const p of parcalar) {
    yanit.write(p);
    await new Promise((coz) => setTimeout(coz, 15));
  }
  yanit.end();
}

beforeAll(async () => {
  saglayici = await denemeSaglayiciBaslat();
  host = await sunucuBaslat({
    TOMRIL_DENEME_AG_SOZLESMESI: saglayici.sozlesmeDosyasi(),
    TOMRIL_DENEME_AG_SERTIFIKASI: saglayici.sertifika.ca,
    TOMRIL_DENEME_ANAHTARLAR: 'bellek',
  });
  globalThis.__TOMRIL_KOPRU__ = host.cagri;
  for (const [ad, anahtar] of Object.entries(ANAHTARLAR)) await host.cagri('anahtar_kaydet', { saglayici: ad, anahtar });

  saglayici.yol('GET', /^\/v1\/models$/, (i, y) => {
    const anthropicMi = 'x-api-key' in i.basliklar;
    y.writeHead(200, { 'content-type': 'application/json' }).end(
      JSON.stringify(
        anthropicMi
          ? { data: [{ id: 'claude-x', type: 'model', display_name: 'Claude X', created_at: '2026-01-01T00:00:00Z' }], has_more: false, first_id: 'claude-x', last_id: 'claude-x' }
          : { object: 'list', data: [{ id: 'gpt-9', object: 'model', created: 1, owned_by: 'o' }] },
      ),
    );
  });
  saglayici.yol('POST', /^\/v1\/responses$/, (_i, y) =>
    yazarakAk(y, [
      'event: response.output_text.delta\ndata: {"type":"response.output_text.delta","delta":"Mer","item_id":"m","output_index":0,"content_index":0,"sequence_number":1}\n\n',
      ...bolunmus(
        'event: response.output_text.delta\ndata: {"type":"response.output_text.delta","delta":"ha',
        'ba","item_id":"m","output_index":0,"content_index":0,"sequence_number":2}\n\n',
      ),
    ]),
  );
  saglayici.yol('POST', /^\/v1\/messages$/, async (i, y, kapandi) => {
    const istek = JSON.parse(i.govde) as { model: string };
    if (istek.model === 'kota') {
      y.writeHead(429, { 'content-type': 'application/json', 'retry-after': '7' }).end(
        '{"type":"error","error":{"type":"rate_limit_error","message":"Çok fazla istek"}}',
      );
      return;
    }
    if (istek.model === 'sonsuz') {
      y.writeHead(200, { 'content-type': 'text/event-stream' });
      let acik = true;
      void kapandi.then(() => (acik = false));
      while (acik) {
        y.write('event: ping\ndata: {"type":"ping"}\n\n');
        await new Promise((coz) => setTimeout(coz, 20));
      }
      return;
    }
    await yazarakAk(y, [
      'event: message_start\ndata: {"type":"message_start","message":{"id":"msg_1","type":"message","role":"assistant","model":"claude-x","content":[],"stop_reason":null,"stop_sequence":null,"usage":{"input_tokens":3,"output_tokens":0}}}\n\n',
      'event: content_block_start\ndata: {"type":"content_block_start","index":0,"content_block":{"type":"text","text":""}}\n\n',
      ...bolunmus('event: content_block_delta\ndata: {"type":"content_block_delta","index":0,"delta":{"type":"text_delta","text":"Kita', 'p"}}\n\n'),
      'event: content_block_stop\ndata: {"type":"content_block_stop","index":0}\n\n',
      'event: message_delta\ndata: {"type":"message_delta","delta":{"stop_reason":"end_turn","stop_sequence":null},"usage":{"output_tokens":2}}\n\n',
      'event: message_stop\ndata: {"type":"message_stop"}\n\n',
    ]);
  });
  saglayici.yol('POST', /streamGenerateContent$/, (_i, y) =>
    olaylariYaz(y, ['data: {"candidates":[{"content":{"role":"model","parts":[{"text":"Selam"}]}}]}\n\n']),
  );
});

afterAll(async () => {
  globalThis.__TOMRIL_KOPRU__ = undefined;
  await host?.durdur();
  await saglayici?.kapat();
});

const sonGelen = () => saglayici.gelenler[saglayici.gelenler.length - 1];

describe('resmi SDK ağ kapısından', () => {
  test('OpenAI: model listesi ve akış; anahtar yalnız kapıdan, bir kez', async () => {
    const modeller = [];
    for await (const m of openai().models.list()) modeller.push(m.id);
    expect(modeller).toEqual(['gpt-9']);
    expect(sonGelen().basliklar.authorization).toBe(`Bearer ${ANAHTARLAR.openai}`);

    const akis = await openai().responses.create({ model: 'gpt-9', input: 'selam', stream: true });
    let metin = '';
    for await (const olay of akis) if (olay.type === 'response.output_text.delta') metin += olay.delta;
    expect(metin).toBe('Merhaçba');
    const ham = sonGelen().ham;
    const kimlikler = ham.filter((_, i) => i % 2 === 0 && /^(authorization|x-api-key|x-goog-api-key)$/i.test(ham[i]));
    expect(kimlikler).toEqual(['authorization']);
    expect(JSON.stringify(sonGelen())).not.toContain(YER_TUTUCU);
  });

  test('Anthropic: akışta bölünmüş harf bütün gelir, sürüm başlığı kapınınki', async () => {
    const akis = anthropic().messages.stream({ model: 'claude-x', max_tokens: 10, messages: [{ role: 'user', content: 'a' }] });
    expect(await akis.finalText()).toBe('Kitaçp');
    expect(sonGelen().basliklar['x-api-key']).toBe(ANAHTARLAR.anthropic);
    expect(sonGelen().basliklar['anthropic-version']).toBe('2023-06-01');
    expect(sonGelen().basliklar.authorization).toBeUndefined();
  });

  test('Anthropic: 429 sağlayıcının hata gövdesiyle SDK hatası olur', async () => {
    const hata = await anthropic()
      .messages.create({ model: 'kota', max_tokens: 10, messages: [{ role: 'user', content: 'a' }] })
      .catch((e: unknown) => e);
    expect(hata).toBeInstanceOf(Anthropic.RateLimitError);
    expect((hata as InstanceType<typeof Anthropic.RateLimitError>).message).toContain('Çok fazla istek');
    expect(kapiKodu(hata)).toBeNull();
  });

  test('Gemini: anahtarı olmayan sağlayıcı ağa çıkmaz, kapı kodu hatanın içinden okunur', async () => {
    const once = saglayici.gelenler.length;
    const hata = await gemini()
      .models.generateContentStream({ model: 'gemini-x', contents: 'a' })
      .catch((e: unknown) => e);
    expect(kapiKodu(hata)).toBe('anahtar-yok');
    expect(saglayici.gelenler.length).toBe(once);

    await host.cagri('anahtar_kaydet', { saglayici: 'gemini', anahtar: 'AIza-GERCEK-g1' });
    let metin = '';
    for await (const p of await gemini().models.generateContentStream({ model: 'gemini-x', contents: 'a' })) metin += p.text;
    expect(metin).toBe('Selam');
    expect(sonGelen().basliklar['x-goog-api-key']).toBe('AIza-GERCEK-g1');
    expect(sonGelen().yol).not.toContain('key=');
    await host.cagri('anahtar_sil', { saglayici: 'gemini' });
  });

  test('akış ortasında durdurmak host isteğini iptal eder, sunucu bağlantısı kapanır', async () => {
    const denetci = new AbortController();
    const once = saglayici.gelenler.length;
    const bekleyen = anthropic()
      .messages.create(
        { model: 'sonsuz', max_tokens: 10, messages: [{ role: 'user', content: 'a' }], stream: true },
        { signal: denetci.signal },
      )
      .then(async (akis) => {
        for await (const _ of akis) void _;
      })
      .catch((e: unknown) => e);
    while (saglayici.gelenler.length === once) await new Promise((coz) => setTimeout(coz, 10));
    await new Promise((coz) => setTimeout(coz, 100));
    denetci.abort();
    expect(await bekleyen).toBeInstanceOf(Anthropic.APIUserAbortError);
    // The host cancelled its request: the bridge call returns, and a later call is served.
    const modeller = [];
    for await (const m of openai().models.list()) modeller.push(m.id);
    expect(modeller).toEqual(['gpt-9']);
  });

  test('ağ kapalıyken hiçbir istek gitmez', async () => {
    agKapali = true;
    try {
      const once = saglayici.gelenler.length;
      const hata = await openai().models.list().catch((e: unknown) => e);
      expect(kapiKodu(hata)).toBe('ag-kapali');
      expect(saglayici.gelenler.length).toBe(once);
    } finally {
      agKapali = false;
    }
  });

  test('yirmi akış aynı anda', async () => {
    const sonuclar = await Promise.all(
      Array.from({ length: 20 }, async () => {
        let metin = '';
        for await (const olay of await openai().responses.create({ model: 'gpt-9', input: 'a', stream: true }))
          if (olay.type === 'response.output_text.delta') metin += olay.delta;
        return metin;
      }),
    );
    expect(sonuclar).toEqual(Array(20).fill('Merhaçba'));
  });

  test('biçimi bozuk istek komutun kendi hatasıyla reddedilir, kanala bir şey gitmez', async () => {
    const once = saglayici.gelenler.length;
    const istek = { kimlik: 'b', saglayici: 'openai', url: `${saglayici.koken}/v1/models`, yontem: 'GET', basliklar: [] };
    for (const [bozuk, hata] of [
      [istek, "gecersiz-arguman: ag_istegi: 'istek' icinde 'govde' eksik"],
      [{ ...istek, govde: 5 }, "gecersiz-arguman: ag_istegi: 'istek' icinde 'govde' metin ya da null olmali"],
      [{ ...istek, govde: null, basliklar: [['a']] }, "gecersiz-arguman: ag_istegi: 'istek' icinde 'basliklar' [ad, deger] metin ciftleri olmali"],
      [{ ...istek, govde: null, fazla: 1 }, "gecersiz-arguman: ag_istegi: 'istek' icinde bilinmeyen uye 'fazla'"],
    ] as const) {
      await expect(host.cagri('ag_istegi', { istek: bozuk })).rejects.toBe(hata);
    }
    expect(saglayici.gelenler.length).toBe(once);
  });

  test('anahtarlar hiçbir yanıtta, hatada ya da günlükte yok', async () => {
    const durum = await host.cagri('anahtar_durumu', {});
    expect(durum).toEqual({ anthropic: true, gemini: false, openai: true });
    const dosyalar: string[] = [];
    const gez = (d: string) => {
      for (const ad of readdirSync(d)) {
        const yol = join(d, ad);
        if (statSync(yol).isDirectory()) gez(yol);
        else dosyalar.push(yol);
      }
    };
    gez(host.dizin);
    const gunluk = dosyalar.filter((d) => d.endsWith('.log'));
    expect(gunluk.length).toBeGreaterThan(0);
    const metin = gunluk.map((d) => readFileSync(d, 'utf8')).join('\n');
    expect(metin).toMatch(/ag: openai POST \/v1\/responses 200 \d+ms/);
    for (const anahtar of [...Object.values(ANAHTARLAR), 'AIza-GERCEK-g1']) {
      for (const d of dosyalar) expect(readFileSync(d).includes(anahtar), d).toBe(false);
    }
  });
});
