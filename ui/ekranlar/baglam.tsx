// What the shell hands to every screen: the tab it lives in, the shell's stores and the vault's
// change counter (it grows when the vault changed behind the UI's back; screens reload on it).
import { createContext, useCallback, useContext, useSyncExternalStore } from 'react';
import type { TercihDeposu } from '../ayarlar/tercihler';
import type { HazirAcilis } from '../depo/ac';
import type { KenarDeposu, Sekme, SekmeYoneticisi } from '../kabuk';
import type { DegisiklikIzleyici } from './degisiklik';

export interface KabukOrtami {
  kasa: HazirAcilis;
  sekmeler: SekmeYoneticisi;
  tercihler: TercihDeposu;
  kenar: KenarDeposu;
  izleyici: DegisiklikIzleyici;
}

export const KabukBaglami = createContext<KabukOrtami | null>(null);
export const SekmeBaglami = createContext<Sekme | null>(null);

export function useKabuk(): KabukOrtami {
  const o = useContext(KabukBaglami);
  if (!o) throw new Error('useKabuk yalniz kabugun icinde kullanilir');
  return o;
}

// The tab that shows the calling screen.
export function useSekme(): Sekme {
  const s = useContext(SekmeBaglami);
  if (!s) throw new Error('useSekme yalniz bir sekmenin icinde kullanilir');
  return s;
}

export function useKasaSurumu(): number {
  const { izleyici } = useKabuk();
  const abone = useCallback((d: () => void) => izleyici.abone(d), [izleyici]);
  return useSyncExternalStore(abone, () => izleyici.surum);
}
