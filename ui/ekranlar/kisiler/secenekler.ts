// The terms a persons filter offers, each with its person count on the filter's field.
import { kisiTerimSayilari } from '../../katalog/terim-agaci';
import type { Yurutucu } from '../../kopru/veritabani';
import type { TerimSecenegi } from '../liste/useTerimSecenekleri';
import { KISI_TERIM_SUZGECLERI, type KisiTerimSuzgeci } from './suzgec';

export async function kisiTerimSecenekleri(y: Yurutucu, suzgec: KisiTerimSuzgeci): Promise<TerimSecenegi[]> {
  const { alan } = KISI_TERIM_SUZGECLERI.find((s) => s.ad === suzgec)!;
  return (await kisiTerimSayilari(y, alan)).map((t) => ({ id: t.id, ad: t.ad, sayi: t.kisi_sayisi }));
}
