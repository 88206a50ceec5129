// How catalogue values read on every screen: years, life spans, numbers, title order, provenance
// badges and the Turkish labels of enumerated values.
import { AYLAR } from '../depo/yedek-adi';
import { yilMetni } from './onay-gosterim';

export { yilMetni };

type Etiketler = Readonly<Record<string, string>>;

export const OKUMA_DURUMU_ETIKETLERI: Etiketler = {
  planlandi: 'Planlandı',
  okunuyor: 'Okunuyor',
  okundu: 'Okundu',
  birakildi: 'Bırakıldı',
};
export const ILISKI_ETIKETLERI: Etiketler = { ...OKUMA_DURUMU_ETIKETLERI, aday: 'Aday' };
export const TEMPO_ETIKETLERI: Etiketler = { yavas: 'Yavaş', orta: 'Orta', hizli: 'Hızlı' };
export const ODAK_ETIKETLERI: Etiketler = { olay: 'Olay', karakter: 'Karakter', karisik: 'Karışık' };
export const FORMAT_ETIKETLERI: Etiketler = { basili: 'Basılı', 'e-kitap': 'E-kitap', sesli: 'Sesli kitap', pdf: 'PDF' };
export const SAHIPLIK_ETIKETLERI: Etiketler = {
  var: 'Elimde',
  yok: 'Elimde değil',
  siparis: 'Sipariş edildi',
  kutuphane: 'Kütüphaneden',
  odunc: 'Ödünç',
};
export const PUAN_KAYNAGI_ETIKETLERI: Etiketler = { tahmin: 'Tahmin', dis: 'Dış kaynak', kullanici: 'Kullanıcı' };
export const TURKCE_CEVIRI_ETIKETLERI: Etiketler = { var: 'Var', yok: 'Yok', bilinmiyor: 'Bilinmiyor' };
export const BASLIK_KAYNAGI_ETIKETLERI: Etiketler = {
  ceviri: 'Yayımlanmış çeviri',
  trwiki: 'Türkçe Vikipedi',
  wikidata: 'Wikidata',
  editor: 'Editör çevirisi',
};
export const ROL_ETIKETLERI: Etiketler = { yazar: 'Yazar', editor: 'Editör', cevirmen: 'Çevirmen' };

const KISI_ALANI_ETIKETLERI: Etiketler = {
  dogum_yeri: 'Doğum yeri',
  vatandaslik: 'Vatandaşlık',
  yazi_dili: 'Yazı dili',
  gelenek: 'Gelenek',
  akim: 'Akım',
  roller: 'Roller',
  disiplin: 'Disiplin',
};

export function kisiAlaniEtiketi(alan: string): string {
  return Object.hasOwn(KISI_ALANI_ETIKETLERI, alan) ? KISI_ALANI_ETIKETLERI[alan] : `${alan} (şemada yeni)`;
}

// Relations between works, read from this work (`giden`) or towards it (`gelen`).
const ESER_ILISKISI_ETIKETLERI: Readonly<Record<string, { giden: string; gelen: string }>> = {
  onkosul: { giden: 'Ön koşulları', gelen: 'Ön koşulu olduğu eserler' },
  yanit_verir: { giden: 'Cevap verdiği eserler', gelen: 'Kendisine cevap veren eserler' },
  devami: { giden: 'Devamı', gelen: 'Öncesi' },
  birlikte: { giden: 'Birlikte okunacaklar', gelen: 'Birlikte okunacaklar' },
};

export function eserIliskisiEtiketi(tur: string, yon: 'giden' | 'gelen'): string {
  if (Object.hasOwn(ESER_ILISKISI_ETIKETLERI, tur)) return ESER_ILISKISI_ETIKETLERI[tur][yon];
  return yon === 'giden' ? `${tur} (bu eserden)` : `${tur} (bu esere)`;
}

// The label of an enumerated value, or the value itself when the vault holds one this version
// does not know.
export function etiket(etiketler: Etiketler, deger: string | null | undefined): string | null {
  if (deger == null) return null;
  return Object.hasOwn(etiketler, deger) ? etiketler[deger] : deger;
}

export const KAYNAK_ROZETI = { cekirdek: 'seçki', yerel: 'sizin' } as const;

