// How the map's and the timeline's state sits in a tab's location: the scope, the depth, the axes
// and node kinds shown, the nodes whose neighbours were added, and the timeline's own lane grouping,
// sub-view and selection. Defaults are left out; anything unreadable reads as the default.
import { EKSENLER } from '../../katalog/eksenler';
import { DUGUM_TURLERI, VARSAYILAN_EKSENLER, type DugumTuru, type Kapsam } from '../../katalog/harita';
import { SERIT_GRUPLAMALARI, type SeritGruplama } from '../../katalog/zaman';
import { yol, type Yol } from '../../kabuk';
import { parametre } from '../liste/parametreler';

export interface HaritaDurumu {
  kapsam: Kapsam | null;
  eksenler: string[];
  turler: DugumTuru[];
  ek: string[];
}

export type AltGorunum = 'tarihte' | 'okumalarim' | 'zorluk';
export const ALT_GORUNUMLER: readonly AltGorunum[] = ['tarihte', 'okumalarim', 'zorluk'];

export interface ZamanDurumu extends HaritaDurumu {
  serit: SeritGruplama;
  alt: AltGorunum;
  sec: string | null;
}

const liste = (deger: string | undefined) => (deger === undefined ? null : deger.split(',').filter((p) => p !== ''));

export function kapsamCoz(p: Readonly<Record<string, string>>): Kapsam | null {
  const k = parametre(p, 'kapsam');
  if (k === undefined) return null;
  if (k === 'hepsi') return { tur: 'hepsi' };
  const i = k.indexOf(':');
  if (i < 0) return null;
  const tur = k.slice(0, i);
  const id = k.slice(i + 1);
  if (!(DUGUM_TURLERI as readonly string[]).includes(tur) || id === '') return null;
  return { tur: tur as DugumTuru, id, derinlik: parametre(p, 'derinlik') === '2' ? 2 : 1 };
}

export function haritaDurumuCoz(p: Readonly<Record<string, string>>): HaritaDurumu {
  const eksen = liste(parametre(p, 'eksen'));
  const dugum = liste(parametre(p, 'dugum'));
  return {
    kapsam: kapsamCoz(p),
    eksenler: eksen === null ? [...VARSAYILAN_EKSENLER] : EKSENLER.filter((e) => eksen.includes(e)),
    turler: dugum === null ? [...DUGUM_TURLERI] : DUGUM_TURLERI.filter((t) => dugum.includes(t)),
    ek: liste(parametre(p, 'ek')) ?? [],
  };
}

export function zamanDurumuCoz(p: Readonly<Record<string, string>>): ZamanDurumu {
  const serit = parametre(p, 'serit');
  const alt = parametre(p, 'alt');
  const sec = parametre(p, 'sec');
  return {
    ...haritaDurumuCoz(p),
    serit: (SERIT_GRUPLAMALARI as readonly (string | undefined)[]).includes(serit) ? (serit as SeritGruplama) : 'disiplin',
    alt: (ALT_GORUNUMLER as readonly (string | undefined)[]).includes(alt) ? (alt as AltGorunum) : 'tarihte',
    sec: sec && sec !== '' ? sec : null,
  };
}

const ayniKume = (a: readonly string[], b: readonly string[]) => a.length === b.length && a.every((x) => b.includes(x));

function haritaParametreleri(d: HaritaDurumu): Record<string, string> {
  const p: Record<string, string> = {};
  if (d.kapsam) {
    p.kapsam = d.kapsam.tur === 'hepsi' ? 'hepsi' : `${d.kapsam.tur}:${d.kapsam.id}`;
    if (d.kapsam.tur !== 'hepsi' && d.kapsam.derinlik === 2) p.derinlik = '2';
  }
  if (!ayniKume(d.eksenler, VARSAYILAN_EKSENLER)) p.eksen = EKSENLER.filter((e) => d.eksenler.includes(e)).join(',');
  if (!ayniKume(d.turler, DUGUM_TURLERI)) p.dugum = DUGUM_TURLERI.filter((t) => d.turler.includes(t)).join(',');
  if (d.ek.length > 0) p.ek = d.ek.join(',');
  return p;
}

export const haritaYolu = (d: HaritaDurumu): Yol => yol('harita', haritaParametreleri(d));

export function zamanYolu(d: ZamanDurumu): Yol {
  const p = haritaParametreleri(d);
  if (d.serit !== 'disiplin') p.serit = d.serit;
  if (d.alt !== 'tarihte') p.alt = d.alt;
  if (d.sec) p.sec = d.sec;
  return yol('zaman', p);
}

export const BOS_DURUM: HaritaDurumu = { kapsam: null, eksenler: [...VARSAYILAN_EKSENLER], turler: [...DUGUM_TURLERI], ek: [] };

// A record's map (depth 1) and timeline (depth 2, the record selected), as the record pages open them.
export const kaydinHaritasi = (tur: 'eser' | 'kisi' | 'terim', id: string) => haritaYolu({ ...BOS_DURUM, kapsam: { tur, id, derinlik: 1 } });

export const kaydinZamani = (tur: 'eser' | 'kisi' | 'terim', id: string, derinlik: 1 | 2 = 2) =>
  zamanYolu({ ...BOS_DURUM, kapsam: { tur, id, derinlik }, serit: 'disiplin', alt: 'tarihte', sec: tur === 'terim' ? null : id });
