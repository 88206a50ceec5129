// A list's tab is titled by its section, with the filter as context: the chosen terms' names, then
// the searched text in quotes.
import { useEffect } from 'react';
import { useKabuk, useSekme } from '../baglam';
import type { TerimSecenegi } from './useTerimSecenekleri';

export function listeBaglami(terimler: readonly (string | null)[], secenekler: readonly (readonly TerimSecenegi[])[], metin: string): string | null {
  const adlar = terimler.map((id, i) => (id === null ? undefined : secenekler[i].find((t) => t.id === id)?.ad));
  const kirpik = metin.trim();
  const parcalar = [...adlar, kirpik && `“${kirpik}”`].filter((p): p is string => !!p);
  return parcalar.length > 0 ? parcalar.join(' · ') : null;
}

export function useSekmeBasligi(baslik: string, baglam: string | null): void {
  const { sekmeler } = useKabuk();
  const sekme = useSekme();
  useEffect(() => {
    sekmeler.basligiKoy(sekme.id, baslik, baglam);
  }, [sekmeler, sekme.id, baslik, baglam]);
}
