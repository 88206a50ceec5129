// Fuzzy candidates for a typed name, from the core and from the user's own records separately, as
// the search step of the new-record screens and the record pickers show them.
import { bulanikAdaylar, type BulanikAday } from '../../katalog/bulanik';
import type { KokenliTur } from '../../katalog/degerler';
import { yilMetni } from '../../katalog/gosterim';
import type { Yurutucu } from '../../kopru/veritabani';

export interface KaynakliAdaylar {
  cekirdek: BulanikAday[];
  yerel: BulanikAday[];
}

export async function kaynakliAdaylar(
  y: Yurutucu,
  tur: KokenliTur,
  sorgu: string,
  sinir: number,
  haric: ReadonlySet<string> = new Set(),
): Promise<KaynakliAdaylar> {
  // Asking for the left-out ones on top keeps each group full.
  const oku = async (kaynak: 'cekirdek' | 'yerel') =>
    (await bulanikAdaylar(y, { tur, sorgu, kaynak, limit: sinir + haric.size })).filter((a) => !haric.has(a.id)).slice(0, sinir);
  const [cekirdek, yerel] = await Promise.all([oku('cekirdek'), oku('yerel')]);
  return { cekirdek, yerel };
}

// "{yazarlar} · {yıl}", missing parts left out.
export function adayAyrintisi(a: Pick<BulanikAday, 'yazarlar' | 'yil'>): string {
  return [a.yazarlar, a.yil == null ? null : yilMetni(a.yil)].filter((p) => p).join(' · ');
}

// "{ad} · {yazarlar} · {yıl}", missing parts left out.
export function adayEtiketi(a: Pick<BulanikAday, 'ad' | 'yazarlar' | 'yil'>): string {
  return [a.ad, adayAyrintisi(a)].filter((p) => p).join(' · ');
}
