// The year range: two whole years, either may stay empty; years before the common era are negative.
import { useId } from 'react';
import { AcilirPanel, AcilirPanelIcerigi, AcilirPanelTetigi, dugmeSinifi, Etiket, Girdi, sinif } from '../../bilesenler';
import { ETKIN_YONGA, YongaKaldir } from '../liste/Yonga';

export interface YilSuzgeciOzellikleri {
  bas: string;
  bit: string;
  basDegisti: (metin: string) => void;
  bitDegisti: (metin: string) => void;
  kaldir: () => void;
}

export function YilSuzgeci({ bas, bit, basDegisti, bitDegisti, kaldir }: YilSuzgeciOzellikleri) {
  const kimlik = useId();
  const acik = bas.trim() !== '' || bit.trim() !== '';
  return (
    <div className="flex items-center" data-yil-suzgeci>
      <AcilirPanel>
        <AcilirPanelTetigi
          className={sinif(
            dugmeSinifi('cerceve', 'kucuk'),
            'font-normal',
            acik && ETKIN_YONGA,
          )}
        >
          {acik ? `Yıl: ${bas.trim()}–${bit.trim()}` : 'Yıl'}
        </AcilirPanelTetigi>
        <AcilirPanelIcerigi className="flex w-64 flex-col gap-3" aria-label="Yıl">
          <div className="grid grid-cols-2 gap-2">
            <div className="flex flex-col gap-1.5">
              <Etiket htmlFor={`${kimlik}-bas`} className="text-xs">
                Başlangıç yılı
              </Etiket>
              <Girdi id={`${kimlik}-bas`} inputMode="numeric" value={bas} onChange={(e) => basDegisti(e.target.value)} />
            </div>
            <div className="flex flex-col gap-1.5">
              <Etiket htmlFor={`${kimlik}-bit`} className="text-xs">
                Bitiş yılı
              </Etiket>
              <Girdi id={`${kimlik}-bit`} inputMode="numeric" value={bit} onChange={(e) => bitDegisti(e.target.value)} />
            </div>
          </div>
          <p className="text-xs text-muted-foreground">M.Ö. yıllar eksiyle: -500</p>
        </AcilirPanelIcerigi>
      </AcilirPanel>
      {acik && <YongaKaldir etiket="Yıl" kaldir={kaldir} />}
    </div>
  );
}
