// The works list's filter: its state, how it is kept in the tab's location, the canon filter's
// context, and the query it sends to the works list.
import type { BaslikSirasi, KanonKatmani } from '../../ayarlar';
import { ESER_SIRALAMALARI, type EserSiralamasi, type EserSuzgeci } from '../../katalog/eser-listesi';
import type { Yon } from '../../katalog/liste-ortak';
import { parametre, tamSayi, terimParametresi, yonOku } from '../liste/parametreler';

export const TERIM_EKSENLERI = ['disiplin', 'gelenek', 'bicim', 'akim'] as const;
export type TerimEkseni = (typeof TERIM_EKSENLERI)[number];

export type Okunma = 'hepsi' | 'okunmus' | 'okunmamis';

export interface EserSuzgecDurumu {
  metin: string;
  terimler: Readonly<Record<TerimEkseni, string | null>>;
  yilBas: string;
  yilBit: string;
  okunma: Okunma;
  kutuphane: boolean;
  turkce: boolean;
  kanon: KanonKatmani;
  siralama: EserSiralamasi;
  yon: Yon;
}

export function varsayilanEserSuzgeci(): EserSuzgecDurumu {
  return {
    metin: '',
    terimler: { disiplin: null, gelenek: null, bicim: null, akim: null },
    yilBas: '',
    yilBit: '',
    okunma: 'hepsi',
    kutuphane: false,
    turkce: false,
    kanon: 0,
    siralama: 'baslik',
    yon: 'artan',
  };
}

export interface KanonBaglami {
  eksen: 'gelenek' | 'disiplin';
  id: string;
}

// A tradition is the narrower setting, so it wins over a discipline.
export function kanonBaglami(s: EserSuzgecDurumu): KanonBaglami | null {
  if (s.terimler.gelenek) return { eksen: 'gelenek', id: s.terimler.gelenek };
  if (s.terimler.disiplin) return { eksen: 'disiplin', id: s.terimler.disiplin };
  return null;
}

// The canon rules after any change: no context, no canon filter; a context that has just appeared
// opens the filter at the layer the user prefers.
export function kanonKurali(onceki: EserSuzgecDurumu, yeni: EserSuzgecDurumu, tercih: KanonKatmani): EserSuzgecDurumu {
  if (kanonBaglami(yeni) === null) return yeni.kanon === 0 ? yeni : { ...yeni, kanon: 0 };
  if (kanonBaglami(onceki) === null && yeni.kanon === 0 && tercih !== 0) return { ...yeni, kanon: tercih };
  return yeni;
}

const KANON_DEGERLERI: Readonly<Record<string, KanonKatmani>> = { '1': 1, '2': 2, '3': 3 };

// Only the listed values are taken back; anything else is the default.
export function eserSuzgeciniOku(p: Readonly<Record<string, string>>): EserSuzgecDurumu {
  const v = varsayilanEserSuzgeci();
  const oku = (ad: string) => parametre(p, ad);
  const siralama = oku('siralama');
  const okunma = oku('okunma');
  const kanon = oku('kanon');
  const s: EserSuzgecDurumu = {
    metin: oku('metin') ?? '',
    terimler: {
      disiplin: terimParametresi(oku('disiplin'), 'disiplin'),
      gelenek: terimParametresi(oku('gelenek'), 'gelenek'),
      bicim: terimParametresi(oku('bicim'), 'bicim'),
      akim: terimParametresi(oku('akim'), 'akim'),
    },
    yilBas: oku('yil_bas') ?? '',
    yilBit: oku('yil_bit') ?? '',
    okunma: okunma === 'okunmus' || okunma === 'okunmamis' ? okunma : 'hepsi',
    kutuphane: oku('kutuphane') === '1',
    turkce: oku('turkce') === '1',
    kanon: kanon !== undefined && Object.hasOwn(KANON_DEGERLERI, kanon) ? KANON_DEGERLERI[kanon] : 0,
    siralama: (ESER_SIRALAMALARI as readonly string[]).includes(siralama ?? '') ? (siralama as EserSiralamasi) : v.siralama,
    yon: yonOku(oku('yon')),
  };
  return kanonBaglami(s) === null ? { ...s, kanon: 0 } : s;
}

// Only what differs from the default is written.
export function eserSuzgeciniYaz(s: EserSuzgecDurumu): Record<string, string> {
  const p: Record<string, string> = {};
  if (s.metin !== '') p.metin = s.metin;
  for (const eksen of TERIM_EKSENLERI) {
    const t = s.terimler[eksen];
    if (t) p[eksen] = t;
  }
  if (s.yilBas !== '') p.yil_bas = s.yilBas;
  if (s.yilBit !== '') p.yil_bit = s.yilBit;
  if (s.okunma !== 'hepsi') p.okunma = s.okunma;
  if (s.kutuphane) p.kutuphane = '1';
  if (s.turkce) p.turkce = '1';
  if (s.kanon !== 0) p.kanon = String(s.kanon);
  if (s.siralama !== 'baslik') p.siralama = s.siralama;
  if (s.yon !== 'artan') p.yon = s.yon;
  return p;
}

// Everything the list is given except its window.
export function eserSorgusu(s: EserSuzgecDurumu, baslikSirasi: BaslikSirasi): EserSuzgeci {
  const q: EserSuzgeci = { siralama: s.siralama, yon: s.yon, baslikSirasi };
  const metin = s.metin.trim();
  if (metin !== '') q.metin = metin;
  const baglam = kanonBaglami(s);
  const kanonAcik = baglam !== null && s.kanon !== 0;
  if (kanonAcik) q.kanon = { baglam_id: baglam.id, enCok: s.kanon };
  // With a canon filter the context's own term is not also a term filter: the canon already says
  // which works belong, whether or not they are tagged with it.
  const terimler = TERIM_EKSENLERI.filter((e) => !(kanonAcik && e === baglam.eksen))
    .map((e) => s.terimler[e])
    .filter((t): t is string => t !== null);
  if (terimler.length > 0) q.terimler = terimler;
  const bas = tamSayi(s.yilBas);
  const bit = tamSayi(s.yilBit);
  if (bas !== null) q.yilBaslangic = bas;
  if (bit !== null) q.yilBitis = bit;
  if (s.okunma !== 'hepsi') q.okunmus = s.okunma === 'okunmus';
  if (s.kutuphane) q.kutuphane = true;
  if (s.turkce) q.turkce = true;
  return q;
}

// Sort and canon layer do not count: neither hides a work on its own.
export function eserSuzgeciBos(s: EserSuzgecDurumu): boolean {
  return (
    s.metin.trim() === '' &&
    TERIM_EKSENLERI.every((e) => s.terimler[e] === null) &&
    tamSayi(s.yilBas) === null &&
    tamSayi(s.yilBit) === null &&
    s.okunma === 'hepsi' &&
    !s.kutuphane &&
    !s.turkce
  );
}

// Clearing keeps how the list is sorted.
export function eserSuzgeciniTemizle(s: EserSuzgecDurumu): EserSuzgecDurumu {
  return { ...varsayilanEserSuzgeci(), siralama: s.siralama, yon: s.yon };
}
