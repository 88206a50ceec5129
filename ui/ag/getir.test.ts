// The adapter's own rules, with a scripted transport in place of the host.
import { describe, expect, test } from 'vitest';
import { AgKapaliHatasi, agGetir, KapiHatasi, kapiKodu, type AgIstegi, type AgParcasi, type Tasima } from './getir';

interface Sahne {
  tasima: Tasima;
  istekler: AgIstegi[];
  iptaller: string[];
  ver(p: AgParcasi): void;
  bitir(hata?: Error): void;
}

// A transport whose messages the test hands over one by one, and whose send ends when told.
function sahne(): Sahne {
  const istekler: AgIstegi[] = [];
  const iptaller: string[] = [];
  let mesaj: (p: AgParcasi) => void = () => {};
  let son: (h?: Error) => void = () => {};
  return {
    istekler,
    iptaller,
    tasima: {
      gonder(istek, m) {
        istekler.push(istek);
        mesaj = m;
        return new Promise<void>((coz, reddet) => (son = (h) => (h ? reddet(h) : coz())));
      },
      async iptal(kimlik) {
        iptaller.push(kimlik);
      },
    },
    ver: (p) => mesaj(p),
    bitir: (h) => son(h),
  };
}

const bekle = () => new Promise((coz) => setTimeout(coz, 0));
const getir = (s: Sahne) => agGetir('openai', { agKapali: () => false, tasima: s.tasima, kimlikUret: () => 'k-1' });

