// What every provider connection shares: the placeholder key that the gateway replaces, the API roots
// of the shared contract, and the small helpers that turn a client's own failures into the loop's.
import sozlesme from '../../../host/ag/ag-adresleri.json';
import { ModelHatasi, siniflandir } from '../hatalar';
import type { SaglayiciAdi } from '../sohbetler';

// The connection never holds a credential: the gateway strips this and adds the real one.
export const YER_TUTUCU_ANAHTAR = 'tomril-anahtar-kapida';

export type Getir = typeof fetch;

export function kok(saglayici: SaglayiciAdi): string {
  if (saglayici === 'chatgpt') return sozlesme.chatgpt.kok;
  const s = sozlesme.saglayicilar.find((x) => x.ad === saglayici);
  if (s === undefined) throw new Error(`saglayici-bilinmiyor: ${saglayici}`);
  return s.kok;
}

export const durduruldu = () => new DOMException('İstek durduruldu.', 'AbortError');

type Nesne = Record<string, unknown>;
export const nesneMi = (d: unknown): d is Nesne => typeof d === 'object' && d !== null && !Array.isArray(d);

// A failure of a call: a stop becomes the platform's abort, everything else one model error.
export function hataya(saglayici: SaglayiciAdi, hata: unknown, sinyal?: AbortSignal): Error {
  if (sinyal?.aborted) return durduruldu();
  const s = siniflandir(saglayici, hata);
  return s instanceof ModelHatasi ? s : durduruldu();
}

// A stream that ended without the provider's closing event: the answer is not whole.
export const yaridaKesildi = () => new ModelHatasi('baglanti', 'Yanıt yarıda kesildi.');

// Text parts accumulate until a tool call, so that a turn reads as the model wrote it.
export class ParcaToplayici {
  readonly parcalar: import('../sohbetler').Parca[] = [];
  private metin = '';

  yazi(t: string): void {
    this.metin += t;
  }

  cagri(kimlik: string, ad: string, girdi: unknown): void {
    this.bosalt();
    this.parcalar.push({ tur: 'arac_cagrisi', kimlik, ad, girdi: nesneMi(girdi) ? girdi : {} });
  }

  bosalt(): void {
    if (this.metin !== '') this.parcalar.push({ tur: 'metin', metin: this.metin });
    this.metin = '';
  }

  bitir(): import('../sohbetler').Parca[] {
    this.bosalt();
    return this.parcalar;
  }
}

// Deep copy without the client-side helper keys, at any depth.
export function yardimcisiz(d: unknown, anahtarlar: readonly string[]): unknown {
  if (Array.isArray(d)) return d.map((x) => yardimcisiz(x, anahtarlar));
  if (!nesneMi(d)) return d;
  const sonuc: Nesne = {};
  for (const [k, v] of Object.entries(d)) if (!anahtarlar.includes(k)) sonuc[k] = yardimcisiz(v, anahtarlar);
  return sonuc;
}

export const metinleri = (parcalar: readonly import('../sohbetler').Parca[]) =>
  parcalar.filter((p): p is import('../sohbetler').MetinParcasi => p.tur === 'metin' && p.metin !== '').map((p) => p.metin);

export function jsonNesne(metin: string): Nesne {
  try {
    const d: unknown = JSON.parse(metin);
    return nesneMi(d) ? d : {};
  } catch {
    return {};
  }
}
