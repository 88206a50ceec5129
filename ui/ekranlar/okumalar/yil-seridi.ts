// The year strip under "Okundu": one bar per year from the first year with a finished reading to the
// later of the last one and this year, so empty years show as gaps.
import type { YilSayisi } from '../../katalog/okuma-gunlugu';

export interface YilCubugu {
  yil: number;
  sayi: number;
  yukseklik: number; // px
}

export const EN_YUKSEK_CUBUK = 28;

// Logarithmic, so one busy year does not flatten the others; a year with readings stays visible.
export function cubukYuksekligi(sayi: number, enBuyuk: number): number {
  if (sayi <= 0 || enBuyuk <= 0) return 0;
  return Math.max(3, Math.round((EN_YUKSEK_CUBUK * Math.log(1 + sayi)) / Math.log(1 + enBuyuk)));
}

export function yilCubuklari(yillar: readonly YilSayisi[], buYil: number): YilCubugu[] {
  if (yillar.length === 0) return [];
  const sayilar = new Map(yillar.map((y) => [y.yil, y.sayi]));
  const ilk = Math.min(...sayilar.keys());
  const son = Math.max(buYil, ...sayilar.keys());
  const enBuyuk = Math.max(...sayilar.values());
  const cubuklar: YilCubugu[] = [];
  for (let yil = ilk; yil <= son; yil++) {
    const sayi = sayilar.get(yil) ?? 0;
    cubuklar.push({ yil, sayi, yukseklik: cubukYuksekligi(sayi, enBuyuk) });
  }
  return cubuklar;
}

// The route's year ("2024") when it has readings, else the latest year that has; none without any.
export function seciliYil(yillar: readonly YilSayisi[], rotaYili: string | undefined): number | null {
  const secilebilir = yillar.filter((y) => y.sayi > 0).map((y) => y.yil);
  if (secilebilir.length === 0) return null;
  const istenen = rotaYili !== undefined && /^\d{4}$/.test(rotaYili) ? Number(rotaYili) : null;
  return istenen !== null && secilebilir.includes(istenen) ? istenen : Math.max(...secilebilir);
}

// The previous (-1) or next (+1) year with readings; none at the ends.
export function komsuYil(yillar: readonly YilSayisi[], secili: number, yon: -1 | 1): number | null {
  const adaylar = yillar.filter((y) => y.sayi > 0 && (yon < 0 ? y.yil < secili : y.yil > secili)).map((y) => y.yil);
  if (adaylar.length === 0) return null;
  return yon < 0 ? Math.max(...adaylar) : Math.min(...adaylar);
}
