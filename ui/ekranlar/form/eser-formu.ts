// The work form's state and the write input made from it. Fields the form does not show (Wikidata)
// keep the stored record's values.
import type { EserKaydi } from '../../katalog/kayitlar';
import type { FormYeniKisisi } from '../secici/yeni-kisi';
import { girilenSayi } from '../../katalog/girilen-sayi';
import { metinYaDaBos, sayiAlani } from './alan-degerleri';
import { kayitBulunamadi, type FormBilgisi } from './bulgu-yerlesimi';
import { puanDurumu, puanGirdisi, type PuanDurumu } from './puan';

export const ESER_PUAN_ALANLARI = ['z_soyutluk', 'z_yapi', 'z_on_bilgi'] as const;
export const ESER_TERIM_ALANLARI = ['disiplin', 'bicim', 'ozgun_dil', 'akim', 'gelenek', 'yer', 'donem_elle'] as const;
export const ESER_ILISKI_ALANLARI = ['onkosul', 'devami', 'yanit_verir', 'birlikte'] as const;

type PuanAlani = (typeof ESER_PUAN_ALANLARI)[number];
type TerimAlani = (typeof ESER_TERIM_ALANLARI)[number];
type IliskiAlani = (typeof ESER_ILISKI_ALANLARI)[number];

export type EserFormDurumu = {
  baslik: string;
  ozgun_baslik: string;
  yazar: string[];
  editor: string[];
  yayin_yili: string;
  yayin_yili_yaklasik: boolean;
  yeniKisiler: FormYeniKisisi[];
} & Record<TerimAlani | IliskiAlani, string[]> &
  Record<PuanAlani, PuanDurumu>;

const alanAlan = <T extends string, D>(alanlar: readonly T[], deger: (a: T) => D) =>
  Object.fromEntries(alanlar.map((a) => [a, deger(a)])) as Record<T, D>;

// A new work starts from the title typed in the search step.
export function eserFormDurumu(kayit: EserKaydi | null, baslik = ''): EserFormDurumu {
  return {
    baslik: kayit?.baslik ?? baslik,
    ozgun_baslik: kayit?.ozgun_baslik ?? '',
    yazar: [...(kayit?.yazar ?? [])],
    editor: [...(kayit?.editor ?? [])],
    yayin_yili: sayiAlani(kayit?.yayin_yili),
    yayin_yili_yaklasik: kayit?.yayin_yili_yaklasik ?? false,
    yeniKisiler: [],
    ...alanAlan(ESER_TERIM_ALANLARI, (a) => [...(kayit?.[a] ?? [])]),
    ...alanAlan(ESER_ILISKI_ALANLARI, (a) => [...(kayit?.[a] ?? [])]),
    ...alanAlan(ESER_PUAN_ALANLARI, (a) => puanDurumu(kayit?.[a], kayit?.[`${a}_kaynak`])),
  };
}

export function eserGirdisi(d: EserFormDurumu, kayit: EserKaydi | null): Record<string, unknown> {
  const puanlar: Record<string, unknown> = {};
  for (const a of ESER_PUAN_ALANLARI) {
    const p = puanGirdisi(d[a]);
    puanlar[a] = p.deger;
    puanlar[`${a}_kaynak`] = p.kaynak;
  }
  return {
    ...(kayit ? { id: kayit.id, wikidata: kayit.wikidata } : {}),
    baslik: d.baslik,
    ozgun_baslik: metinYaDaBos(d.ozgun_baslik),
    yazar: d.yazar,
    editor: d.editor,
    yayin_yili: girilenSayi(d.yayin_yili),
    yayin_yili_yaklasik: d.yayin_yili_yaklasik,
    ...alanAlan(ESER_TERIM_ALANLARI, (a) => d[a]),
    ...puanlar,
    ...alanAlan(ESER_ILISKI_ALANLARI, (a) => d[a]),
    yeniKisiler: d.yeniKisiler,
  };
}

const KENDISI = ['baslik', 'ozgun_baslik', 'yazar', 'editor', 'yayin_yili', ...ESER_TERIM_ALANLARI, ...ESER_PUAN_ALANLARI, ...ESER_ILISKI_ALANLARI];

export function eserFormBilgisi(d: EserFormDurumu, kayit: EserKaydi | null): FormBilgisi {
  return {
    bulunamadi: kayit ? kayitBulunamadi('eser', kayit.id) : undefined,
    alanlar: {
      ...Object.fromEntries(KENDISI.map((a) => [a, a])),
      yayin_yili_yaklasik: 'yayin_yili',
      ...Object.fromEntries(ESER_PUAN_ALANLARI.map((a) => [`${a}_kaynak`, a])),
    },
    kisiAlanlari: [
      ['yazar', d.yazar],
      ['editor', d.editor],
    ],
    yeniKisiler: d.yeniKisiler,
  };
}
