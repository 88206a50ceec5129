// Where things go on the timeline: the year scale and its ticks, life spans, rows inside a lane,
// reading bars split at year boundaries and the difficulty axis. Plain arithmetic, tested alone.
import type { ZamanKisisi, ZamanOkumasi } from './zaman';

export interface Olcek {
  k: number; // pixels per year
  ofset: number;
}

export const yildanX = (o: Olcek, yil: number) => yil * o.k + o.ofset;
export const xtenYil = (o: Olcek, x: number) => (x - o.ofset) / o.k;

export const ZAMAN_OLCEK_EN_COK = 120;

// The year range in the width with a margin on both sides; a single year gets a decade around it.
export function olcekUydur(yilMin: number, yilMax: number, genislik: number, kenar = 40): Olcek {
  let a = yilMin;
  let b = yilMax;
  if (b - a < 10) {
    const orta = (a + b) / 2;
    a = orta - 5;
    b = orta + 5;
  }
  const k = Math.min(ZAMAN_OLCEK_EN_COK, Math.max(1e-6, (genislik - 2 * kenar) / (b - a)));
  return { k, ofset: kenar - a * k };
}

// 1, 2 or 5 times a power of ten, the one closest by logarithm to range / n.
export function isaretAdimi(aralik: number, genislik: number): number {
  const n = Math.max(2, Math.floor(genislik / 80));
  const hedef = Math.max(aralik / n, 1e-9);
  const us = Math.floor(Math.log10(hedef));
  let en = 1;
  let fark = Infinity;
  for (const u of [us - 1, us, us + 1]) {
    for (const c of [1, 2, 5]) {
      const aday = c * Math.pow(10, u);
      const f = Math.abs(Math.log(aday) - Math.log(hedef));
      if (f < fark) {
        fark = f;
        en = aday;
      }
    }
  }
  return Math.max(1, Math.round(en));
}

// Multiples of the step inside the years in view; year 0 does not exist.
export function isaretler(yil0: number, yil1: number, adim: number): number[] {
  const sonuc: number[] = [];
  for (let y = Math.ceil(yil0 / adim) * adim; y <= yil1; y += adim) if (y !== 0) sonuc.push(y);
  return sonuc;
}

export interface YasamCizgisi {
  bas: number;
  son: number;
  acik: boolean;
}

// A living or unrecorded death: up to this year while plausible, else a conventional forty years.
export function yasamCizgisi(k: Pick<ZamanKisisi, 'dogum_yili' | 'olum_yili'>, buYil: number): YasamCizgisi {
  if (k.olum_yili !== null) return { bas: k.dogum_yili, son: k.olum_yili, acik: false };
  const son = buYil - k.dogum_yili <= 120 ? buYil : k.dogum_yili + 40;
  return { bas: k.dogum_yili, son, acik: true };
}

export interface Aralik {
  id: string;
  bas: number;
  son: number;
}

export const SATIR_YUKSEKLIGI = 22;
export const ARALIK_PAYI = 6;

