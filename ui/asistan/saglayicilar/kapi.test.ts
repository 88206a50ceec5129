// The provider connections given the gateway fetch adapter, with a transport standing in for the
// host: a streamed answer arrives through the adapter's chunk records, and the gateway's own refusals
// and broken streams become the model errors the user reads.
import { describe, expect, it } from 'vitest';
import { agGetir, type AgParcasi, type Tasima } from '../../ag';
import { araclar } from '../araclar';
import { kullaniciMetni } from '../hatalar';
import type { SaglayiciIstegi } from '../saglayici';
import type { SaglayiciAdi } from '../sohbetler';
import { baglantiKur } from './kur';
import { olay, hata } from './sahte-sunucu';

// Answers every request with the given chunk records, as the host would send them.
const tasima = (parcalar: AgParcasi[], gelen: string[] = []): Tasima => ({
  async gonder(istek, mesaj) {
    gelen.push(`${istek.saglayici} ${istek.yontem} ${istek.url}`);
    for (const p of parcalar) {
      mesaj(p);
      await new Promise((r) => setTimeout(r, 1));
    }
  },
  async iptal() {},
});

const istek = (): SaglayiciIstegi => ({
  model: 'claude-deneme',
  sistem: 's',
  araclar: araclar(),
  gecmis: [{ sira: 0, rol: 'kullanici', parcalar: [{ tur: 'metin', metin: 'Merhaba' }], saglayici: null, model: null, durma: null, kullanim: null, zaman: '2026-01-01T00:00:00Z' }],
  sinyal: new AbortController().signal,
  metinGeldi: () => undefined,
});

const ANTHROPIC_AKISI = [
  olay('message_start', { type: 'message_start', message: { id: 'm', type: 'message', role: 'assistant', content: [], model: 'claude-deneme', stop_reason: null, stop_sequence: null, usage: { input_tokens: 5, output_tokens: 1 } } }),
  olay('content_block_start', { type: 'content_block_start', index: 0, content_block: { type: 'text', text: '' } }),
  olay('content_block_delta', { type: 'content_block_delta', index: 0, delta: { type: 'text_delta', text: 'Gelen ' } }),
  olay('content_block_delta', { type: 'content_block_delta', index: 0, delta: { type: 'text_delta', text: 'yanıt' } }),
  olay('content_block_stop', { type: 'content_block_stop', index: 0 }),
  olay('message_delta', { type: 'message_delta', delta: { stop_reason: 'end_turn', stop_sequence: null }, usage: { output_tokens: 3 } }),
  olay('message_stop', { type: 'message_stop' }),
];
const basliklar: AgParcasi = { tur: 'baslik', durum: 200, basliklar: [['content-type', 'text/event-stream']] };
const modelKaydi: AgParcasi = { tur: 'parca', metin: JSON.stringify({ type: 'model', id: 'claude-deneme', display_name: 'D', created_at: '2026-01-01T00:00:00Z', max_tokens: 8000 }) };

describe('through the gateway adapter', () => {
  it('streams an answer rebuilt from the chunk records, addressed to the contract origin', async () => {
    const gelen: string[] = [];
    const parcalar = (u: string): AgParcasi[] =>
      u.includes('/v1/models/') ? [{ ...basliklar, basliklar: [['content-type', 'application/json']] }, modelKaydi, { tur: 'son' }] : [basliklar, ...ANTHROPIC_AKISI.map((metin) => ({ tur: 'parca' as const, metin })), { tur: 'son' }];
    const t: Tasima = {
      async gonder(i, mesaj) {
        gelen.push(`${i.saglayici} ${i.yontem} ${i.url}`);
        for (const p of parcalar(i.url)) mesaj(p);
      },
      async iptal() {},
    };
    const b = baglantiKur('anthropic', agGetir('anthropic', { agKapali: () => false, tasima: t }));
    const akan: string[] = [];
    const y = await b.yanitla({ ...istek(), metinGeldi: (p) => akan.push(p) });
    expect(akan).toEqual(['Gelen ', 'yanıt']);
    expect(y.parcalar).toEqual([{ tur: 'metin', metin: 'Gelen yanıt' }]);
    expect(gelen.at(-1)).toBe('anthropic POST https://api.anthropic.com/v1/messages');
  });

  it.each<[SaglayiciAdi, string, string]>([
    ['anthropic', 'anahtar-yok', "Claude: Anahtar kayıtlı değil. Ayarlar → Yapay zekâ'dan anahtarı yeniden kaydedin."],
    ['gemini', 'anahtar-okunamadi', "Gemini: Anahtar Zinciri'ne erişilemedi. Ayarlar → Yapay zekâ'dan anahtarı yeniden kaydedin."],
    ['openai', 'adres-izinsiz', 'OpenAI ile bağlantı kurulamadı. İnternet bağlantınızı denetleyip yeniden deneyin.'],
    ['chatgpt', 'anahtar-yok', "ChatGPT oturumu sona erdi. Ayarlar → Yapay zekâ'dan yeniden giriş yapın."],
  ])('%s: a gateway refusal %s reads as its user text', async (s, kod, metin) => {
    const b = baglantiKur(s, agGetir(s, { agKapali: () => false, tasima: tasima([{ tur: 'hata', kod, ileti: 'x' }]) }));
    const h = await hata(b.yanitla(istek()));
    expect(kullaniciMetni(h, s)).toBe(metin);
  });

  it.each<SaglayiciAdi>(['gemini', 'openai', 'anthropic'])('%s: the network switch off fails before anything is sent', async (s) => {
    const gelen: string[] = [];
    const b = baglantiKur(s, agGetir(s, { agKapali: () => true, tasima: tasima([], gelen) }));
    expect((await hata(b.yanitla(istek()))).tur).toBe('ag-kapali');
    expect(gelen).toEqual([]);
  });

  it('a stream the gateway breaks after some text is a broken connection', async () => {
    const b = baglantiKur(
      'anthropic',
      agGetir('anthropic', {
        agKapali: () => false,
        tasima: tasima([basliklar, ...ANTHROPIC_AKISI.slice(0, 3).map((metin) => ({ tur: 'parca' as const, metin })), { tur: 'hata', kod: 'baglanti', ileti: 'Sağlayıcıya bağlanılamadı.' }]),
      }),
    );
    const h = await hata(b.yanitla(istek()));
    expect([h.tur, h.ileti]).toEqual(['baglanti', 'baglanti']);
  });
});
