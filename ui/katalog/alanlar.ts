// The field dictionary: the fixed, ordered fields of each record kind. The assistant is given it as the
// schema of each kind, so the descriptions are its own text and are kept word for word.
import {
  BASKI_FORMATLARI,
  ODAKLAR,
  OKUMA_DURUMLARI,
  SAHIPLIK_DEGERLERI,
  TEMPOLAR,
  type KayitTuru,
} from './degerler';
import type { Eksen } from './eksenler';

export type AlanTipi = 'metin' | 'tam_sayi' | 'mantiksal' | 'tarih' | 'ondalikli';

export interface AlanTanimi {
  ad: string;
  tip: AlanTipi;
  zorunlu: boolean;
  liste: boolean;
  eksen?: Eksen; // the value, or each element, is a term identifier on this axis
  referans?: KayitTuru; // the identifier of an existing record of this kind
  degerler?: readonly string[];
  aciklama?: string;
}

export interface TurSozlugu {
  tur: KayitTuru;
  aciklama: string;
  alanlar: readonly AlanTanimi[];
}

type Ek = Partial<Pick<AlanTanimi, 'eksen' | 'referans' | 'degerler' | 'aciklama'>>;

function alan(ad: string, tip: AlanTipi, zorunlu: boolean, liste: boolean, ek: Ek = {}): AlanTanimi {
  return { ad, tip, zorunlu, liste, ...ek };
}

const ID = alan('id', 'metin', false, false, {
  aciklama: 'Verilmezse sunucu üretir. Verilirse var olan bir kaydı günceller; olmayan bir id reddedilir.',
});
const EVET = true;
const HAYIR = false;

const KISI: TurSozlugu = {
  tur: 'kisi',
  aciklama: 'Yazar, çevirmen, editör (SEMA §5.4).',
  alanlar: [
    ID,
    alan('ad', 'metin', EVET, HAYIR),
    alan('ozgun_ad', 'metin', HAYIR, HAYIR),
    alan('dogum_yili', 'tam_sayi', HAYIR, HAYIR, { aciklama: 'MÖ negatif.' }),
    alan('dogum_yili_yaklasik', 'mantiksal', HAYIR, HAYIR),
    alan('olum_yili', 'tam_sayi', HAYIR, HAYIR, { aciklama: 'MÖ negatif.' }),
    alan('olum_yili_yaklasik', 'mantiksal', HAYIR, HAYIR),
    alan('dogum_yeri', 'metin', HAYIR, EVET, { eksen: 'yer', aciklama: 'Şehir ya da bölge.' }),
    alan('vatandaslik', 'metin', HAYIR, EVET, { eksen: 'yer', aciklama: 'Dönemin devleti; tarih sırasıyla.' }),
    alan('yazi_dili', 'metin', HAYIR, EVET, { eksen: 'dil', aciklama: 'İlk öğe ana dil.' }),
    alan('gelenek', 'metin', HAYIR, EVET, { eksen: 'gelenek', aciklama: 'Kültürel/edebi/felsefi gelenek.' }),
    alan('akim', 'metin', HAYIR, EVET, { eksen: 'akim' }),
    alan('roller', 'metin', EVET, EVET, { eksen: 'rol', aciklama: 'Filozof, romancı, çevirmen…' }),
    alan('disiplin', 'metin', HAYIR, EVET, { eksen: 'disiplin' }),
    alan('katman_1', 'metin', HAYIR, EVET, { referans: 'eser', aciklama: 'Yazarın olmazsa olmaz eserleri (§7).' }),
    alan('katman_2', 'metin', HAYIR, EVET, { referans: 'eser', aciklama: 'Yazarın önemli eserleri (§7).' }),
    alan('katman_3', 'metin', HAYIR, EVET, {
      referans: 'eser',
      aciklama: 'Derinleşmek isteyene; yazarın uzmanlaşma seviyesindeki eserleri (§7).',
    }),
  ],
};

const ESER: TurSozlugu = {
  tur: 'eser',
  aciklama: 'Soyut yaratım; çeviriden ve baskıdan bağımsız (SEMA §5.1).',
  alanlar: [
    ID,
    alan('baslik', 'metin', EVET, HAYIR, { aciklama: 'Türkçede yaygın başlık.' }),
    alan('ozgun_baslik', 'metin', HAYIR, HAYIR, { aciklama: 'Özgün dildeki başlık.' }),
    alan('yazar', 'metin', EVET, EVET, { referans: 'kisi', aciklama: 'Anonim eser için boş liste.' }),
    alan('editor', 'metin', HAYIR, EVET, { referans: 'kisi', aciklama: 'Derleme ve edisyonlar için.' }),
    alan('yayin_yili', 'tam_sayi', EVET, HAYIR, { aciklama: 'İlk yayın ya da yazılış yılı; MÖ negatif.' }),
    alan('yayin_yili_yaklasik', 'mantiksal', HAYIR, HAYIR),
    alan('ozgun_dil', 'metin', EVET, EVET, { eksen: 'dil' }),
    alan('disiplin', 'metin', EVET, EVET, {
      eksen: 'disiplin',
      aciklama: 'İlk öğe birincil; en çok 3 (PhilPapers kuralı).',
    }),
    alan('akim', 'metin', HAYIR, EVET, { eksen: 'akim', aciklama: 'Varoluşçuluk, realizm, pozitivizm…' }),
    alan('gelenek', 'metin', HAYIR, EVET, { eksen: 'gelenek', aciklama: 'Rus edebiyatı, İslam düşüncesi…' }),
    alan('bicim', 'metin', EVET, EVET, { eksen: 'bicim', aciklama: 'Diyalog, roman, deneme, ders kitabı…' }),
    alan('yer', 'metin', HAYIR, EVET, {
      eksen: 'yer',
      aciklama: 'Konu coğrafyası; tarih ve sosyoloji eserleri için.',
    }),
    alan('donem_elle', 'metin', HAYIR, EVET, {
      eksen: 'donem',
      aciklama: 'Yalnız hesaplanan dönem yanlışsa doldurulur.',
    }),
    alan('z_soyutluk', 'tam_sayi', HAYIR, HAYIR, {
      aciklama: '1–10 arası; somutluk düzeyi, dört çapa noktasıyla (SEMA §8).',
    }),
    alan('z_yapi', 'tam_sayi', HAYIR, HAYIR, {
      aciklama: '1–10 arası; metnin yapısal düzeni, dört çapa noktasıyla (SEMA §8).',
    }),
    alan('z_on_bilgi', 'tam_sayi', HAYIR, HAYIR, {
      aciklama: '1–10 arası; gereken arka plan bilgisi, dört çapa noktasıyla (SEMA §8).',
    }),
    alan('onkosul', 'metin', HAYIR, EVET, { referans: 'eser', aciklama: 'Bu eserden önce okunması gerekenler.' }),
    alan('yanit_verir', 'metin', HAYIR, EVET, {
      referans: 'eser',
      aciklama: 'Eleştirdiği ya da cevap verdiği eserler.',
    }),
    alan('devami', 'metin', HAYIR, EVET, { referans: 'eser', aciklama: 'Serinin sonraki eseri (genelde tek öğe).' }),
    alan('birlikte', 'metin', HAYIR, EVET, { referans: 'eser', aciklama: 'Birlikte okunması önerilenler.' }),
  ],
};

