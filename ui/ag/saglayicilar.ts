// The provider table of the UI. API roots, key pages and browser addresses come from the gateway
// contract itself (the same file the host embeds), so the two copies cannot drift apart.
import sozlesme from '../../host/ag/ag-adresleri.json';

export const ANAHTAR_SAGLAYICILARI = ['gemini', 'openai', 'anthropic'] as const;
export type AnahtarSaglayicisi = (typeof ANAHTAR_SAGLAYICILARI)[number];
export const TUM_SAGLAYICILAR = [...ANAHTAR_SAGLAYICILARI, 'chatgpt'] as const;
export type SaglayiciAdi = (typeof TUM_SAGLAYICILAR)[number];

export interface AnahtarSaglayiciBilgisi {
  ad: AnahtarSaglayicisi;
  gorunen: string;
  aciklama: string;
  gizlilik: string;
  kisaGizlilik: string;
  kok: string;
  anahtarSayfasi: string;
}

const METINLER: Record<AnahtarSaglayicisi, Pick<AnahtarSaglayiciBilgisi, 'aciklama' | 'gizlilik' | 'kisaGizlilik'>> = {
  gemini: {
    aciklama: 'Ücretsiz katmanla başlanabilir; ücretsiz katmanda Google verileri ürün geliştirmede kullanabilir.',
    gizlilik:
      "Yazdıklarınız ve araçların döndürdüğü kayıtlar (okumalarınız dahil) Google'a gider. Ücretsiz katmanda Google bu verileri ürünlerini geliştirmek için kullanabilir.",
    kisaGizlilik: "Gönderdikleriniz Google'a gider.",
  },
  openai: {
    aciklama: 'Ücretli API hesabı gerekir.',
    gizlilik: "Yazdıklarınız ve araçların döndürdüğü kayıtlar (okumalarınız dahil) OpenAI'a gider.",
    kisaGizlilik: "Gönderdikleriniz OpenAI'a gider.",
  },
  anthropic: {
    aciklama: 'Ücretli API hesabı gerekir; Claude aboneliği için yukarıdaki Claude Desktop yolunu kullanın.',
    gizlilik: "Yazdıklarınız ve araçların döndürdüğü kayıtlar (okumalarınız dahil) Anthropic'e gider.",
    kisaGizlilik: "Gönderdikleriniz Anthropic'e gider.",
  },
};

export const ANAHTAR_SAGLAYICI_BILGILERI: readonly AnahtarSaglayiciBilgisi[] = ANAHTAR_SAGLAYICILARI.map((ad) => {
  const s = sozlesme.saglayicilar.find((x) => x.ad === ad);
  if (!s) throw new Error(`ag-adresleri.json: ${ad} yok`);
  return { ad, gorunen: s.gorunen, ...METINLER[ad], kok: s.kok, anahtarSayfasi: s.anahtar_sayfasi };
});

export const CHATGPT_BILGISI = {
  ad: 'chatgpt' as const,
  gorunen: sozlesme.chatgpt.gorunen,
  kisaGizlilik: 'ChatGPT planı kullanılıyor.',
  kok: sozlesme.chatgpt.kok,
  girisKoku: sozlesme.chatgpt.giris_koku,
  kullanimSayfasi: sozlesme.chatgpt.kullanim_sayfasi,
};

// The browser opener's addresses, in the order the privacy page lists them.
export const TARAYICI_ADRESLERI: readonly string[] = [
  ...sozlesme.tarayicida,
  ...ANAHTAR_SAGLAYICI_BILGILERI.map((s) => s.anahtarSayfasi),
];

export function gorunenAd(ad: string): string {
  if (ad === 'chatgpt') return CHATGPT_BILGISI.gorunen;
  return ANAHTAR_SAGLAYICI_BILGILERI.find((s) => s.ad === ad)?.gorunen ?? ad;
}
