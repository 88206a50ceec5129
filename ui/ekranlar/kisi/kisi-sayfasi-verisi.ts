// Everything the person page shows: the detail read and the line about the assistant's pending changes.
import { kisiDetayi, type KisiDetayi } from '../../katalog/detay';
import { bekleyenDegisiklikler } from '../../katalog/onay';
import { bekleyenSatiri } from '../../katalog/onay-gosterim';
import type { Istemci } from '../../kopru/veritabani';

export interface KisiSayfasiVerisi {
  detay: KisiDetayi;
  bekleyen: string | null;
}

export async function kisiSayfasiOku(kasa: Istemci, id: string): Promise<KisiSayfasiVerisi | null> {
  const detay = await kisiDetayi(kasa, id);
  if (!detay) return null;
  const bekleyenler = await bekleyenDegisiklikler(kasa, 'kisi', id);
  return { detay, bekleyen: bekleyenSatiri(detay.kisi.dogrulandi, bekleyenler) };
}
