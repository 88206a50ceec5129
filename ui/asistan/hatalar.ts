// Every failure of a provider call becomes one model error with a kind, an optional wait and an
// optional detail: the loop decides from the kind whether to wait and retry, and the user reads one
// Turkish sentence made from it.
import { CHATGPT_KULLANIM_SAYFASI, gorunenAd } from './saglayici';

export type ModelHataTuru =
  | 'plan'
  | 'oturum'
  | 'anahtar'
  | 'hiz'
  | 'kota'
  | 'yogun'
  | 'istek'
  | 'model-yok'
  | 'ag-kapali'
  | 'baglanti';

export class ModelHatasi extends Error {
  constructor(
    readonly tur: ModelHataTuru,
    readonly ileti?: string,
    readonly bekleSn?: number,
  ) {
    super(`model-hatasi: ${tur}${ileti === undefined ? '' : ` (${ileti})`}`);
    this.name = 'ModelHatasi';
  }
}

type Nesne = Record<string, unknown>;
const nesne = (d: unknown): Nesne | null => (typeof d === 'object' && d !== null ? (d as Nesne) : null);
const metinMi = (d: unknown): d is string => typeof d === 'string';

// The user stopped the turn: a platform abort, or a provider client's own abort error. Known by name,
// so that this file does not pull the clients in; a client whose abort error has no telling name
// has it turned into an `AbortError` by its connection.
export function durdurmaMi(hata: unknown): boolean {
  const ad = nesne(hata)?.name;
  return ad === 'AbortError' || ad === 'APIUserAbortError';
}

// The gateway adapter's code of a failure: its network-off error, or a gateway refusal carrying `kod`,
// found along the `cause` chain. Read by name so that this file does not depend on the adapter.
export function kapiKodu(hata: unknown): string | null {
  let h: unknown = hata;
  for (let i = 0; i < 6 && h !== undefined && h !== null; i++) {
    const n = nesne(h);
    if (n === null) return null;
    if (n.name === 'AgKapaliHatasi') return 'ag-kapali';
    if (n.name === 'KapiHatasi' && metinMi(n.kod)) return n.kod;
    h = n.cause;
  }
  return null;
}

function hataMesaji(hata: unknown): string {
  if (hata instanceof Error) return hata.message;
  const m = nesne(hata)?.message;
  return metinMi(m) ? m : String(hata);
}

// Gemini carries its error body as JSON inside the message text.
function geminiGovdesi(hata: unknown): Nesne | null {
  const m = hataMesaji(hata);
  const bas = m.indexOf('{');
  if (bas < 0) return null;
  try {
    return nesne(nesne(JSON.parse(m.slice(bas)))?.error);
  } catch {
    return null;
  }
}

// The error object of the body: the body itself, or an `error` nested inside it.
function hataGovdesi(hata: unknown): Nesne | null {
  const govde = nesne(nesne(hata)?.error);
  if (govde === null) return null;
  return nesne(govde.error) ?? govde;
}

function govdeAlani(hata: unknown, alan: 'code' | 'param' | 'message'): string | null {
  const govde = nesne(nesne(hata)?.error);
  const d = govde?.[alan] ?? nesne(govde?.error)?.[alan] ?? (alan === 'code' ? nesne(hata)?.code : undefined);
  return metinMi(d) ? d : null;
}

function saglayiciIletisi(saglayici: string, hata: unknown): string {
  if (saglayici === 'gemini') {
    const m = geminiGovdesi(hata)?.message;
    if (metinMi(m)) return m;
  }
  const m = hataGovdesi(hata)?.message;
  return metinMi(m) ? m : hataMesaji(hata);
}

function geminiAyrintilari(hata: unknown): Nesne[] {
  const d = geminiGovdesi(hata)?.details;
  return Array.isArray(d) ? d.map(nesne).filter((x): x is Nesne => x !== null) : [];
}

function baslikOku(hata: unknown, ad: string): string | null {
  const b = nesne(hata)?.headers;
  if (b instanceof Headers) return b.get(ad);
  const n = nesne(b);
  if (n === null) return null;
  const anahtar = Object.keys(n).find((k) => k.toLowerCase() === ad);
  const d = anahtar === undefined ? undefined : n[anahtar];
  return metinMi(d) ? d : null;
}

const CHATGPT_KODLARI: Readonly<Record<string, ModelHataTuru>> = {
  subscription_sharing_user_not_eligible: 'plan',
  subscription_sharing_usage_limit_exceeded: 'kota',
  subscription_sharing_usage_unavailable: 'yogun',
  subscription_sharing_user_unavailable: 'yogun',
  subscription_sharing_invalid_user: 'oturum',
  chatpass_v2_scope_not_authorized: 'oturum',
  chatpass_v2_invalid_authorization_context: 'oturum',
  subscription_sharing_unsupported_capability: 'istek',
  subscription_sharing_route_not_supported: 'istek',
};

function hizVeyaKota(saglayici: string, hata: unknown, ileti: string): ModelHatasi {
  if (saglayici === 'gemini') {
    const ayrintilar = geminiAyrintilari(hata);
    const gunluk = ayrintilar.some(
      (a) => Array.isArray(a.violations) && a.violations.some((v) => metinMi(nesne(v)?.quotaId) && String(nesne(v)!.quotaId).includes('PerDay')),
    );
    if (gunluk) return new ModelHatasi('kota', ileti);
    const gecikme = ayrintilar.map((a) => a.retryDelay).find(metinMi);
    const eslesme = gecikme === undefined ? null : /^(\d+(?:\.\d+)?)s$/.exec(gecikme);
    return new ModelHatasi('hiz', ileti, eslesme ? Math.ceil(Number(eslesme[1])) : undefined);
  }
  if (govdeAlani(hata, 'code') === 'insufficient_quota') return new ModelHatasi('kota', ileti);
  const bekle = Number(baslikOku(hata, 'retry-after'));
  return new ModelHatasi('hiz', ileti, baslikOku(hata, 'retry-after') !== null && Number.isFinite(bekle) ? Math.ceil(bekle) : undefined);
}

