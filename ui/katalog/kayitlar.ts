// The records as the domain sees them: every dictionary field plus the few stored fields outside it.
// Validators produce these shapes and loaders read them back.
import type { BaskiFormati, OkumaDurumu, Odak, PuanKaynagi, Sahiplik, Tempo } from './degerler';

export interface KisiKaydi {
  id: string;
  ad: string;
  ozgun_ad: string | null;
  dogum_yili: number | null;
  dogum_yili_yaklasik: boolean;
  olum_yili: number | null;
  olum_yili_yaklasik: boolean;
  dogum_yeri: string[];
  vatandaslik: string[];
  yazi_dili: string[];
  gelenek: string[];
  akim: string[];
  roller: string[];
  disiplin: string[];
  katman_1: string[];
  katman_2: string[];
  katman_3: string[];
  kanon_kaynak: PuanKaynagi | null;
  wikidata: string | null;
  dogrulandi: boolean;
}

export interface EserKaydi {
  id: string;
  baslik: string;
  ozgun_baslik: string | null;
  yazar: string[];
  editor: string[];
  yayin_yili: number;
  yayin_yili_yaklasik: boolean;
  ozgun_dil: string[];
  disiplin: string[];
  akim: string[];
  gelenek: string[];
  bicim: string[];
  yer: string[];
  donem_elle: string[];
  z_soyutluk: number | null;
  z_yapi: number | null;
  z_on_bilgi: number | null;
  onkosul: string[];
  yanit_verir: string[];
  devami: string[];
  birlikte: string[];
  z_soyutluk_kaynak: PuanKaynagi | null;
  z_yapi_kaynak: PuanKaynagi | null;
  z_on_bilgi_kaynak: PuanKaynagi | null;
  wikidata: string | null;
  dogrulandi: boolean;
}

export interface BaskiKaydi {
  id: string;
  eserler: string[];
  baslik: string;
  dil: string | null; // a loaded edition may have no language row; a validated one always has one
  cevirmen: string[];
  yayinevi: string;
  yayin_yili: number;
  sayfa: number | null;
  format: BaskiFormati;
  z_dil: number | null;
  sahiplik: Sahiplik | null;
  edinme_tarihi: string | null;
  fiyat: number | null;
  isbn: string | null;
  z_dil_kaynak: PuanKaynagi | null;
  wikidata: string | null;
  dogrulandi: boolean;
}

export interface OkumaKaydi {
  id: string;
  baski: string | null;
  eserler: string[];
  durum: OkumaDurumu;
  baslangic: string | null;
  bitis: string | null;
  birakma_sayfasi: number | null;
  algilanan_zorluk: number | null;
  puan: number | null;
  tempo: Tempo | null;
  ruh_hali: string[];
  odak: Odak | null;
  notlar: string | null;
}

export type Kayit = KisiKaydi | EserKaydi | BaskiKaydi | OkumaKaydi;
