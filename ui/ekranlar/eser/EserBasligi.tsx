// The head of the work page: titles in the preferred order, approval, other names, authors and the
// first discipline, and what the assistant changed that still awaits approval.
import { Fragment } from 'react';
import type { EserDetayi } from '../../katalog/detay';
import { basliklar, type BaslikSirasi } from '../../katalog/gosterim';
import { KisiBaglantisi } from '../kayit/Baglantilar';
import { BaskaAdlar, Bekleyen, OnayRozeti } from '../kayit/yerlesim';

export function yazarlar(detay: EserDetayi) {
  return detay.kisiler.filter((k) => k.rol === 'yazar');
}

export function EserBasligi({ detay, sira, bekleyen }: { detay: EserDetayi; sira: BaslikSirasi; bekleyen: string | null }) {
  const { eser } = detay;
  const { ana, ikincil } = basliklar(eser.baslik, eser.ozgun_baslik, sira);
  const yazanlar = yazarlar(detay);
  const disiplin = detay.terimler.find((t) => t.eksen === 'disiplin');
  return (
    <header className="flex flex-col gap-2" data-eser-basligi>
      <div className="flex flex-wrap items-center gap-x-3 gap-y-1">
        <h1 className="font-serif text-3xl leading-tight font-semibold tracking-tight">{ana}</h1>
        <OnayRozeti dogrulandi={eser.dogrulandi} />
      </div>
      {ikincil && (
        <p className="font-serif text-lg text-muted-foreground italic" data-ikincil-baslik>
          {ikincil}
        </p>
      )}
      <BaskaAdlar adlar={detay.baska_adlar} />
      {detay.baslik_kaynak === 'editor' && <p className="text-sm text-muted-foreground">Başlık editör çevirisidir.</p>}
      <p className="text-sm" data-yazarlar>
        {yazanlar.length === 0 ? (
          <span className="text-muted-foreground">Yazarı yazılmamış</span>
        ) : (
          yazanlar.map((k, i) => (
            <Fragment key={k.kisi_id}>
              {i > 0 && ', '}
              <KisiBaglantisi id={k.kisi_id}>{k.ad}</KisiBaglantisi>
            </Fragment>
          ))
        )}
        {disiplin && <span className="text-muted-foreground">{` · ${disiplin.ad}`}</span>}
      </p>
      <Bekleyen metin={bekleyen} />
    </header>
  );
}
