// Fields that more than one form shows the same way: a line of text, a term or record picker, a year
// with "Yaklaşık", and a difficulty score with its source.
import type { ReactNode } from 'react';
import { Girdi, Secim, TarihGirdisi } from '../../bilesenler';
import type { Bulgu } from '../../katalog/bulgu';
import { PUAN_KAYNAKLARI, type PuanKaynagi } from '../../katalog/degerler';
import { PUAN_KAYNAGI_ETIKETLERI } from '../../katalog/gosterim';
import { KayitSecici, TerimSecici, type KayitSeciciOzellikleri, type TerimSeciciOzellikleri } from '../secici';
import { Alan, Kutucuk } from './parcalar';
import type { PuanDurumu } from './puan';

export interface MetinAlaniOzellikleri {
  etiket: string;
  zorunlu?: boolean;
  deger: string;
  degisti: (deger: string) => void;
  bulgular?: readonly Bulgu[];
  // Numbers are typed as text so that validation, not the browser, judges them.
  sayi?: boolean;
  // A date, typed as everywhere in the application.
  tarih?: boolean;
}

export function MetinAlani({ etiket, zorunlu, deger, degisti, bulgular, sayi, tarih }: MetinAlaniOzellikleri) {
  return (
    <Alan etiket={etiket} zorunlu={zorunlu} bulgular={bulgular}>
      {(a) => {
        const ortak = {
          id: a.id,
          'aria-describedby': a.aciklamaKimligi,
          'aria-invalid': a.gecersiz || undefined,
          'aria-required': a.zorunlu || undefined,
        };
        return tarih ? (
          <TarihGirdisi {...ortak} deger={deger} degisti={degisti} />
        ) : (
          <Girdi {...ortak} inputMode={sayi ? 'decimal' : undefined} value={deger} onChange={(e) => degisti(e.target.value)} />
        );
      }}
    </Alan>
  );
}

// What the label gives a picker: the control's identifier, its description and whether it is invalid.
type AlandanGelen = 'id' | 'aciklamaKimligi' | 'gecersiz';

interface SeciciAlani {
  zorunlu?: boolean;
  bulgular?: readonly Bulgu[];
  // Under the picker, above the findings (a suggestion).
  alt?: ReactNode;
}

export function TerimAlani({ zorunlu, bulgular, alt, ...secici }: Omit<TerimSeciciOzellikleri, AlandanGelen> & SeciciAlani) {
  return (
    <Alan etiket={secici.etiket} zorunlu={zorunlu} bulgular={bulgular} alt={alt}>
      {(a) => <TerimSecici {...secici} id={a.id} aciklamaKimligi={a.aciklamaKimligi} gecersiz={a.gecersiz} />}
    </Alan>
  );
}

export function KayitAlani({ zorunlu, bulgular, alt, ...secici }: Omit<KayitSeciciOzellikleri, AlandanGelen> & SeciciAlani) {
  return (
    <Alan etiket={secici.etiket} zorunlu={zorunlu} bulgular={bulgular} alt={alt}>
      {(a) => <KayitSecici {...secici} id={a.id} aciklamaKimligi={a.aciklamaKimligi} gecersiz={a.gecersiz} />}
    </Alan>
  );
}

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
