// The person's canon, layer by layer: the works and why each is there.
import type { KisiKanonSatiri } from '../../katalog/kanon';
import { basliklar, type BaslikSirasi } from '../../katalog/gosterim';
import { EserBaglantisi } from '../kayit/Baglantilar';
import { KayitBolumu, Yok } from '../kayit/yerlesim';

export function KisiKanonBolumu({ kanon, sira }: { kanon: readonly KisiKanonSatiri[]; sira: BaslikSirasi }) {
  const katmanlar = [...new Set(kanon.map((k) => k.katman))];
  return (
    <KayitBolumu baslik="Kanon" data-bolum="kanon">
      {katmanlar.length === 0 ? (
        <Yok />
      ) : (
        <div className="flex flex-col gap-4">
          {katmanlar.map((katman) => (
            <div key={katman} className="flex flex-col gap-1.5" data-katman={katman}>
              <h3 className="text-sm font-medium text-muted-foreground">{`Katman ${katman}`}</h3>
              <ul className="flex flex-col gap-1.5 text-sm">
                {kanon
                  .filter((k) => k.katman === katman)
                  .map((k) => (
                    <li key={k.eser_id} className="flex flex-col">
                      <EserBaglantisi id={k.eser_id}>{basliklar(k.baslik, k.ozgun_baslik, sira).ana}</EserBaglantisi>
                      {k.gerekce && <span className="text-muted-foreground">{k.gerekce}</span>}
                    </li>
                  ))}
              </ul>
            </div>
          ))}
        </div>
      )}
    </KayitBolumu>
  );
}
