// Everything the work page shows, read in one go: the detail read, the line about the assistant's
// pending changes and the name of the computed period.
import { eserDetayi, type EserDetayi } from '../../katalog/detay';
import { bekleyenDegisiklikler } from '../../katalog/onay';
import { bekleyenSatiri } from '../../katalog/onay-gosterim';
import { terimAdlari } from '../../katalog/terimler';
import type { Istemci } from '../../kopru/veritabani';

export interface EserSayfasiVerisi {
  detay: EserDetayi;
  bekleyen: string | null;
  donemAdi: string | null;
}

export async function eserSayfasiOku(kasa: Istemci, id: string): Promise<EserSayfasiVerisi | null> {
  const detay = await eserDetayi(kasa, id);
  if (!detay) return null;
  const [bekleyenler, donemler] = await Promise.all([
    bekleyenDegisiklikler(kasa, 'eser', id),
    detay.donem_id === null ? new Map<string, string>() : terimAdlari(kasa, [detay.donem_id]),
  ]);
  return {
    detay,
    bekleyen: bekleyenSatiri(detay.eser.dogrulandi, bekleyenler),
    donemAdi: detay.donem_id === null ? null : (donemler.get(detay.donem_id) ?? null),
  };
}
