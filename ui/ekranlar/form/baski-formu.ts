// The edition form's state and the write input made from it. The edition keeps the works it
// already has (a new one holds only the work whose page opened it) and its Wikidata identifier.
import type { BaskiFormati, Sahiplik } from '../../katalog/degerler';
import type { BaskiKaydi } from '../../katalog/kayitlar';
import type { FormYeniKisisi } from '../secici/yeni-kisi';
import { girilenSayi } from '../../katalog/girilen-sayi';
import { metinYaDaBos, sayiAlani } from './alan-degerleri';
import type { FormBilgisi } from './bulgu-yerlesimi';
import { puanDurumu, puanGirdisi, type PuanDurumu } from './puan';

export interface BaskiFormDurumu {
  baslik: string;
  yayinevi: string;
  yayin_yili: string;
  format: BaskiFormati;
  // One term at most; a list so that the term picker holds it.
  dil: string[];
  cevirmen: string[];
  isbn: string;
  sayfa: string;
  z_dil: PuanDurumu;
  sahiplik: Sahiplik | null;
  edinme_tarihi: string;
  fiyat: string;
  yeniKisiler: FormYeniKisisi[];
}

// A new edition: the work's title, printed, scored by the user.
export function baskiFormDurumu(kayit: BaskiKaydi | null, eserBasligi: string): BaskiFormDurumu {
  return {
    baslik: kayit?.baslik ?? eserBasligi,
    yayinevi: kayit?.yayinevi ?? '',
    yayin_yili: sayiAlani(kayit?.yayin_yili),
    format: kayit?.format ?? 'basili',
    dil: kayit?.dil ? [kayit.dil] : [],
    cevirmen: [...(kayit?.cevirmen ?? [])],
    isbn: kayit?.isbn ?? '',
    sayfa: sayiAlani(kayit?.sayfa),
    z_dil: puanDurumu(kayit?.z_dil, kayit?.z_dil_kaynak),
    sahiplik: kayit?.sahiplik ?? null,
    edinme_tarihi: kayit?.edinme_tarihi ?? '',
    fiyat: sayiAlani(kayit?.fiyat),
    yeniKisiler: [],
  };
}

export function baskiGirdisi(d: BaskiFormDurumu, kayit: BaskiKaydi | null, eserId: string): Record<string, unknown> {
  const z = puanGirdisi(d.z_dil);
  return {
    ...(kayit ? { id: kayit.id, wikidata: kayit.wikidata } : {}),
    eserler: kayit ? kayit.eserler : [eserId],
    baslik: d.baslik,
    yayinevi: d.yayinevi,
    yayin_yili: girilenSayi(d.yayin_yili),
    format: d.format,
    dil: d.dil[0] ?? null,
    cevirmen: d.cevirmen,
    isbn: metinYaDaBos(d.isbn),
    sayfa: girilenSayi(d.sayfa),
    z_dil: z.deger,
    z_dil_kaynak: z.kaynak,
    sahiplik: d.sahiplik,
    edinme_tarihi: metinYaDaBos(d.edinme_tarihi),
    fiyat: girilenSayi(d.fiyat),
    yeniKisiler: d.yeniKisiler,
  };
}

const GORUNEN = ['baslik', 'yayinevi', 'yayin_yili', 'format', 'dil', 'cevirmen', 'isbn', 'sayfa', 'z_dil', 'z_dil_kaynak', 'sahiplik', 'edinme_tarihi', 'fiyat'];

export const baskiBulunamadi = (id: string) => `Baskı bulunamadı: '${id}'. Başka bir yüzey silmiş olabilir.`;

export function baskiFormBilgisi(d: BaskiFormDurumu, kayit: BaskiKaydi | null): FormBilgisi {
  return {
    alanlar: Object.fromEntries(GORUNEN.map((a) => [a, a])),
    kisiAlanlari: [['cevirmen', d.cevirmen]],
    yeniKisiler: d.yeniKisiler,
    bulunamadi: kayit ? baskiBulunamadi(kayit.id) : undefined,
  };
}
