// Reading the screen's lists: the three open states and the years first, then the finished readings
// of the year chosen from those years. A load that a newer one overtook is thrown away.
import { useEffect, useState } from 'react';
import { durumOkumalari, okunanYillar, type OkumaSatiri, type YilSayisi } from '../../katalog/okuma-gunlugu';
import type { Yurutucu } from '../../kopru/veritabani';
import { seciliYil } from './yil-seridi';

export interface OkumaGunlugu {
  okunuyor: OkumaSatiri[];
  planlandi: OkumaSatiri[];
  birakildi: OkumaSatiri[];
  okundu: OkumaSatiri[];
  yillar: YilSayisi[];
  secili: number | null;
}

export type GunlukDurumu = { tur: 'yukleniyor' } | { tur: 'hazir'; gunluk: OkumaGunlugu } | { tur: 'hata'; metin: string };

async function gunluguOku(kasa: Yurutucu, rotaYili: string | undefined): Promise<OkumaGunlugu> {
  const [okunuyor, planlandi, birakildi, yillar] = await Promise.all([
    durumOkumalari(kasa, 'okunuyor'),
    durumOkumalari(kasa, 'planlandi'),
    durumOkumalari(kasa, 'birakildi'),
    okunanYillar(kasa),
  ]);
  const secili = seciliYil(yillar, rotaYili);
  const okundu = secili === null ? [] : await durumOkumalari(kasa, 'okundu', secili);
  return { okunuyor, planlandi, birakildi, okundu, yillar, secili };
}

// `yenile` is any value that changes when the lists must be read again (the vault's change counter,
// a local counter after a stale action).
export function useOkumaGunlugu(kasa: Yurutucu, rotaYili: string | undefined, yenile: unknown): GunlukDurumu {
  const [durum, setDurum] = useState<GunlukDurumu>({ tur: 'yukleniyor' });
  useEffect(() => {
    let gecerli = true;
    gunluguOku(kasa, rotaYili).then(
      (gunluk) => gecerli && setDurum({ tur: 'hazir', gunluk }),
      (e: unknown) => gecerli && setDurum({ tur: 'hata', metin: e instanceof Error ? e.message : String(e) }),
    );
    return () => {
      gecerli = false;
    };
  }, [kasa, rotaYili, yenile]);
  return durum;
}
