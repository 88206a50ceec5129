// The person form's state and the write input made from it. Fields the form does not show (the
// person's canon lists and their source, Wikidata) keep the stored record's values.
import type { KisiKaydi } from '../../katalog/kayitlar';
import { girilenSayi } from '../../katalog/girilen-sayi';
import { metinYaDaBos, sayiAlani } from './alan-degerleri';
import { kayitBulunamadi, type FormBilgisi } from './bulgu-yerlesimi';

export const KISI_TERIM_ALANLARI = ['roller', 'disiplin', 'gelenek', 'akim', 'yazi_dili', 'dogum_yeri', 'vatandaslik'] as const;
type TerimAlani = (typeof KISI_TERIM_ALANLARI)[number];

export type KisiFormDurumu = {
  ad: string;
  ozgun_ad: string;
  dogum_yili: string;
  dogum_yili_yaklasik: boolean;
  olum_yili: string;
  olum_yili_yaklasik: boolean;
} & Record<TerimAlani, string[]>;

// A new person starts from the name typed in the search step.
export function kisiFormDurumu(kayit: KisiKaydi | null, ad = ''): KisiFormDurumu {
  return {
    ad: kayit?.ad ?? ad,
    ozgun_ad: kayit?.ozgun_ad ?? '',
    dogum_yili: sayiAlani(kayit?.dogum_yili),
    dogum_yili_yaklasik: kayit?.dogum_yili_yaklasik ?? false,
    olum_yili: sayiAlani(kayit?.olum_yili),
    olum_yili_yaklasik: kayit?.olum_yili_yaklasik ?? false,
    ...(Object.fromEntries(KISI_TERIM_ALANLARI.map((a) => [a, [...(kayit?.[a] ?? [])]])) as Record<TerimAlani, string[]>),
  };
}

export function kisiGirdisi(d: KisiFormDurumu, kayit: KisiKaydi | null): Record<string, unknown> {
  const saklanan = kayit
    ? { id: kayit.id, katman_1: kayit.katman_1, katman_2: kayit.katman_2, katman_3: kayit.katman_3, kanon_kaynak: kayit.kanon_kaynak, wikidata: kayit.wikidata }
    : {};
  return {
    ...saklanan,
    ad: d.ad,
    ozgun_ad: metinYaDaBos(d.ozgun_ad),
    dogum_yili: girilenSayi(d.dogum_yili),
    dogum_yili_yaklasik: d.dogum_yili_yaklasik,
    olum_yili: girilenSayi(d.olum_yili),
    olum_yili_yaklasik: d.olum_yili_yaklasik,
    ...Object.fromEntries(KISI_TERIM_ALANLARI.map((a) => [a, d[a]])),
  };
}

export const kisiFormBilgisi = (kayit: KisiKaydi | null): FormBilgisi => ({
  bulunamadi: kayit ? kayitBulunamadi('kisi', kayit.id) : undefined,
  alanlar: {
    ...Object.fromEntries(['ad', 'ozgun_ad', 'dogum_yili', 'olum_yili', ...KISI_TERIM_ALANLARI].map((a) => [a, a])),
    dogum_yili_yaklasik: 'dogum_yili',
    olum_yili_yaklasik: 'olum_yili',
  },
});