// First row whose last end plus the gap is not after the start; else a new row.
export function satirlaraDiz(araliklar: readonly Aralik[]): { satir: Map<string, number>; satirSayisi: number } {
  const sirali = [...araliklar].sort((a, b) => a.bas - b.bas || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  const sonlar: number[] = [];
  const satir = new Map<string, number>();
  for (const a of sirali) {
    let i = sonlar.findIndex((s) => s + ARALIK_PAYI <= a.bas);
    if (i === -1) {
      i = sonlar.length;
      sonlar.push(a.son);
    } else sonlar[i] = a.son;
    satir.set(a.id, i);
  }
  return { satir, satirSayisi: sonlar.length };
}

export const seritYuksekligi = (satirSayisi: number) => Math.max(1, satirSayisi) * SATIR_YUKSEKLIGI + 16;
export const ogeY = (seritUstu: number, satir: number) => seritUstu + 8 + satir * SATIR_YUKSEKLIGI + 11;

// Intervals in pixels: a person's bar with room for its name, a work's point with its label.
export const kisiAraligi = (id: string, x0: number, x1: number, ad: string): Aralik => ({ id, bas: x0, son: x1 + 6 + 6 * ad.length });
export const eserAraligi = (id: string, x: number, etiketGenisligi: number): Aralik => ({ id, bas: x - 4.5, son: x + 4.5 + 6 + etiketGenisligi });

// ---- readings along the calendar ----

export interface OkumaParcasi {
  okuma_id: string;
  eser_id: string;
  baslik: string;
  durum: ZamanOkumasi['durum'];
  gun_bas: number; // day of year, from 1
  gun_son: number;
}

export interface YilBlogu {
  yil: number;
  parcalar: OkumaParcasi[];
}

const artik = (y: number) => (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;
const yilGunu = (y: number) => (artik(y) ? 366 : 365);

function tarihCoz(t: string): { yil: number; gun: number } | null {
  const m = /^(-?\d{1,6})-(\d{2})-(\d{2})/.exec(t);
  if (!m) return null;
  const yil = Number(m[1]);
  const ay = Number(m[2]);
  const gun = Number(m[3]);
  if (ay < 1 || ay > 12 || gun < 1 || gun > 31) return null;
  const d = new Date(Date.UTC(2000, ay - 1, gun));
  d.setUTCFullYear(yil);
  const bas = new Date(Date.UTC(2000, 0, 1));
  bas.setUTCFullYear(yil);
  return { yil, gun: Math.round((d.getTime() - bas.getTime()) / 86_400_000) + 1 };
}

// Each (reading, work) from its start to its end (an open one up to today; an end before the start
// counts as the start), cut at year boundaries; blocks from the latest year to the earliest.
export function yilBloklari(okumalar: readonly ZamanOkumasi[], bugun: string): YilBlogu[] {
  const bloklar = new Map<number, OkumaParcasi[]>();
  for (const o of okumalar) {
    const bas = tarihCoz(o.baslangic);
    if (!bas) continue;
    let son = (o.bitis ? tarihCoz(o.bitis) : null) ?? (o.bitis ? bas : tarihCoz(bugun) ?? bas);
    if (son.yil < bas.yil || (son.yil === bas.yil && son.gun < bas.gun)) son = bas;
    for (let yil = bas.yil; yil <= son.yil; yil++) {
      const parca: OkumaParcasi = {
        okuma_id: o.okuma_id,
        eser_id: o.eser_id,
        baslik: o.baslik,
        durum: o.durum,
        gun_bas: yil === bas.yil ? bas.gun : 1,
        gun_son: yil === son.yil ? son.gun : yilGunu(yil),
      };
      let l = bloklar.get(yil);
      if (!l) bloklar.set(yil, (l = []));
      l.push(parca);
    }
  }
  return [...bloklar.entries()].sort((a, b) => b[0] - a[0]).map(([yil, parcalar]) => ({ yil, parcalar }));
}

export const gunX = (gun: number, genislik: number) => ((gun - 1) / 366) * genislik;

export const AY_ISARETLERI: readonly { ad: string; gun: number }[] = [
  { ad: 'Oca', gun: 1 },
  { ad: 'Şub', gun: 32 },
  { ad: 'Mar', gun: 60 },
  { ad: 'Nis', gun: 91 },
  { ad: 'May', gun: 121 },
  { ad: 'Haz', gun: 152 },
  { ad: 'Tem', gun: 182 },
  { ad: 'Ağu', gun: 213 },
  { ad: 'Eyl', gun: 244 },
  { ad: 'Eki', gun: 274 },
  { ad: 'Kas', gun: 305 },
  { ad: 'Ara', gun: 335 },
];

export type EtiketYeri = 'ic' | 'sag' | 'sol';

// Inside when the bar has room for it, else right when the row has room, else left.
export function okumaEtiketYeri(x0: number, x1: number, etiketGenisligi: number, genislik: number): EtiketYeri {
  if (x1 - x0 >= etiketGenisligi + 12) return 'ic';
  if (x1 + 4 + etiketGenisligi <= genislik) return 'sag';
  return 'sol';
}

// ---- difficulty ----

export const zorlukY = (zorluk: number, yukseklik: number) => 24 + ((10 - zorluk) / 9) * (yukseklik - 48);
