// OpenAI through the Responses API, with an API key (`openai`) or a ChatGPT session (`chatgpt`): one
// implementation, the variant changes the tool wrapping, the model list and what counts as unfinished.
import OpenAI from 'openai';
import type { ModelKaydi, SaglayiciBaglantisi, SaglayiciIstegi, SaglayiciYaniti } from '../saglayici';
import type { Mesaj } from '../sohbetler';
import { durduruldu, hataya, jsonNesne, kok, nesneMi, ParcaToplayici, YER_TUTUCU_ANAHTAR, yardimcisiz, yaridaKesildi, type Getir } from './ortak';

export type OpenAiTuru = 'openai' | 'chatgpt';

export const CHATGPT_AD_ALANI = 'tomril';
const AD_ALANI_ACIKLAMASI = 'Tomril kasasının araçları: seçki, kanon, okumalar, kayıtlar ve hafıza.';

type Oge = Record<string, unknown>;

export function openAiGirdisi(gecmis: readonly Mesaj[], tur: OpenAiTuru): Oge[] {
  const girdi: Oge[] = [];
  for (const m of gecmis) {
    if (m.rol === 'kullanici') {
      const metin = m.parcalar.flatMap((p) => (p.tur === 'metin' ? [p.metin] : [])).join('');
      if (metin !== '') girdi.push({ role: 'user', content: metin });
    } else if (m.rol === 'arac') {
      for (const p of m.parcalar) if (p.tur === 'arac_sonucu') girdi.push({ type: 'function_call_output', call_id: p.kimlik, output: p.cikti });
    } else if (m.saglayici === tur && Array.isArray(m.ham)) {
      girdi.push(...m.ham.filter(nesneMi));
    } else {
      for (const p of m.parcalar) {
        if (p.tur === 'metin' && p.metin !== '') girdi.push({ role: 'assistant', content: p.metin });
        else if (p.tur === 'arac_cagrisi')
          girdi.push({
            type: 'function_call',
            call_id: p.kimlik,
            name: p.ad,
            arguments: JSON.stringify(p.girdi),
            ...(tur === 'chatgpt' ? { namespace: CHATGPT_AD_ALANI } : {}),
          });
      }
    }
  }
  return girdi;
}

function araclar(istek: SaglayiciIstegi, tur: OpenAiTuru): Oge[] {
  const liste = istek.araclar.map((a) => ({ type: 'function', name: a.ad, description: a.aciklama, parameters: a.girdiSemasi, strict: false }));
  if (tur === 'chatgpt' && liste.length > 0) return [{ type: 'namespace', name: CHATGPT_AD_ALANI, description: AD_ALANI_ACIKLAMASI, tools: liste }];
  return liste;
}

interface Yanit {
  status?: string | null;
  error?: { code?: string; message?: string } | null;
  incomplete_details?: { reason?: string } | null;
  output: Oge[];
  usage?: { input_tokens?: number; output_tokens?: number; input_tokens_details?: { cached_tokens?: number } } | null;
}

export function openAiBaglantisi(getir: Getir, tur: OpenAiTuru = 'openai'): SaglayiciBaglantisi {
  const istemci = new OpenAI({ apiKey: YER_TUTUCU_ANAHTAR, baseURL: `${kok(tur)}/v1`, fetch: getir, maxRetries: 0, dangerouslyAllowBrowser: true });

  return {
    saglayici: tur,

    async yanitla(istek: SaglayiciIstegi): Promise<SaglayiciYaniti> {
      let yanit: Yanit;
      try {
        const akis = istemci.responses.stream(
          {
            model: istek.model,
            instructions: istek.sistem,
            input: openAiGirdisi(istek.gecmis, tur),
            tools: araclar(istek, tur),
            store: false,
            include: ['reasoning.encrypted_content'],
          } as never,
          { signal: istek.sinyal },
        );
        akis.on('response.output_text.delta', (o: { delta: string }) => istek.metinGeldi(o.delta));
        yanit = (await akis.finalResponse()) as unknown as Yanit;
      } catch (e) {
        if (istek.sinyal.aborted || (e instanceof Error && e.name === 'APIUserAbortError')) throw durduruldu();
        throw hataya(tur, e, istek.sinyal);
      }

      if (yanit.status === 'failed' || (yanit.status === 'in_progress' && tur === 'chatgpt')) {
        const ileti = yanit.error?.message ?? 'Yanıt tamamlanmadı.';
        throw hataya(tur, { status: 0, code: yanit.error?.code, message: ileti, error: yanit.error ?? { message: ileti } });
      }
      // A stream that ended before the response closed is not a whole answer.
      if (yanit.status === 'in_progress' || yanit.status === 'queued') throw yaridaKesildi();

      const t = new ParcaToplayici();
      let reddedildi = false;
      for (const oge of yanit.output) {
        if (oge.type === 'message' && Array.isArray(oge.content)) {
          for (const c of oge.content.filter(nesneMi)) {
            if (c.type === 'output_text' && typeof c.text === 'string' && c.text !== '') t.yazi(c.text);
            else if (c.type === 'refusal') reddedildi = true;
          }
        } else if (oge.type === 'refusal') reddedildi = true;
        else if (oge.type === 'function_call')
          t.cagri(String(oge.call_id), String(oge.name), typeof oge.arguments === 'string' ? jsonNesne(oge.arguments) : {});
      }
      const neden = yanit.incomplete_details?.reason;
      const u = yanit.usage;
      return {
        parcalar: t.bitir(),
        ham: yardimcisiz(yanit.output, ['parsed', 'parsed_arguments', 'output_parsed']),
        durma: reddedildi || neden === 'content_filter' ? 'ret' : neden === 'max_output_tokens' ? 'uzunluk' : 'bitti',
        kullanim: { giris: u?.input_tokens ?? 0, cikis: u?.output_tokens ?? 0, onbellek: u?.input_tokens_details?.cached_tokens ?? 0 },
      };
    },

    async modelleriListele(): Promise<ModelKaydi[]> {
      try {
        if (tur === 'chatgpt') {
          const govde = (await istemci.get('/models')) as { models?: unknown };
          const modeller = Array.isArray(govde.models) ? govde.models.filter(nesneMi) : [];
          return modeller
            .filter((m) => typeof m.slug === 'string' && m.visibility === 'list')
            .map((m) => ({
              id: m.slug as string,
              ad: typeof m.display_name === 'string' && m.display_name !== '' ? m.display_name : (m.slug as string),
              enCokCikti: null,
              olusturma: null,
            }));
        }
        const liste: ModelKaydi[] = [];
        for await (const m of istemci.models.list()) liste.push({ id: m.id, ad: m.id, enCokCikti: null, olusturma: m.created * 1000 });
        return liste.sort((a, b) => (b.olusturma ?? 0) - (a.olusturma ?? 0));
      } catch (e) {
        throw hataya(tur, e);
      }
    },
  };
}