const BASKI: TurSozlugu = {
  tur: 'baski',
  aciklama: 'Somut kitap: dil + çeviri + yayınevi + yıl (SEMA §5.2).',
  alanlar: [
    ID,
    alan('eserler', 'metin', EVET, EVET, {
      referans: 'eser',
      aciklama: 'Genelde tek öğe; derleme baskılarında birden çok.',
    }),
    alan('baslik', 'metin', EVET, HAYIR, { aciklama: 'Kapaktaki başlık.' }),
    alan('dil', 'metin', EVET, HAYIR, { eksen: 'dil' }),
    alan('cevirmen', 'metin', HAYIR, EVET, { referans: 'kisi' }),
    alan('yayinevi', 'metin', EVET, HAYIR, { aciklama: 'Sözlük değil; ama tutarlı yazım.' }),
    alan('yayin_yili', 'tam_sayi', EVET, HAYIR, { aciklama: 'Bu baskının yılı.' }),
    alan('sayfa', 'tam_sayi', HAYIR, HAYIR),
    alan('format', 'metin', EVET, HAYIR, { degerler: BASKI_FORMATLARI }),
    alan('z_dil', 'tam_sayi', HAYIR, HAYIR, {
      aciklama: '1–10 arası; çevirinin/dilin zorluğu, dört çapa noktasıyla (SEMA §8).',
    }),
    alan('sahiplik', 'metin', HAYIR, HAYIR, { degerler: SAHIPLIK_DEGERLERI }),
    alan('edinme_tarihi', 'tarih', HAYIR, HAYIR),
    alan('fiyat', 'ondalikli', HAYIR, HAYIR, { aciklama: 'Ödenen tutar, TL; bilgi amaçlı.' }),
  ],
};

const OKUMA: TurSozlugu = {
  tur: 'okuma',
  aciklama: 'Kullanıcının bir baskıyla ilişkisi (SEMA §5.3).',
  alanlar: [
    ID,
    alan('baski', 'metin', HAYIR, HAYIR, {
      referans: 'baski',
      aciklama: 'Okunan baskı; kullanıcı künye vermediyse boş bırakılır (SEMA 4.0).',
    }),
    alan('eserler', 'metin', EVET, EVET, {
      referans: 'eser',
      aciklama:
        'Bu okumada okunan eserler; baskı verildiyse onun alt kümesi. Baskısız okumada en az bir eser.',
    }),
    alan('durum', 'metin', EVET, HAYIR, { degerler: OKUMA_DURUMLARI }),
    alan('baslangic', 'tarih', HAYIR, HAYIR),
    alan('bitis', 'tarih', HAYIR, HAYIR, { aciklama: 'Bitirme ya da bırakma tarihi.' }),
    alan('birakma_sayfasi', 'tam_sayi', HAYIR, HAYIR, { aciklama: 'Durum `birakildi` ise doldurulur.' }),
    alan('algilanan_zorluk', 'tam_sayi', HAYIR, HAYIR, {
      aciklama: '1–10 arası; kullanıcının deneyimi, dört çapa noktasıyla (SEMA §8).',
    }),
    alan('puan', 'tam_sayi', HAYIR, HAYIR, { aciklama: '1–10 arası.' }),
    alan('tempo', 'metin', HAYIR, HAYIR, { degerler: TEMPOLAR }),
    alan('ruh_hali', 'metin', HAYIR, EVET, {
      aciklama: 'Küçük serbest sözlük; kontrollü terim değil, serbest metin.',
    }),
    alan('odak', 'metin', HAYIR, HAYIR, { degerler: ODAKLAR }),
    alan('notlar', 'metin', HAYIR, HAYIR, { aciklama: 'Kaynak notları; serbest metin.' }),
  ],
};

export const ALAN_SOZLUGU: Readonly<Record<KayitTuru, TurSozlugu>> = {
  kisi: KISI,
  eser: ESER,
  baski: BASKI,
  okuma: OKUMA,
};

export function alanTanimi(tur: KayitTuru, ad: string): AlanTanimi | undefined {
  return ALAN_SOZLUGU[tur].alanlar.find((a) => a.ad === ad);
}
