// What a windowed list shows: the fetched window, the total, whether an answer has come at all, the
// last error, how many times it was sent back to the top (the view scrolls when that grows), and which
// source of rows answered what is on screen.

export interface ListeDurumu<T> {
  satirlar: readonly T[];
  atla: number;
  toplam: number;
  yukleniyor: boolean;
  getirildi: boolean;
  hata: string | null;
  basaDonus: number;
  kaynak: unknown;
}

export function ilkListeDurumu<T>(): ListeDurumu<T> {
  return { satirlar: [], atla: 0, toplam: 0, yukleniyor: false, getirildi: false, hata: null, basaDonus: 0, kaynak: null };
}

export type GorunurDurum = 'hata' | 'yukleniyor' | 'liste' | 'bos-kasa' | 'eslesme-yok';

// An empty answer means an empty vault only when nothing was filtered out.
export function gorunurDurum(d: ListeDurumu<unknown>, suzgecBos: boolean): GorunurDurum {
  if (d.hata !== null) return 'hata';
  if (!d.getirildi) return 'yukleniyor';
  if (d.toplam > 0) return 'liste';
  if (d.yukleniyor) return 'yukleniyor';
  return suzgecBos ? 'bos-kasa' : 'eslesme-yok';
}