// A publication year: "M.Ö." for negative years, "yaklaşık " when approximate.
export function yayinYiliMetni(yil: number | null | undefined, yaklasik = false, eksik = 'bilinmiyor'): string {
  if (yil == null) return eksik;
  return (yaklasik ? 'yaklaşık ' : '') + yilMetni(yil);
}

// A year inside a person line: "y. " when approximate, "?" when missing.
export function kisiYili(yil: number | null | undefined, yaklasik = false): string {
  if (yil == null) return '?';
  return (yaklasik ? 'y. ' : '') + yilMetni(yil);
}

export interface YasamBilgisi {
  dogum_yili: number | null;
  dogum_yili_yaklasik?: boolean | number | null;
  olum_yili: number | null;
  olum_yili_yaklasik?: boolean | number | null;
}

// "{doğum} – {ölüm}", or null when both years are missing.
export function yasamAraligi(k: YasamBilgisi): string | null {
  if (k.dogum_yili == null && k.olum_yili == null) return null;
  return `${kisiYili(k.dogum_yili, !!k.dogum_yili_yaklasik)} – ${kisiYili(k.olum_yili, !!k.olum_yili_yaklasik)}`;
}

const SAYI = new Intl.NumberFormat('tr-TR', { maximumFractionDigits: 1 });
const TAM_SAYI = new Intl.NumberFormat('tr-TR', { maximumFractionDigits: 0 });

// Counts and measures: Turkish grouping, one decimal at most.
export function sayiMetni(n: number): string {
  return SAYI.format(n);
}

// Difficulty values are shown whole; "—" when there is none.
export function zorlukMetni(n: number | null | undefined): string {
  return n == null ? '—' : TAM_SAYI.format(n);
}

export type BaslikSirasi = 'turkce' | 'ozgun';

// The main and the secondary title of a work under the title-order preference.
export function basliklar(
  baslik: string,
  ozgunBaslik: string | null | undefined,
  sira: BaslikSirasi,
): { ana: string; ikincil: string | null } {
  const ozgun = ozgunBaslik?.trim();
  if (!ozgun || ozgun === baslik) return { ana: baslik, ikincil: null };
  return sira === 'ozgun' ? { ana: ozgun, ikincil: baslik } : { ana: baslik, ikincil: ozgun };
}

// Whole days from one local date (YYYY-MM-DD) to another; negative when `sonra` is earlier.
export function gunFarki(once: string, sonra: string): number {
  const gun = (t: string) => Date.UTC(Number(t.slice(0, 4)), Number(t.slice(5, 7)) - 1, Number(t.slice(8, 10)));
  return Math.round((gun(sonra) - gun(once)) / 86_400_000);
}

// "bugün başladı", "{n} gündür", or null for a missing or future start.
export function suredirMetni(baslangic: string | null | undefined, bugun: string): string | null {
  if (!baslangic) return null;
  const n = gunFarki(baslangic, bugun);
  if (n < 0) return null;
  return n === 0 ? 'bugün başladı' : `${n} gündür`;
}

// The reading phrase of a works-list row: how long an ongoing reading has run, else the date of
// the last reading.
export function okumaIfadesi(iliski: string, sonOkuma: string | null | undefined, bugun: string): string | null {
  if (iliski === 'okunuyor') {
    const sure = suredirMetni(sonOkuma, bugun);
    return sure ? `okunuyor, ${sure}` : 'okunuyor';
  }
  return sonOkuma ? `son okuma ${sonOkuma}` : null;
}

// Lower case with Turkish rules ("Işık" → "ışık").
export const kucukHarf = (s: string) => s.toLocaleLowerCase('tr-TR');

// How long ago something happened: "az önce", "{n} dk önce", "{n} sa önce", "dün", "{n} gün önce",
// and from a week on the day itself ("5 Ocak 2026").
export function gecenZamanMetni(an: Date, simdi: Date): string {
  const fark = simdi.getTime() - an.getTime();
  if (fark < 60_000) return 'az önce';
  if (fark < 3_600_000) return `${Math.floor(fark / 60_000)} dk önce`;
  if (fark < 86_400_000) return `${Math.floor(fark / 3_600_000)} sa önce`;
  const gun = Math.floor(fark / 86_400_000);
  if (gun === 1) return 'dün';
  if (gun < 7) return `${gun} gün önce`;
  return `${an.getDate()} ${AYLAR[an.getMonth()]} ${an.getFullYear()}`;
}

