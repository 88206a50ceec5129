// The reading form's values as typed, and the record input they become. Numbers typed as text go as
// numbers when they parse and as typed otherwise, so that validation names what is wrong.
import type { OkumaAlanlari, OkumaDurumu } from '../../ayarlar/tercihler';
import type { Bulgu } from '../../katalog/bulgu';
import { girilenSayi } from '../../katalog/girilen-sayi';
import type { OkumaKaydi } from '../../katalog/kayitlar';

// The select's value for "Baskı belirtilmemiş" and "Belirtilmedi" (a select cannot hold an empty one).
export const BOS = '-';

export interface OkumaFormDegerleri {
  baski: string;
  durum: OkumaDurumu;
  baslangic: string;
  bitis: string;
  birakma_sayfasi: string;
  puan: string;
  algilanan_zorluk: string;
  tempo: string;
  odak: string;
  ruh_hali: string;
  notlar: string;
}

// The fields the preference `okumaAlanlari` may hide.
const SECMELI_ALANLAR: readonly (keyof OkumaAlanlari)[] = ['puan', 'algilanan_zorluk', 'tempo', 'odak'];

export function yeniOkumaFormu(durum: OkumaDurumu, ilkBaski: string | null): OkumaFormDegerleri {
  return {
    baski: ilkBaski ?? BOS,
    durum,
    baslangic: '',
    bitis: '',
    birakma_sayfasi: '',
    puan: '',
    algilanan_zorluk: '',
    tempo: BOS,
    odak: BOS,
    ruh_hali: '',
    notlar: '',
  };
}

const metin = (v: string | number | null) => (v === null ? '' : String(v));

export function kayittanOkumaFormu(k: OkumaKaydi): OkumaFormDegerleri {
  return {
    baski: k.baski ?? BOS,
    durum: k.durum,
    baslangic: metin(k.baslangic),
    bitis: metin(k.bitis),
    birakma_sayfasi: metin(k.birakma_sayfasi),
    puan: metin(k.puan),
    algilanan_zorluk: metin(k.algilanan_zorluk),
    tempo: k.tempo ?? BOS,
    odak: k.odak ?? BOS,
    ruh_hali: k.ruh_hali.join(', '),
    notlar: metin(k.notlar),
  };
}

export function ruhHaliGirdisi(yazilan: string): string[] {
  return yazilan
    .split(',')
    .map((s) => s.trim())
    .filter((s) => s !== '');
}

const bosIse = (v: string) => (v.trim() === '' || v === BOS ? null : v);

// `saklanan` is the stored reading being edited: a field hidden by the preference keeps its value.
export function okumaGirdisi(
  f: OkumaFormDegerleri,
  o: { id: string | null; eserler: readonly string[]; alanlar: OkumaAlanlari; saklanan: OkumaKaydi | null },
): Record<string, unknown> {
  const girdi: Record<string, unknown> = {
    ...(o.id === null ? {} : { id: o.id }),
    baski: bosIse(f.baski),
    eserler: [...o.eserler],
    durum: f.durum,
    baslangic: bosIse(f.baslangic),
    bitis: bosIse(f.bitis),
    birakma_sayfasi: girilenSayi(f.birakma_sayfasi),
    puan: girilenSayi(f.puan),
    algilanan_zorluk: girilenSayi(f.algilanan_zorluk),
    tempo: bosIse(f.tempo),
    odak: bosIse(f.odak),
    ruh_hali: ruhHaliGirdisi(f.ruh_hali),
    notlar: bosIse(f.notlar),
  };
  for (const alan of SECMELI_ALANLAR) if (!o.alanlar[alan]) girdi[alan] = o.saklanan?.[alan] ?? null;
  return girdi;
}

export interface YerlesikBulgular {
  alanlar: Record<string, Bulgu[]>;
  genel: Bulgu[];
}

const FORM_ALANLARI: readonly string[] = [
  'baski', 'durum', 'baslangic', 'bitis', 'birakma_sayfasi', 'puan', 'algilanan_zorluk', 'tempo', 'odak', 'ruh_hali', 'notlar',
];

// Findings go under the fields the form shows; those of any other field (not on the form, or hidden
// by the preference) go above it, so that none is lost.
export function bulgulariYerlestir(g: YerlesikBulgular, gorunenler: OkumaAlanlari): YerlesikBulgular {
  const alanlar: Record<string, Bulgu[]> = {};
  const genel = [...g.genel];
  for (const [alan, liste] of Object.entries(g.alanlar)) {
    const gizli = (SECMELI_ALANLAR as readonly string[]).includes(alan) && !gorunenler[alan as keyof OkumaAlanlari];
    if (FORM_ALANLARI.includes(alan) && !gizli) alanlar[alan] = liste;
    else genel.push(...liste);
  }
  return { alanlar, genel };
}
