// Which rows a list fetches: those in view plus a few on either side, so that a short scroll finds
// its rows already there. Rows have a fixed height, which turns a scroll offset into row numbers.
import type { Yogunluk } from '../../ayarlar';

export const TAMPON = 4;

export const SATIR_YUKSEKLIKLERI = {
  eser: { rahat: 68, sik: 52 },
  kisi: { rahat: 56, sik: 44 },
} as const satisfies Record<string, Record<Yogunluk, number>>;

export interface Pencere {
  atla: number;
  limit: number;
}

export interface PencereOlcusu {
  kaydirma: number; // scroll offset of the list body, in pixels
  gorunum: number; // height of the visible part
  satirYuksekligi: number;
  toplam: number | null; // null until the first answer tells it
}

// Null when there is nothing to fetch (a known total of 0).
export function pencereHesapla({ kaydirma, gorunum, satirYuksekligi: h, toplam }: PencereOlcusu): Pencere | null {
  if (toplam === 0) return null;
  const enCok = toplam === null ? Infinity : Math.max(0, toplam * h - gorunum);
  const ofset = Math.min(Math.max(0, kaydirma), enCok);
  const ilk = Math.floor(ofset / h);
  const son = Math.ceil((ofset + gorunum) / h);
  const atla = Math.max(0, ilk - TAMPON);
  const bitis = toplam === null ? son + TAMPON : Math.min(son + TAMPON, toplam);
  return { atla, limit: bitis - atla };
}

export const ayniPencere = (a: Pencere | null, b: Pencere | null): boolean =>
  a !== null && b !== null && a.atla === b.atla && a.limit === b.limit;
