// Notices when the vault changed behind the UI's back (the assistant's extension, another process):
// SQLite's data_version moves when another connection commits. Screens and counters reload on the
// announcement; the UI's own writes are reloaded by the screens that make them.
import type { Yurutucu } from '../kopru/veritabani';

export const YOKLAMA_ARALIGI = 2000;

export interface GorunurlukOrtami {
  belge: { readonly visibilityState: string; addEventListener(t: 'visibilitychange', d: () => void): void; removeEventListener(t: 'visibilitychange', d: () => void): void };
  pencere: { addEventListener(t: 'focus', d: () => void): void; removeEventListener(t: 'focus', d: () => void): void };
  setInterval(d: () => void, ms: number): unknown;
  clearInterval(k: unknown): void;
}

export function veriSurumuOku(y: Yurutucu): Promise<number> {
  return y.sorgula<{ data_version: number }>('PRAGMA data_version').then((s) => Number(s[0]?.data_version));
}

export class DegisiklikIzleyici {
  // Grows by one per announced change; screens key their reloads on it.
  private surumu = 0;
  private taban: number | null = null;
  private okuyor = false;
  // A stop starts a new generation; reads of an older one are discarded.
  private kusak = 0;
  private zamanlayici: unknown = null;
  private readonly dinleyiciler = new Set<() => void>();

  constructor(private readonly oku: () => Promise<number>) {}

  get surum(): number {
    return this.surumu;
  }

  abone(dinleyici: () => void): () => void {
    this.dinleyiciler.add(dinleyici);
    return () => {
      this.dinleyiciler.delete(dinleyici);
    };
  }

  // A screen wrote to the vault itself: its own connection's writes do not move `data_version`, so
  // it tells every other screen directly.
  duyur(): void {
    this.surumu += 1;
    for (const d of [...this.dinleyiciler]) d();
  }

  yokla(): void {
    if (this.okuyor) return;
    this.okuyor = true;
    const kusak = this.kusak;
    const bitir = () => {
      if (kusak === this.kusak) this.okuyor = false;
    };
    this.oku().then(
      (deger) => {
        bitir();
        if (kusak !== this.kusak || !Number.isFinite(deger)) return;
        if (this.taban === null) {
          this.taban = deger;
          return;
        }
        if (deger === this.taban) return;
        this.taban = deger;
        this.duyur();
      },
      // A failed read tells nothing; the next tick tries again.
      bitir,
    );
  }

  // Polls while the document is visible, pauses while hidden, and looks at once when the window
  // gains focus. Returns the function that stops everything.
  baslat(o: GorunurlukOrtami): () => void {
    const dur = () => {
      if (this.zamanlayici !== null) o.clearInterval(this.zamanlayici);
      this.zamanlayici = null;
      this.kusak += 1;
      this.okuyor = false;
    };
    const basla = () => {
      if (this.zamanlayici !== null) return;
      this.zamanlayici = o.setInterval(() => this.yokla(), YOKLAMA_ARALIGI);
      this.yokla();
    };
    const gorunurluk = () => (o.belge.visibilityState === 'hidden' ? dur() : basla());
    const odak = () => {
      if (o.belge.visibilityState !== 'hidden') this.yokla();
    };
    o.belge.addEventListener('visibilitychange', gorunurluk);
    o.pencere.addEventListener('focus', odak);
    gorunurluk();
    return () => {
      o.belge.removeEventListener('visibilitychange', gorunurluk);
      o.pencere.removeEventListener('focus', odak);
      dur();
    };
  }
}

export function tarayiciOrtami(): GorunurlukOrtami {
  return {
    belge: document,
    pencere: window,
    setInterval: (d, ms) => window.setInterval(d, ms),
    clearInterval: (k) => window.clearInterval(k as number),
  };
}
