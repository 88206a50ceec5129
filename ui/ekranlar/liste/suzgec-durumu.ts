// A list's filter as the user edits it. Typing shows at once but resets the list only once the keys
// have rested for a moment; any other change resets at once and takes a pending typed text with it.

export const YAZMA_BEKLEMESI = 200;

export class SuzgecDurumu<S> {
  private suzgecim: S;
  private zamanlayici: ReturnType<typeof setTimeout> | null = null;
  private readonly dinleyiciler = new Set<() => void>();

  // `sifirla` receives the filter the list is to show from now on.
  constructor(
    baslangic: S,
    private readonly sifirla: (suzgec: S) => void,
    private readonly bekleme = YAZMA_BEKLEMESI,
  ) {
    this.suzgecim = baslangic;
  }

  get suzgec(): S {
    return this.suzgecim;
  }

  abone(dinleyici: () => void): () => void {
    this.dinleyiciler.add(dinleyici);
    return () => {
      this.dinleyiciler.delete(dinleyici);
    };
  }

  // A keystroke in a text field.
  yaz(degistir: (s: S) => S): void {
    this.koy(degistir(this.suzgecim));
    this.iptal();
    this.zamanlayici = setTimeout(() => {
      this.zamanlayici = null;
      this.sifirla(this.suzgecim);
    }, this.bekleme);
  }

  // Any other change: a choice, a switch, sorting, clearing.
  uygula(degistir: (s: S) => S): void {
    this.koy(degistir(this.suzgecim));
    this.iptal();
    this.sifirla(this.suzgecim);
  }

  iptal(): void {
    if (this.zamanlayici !== null) clearTimeout(this.zamanlayici);
    this.zamanlayici = null;
  }

  private koy(yeni: S): void {
    if (yeni === this.suzgecim) return;
    this.suzgecim = yeni;
    for (const d of [...this.dinleyiciler]) d();
  }
}
