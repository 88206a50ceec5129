// Every kind of model error from the failures the providers' own clients and the gateway adapter
// raise, with the sentence the user reads and the one action there is.
import Anthropic from '@anthropic-ai/sdk';
import { ApiError } from '@google/genai';
import OpenAI from 'openai';
import { describe, expect, it } from 'vitest';
import { hataEylemi, kullaniciMetni, ModelHatasi, siniflandir } from './hatalar';

// The adapter's errors as it raises them: known by name and code, reached through `cause`.
class KapiHatasi extends TypeError {
  constructor(
    readonly kod: string,
    ileti: string,
  ) {
    super(`ag-${kod}: ${ileti}`);
    this.name = 'KapiHatasi';
  }
}
class AgKapaliHatasi extends Error {
  constructor() {
    super('ag-kapali: ağ özellikleri kapalı');
    this.name = 'AgKapaliHatasi';
  }
}
const sarili = (neden: Error) => new OpenAI.APIConnectionError({ message: 'Connection error.', cause: neden });
const openai = (durum: number, govde: object, basliklar: Record<string, string> = {}) =>
  OpenAI.APIError.generate(durum, { error: govde }, undefined, new Headers(basliklar));
const anthropic = (durum: number, ileti: string) =>
  Anthropic.APIError.generate(durum, { type: 'error', error: { type: 'x', message: ileti } }, undefined, new Headers());
const gemini = (durum: number, ileti: string, details: object[] = []) =>
  new ApiError({ message: JSON.stringify({ error: { code: durum, message: ileti, status: 'X', details } }), status: durum });

const AYAR = "Ayarlar → Yapay zekâ'dan";

