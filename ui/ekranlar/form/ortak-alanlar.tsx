// Fields that more than one form shows the same way: a year with "Yaklaşık", and a difficulty score
// with its source.
import { Girdi, Secim } from '../../bilesenler';
import type { Bulgu } from '../../katalog/bulgu';
import { PUAN_KAYNAKLARI, type PuanKaynagi } from '../../katalog/degerler';
import { PUAN_KAYNAGI_ETIKETLERI } from '../../katalog/gosterim';
import { Alan, Kutucuk } from './parcalar';
import type { PuanDurumu } from './puan';

export interface YilAlaniOzellikleri {
  etiket: string;
  zorunlu?: boolean;
  deger: string;
  yaklasik: boolean;
  degisti: (deger: string) => void;
  yaklasikDegisti: (yaklasik: boolean) => void;
  yerTutucu: string;
  ipucu: string;
  bulgular?: readonly Bulgu[];
}

export function YilAlani({ etiket, zorunlu, deger, yaklasik, degisti, yaklasikDegisti, yerTutucu, ipucu, bulgular }: YilAlaniOzellikleri) {
  return (
    <Alan etiket={etiket} zorunlu={zorunlu} ipucu={ipucu} bulgular={bulgular}>
      {(b) => (
        <div className="flex items-center gap-3">
          <Girdi
            id={b.id}
            inputMode="numeric"
            placeholder={yerTutucu}
            value={deger}
            onChange={(e) => degisti(e.target.value)}
            aria-describedby={b.aciklamaKimligi}
            aria-invalid={b.gecersiz || undefined}
            aria-required={b.zorunlu || undefined}
            className="w-36"
          />
          <Kutucuk etiket="Yaklaşık" secili={yaklasik} degisti={yaklasikDegisti} />
        </div>
      )}
    </Alan>
  );
}

const KAYNAK_SECENEKLERI = PUAN_KAYNAKLARI.map((k) => ({ deger: k, etiket: PUAN_KAYNAGI_ETIKETLERI[k] }));

export interface PuanAlaniOzellikleri {
  etiket: string;
  kaynakEtiketi: string;
  deger: PuanDurumu;
  degisti: (deger: PuanDurumu) => void;
  bulgular?: readonly Bulgu[];
}

export function PuanAlani({ etiket, kaynakEtiketi, deger, degisti, bulgular }: PuanAlaniOzellikleri) {
  return (
    <Alan etiket={etiket} bulgular={bulgular}>
      {(b) => (
        <div className="flex items-center gap-2">
          <Girdi
            id={b.id}
            inputMode="numeric"
            value={deger.deger}
            onChange={(e) => degisti({ ...deger, deger: e.target.value })}
            aria-describedby={b.aciklamaKimligi}
            aria-invalid={b.gecersiz || undefined}
            className="w-20"
          />
          <Secim<PuanKaynagi>
            etiket={kaynakEtiketi}
            deger={deger.kaynak}
            degisti={(kaynak) => degisti({ ...deger, kaynak })}
            secenekler={KAYNAK_SECENEKLERI}
          />
        </div>
      )}
    </Alan>
  );
}
