// The web view's per-application key–value storage. Access can fail (storage disabled, quota, a
// refused origin): a failed read counts as an absent key and a failed write is dropped, so callers
// keep working from what they hold in memory.

export interface Depolama {
  getItem(anahtar: string): string | null;
  setItem(anahtar: string, deger: string): void;
}

// Even touching `localStorage` can throw, hence the guarded lookup.
export function tarayiciDepolamasi(): Depolama | null {
  try {
    return typeof window !== 'undefined' && window.localStorage ? window.localStorage : null;
  } catch {
    return null;
  }
}

export function guvenliOku(depolama: Depolama | null, anahtar: string): string | null {
  if (!depolama) return null;
  try {
    const deger = depolama.getItem(anahtar);
    return typeof deger === 'string' ? deger : null;
  } catch {
    return null;
  }
}

export function guvenliYaz(depolama: Depolama | null, anahtar: string, deger: string): void {
  if (!depolama) return;
  try {
    depolama.setItem(anahtar, deger);
  } catch {
    // Preferences and tabs stay live in memory for this run.
  }
}

// JSON.parse that yields undefined instead of throwing.
export function jsonCoz(metin: string | null): unknown {
  if (metin === null) return undefined;
  try {
    return JSON.parse(metin) as unknown;
  } catch {
    return undefined;
  }
}

export function duzNesneMi(x: unknown): x is Record<string, unknown> {
  return typeof x === 'object' && x !== null && !Array.isArray(x);
}
