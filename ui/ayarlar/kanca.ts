// React access to the preference store: components re-render when the record or the effective
// theme changes.
import { useCallback, useSyncExternalStore } from 'react';
import { tercihDeposu, type EtkinTema, type TercihDeposu, type Tercihler } from './tercihler';

export function useTercihler(depo: TercihDeposu = tercihDeposu()): Tercihler {
  const abone = useCallback((d: () => void) => depo.abone(d), [depo]);
  return useSyncExternalStore(abone, () => depo.tercihler);
}

export function useEtkinTema(depo: TercihDeposu = tercihDeposu()): EtkinTema {
  const abone = useCallback((d: () => void) => depo.abone(d), [depo]);
  return useSyncExternalStore(abone, () => depo.etkinTema);
}
