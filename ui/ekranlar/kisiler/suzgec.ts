// The persons list's filter: its state, how it is kept in the tab's location, and its query.
import { KISI_SIRALAMALARI, type KisiSiralamasi, type KisiSuzgeci } from '../../katalog/kisi-listesi';
import type { Yon } from '../../katalog/liste-ortak';
import { parametre, terimParametresi, yonOku } from '../liste/parametreler';

// Each filter with the axis of its terms and the person field its counts come from (`yer` is
// citizenship, not birthplace).
export const KISI_TERIM_SUZGECLERI = [
  { ad: 'rol', etiket: 'Rol', eksen: 'rol', alan: 'roller' },
  { ad: 'gelenek', etiket: 'Gelenek', eksen: 'gelenek', alan: 'gelenek' },
  { ad: 'yer', etiket: 'Yer', eksen: 'yer', alan: 'vatandaslik' },
] as const;
export type KisiTerimSuzgeci = (typeof KISI_TERIM_SUZGECLERI)[number]['ad'];

export interface KisiSuzgecDurumu {
  metin: string;
  terimler: Readonly<Record<KisiTerimSuzgeci, string | null>>;
  siralama: KisiSiralamasi;
  yon: Yon;
}

export function varsayilanKisiSuzgeci(): KisiSuzgecDurumu {
  return { metin: '', terimler: { rol: null, gelenek: null, yer: null }, siralama: 'ad', yon: 'artan' };
}

export function kisiSuzgeciniOku(p: Readonly<Record<string, string>>): KisiSuzgecDurumu {
  const siralama = parametre(p, 'siralama');
  const terim = (ad: KisiTerimSuzgeci, eksen: string) => terimParametresi(parametre(p, ad), eksen);
  return {
    metin: parametre(p, 'metin') ?? '',
    terimler: { rol: terim('rol', 'rol'), gelenek: terim('gelenek', 'gelenek'), yer: terim('yer', 'yer') },
    siralama: (KISI_SIRALAMALARI as readonly string[]).includes(siralama ?? '') ? (siralama as KisiSiralamasi) : 'ad',
    yon: yonOku(parametre(p, 'yon')),
  };
}

export function kisiSuzgeciniYaz(s: KisiSuzgecDurumu): Record<string, string> {
  const p: Record<string, string> = {};
  if (s.metin !== '') p.metin = s.metin;
  for (const { ad } of KISI_TERIM_SUZGECLERI) {
    const t = s.terimler[ad];
    if (t) p[ad] = t;
  }
  if (s.siralama !== 'ad') p.siralama = s.siralama;
  if (s.yon !== 'artan') p.yon = s.yon;
  return p;
}

export function kisiSorgusu(s: KisiSuzgecDurumu): KisiSuzgeci {
  const q: KisiSuzgeci = { siralama: s.siralama, yon: s.yon };
  const metin = s.metin.trim();
  if (metin !== '') q.metin = metin;
  if (s.terimler.rol) q.roller = [s.terimler.rol];
  if (s.terimler.gelenek) q.gelenek = s.terimler.gelenek;
  if (s.terimler.yer) q.yer = s.terimler.yer;
  return q;
}

export function kisiSuzgeciBos(s: KisiSuzgecDurumu): boolean {
  return s.metin.trim() === '' && KISI_TERIM_SUZGECLERI.every(({ ad }) => s.terimler[ad] === null);
}

export function kisiSuzgeciniTemizle(s: KisiSuzgecDurumu): KisiSuzgecDurumu {
  return { ...varsayilanKisiSuzgeci(), siralama: s.siralama, yon: s.yon };
}
