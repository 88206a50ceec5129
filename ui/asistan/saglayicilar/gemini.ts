// Gemini through streamed content generation: every chunk's parts are kept as the turn's own form,
// text goes to the caller as it arrives, and the finish and block reasons decide how the turn ended.
import { GoogleGenAI, type Content, type Part } from '@google/genai';
import { ModelHatasi } from '../hatalar';
import type { ModelKaydi, SaglayiciBaglantisi, SaglayiciIstegi, SaglayiciYaniti } from '../saglayici';
import type { Mesaj } from '../sohbetler';
import { durduruldu, hataya, kok, nesneMi, ParcaToplayici, YER_TUTUCU_ANAHTAR, yaridaKesildi, type Getir } from './ortak';

// Lets a call replayed from another provider's turn through without a signature of Gemini's own.
export const IMZA_ATLAMA = 'skip_thought_signature_validator';

const RET_NEDENLERI = new Set(['SAFETY', 'PROHIBITED_CONTENT', 'BLOCKLIST', 'SPII', 'RECITATION', 'IMAGE_SAFETY', 'IMAGE_PROHIBITED_CONTENT']);
const GECERSIZ_CAGRI = new Set(['MALFORMED_FUNCTION_CALL', 'UNEXPECTED_TOOL_CALL']);

function yanitGovdesi(cikti: string): Record<string, unknown> {
  try {
    return { output: JSON.parse(cikti) as unknown };
  } catch {
    return { output: cikti };
  }
}

export function geminiIcerigi(gecmis: readonly Mesaj[]): Content[] {
  const sonuc: Content[] = [];
  const ekle = (role: 'user' | 'model', parts: Part[]) => {
    if (parts.length === 0) return;
    const son = sonuc.at(-1);
    if (son?.role === role) son.parts!.push(...parts);
    else sonuc.push({ role, parts });
  };
  for (const m of gecmis) {
    if (m.rol === 'kullanici') {
      ekle('user', m.parcalar.flatMap((p) => (p.tur === 'metin' ? [{ text: p.metin }] : [])));
    } else if (m.rol === 'arac') {
      ekle(
        'user',
        m.parcalar.flatMap((p) => {
          if (p.tur !== 'arac_sonucu') return [];
          const govde = yanitGovdesi(p.cikti);
          return [{ functionResponse: { id: p.kimlik, name: p.ad, response: p.hata ? { error: govde.output } : govde } }];
        }),
      );
    } else if (m.saglayici === 'gemini' && Array.isArray(m.ham)) {
      ekle('model', m.ham.filter(nesneMi) as Part[]);
    } else {
      let ilkCagri = true;
      ekle(
        'model',
        m.parcalar.flatMap((p): Part[] => {
          if (p.tur === 'metin') return p.metin === '' ? [] : [{ text: p.metin }];
          if (p.tur !== 'arac_cagrisi') return [];
          const parca: Part = { functionCall: { id: p.kimlik, name: p.ad, args: p.girdi } };
          if (ilkCagri) parca.thoughtSignature = IMZA_ATLAMA;
          ilkCagri = false;
          return [parca];
        }),
      );
    }
  }
  return sonuc;
}

// Only `text`, not a thought and without a signature: such parts run together into one.
const duzMetin = (p: Part) => typeof p.text === 'string' && !p.thought && Object.keys(p).every((k) => k === 'text');

export function geminiBaglantisi(getir: Getir): SaglayiciBaglantisi {
  const istemci = new GoogleGenAI({ apiKey: YER_TUTUCU_ANAHTAR, httpOptions: { baseUrl: kok('gemini'), fetch: getir } });

  return {
    saglayici: 'gemini',

    async yanitla(istek: SaglayiciIstegi): Promise<SaglayiciYaniti> {
      const ham: Part[] = [];
      const t = new ParcaToplayici();
      let bitis: string | undefined;
      let engel: string | undefined;
      let kullanim = { giris: 0, cikis: 0, onbellek: 0 };
      let cagriSirasi = 0;
      try {
        const akis = await istemci.models.generateContentStream({
          model: istek.model,
          contents: geminiIcerigi(istek.gecmis),
          config: {
            systemInstruction: istek.sistem,
            tools: [{ functionDeclarations: istek.araclar.map((a) => ({ name: a.ad, description: a.aciklama, parametersJsonSchema: a.girdiSemasi })) }],
            abortSignal: istek.sinyal,
          },
        });
        for await (const parca of akis) {
          if (istek.sinyal.aborted) throw durduruldu();
          const aday = parca.candidates?.[0];
          for (const p of aday?.content?.parts ?? []) {
            if (typeof p.text === 'string' && p.text !== '' && !p.thought) {
              istek.metinGeldi(p.text);
              t.yazi(p.text);
            }
            if (p.functionCall) {
              const ad = p.functionCall.name ?? '';
              t.cagri(p.functionCall.id || `${ad}-${cagriSirasi}`, ad, p.functionCall.args ?? {});
            }
            cagriSirasi++;
            const onceki = ham.at(-1);
            if (onceki !== undefined && duzMetin(p) && duzMetin(onceki)) onceki.text += p.text!;
            else ham.push({ ...p });
          }
          if (aday?.finishReason) bitis = aday.finishReason;
          if (parca.promptFeedback?.blockReason) engel = parca.promptFeedback.blockReason;
          const u = parca.usageMetadata;
          if (u)
            kullanim = {
              giris: u.promptTokenCount ?? 0,
              cikis: (u.candidatesTokenCount ?? 0) + (u.thoughtsTokenCount ?? 0),
              onbellek: u.cachedContentTokenCount ?? 0,
            };
        }
      } catch (e) {
        throw hataya('gemini', e, istek.sinyal);
      }
      if (bitis !== undefined && GECERSIZ_CAGRI.has(bitis)) throw new ModelHatasi('istek', 'Model geçersiz bir araç çağrısı üretti.');
      // Every whole answer names why it finished; a stream without that was cut short.
      if (bitis === undefined && engel === undefined) throw yaridaKesildi();
      return {
        parcalar: t.bitir(),
        ham,
        durma: engel !== undefined || RET_NEDENLERI.has(bitis ?? '') ? 'ret' : bitis === 'MAX_TOKENS' ? 'uzunluk' : 'bitti',
        kullanim,
      };
    },

    async modelleriListele(): Promise<ModelKaydi[]> {
      const liste: ModelKaydi[] = [];
      try {
        const sayfalar = await istemci.models.list({ config: { pageSize: 100 } });
        for await (const m of sayfalar) {
          if (!(m.supportedActions ?? []).includes('generateContent')) continue;
          const id = (m.name ?? '').replace(/^models\//, '');
          if (id === '') continue;
          liste.push({ id, ad: m.displayName || id, enCokCikti: m.outputTokenLimit ?? null, olusturma: null });
        }
      } catch (e) {
        throw hataya('gemini', e);
      }
      return liste;
    },
  };
}