describe('siniflandirma', () => {
  it.each<[string, string, unknown, string, string | undefined, number | undefined, string]>([
    ['ag kapali, saglayici ne olursa', 'anthropic', sarili(new AgKapaliHatasi()), 'ag-kapali', undefined, undefined, 'Ağ özellikleri kapalı (Ayarlar → Gizlilik ve ağ).'],
    ['oturum gecersiz', 'chatgpt', sarili(new KapiHatasi('oturum-gecersiz', 'x')), 'oturum', 'ChatGPT oturumu sona erdi.', undefined, `ChatGPT oturumu sona erdi. ${AYAR} yeniden giriş yapın.`],
    ['chatgpt anahtarsiz: giris yok', 'chatgpt', sarili(new KapiHatasi('anahtar-yok', 'x')), 'oturum', "ChatGPT'ye giriş yapılmamış.", undefined, `ChatGPT oturumu sona erdi. ${AYAR} yeniden giriş yapın.`],
    ['chatgpt plan kodu', 'chatgpt', openai(403, { code: 'subscription_sharing_user_not_eligible', message: 'Not eligible' }), 'plan', 'Not eligible', undefined, `ChatGPT planınız bu kullanıma uygun değil. ${AYAR} bir API anahtarıyla bağlanabilirsiniz.`],
    ['chatgpt kullanim siniri, parametreli', 'chatgpt', openai(429, { code: 'subscription_sharing_usage_limit_exceeded', message: 'Limit', param: 'model' }), 'kota', 'Limit (model)', undefined, 'ChatGPT kullanım sınırına ulaşıldı. Planınızın ya da bu uygulamanın sınırını ChatGPT ayarlarından gözden geçirin.'],
    ['chatgpt desteklenmeyen yol, iletisiz', 'chatgpt', openai(400, { code: 'subscription_sharing_route_not_supported' }), 'istek', 'subscription_sharing_route_not_supported', undefined, 'ChatGPT isteği reddetti: subscription_sharing_route_not_supported'],
    ['chatgpt 401', 'chatgpt', openai(401, { message: 'expired' }), 'oturum', 'expired', undefined, `ChatGPT oturumu sona erdi. ${AYAR} yeniden giriş yapın.`],
    ['anahtar kayitli degil', 'anthropic', sarili(new KapiHatasi('anahtar-yok', 'x')), 'anahtar', 'Anahtar kayıtlı değil.', undefined, `Claude: Anahtar kayıtlı değil. ${AYAR} anahtarı yeniden kaydedin.`],
    ['anahtar zinciri okunamadi', 'openai', sarili(new KapiHatasi('anahtar-okunamadi', 'x')), 'anahtar', "Anahtar Zinciri'ne erişilemedi.", undefined, `OpenAI: Anahtar Zinciri'ne erişilemedi. ${AYAR} anahtarı yeniden kaydedin.`],
    ['baska bir kapi kodu', 'gemini', sarili(new KapiHatasi('adres-izinsiz', 'x')), 'baglanti', 'adres-izinsiz', undefined, 'Gemini ile bağlantı kurulamadı. İnternet bağlantınızı denetleyip yeniden deneyin.'],
    ['anthropic 401', 'anthropic', anthropic(401, 'invalid x-api-key'), 'anahtar', 'invalid x-api-key', undefined, `Claude anahtarı geçersiz ya da yetkisiz. ${AYAR} anahtarı yenileyin.`],
    ['gemini gecersiz anahtar nedeni', 'gemini', gemini(400, 'Bad', [{ reason: 'API_KEY_INVALID' }]), 'anahtar', 'Bad', undefined, `Gemini anahtarı geçersiz ya da yetkisiz. ${AYAR} anahtarı yenileyin.`],
    ['gemini gecersiz anahtar iletisi', 'gemini', gemini(400, 'API key not valid. Please pass a valid API key.'), 'anahtar', 'API key not valid. Please pass a valid API key.', undefined, `Gemini anahtarı geçersiz ya da yetkisiz. ${AYAR} anahtarı yenileyin.`],
    ['404 model yok', 'openai', openai(404, { message: 'no model' }), 'model-yok', 'no model', undefined, `Seçili OpenAI modeli bulunamadı. ${AYAR} başka bir model seçin.`],
    ['gemini gunluk kota', 'gemini', gemini(429, 'Quota', [{ violations: [{ quotaId: 'GenerateRequestsPerDayPerProject' }] }, { retryDelay: '3s' }]), 'kota', 'Quota', undefined, "Gemini'nin ücretsiz katmanında günlük sınır doldu. Yarın yeniden deneyin ya da başka bir bağlantı seçin."],
    ['gemini hiz, 7.2 sn yukari yuvarlanir', 'gemini', gemini(429, 'Slow', [{ violations: [{ quotaId: 'PerMinute' }] }, { retryDelay: '7.2s' }]), 'hiz', 'Slow', 8, 'Gemini hız sınırına takıldı. 8 sn sonra yeniden deneyin.'],
    ['openai yetersiz kota', 'openai', openai(429, { code: 'insufficient_quota', message: 'Pay' }, { 'retry-after': '20' }), 'kota', 'Pay', undefined, 'OpenAI hesabının kotası ya da bakiyesi yetmiyor. Sağlayıcının sayfasından hesabınıza bakın.'],
    ['openai hiz, retry-after 20', 'openai', openai(429, { code: 'rate_limit_exceeded', message: 'Slow' }, { 'retry-after': '20' }), 'hiz', 'Slow', 20, 'OpenAI hız sınırına takıldı. 20 sn sonra yeniden deneyin.'],
    ['beklemesiz hiz', 'anthropic', anthropic(429, 'Slow'), 'hiz', 'Slow', undefined, 'Claude hız sınırına takıldı. Biraz sonra yeniden deneyin.'],
    ['503 yogun', 'anthropic', anthropic(503, 'Overloaded'), 'yogun', 'Overloaded', undefined, 'Claude şu an yoğun ya da yanıt veremiyor. Biraz sonra yeniden deneyin.'],
    ['baska durum: istek', 'openai', openai(400, { message: 'Bad tool schema' }), 'istek', 'Bad tool schema', undefined, 'OpenAI isteği reddetti: Bad tool schema'],
    ['ne kod ne durum', 'gemini', new TypeError('fetch failed'), 'baglanti', 'fetch failed', undefined, 'Gemini ile bağlantı kurulamadı. İnternet bağlantınızı denetleyip yeniden deneyin.'],
  ])('%s', (_ad, saglayici, hata, tur, ileti, bekleSn, metin) => {
    const h = siniflandir(saglayici, hata) as ModelHatasi;
    expect(h).toBeInstanceOf(ModelHatasi);
    expect([h.tur, h.ileti, h.bekleSn]).toEqual([tur, ileti, bekleSn]);
    expect(kullaniciMetni(h, saglayici)).toBe(metin);
    expect(hataEylemi(h, saglayici)).toEqual(
      saglayici === 'chatgpt' && tur === 'kota' ? { etiket: 'Kullanımı yönet', adres: 'https://chatgpt.com/codex/settings/usage' } : null,
    );
  });

  it('durdurma ve hazir model hatasi oldugu gibi doner; iletinin bicimi', () => {
    for (const d of [new DOMException('x', 'AbortError'), new Anthropic.APIUserAbortError()]) {
      expect(siniflandir('openai', d)).toBe(d);
    }
    const h = new ModelHatasi('hiz', 'yavaş', 3);
    expect(siniflandir('gemini', h)).toBe(h);
    expect(h.message).toBe('model-hatasi: hiz (yavaş)');
    expect(new ModelHatasi('istek').message).toBe('model-hatasi: istek');
    expect(kullaniciMetni(new ModelHatasi('istek'), 'gemini')).toBe('Gemini isteği reddetti.');
  });
});
