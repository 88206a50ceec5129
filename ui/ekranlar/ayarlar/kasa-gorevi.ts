// The vault tasks of the "Kasa ve veri" page (backups, returning to one, the integrity check, export)
// run one at a time: while one runs, every other task's button waits. The count lives with the page's
// code, not with one mounted page, so a task keeps the buttons waiting when the user leaves the page
// and comes back while it runs.
import { useSyncExternalStore } from 'react';

let calisan = 0;
const dinleyiciler = new Set<() => void>();

const bildir = () => {
  for (const d of [...dinleyiciler]) d();
};

const abone = (d: () => void) => {
  dinleyiciler.add(d);
  return () => {
    dinleyiciler.delete(d);
  };
};

export async function kasaGoreviYurut<T>(is: () => Promise<T>): Promise<T> {
  calisan += 1;
  bildir();
  try {
    return await is();
  } finally {
    calisan -= 1;
    bildir();
  }
}

export function useKasaGorevi(): { mesgul: boolean; yurut: typeof kasaGoreviYurut } {
  const mesgul = useSyncExternalStore(abone, () => calisan > 0);
  return { mesgul, yurut: kasaGoreviYurut };
}
