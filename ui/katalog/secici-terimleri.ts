// What a term picker lists: the most used terms of its axis before anything is typed, else the
// lookup on the axis; retired terms and the terms already chosen are left out.
import type { Yurutucu } from '../kopru/veritabani';
import { enCokKullanilanlar, terimAra, terimYolu } from './terimler';

export interface SeciciTerimi {
  id: string;
  ad: string;
  // The names above the term along primary parents, root first; empty for a root.
  ustler: string[];
}

export const SECICI_TERIM_SINIRI = 12;

export async function seciciTerimleri(
  y: Yurutucu,
  eksen: string,
  sorgu: string,
  haric: readonly string[] = [],
  sinir = SECICI_TERIM_SINIRI,
): Promise<SeciciTerimi[]> {
  const disarida = new Set(haric);
  if (sorgu.trim() === '') {
    // Asking for the chosen ones on top keeps the list full after they are left out.
    const enCok = (await enCokKullanilanlar(y, eksen, sinir + disarida.size)).filter((t) => !disarida.has(t.id)).slice(0, sinir);
    const yollar = await Promise.all(enCok.map((t) => terimYolu(y, t.id, t.ad)));
    return enCok.map((t, i) => ({ id: t.id, ad: t.ad, ustler: yollar[i].slice(0, -1) }));
  }
  // The lookup reads the whole vocabulary anyway; cut only after the leaving out.
  const bulunan = await terimAra(y, sorgu, { eksen, sinir: Number.MAX_SAFE_INTEGER });
  return bulunan
    .filter((t) => !t.kullanim_disi && !disarida.has(t.id))
    .slice(0, sinir)
    .map((t) => ({ id: t.id, ad: t.ad, ustler: t.yol.slice(0, -1) }));
}
