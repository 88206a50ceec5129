// Input typed into a small form inside a record form (a new person not added yet) that a save would
// silently drop. The record form asks every open one before it writes; one that still holds input
// stops the save and says so in its own place.
import { createContext, useContext, useEffect, useRef, useState, type ReactNode } from 'react';

// True when it holds input the save would lose; it shows its own message.
type Soru = () => boolean;

const YarimKalanlarBaglami = createContext<Set<Soru> | null>(null);

export interface YarimKalanlar {
  sorular: Set<Soru>;
  // Every open small form is asked (each shows its message), not only the first.
  bekleyenVar: () => boolean;
}

export function useYarimKalanlar(): YarimKalanlar {
  const [sorular] = useState(() => new Set<Soru>());
  return { sorular, bekleyenVar: () => [...sorular].map((s) => s()).includes(true) };
}

export function YarimKalanlarAlani({ yarimKalanlar, children }: { yarimKalanlar: YarimKalanlar; children: ReactNode }) {
  return <YarimKalanlarBaglami.Provider value={yarimKalanlar.sorular}>{children}</YarimKalanlarBaglami.Provider>;
}

// A small form answers while it is open; outside a record form nobody asks.
export function useYarimKalanSoru(soru: Soru): void {
  const sorular = useContext(YarimKalanlarBaglami);
  const son = useRef(soru);
  son.current = soru;
  useEffect(() => {
    if (sorular === null) return;
    const s = () => son.current();
    sorular.add(s);
    return () => {
      sorular.delete(s);
    };
  }, [sorular]);
}
