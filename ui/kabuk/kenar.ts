// The sidebar's width and visibility, kept apart from the vault like the preferences.
import { duzNesneMi, guvenliOku, guvenliYaz, jsonCoz, tarayiciDepolamasi, type Depolama } from '../ayarlar/depolama';

export const KENAR_ANAHTARI = 'tomril.kenar';
export const KENAR_EN_DAR = 160;
export const KENAR_EN_GENIS = 320;
export const KENAR_VARSAYILAN = 196;
// ← and → on the focused edge move it by this much.
export const KENAR_ADIMI = 16;

export interface KenarDurumu {
  genislik: number;
  gizli: boolean;
}

export function kenarGenisligi(px: number): number {
  if (!Number.isFinite(px)) return KENAR_VARSAYILAN;
  return Math.min(KENAR_EN_GENIS, Math.max(KENAR_EN_DAR, Math.round(px)));
}

// Each member falls back to its default on its own.
export function kenarDurumunuCoz(metin: string | null): KenarDurumu {
  const x = jsonCoz(metin);
  const kayit = duzNesneMi(x) ? x : {};
  return {
    genislik: typeof kayit.genislik === 'number' ? kenarGenisligi(kayit.genislik) : KENAR_VARSAYILAN,
    gizli: typeof kayit.gizli === 'boolean' ? kayit.gizli : false,
  };
}

export class KenarDeposu {
  private durumu: KenarDurumu;
  private readonly depolama: Depolama | null;
  private readonly dinleyiciler = new Set<() => void>();

  constructor(depolama: Depolama | null = tarayiciDepolamasi()) {
    this.depolama = depolama;
    this.durumu = kenarDurumunuCoz(guvenliOku(depolama, KENAR_ANAHTARI));
  }

  get durum(): KenarDurumu {
    return this.durumu;
  }

  // While dragging the width follows the pointer without being saved; the release saves it.
  genislikKoy(px: number, kaydet: boolean): void {
    this.koy({ ...this.durumu, genislik: kenarGenisligi(px) }, kaydet);
  }

  genislikAdimla(yon: -1 | 1): void {
    this.genislikKoy(this.durumu.genislik + yon * KENAR_ADIMI, true);
  }

  gizliDegistir(): void {
    this.koy({ ...this.durumu, gizli: !this.durumu.gizli }, true);
  }

  abone(dinleyici: () => void): () => void {
    this.dinleyiciler.add(dinleyici);
    return () => {
      this.dinleyiciler.delete(dinleyici);
    };
  }

  private koy(yeni: KenarDurumu, kaydet: boolean): void {
    const degisti = yeni.genislik !== this.durumu.genislik || yeni.gizli !== this.durumu.gizli;
    this.durumu = degisti ? yeni : this.durumu;
    if (kaydet) guvenliYaz(this.depolama, KENAR_ANAHTARI, JSON.stringify(this.durumu));
    if (degisti) for (const d of [...this.dinleyiciler]) d();
  }
}
