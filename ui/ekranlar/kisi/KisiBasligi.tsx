// The head of the person page: name, approval, other names, life span and pending changes.
import type { KisiDetayi } from '../../katalog/detay';
import { yasamAraligi } from '../../katalog/gosterim';
import { BaskaAdlar, Bekleyen, OnayRozeti } from '../kayit/yerlesim';

export function KisiBasligi({ detay, bekleyen }: { detay: KisiDetayi; bekleyen: string | null }) {
  const { kisi } = detay;
  const yasam = yasamAraligi(kisi);
  return (
    <header className="flex flex-col gap-2" data-kisi-basligi>
      <div className="flex flex-wrap items-center gap-x-3 gap-y-1">
        <h1 className="text-3xl leading-tight font-semibold tracking-tight">{kisi.ad}</h1>
        <OnayRozeti dogrulandi={kisi.dogrulandi} />
      </div>
      {kisi.ozgun_ad && kisi.ozgun_ad !== kisi.ad && <p className="text-lg text-muted-foreground">{kisi.ozgun_ad}</p>}
      <BaskaAdlar adlar={detay.baska_adlar} />
      {yasam && (
        <p className="text-sm tabular-nums" title="y. = yaklaşık" data-yasam>
          {yasam}
        </p>
      )}
      <Bekleyen metin={bekleyen} />
    </header>
  );
}
