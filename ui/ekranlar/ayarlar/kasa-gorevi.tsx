// The vault tasks of the "Kasa ve veri" page (backups, returning to one, the integrity check, export)
// run one at a time: while one runs, every other task's button waits.
import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from 'react';

interface KasaGorevi {
  // Whether a task of the page runs.
  mesgul: boolean;
  // Wraps a task: the page is busy until it settles.
  yurut<T>(is: () => Promise<T>): Promise<T>;
}

const Baglam = createContext<KasaGorevi | null>(null);

export function KasaGoreviSaglayici({ children }: { children: ReactNode }) {
  const [sayi, setSayi] = useState(0);
  const yurut = useCallback(async <T,>(is: () => Promise<T>): Promise<T> => {
    setSayi((n) => n + 1);
    try {
      return await is();
    } finally {
      setSayi((n) => n - 1);
    }
  }, []);
  const deger = useMemo(() => ({ mesgul: sayi > 0, yurut }), [sayi, yurut]);
  return <Baglam.Provider value={deger}>{children}</Baglam.Provider>;
}

// Outside the page (a card shown on its own) a task only answers for itself.
const YALNIZ: KasaGorevi = { mesgul: false, yurut: (is) => is() };

export function useKasaGorevi(): KasaGorevi {
  return useContext(Baglam) ?? YALNIZ;
}
