// The canons the work stands in: the context, its layer, who placed it there and why.
import type { EserKanonSatiri } from '../../katalog/kanon';
import { etiket, kucukHarf, PUAN_KAYNAGI_ETIKETLERI } from '../../katalog/gosterim';
import { KisiBaglantisi } from '../kayit/Baglantilar';
import { KayitBolumu, Yok } from '../kayit/yerlesim';

export function KanonBolumu({ kanon }: { kanon: readonly EserKanonSatiri[] }) {
  return (
    <KayitBolumu baslik="Kanon" data-bolum="kanon">
      {kanon.length === 0 ? (
        <Yok />
      ) : (
        <ul className="flex flex-col gap-2 text-sm">
          {kanon.map((k) => {
            const ad = k.baglam_ad ?? k.baglam_id;
            const kaynak = etiket(PUAN_KAYNAGI_ETIKETLERI, k.kaynak);
            // Inside a sentence the label reads in lower case.
            return (
              <li key={`${k.baglam_turu}:${k.baglam_id}`} className="flex flex-col gap-0.5" data-kanon={k.baglam_id}>
                <p>
                  {k.baglam_turu === 'kisi' ? <KisiBaglantisi id={k.baglam_id}>{ad}</KisiBaglantisi> : <span className="font-medium">{ad}</span>}
                  <span className="text-muted-foreground">{` · Katman ${k.katman}`}</span>
                  {kaynak && <span className="text-muted-foreground">{` · kaynak: ${kucukHarf(kaynak)}`}</span>}
                </p>
                {k.gerekce && <p className="text-muted-foreground">{k.gerekce}</p>}
              </li>
            );
          })}
        </ul>
      )}
    </KayitBolumu>
  );
}
