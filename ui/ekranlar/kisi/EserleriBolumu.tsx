// The person's works, as rows of the works list with the person's roles on each.
import type { KisininEseri } from '../../katalog/detay';
import { basliklar, etiket, ROL_ETIKETLERI, type BaslikSirasi } from '../../katalog/gosterim';
import { EserBaglantisi } from '../kayit/Baglantilar';
import { KayitBolumu, Yok } from '../kayit/yerlesim';
import { EserRozetleri, EserSutunlari } from '../liste/EserOzeti';

export function EserleriBolumu({ eserler, sira }: { eserler: readonly KisininEseri[]; sira: BaslikSirasi }) {
  return (
    <KayitBolumu baslik="Eserleri" ozet={String(eserler.length)} data-bolum="eserleri">
      {eserler.length === 0 ? (
        <Yok />
      ) : (
        <ul className="flex flex-col divide-y divide-border/60">
          {eserler.map((e) => {
            const { ana } = basliklar(e.baslik, e.ozgun_baslik, sira);
            const ikinci = [e.roller.map((r) => etiket(ROL_ETIKETLERI, r)).join(', '), e.disiplin_adi].filter(Boolean).join(' · ');
            return (
              <li key={e.id} className="flex items-center gap-4 py-2" data-eser={e.id}>
                <div className="flex min-w-0 flex-1 flex-col gap-0.5">
                  <div className="flex min-w-0 items-center gap-2">
                    <EserBaglantisi id={e.id} className="truncate font-serif text-[15px]">
                      {ana}
                    </EserBaglantisi>
                    <EserRozetleri eser={e} />
                  </div>
                  {ikinci && <p className="truncate text-xs text-muted-foreground">{ikinci}</p>}
                </div>
                <EserSutunlari eser={e} />
              </li>
            );
          })}
        </ul>
      )}
    </KayitBolumu>
  );
}
