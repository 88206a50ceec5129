// The screen `eser-formu`: a new work (search step first) or a stored work's form.
import type { EserKaydi } from '../../katalog/kayitlar';
import { eserYukle } from '../../katalog/yukleme';
import { EserDuzenleyici } from './EserDuzenleyici';
import { FormEkrani } from './FormEkrani';

const adi = (k: EserKaydi) => k.baslik;

export function EserFormu() {
  return (
    <FormEkrani<EserKaydi>
      tur="eser"
      yukle={eserYukle}
      adi={adi}
      duzenleyici={(g) => <EserDuzenleyici {...g} />}
    />
  );
}
