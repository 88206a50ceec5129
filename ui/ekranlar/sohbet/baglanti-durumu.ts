// What the chat panel reads of the provider connections: which providers are connected, their model
// lists, and a way to load those lists. The application's shared connection state plugs in here;
// until it does, nothing counts as connected and the panel says that a connection is needed.
import { useCallback, useSyncExternalStore } from 'react';
import type { ModelKaydi } from '../../asistan/saglayici';
import type { SaglayiciAdi } from '../../asistan/sohbetler';

export interface SohbetBaglantilari {
  anahtarlarOkundu: boolean;
  bagli: readonly SaglayiciAdi[];
  modeller: Partial<Record<SaglayiciAdi, readonly ModelKaydi[]>>;
}

export interface BaglantiKaynagi {
  durum(): SohbetBaglantilari;
  abone(dinleyici: () => void): () => void;
  // Loads the lists of connected providers not loaded yet; failures are ignored.
  listeleriYukle(): void;
}

const BOS: SohbetBaglantilari = Object.freeze({ anahtarlarOkundu: false, bagli: [], modeller: {} });
const bosKaynak: BaglantiKaynagi = { durum: () => BOS, abone: () => () => undefined, listeleriYukle: () => undefined };

let kaynak: BaglantiKaynagi = bosKaynak;
const degisenler = new Set<() => void>();

export function baglantiKaynaginiKur(k: BaglantiKaynagi | null): void {
  kaynak = k ?? bosKaynak;
  for (const d of [...degisenler]) d();
}

export function baglantiKaynagi(): BaglantiKaynagi {
  return kaynak;
}

export function useSohbetBaglantilari(): SohbetBaglantilari {
  const abone = useCallback((d: () => void) => {
    degisenler.add(d);
    const birak = kaynak.abone(d);
    return () => {
      degisenler.delete(d);
      birak();
    };
  }, []);
  return useSyncExternalStore(abone, () => kaynak.durum());
}
