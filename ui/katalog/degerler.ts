// Record kinds and the enumerated values of the catalogue; the vault's check constraints hold the same lists.

export const KAYIT_TURLERI = ['kisi', 'eser', 'baski', 'okuma'] as const;
export type KayitTuru = (typeof KAYIT_TURLERI)[number];

// Works and persons carry provenance; only they can come from the core dataset.
export type KokenliTur = 'eser' | 'kisi';
export type Kaynak = 'cekirdek' | 'yerel';

export const OKUMA_DURUMLARI = ['planlandi', 'okunuyor', 'okundu', 'birakildi'] as const;
export const TEMPOLAR = ['yavas', 'orta', 'hizli'] as const;
export const ODAKLAR = ['olay', 'karakter', 'karisik'] as const;
export const BASKI_FORMATLARI = ['basili', 'e-kitap', 'sesli', 'pdf'] as const;
export const SAHIPLIK_DEGERLERI = ['var', 'yok', 'siparis', 'kutuphane', 'odunc'] as const;
export const PUAN_KAYNAKLARI = ['tahmin', 'dis', 'kullanici'] as const;
export const YER_TURLERI = ['bolge', 'devlet', 'tarihi_devlet', 'sehir'] as const;

export type OkumaDurumu = (typeof OKUMA_DURUMLARI)[number];
export type Tempo = (typeof TEMPOLAR)[number];
export type Odak = (typeof ODAKLAR)[number];
export type BaskiFormati = (typeof BASKI_FORMATLARI)[number];
export type Sahiplik = (typeof SAHIPLIK_DEGERLERI)[number];
export type PuanKaynagi = (typeof PUAN_KAYNAKLARI)[number];
export type YerTuru = (typeof YER_TURLERI)[number];

export function kayitTuruMu(metin: unknown): metin is KayitTuru {
  return typeof metin === 'string' && (KAYIT_TURLERI as readonly string[]).includes(metin);
}
