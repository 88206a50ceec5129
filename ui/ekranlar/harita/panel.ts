// Whether the selection panel of the map and the timeline is open: one remembered choice for both.
import { useCallback, useState } from 'react';
import { guvenliOku, guvenliYaz, tarayiciDepolamasi } from '../../ayarlar/depolama';

export const SECIM_PANELI_ANAHTARI = 'tomril.secim-paneli';
export const ACIKLAMA_ANAHTARI = 'tomril.harita-aciklama';

function useAcikKapali(anahtar: string): [boolean, (acik: boolean) => void] {
  const [acik, setAcik] = useState(() => guvenliOku(tarayiciDepolamasi(), anahtar) !== 'kapali');
  const degistir = useCallback(
    (a: boolean) => {
      setAcik(a);
      guvenliYaz(tarayiciDepolamasi(), anahtar, a ? 'acik' : 'kapali');
    },
    [anahtar],
  );
  return [acik, degistir];
}

export const useSecimPaneli = () => useAcikKapali(SECIM_PANELI_ANAHTARI);
export const useAciklama = () => useAcikKapali(ACIKLAMA_ANAHTARI);
