// Chooses terms of one axis: the chosen ones as chips, and a search that offers the most used terms
// of the axis before anything is typed and the lookup after a short pause, each with its path.
import { useEffect, useState } from 'react';
import type { Eksen } from '../../katalog/eksenler';
import { seciciTerimleri, type SeciciTerimi } from '../../katalog/secici-terimleri';
import { terimAdlari } from '../../katalog/terimler';
import { useKabuk, useKasaSurumu } from '../baglam';
import { AramaKutusu, type AramaGrubu } from './AramaKutusu';
import { Cipler, yerDegistir } from './Cipler';
import { sonSonuc, useGecikmeliArama } from './gecikmeli';

export interface TerimSeciciOzellikleri {
  eksen: Eksen;
  // The field's label: names the search field (unless `id` ties it to a visible label) and the list.
  etiket: string;
  id?: string;
  secili: readonly string[];
  degisti: (secili: string[]) => void;
  // A field that holds one term: choosing replaces it, and there is no order to change.
  tekDeger?: boolean;
  yerTutucu?: string;
  aciklamaKimligi?: string;
  gecersiz?: boolean;
}

const yolMetni = (t: SeciciTerimi) => (t.ustler.length > 0 ? t.ustler.join(' › ') : undefined);

export function TerimSecici({
  eksen,
  etiket,
  id,
  secili,
  degisti,
  tekDeger = false,
  yerTutucu = 'Ara…',
  aciklamaKimligi,
  gecersiz,
}: TerimSeciciOzellikleri) {
  const istemci = useKabuk().kasa.kasa;
  const surum = useKasaSurumu();
  const [sorgu, setSorgu] = useState('');
  // Nothing is asked until the field is opened: a form holds many pickers.
  const [acik, setAcik] = useState(false);
  const [adlar, setAdlar] = useState<ReadonlyMap<string, string>>(new Map());

  // Names of chosen terms not met in a list yet (a stored record's terms).
  const eksikAdlar = secili.filter((t) => !adlar.has(t));
  const eksikAnahtari = eksikAdlar.join('\n');
  useEffect(() => {
    if (eksikAdlar.length === 0) return;
    let gecerli = true;
    terimAdlari(istemci, eksikAdlar).then(
      (bulunan) => gecerli && setAdlar((a) => new Map([...a, ...eksikAdlar.map((t) => [t, bulunan.get(t) ?? t] as const)])),
      () => undefined, // the identifier stands in for the name
    );
    return () => {
      gecerli = false;
    };
  }, [istemci, eksikAnahtari]);

  const q = sorgu.trim();
  const seciliAnahtari = secili.join('\n');
  const arama = useGecikmeliArama(`${q}\n${seciliAnahtari}`, () => seciciTerimleri(istemci, eksen, q, secili), {
    bos: !acik,
    hemen: q === '',
    yenile: surum,
  });
  const bulunan = sonSonuc(arama);

  const sec = (t: SeciciTerimi) => {
    setAdlar((a) => new Map(a).set(t.id, t.ad));
    setSorgu('');
    degisti(tekDeger ? [t.id] : [...secili, t.id]);
  };

  const gruplar: AramaGrubu[] | null =
    bulunan === null
      ? null
      : [{ ogeler: bulunan.map((t) => ({ anahtar: t.id, etiket: t.ad, aciklama: yolMetni(t), sec: () => sec(t) })), bosMetin: 'Eşleşme yok' }];

  return (
    <div className="flex flex-col gap-1.5">
      <Cipler
        etiket={etiket}
        cipler={secili.map((t) => ({ anahtar: t, ad: adlar.get(t) ?? t }))}
        kaldir={(t) => degisti(secili.filter((x) => x !== t))}
        tasi={tekDeger ? undefined : (t, yer) => degisti(yerDegistir(secili, t, yer))}
      />
      <AramaKutusu
        id={id}
        etiket={etiket}
        yerTutucu={yerTutucu}
        sorgu={sorgu}
        sorguDegisti={setSorgu}
        acikDegisti={setAcik}
        gruplar={gruplar}
        yukleniyor={arama.durum === 'yukleniyor'}
        hata={arama.durum === 'hata' ? arama.metin : null}
        aciklamaKimligi={aciklamaKimligi}
        gecersiz={gecersiz}
      />
    </div>
  );
}
