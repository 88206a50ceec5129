// The assistant's paging: how `sinir` and `atla` are read from a model's arguments, and the envelope
// every list tool answers with.

export const VARSAYILAN_SINIR = 25;
export const EN_BUYUK_SINIR = 100;

export interface Sayfa {
  sinir: number;
  atla: number;
}

const sayiMi = (d: unknown): d is number => typeof d === 'number' && Number.isFinite(d);

// Not a finite number (absent, text, null…) → the default; otherwise truncated and clamped.
export function sayfayiOku(sinir: unknown, atla: unknown): Sayfa {
  return {
    sinir: sayiMi(sinir) ? Math.min(EN_BUYUK_SINIR, Math.max(1, Math.trunc(sinir))) : VARSAYILAN_SINIR,
    atla: sayiMi(atla) ? Math.max(0, Math.trunc(atla)) : 0,
  };
}

export interface SayfaZarfi<T> {
  toplam: number;
  devami_var: boolean;
  satirlar: T[];
  oneri?: string;
}

// `oneri` tells the model what to try next, and only an empty result carries it.
export function sayfaZarfi<T>(toplam: number, satirlar: T[], atla: number, oneri: string): SayfaZarfi<T> {
  const zarf: SayfaZarfi<T> = { toplam, devami_var: atla + satirlar.length < toplam, satirlar };
  if (toplam === 0) zarf.oneri = oneri;
  return zarf;
}

// For lists the assistant pages in memory (the readings, gathered over their state groups).
export function bellekteSayfala<T>(hepsi: readonly T[], sayfa: Sayfa, oneri: string): SayfaZarfi<T> {
  return sayfaZarfi(hepsi.length, hepsi.slice(sayfa.atla, sayfa.atla + sayfa.sinir), sayfa.atla, oneri);
}
