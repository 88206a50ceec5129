// What the start screen's panels read: works per root term, the ongoing readings, the persons with
// the most works, and works counted by quarter century of publication.
import type { Yurutucu } from '../kopru/veritabani';
import { eserListesiSorgusu } from './eser-listesi';
import type { KokTerim } from './kasa-ozeti';
import { kisiListesi, type KisiListeSatiri } from './kisi-listesi';
import { durumOkumalari, type OkumaSatiri } from './okuma-gunlugu';

export const KOK_SINIRI = 6;

export interface KokSayisi {
  id: string;
  ad: string;
  eksen: string;
  sayi: number;
}

// The first six roots of the summary, each counted as the catalogue counts a filter on it, largest first;
// `kalan` is how many roots were left out.
export async function kokSayilari(y: Yurutucu, kokler: readonly KokTerim[]): Promise<{ satirlar: KokSayisi[]; kalan: number }> {
  const ilkler = kokler.slice(0, KOK_SINIRI);
  const satirlar = await Promise.all(
    ilkler.map(async (k) => {
      const q = eserListesiSorgusu({ terimler: [k.id] });
      const [s] = await y.sorgula<{ toplam: number }>(q.sayimSql, q.sayimParametreleri);
      return { id: k.id, ad: k.ad, eksen: k.eksen, sayi: s?.toplam ?? 0 };
    }),
  );
  satirlar.sort((a, b) => b.sayi - a.sayi);
  return { satirlar, kalan: Math.max(0, kokler.length - KOK_SINIRI) };
}

export async function suAnOkunanlar(y: Yurutucu, sinir = 3): Promise<OkumaSatiri[]> {
  return (await durumOkumalari(y, 'okunuyor')).slice(0, sinir);
}

export async function enCokEserliKisiler(y: Yurutucu, sinir = 5): Promise<KisiListeSatiri[]> {
  return (await kisiListesi(y, { siralama: 'eser_sayisi', yon: 'azalan', limit: sinir, atla: 0 })).satirlar;
}

export const CEYREK = 25;
export const ONCE_SINIRI = 1500;

export interface ZamanCubugu {
  // The bucket's first year; null for the leading bar of the works before 1500.
  baslangic: number | null;
  eser: number;
  okunan: number;
}

// Works not retired, by 25-year bucket of their publication year from the first bucket that holds works
// to the last (empty ones between included), after one leading bar for everything before 1500 when
// there is any. `okunan` counts the works with a reading that is not merely planned: the works that
// have a row in the reading summary, asked of the readings' index per work rather than of the
// summary, which would be grouped over every reading again for each work.
export async function zamanCubuklari(y: Yurutucu): Promise<ZamanCubugu[]> {
  const satirlar = await y.sorgula<{ kova: number | null; eser: number; okunan: number }>(
    `SELECT CASE WHEN e.yayin_yili < ? THEN NULL ELSE (e.yayin_yili / ?) * ? END AS kova, COUNT(*) AS eser,
       SUM(EXISTS (SELECT 1 FROM okuma_eser oe JOIN okuma o ON o.id = oe.okuma_id WHERE oe.eser_id = e.id AND o.durum != 'planlandi')) AS okunan
     FROM eser e WHERE e.kullanim_disi = 0 GROUP BY kova ORDER BY kova`,
    [ONCE_SINIRI, CEYREK, CEYREK],
  );
  const once = satirlar.find((s) => s.kova === null);
  const kovalar = new Map(satirlar.filter((s) => s.kova !== null).map((s) => [s.kova as number, s]));
  const cubuklar: ZamanCubugu[] = once ? [{ baslangic: null, eser: once.eser, okunan: once.okunan }] : [];
  if (kovalar.size > 0) {
    const ilk = Math.min(...kovalar.keys());
    const son = Math.max(...kovalar.keys());
    for (let k = ilk; k <= son; k += CEYREK) {
      const s = kovalar.get(k);
      cubuklar.push({ baslangic: k, eser: s?.eser ?? 0, okunan: s?.okunan ?? 0 });
    }
  }
  return cubuklar;
}

// The tooltip of a bar: "1500–1524: 3 eser, 1 okunan"; the leading bar names the first bucket.
export function cubukIpucu(c: ZamanCubugu, ilkKova: number | null, sayi: (n: number) => string): string {
  const okunan = c.okunan > 0 ? `, ${sayi(c.okunan)} okunan` : '';
  const ad = c.baslangic === null ? `${ilkKova ?? ONCE_SINIRI} öncesi` : `${c.baslangic}–${c.baslangic + CEYREK - 1}`;
  return `${ad}: ${sayi(c.eser)} eser${okunan}`;
}

// A bar's height as a share of the tallest: the square root of its count over the largest count.
export function cubukOrani(n: number, enBuyuk: number): number {
  return Math.sqrt(n / Math.max(1, enBuyuk));
}