describe('ağ kapısı fetch uyarlayıcısı', () => {
  test('istek kaydı ve parçalardan akan yanıt', async () => {
    const s = sahne();
    const yanitP = getir(s)('https://api.openai.com/v1/responses?x=1', {
      method: 'POST',
      headers: { Authorization: 'Bearer yer-tutucu', 'Content-Type': 'application/json' },
      body: '{"a":"ç"}',
    });
    await bekle();
    expect(s.istekler[0]).toEqual({
      kimlik: 'k-1',
      saglayici: 'openai',
      url: 'https://api.openai.com/v1/responses?x=1',
      yontem: 'POST',
      basliklar: [
        ['authorization', 'Bearer yer-tutucu'],
        ['content-type', 'application/json'],
      ],
      govde: '{"a":"ç"}',
    });
    s.ver({ tur: 'baslik', durum: 429, basliklar: [['Retry-After', '3']] });
    const yanit = await yanitP;
    expect(yanit.status).toBe(429);
    expect(yanit.headers.get('retry-after')).toBe('3');
    expect(yanit.url).toBe('https://api.openai.com/v1/responses?x=1');
    s.ver({ tur: 'parca', metin: 'Merha' });
    s.ver({ tur: 'parca', metin: 'çba' });
    s.ver({ tur: 'son' });
    s.ver({ tur: 'parca', metin: 'sonra' }); // after the end: ignored
    s.bitir();
    expect(await yanit.text()).toBe('Merhaçba');
  });

  test('GET gövdesiz gider; 204 gövdesiz çözülür', async () => {
    const s = sahne();
    const yanitP = getir(s)(new Request('https://api.openai.com/v1/models'));
    await bekle();
    expect(s.istekler[0].govde).toBeNull();
    s.ver({ tur: 'baslik', durum: 204, basliklar: [] });
    s.ver({ tur: 'son' });
    s.bitir();
    const yanit = await yanitP;
    expect(yanit.status).toBe(204);
    expect(yanit.body).toBeNull();
  });

  test.each([
    ['baslıktan önce kapı hatası', [{ tur: 'hata', kod: 'anahtar-yok', ileti: 'Bu sağlayıcının anahtarı yok.' }], undefined, 'ag-anahtar-yok: Bu sağlayıcının anahtarı yok.'],
    ['komut son mesajsız döner', [], undefined, 'ag-baglanti: Yanıt yarıda kesildi.'],
    ['komut başarısız', [], new Error('kopru-hatasi: kapandi'), 'ag-baglanti: kopru-hatasi: kapandi'],
  ] as const)('%s', async (_ad, mesajlar, gonderHatasi, beklenen) => {
    const s = sahne();
    const yanitP = getir(s)('https://api.openai.com/v1/models');
    await bekle();
    for (const m of mesajlar) s.ver(m as AgParcasi);
    s.bitir(gonderHatasi);
    const hata = await yanitP.catch((e: unknown) => e);
    expect(hata).toBeInstanceOf(KapiHatasi);
    expect(hata).toBeInstanceOf(TypeError);
    expect((hata as Error).message).toBe(beklenen);
    expect(kapiKodu(new Error('sarmal', { cause: new Error('ara', { cause: hata }) }))).toBe(
      (hata as KapiHatasi).kod,
    );
  });

  test('başlıktan sonra hata gövde akışını bozar', async () => {
    const s = sahne();
    const yanitP = getir(s)('https://api.openai.com/v1/models');
    await bekle();
    s.ver({ tur: 'baslik', durum: 200, basliklar: [] });
    s.ver({ tur: 'parca', metin: 'ya' });
    s.ver({ tur: 'hata', kod: 'zaman-asimi', ileti: 'Sağlayıcı zamanında yanıt vermedi.' });
    s.bitir();
    const yanit = await yanitP;
    await expect(yanit.text()).rejects.toThrow('ag-zaman-asimi: Sağlayıcı zamanında yanıt vermedi.');
  });

  test('durdurmak: önce de sonra da iptal gönderilir, neden durdurma nedenidir', async () => {
    // Already stopped: nothing is sent.
    const s0 = sahne();
    const d0 = new AbortController();
    d0.abort(new Error('önceden'));
    await expect(getir(s0)('https://api.openai.com/v1/models', { signal: d0.signal })).rejects.toThrow('önceden');
    expect(s0.istekler).toEqual([]);

    // Before the head: the pending response rejects with an abort.
    const s1 = sahne();
    const d1 = new AbortController();
    const y1 = getir(s1)('https://api.openai.com/v1/models', { signal: d1.signal });
    await bekle();
    d1.abort();
    expect(await y1.catch((e: unknown) => e)).toBe(d1.signal.reason);
    expect(s1.iptaller).toEqual(['k-1']);
    s1.ver({ tur: 'hata', kod: 'iptal', ileti: 'İstek durduruldu.' }); // late: ignored
    s1.bitir();

    // After the head: the body stream errors.
    const s2 = sahne();
    const d2 = new AbortController();
    const y2 = getir(s2)('https://api.openai.com/v1/models', { signal: d2.signal });
    await bekle();
    s2.ver({ tur: 'baslik', durum: 200, basliklar: [] });
    const okuyucu = (await y2).body!.getReader();
    s2.ver({ tur: 'parca', metin: 'a' });
    expect((await okuyucu.read()).value).toEqual(new TextEncoder().encode('a'));
    d2.abort();
    await expect(okuyucu.read()).rejects.toMatchObject({ name: 'AbortError' });
    expect(s2.iptaller).toEqual(['k-1']);
  });

  test('sinyalsiz istek host iptal edince durdurma hatasıyla biter', async () => {
    const s = sahne();
    const y = getir(s)('https://api.openai.com/v1/models');
    await bekle();
    s.ver({ tur: 'hata', kod: 'iptal', ileti: 'İstek durduruldu.' });
    s.bitir();
    const h = await y.catch((e: unknown) => e);
    expect(h).toBeInstanceOf(DOMException);
    expect(h).toMatchObject({ name: 'AbortError', message: 'İstek durduruldu.' });
  });

  test('okuyucunun gövdeyi bırakması host isteğini iptal eder', async () => {
    const s = sahne();
    const y = getir(s)('https://api.openai.com/v1/models');
    await bekle();
    s.ver({ tur: 'baslik', durum: 200, basliklar: [] });
    await (await y).body!.cancel();
    expect(s.iptaller).toEqual(['k-1']);
  });

  test('ağ kapalıyken hiçbir şey gönderilmez', async () => {
    const s = sahne();
    const hata = await agGetir('gemini', { agKapali: () => true, tasima: s.tasima })('https://x.invalid/').catch((e: unknown) => e);
    expect(hata).toBeInstanceOf(AgKapaliHatasi);
    expect((hata as Error).message).toBe('ag-kapali: ağ özellikleri kapalı');
    expect(kapiKodu(hata)).toBe('ag-kapali');
    expect(s.istekler).toEqual([]);
  });
});
