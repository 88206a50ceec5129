// The terms a works filter offers: the axis's terms with their work counts.
import { eserTerimSayilari } from '../../katalog/terim-agaci';
import type { Yurutucu } from '../../kopru/veritabani';
import type { TerimSecenegi } from '../liste/useTerimSecenekleri';
import type { TerimEkseni } from './suzgec';

export async function eserTerimSecenekleri(y: Yurutucu, eksen: TerimEkseni): Promise<TerimSecenegi[]> {
  return (await eserTerimSayilari(y, eksen)).map((t) => ({ id: t.id, ad: t.ad, sayi: t.eser_sayisi }));
}
