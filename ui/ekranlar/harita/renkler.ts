// The seven root disciplines that get a chart colour of their own; every other node is muted. Class
// names are written out whole so the style sheet builder finds them.

export interface KokRengi {
  ad: string;
  dolgu: string;
  cizgi: string;
  zemin: string;
}

const r = (ad: string, dolgu: string, cizgi: string, zemin: string): KokRengi => ({ ad, dolgu, cizgi, zemin });

export const KOK_RENKLERI: Readonly<Record<string, KokRengi>> = {
  'terim-disiplin-felsefe': r('Felsefe', 'fill-chart-1', 'stroke-chart-1', 'bg-chart-1'),
  'terim-disiplin-edebiyat': r('Edebiyat', 'fill-chart-2', 'stroke-chart-2', 'bg-chart-2'),
  'terim-disiplin-tarih': r('Tarih', 'fill-chart-3', 'stroke-chart-3', 'bg-chart-3'),
  'terim-disiplin-sosyoloji': r('Sosyoloji', 'fill-chart-4', 'stroke-chart-4', 'bg-chart-4'),
  'terim-disiplin-psikoloji': r('Psikoloji', 'fill-chart-5', 'stroke-chart-5', 'bg-chart-5'),
  'terim-disiplin-ekonomi': r('Ekonomi', 'fill-chart-6', 'stroke-chart-6', 'bg-chart-6'),
  'terim-disiplin-istatistik': r('İstatistik', 'fill-chart-7', 'stroke-chart-7', 'bg-chart-7'),
};

const SOLUK = r('', 'fill-muted-foreground', 'stroke-muted-foreground', 'bg-muted-foreground');

export function kokRengi(kok: string | null): KokRengi {
  return (kok !== null && Object.hasOwn(KOK_RENKLERI, kok) && KOK_RENKLERI[kok]) || SOLUK;
}

export const DISIPLINSIZ = 'Disiplinsiz';

// The seven coloured ones by their fixed names, any other by its name in the vault (`adlar`), and the
// identifier only when the vault has no such term.
export function kokAdi(kok: string | null, adlar: ReadonlyMap<string, string> = new Map()): string {
  if (kok === null) return DISIPLINSIZ;
  return Object.hasOwn(KOK_RENKLERI, kok) ? KOK_RENKLERI[kok].ad : (adlar.get(kok) ?? kok);
}

// Root disciplines present with their counts, most frequent first, "Disiplinsiz" last.
export function kokLejandi(kokler: readonly (string | null)[], adlar?: ReadonlyMap<string, string>): { kok: string | null; ad: string; sayi: number }[] {
  const sayim = new Map<string | null, number>();
  for (const k of kokler) sayim.set(k, (sayim.get(k) ?? 0) + 1);
  return [...sayim.entries()]
    .map(([kok, sayi]) => ({ kok, ad: kokAdi(kok, adlar), sayi }))
    .sort((a, b) => Number(a.kok === null) - Number(b.kok === null) || b.sayi - a.sayi || a.ad.localeCompare(b.ad, 'tr'));
}
