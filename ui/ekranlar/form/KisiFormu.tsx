// The screen `kisi-formu`: a new person (search step first) or a stored person's form.
import type { KisiKaydi } from '../../katalog/kayitlar';
import { kisiYukle } from '../../katalog/yukleme';
import { FormEkrani } from './FormEkrani';
import { KisiDuzenleyici } from './KisiDuzenleyici';

const adi = (k: KisiKaydi) => k.ad;

export function KisiFormu() {
  return (
    <FormEkrani<KisiKaydi>
      tur="kisi"
      yukle={kisiYukle}
      adi={adi}
      duzenleyici={(g) => <KisiDuzenleyici {...g} />}
    />
  );
}