// First match wins. An abort or an error that is already a model error comes back as it is.
export function siniflandir(saglayici: string, hata: unknown): ModelHatasi | Error {
  if (hata instanceof ModelHatasi) return hata;
  if (durdurmaMi(hata)) return hata as Error;

  const kod = kapiKodu(hata);
  if (kod === 'ag-kapali') return new ModelHatasi('ag-kapali');
  if (kod === 'oturum-gecersiz') return new ModelHatasi('oturum', 'ChatGPT oturumu sona erdi.');
  if (saglayici === 'chatgpt' && kod === 'anahtar-yok') return new ModelHatasi('oturum', "ChatGPT'ye giriş yapılmamış.");

  if (saglayici === 'chatgpt') {
    const govdeKodu = govdeAlani(hata, 'code');
    const tur = govdeKodu === null ? undefined : CHATGPT_KODLARI[govdeKodu];
    if (tur !== undefined) {
      const param = govdeAlani(hata, 'param');
      return new ModelHatasi(tur, `${govdeAlani(hata, 'message') ?? govdeKodu}${param === null ? '' : ` (${param})`}`);
    }
  }

  if (kod === 'anahtar-yok') return new ModelHatasi('anahtar', 'Anahtar kayıtlı değil.');
  if (kod === 'anahtar-okunamadi') return new ModelHatasi('anahtar', "Anahtar Zinciri'ne erişilemedi.");
  if (kod !== null) return new ModelHatasi('baglanti', kod);

  const durum = nesne(hata)?.status;
  if (typeof durum === 'number' && durum > 0) {
    const ileti = saglayiciIletisi(saglayici, hata);
    if (saglayici === 'chatgpt' && (durum === 401 || durum === 403)) return new ModelHatasi('oturum', ileti);
    const gecersizAnahtar =
      saglayici === 'gemini' &&
      (geminiAyrintilari(hata).some((a) => a.reason === 'API_KEY_INVALID') || ileti.startsWith('API key not valid'));
    if (durum === 401 || durum === 403 || gecersizAnahtar) return new ModelHatasi('anahtar', ileti);
    if (durum === 404) return new ModelHatasi('model-yok', ileti);
    if (durum === 429) return hizVeyaKota(saglayici, hata, ileti);
    if (durum >= 500) return new ModelHatasi('yogun', ileti);
    return new ModelHatasi('istek', ileti);
  }
  return new ModelHatasi('baglanti', hataMesaji(hata));
}

const AYARLAR = "Ayarlar → Yapay zekâ'dan";

export function kullaniciMetni(h: ModelHatasi, saglayici: string): string {
  const ad = gorunenAd(saglayici);
  switch (h.tur) {
    case 'plan':
      return `ChatGPT planınız bu kullanıma uygun değil. ${AYARLAR} bir API anahtarıyla bağlanabilirsiniz.`;
    case 'oturum':
      return `ChatGPT oturumu sona erdi. ${AYARLAR} yeniden giriş yapın.`;
    case 'anahtar':
      return h.ileti === "Anahtar Zinciri'ne erişilemedi." || h.ileti === 'Anahtar kayıtlı değil.'
        ? `${ad}: ${h.ileti} ${AYARLAR} anahtarı yeniden kaydedin.`
        : `${ad} anahtarı geçersiz ya da yetkisiz. ${AYARLAR} anahtarı yenileyin.`;
    case 'hiz':
      return `${ad} hız sınırına takıldı. ${h.bekleSn === undefined ? 'Biraz sonra' : `${h.bekleSn} sn sonra`} yeniden deneyin.`;
    case 'kota':
      if (saglayici === 'chatgpt')
        return 'ChatGPT kullanım sınırına ulaşıldı. Planınızın ya da bu uygulamanın sınırını ChatGPT ayarlarından gözden geçirin.';
      if (saglayici === 'gemini')
        return "Gemini'nin ücretsiz katmanında günlük sınır doldu. Yarın yeniden deneyin ya da başka bir bağlantı seçin.";
      return `${ad} hesabının kotası ya da bakiyesi yetmiyor. Sağlayıcının sayfasından hesabınıza bakın.`;
    case 'yogun':
      return `${ad} şu an yoğun ya da yanıt veremiyor. Biraz sonra yeniden deneyin.`;
    case 'istek':
      return h.ileti === undefined ? `${ad} isteği reddetti.` : `${ad} isteği reddetti: ${h.ileti}`;
    case 'model-yok':
      return `Seçili ${ad} modeli bulunamadı. ${AYARLAR} başka bir model seçin.`;
    case 'ag-kapali':
      return 'Ağ özellikleri kapalı (Ayarlar → Gizlilik ve ağ).';
    case 'baglanti':
      return `${ad} ile bağlantı kurulamadı. İnternet bağlantınızı denetleyip yeniden deneyin.`;
  }
}

export interface HataEylemi {
  etiket: string;
  adres: string;
}

export function hataEylemi(h: ModelHatasi, saglayici: string): HataEylemi | null {
  return saglayici === 'chatgpt' && h.tur === 'kota' ? { etiket: 'Kullanımı yönet', adres: CHATGPT_KULLANIM_SAYFASI } : null;
}
