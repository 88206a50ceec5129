// What the work and person forms share: the input kept as the tab's draft, one save at a time and,
// once saved, the drafts dropped, the vault change announced and the record's page shown in place.
import type { YazmaSonucu } from '../../katalog/yazma/sonuc';
import { yol } from '../../kabuk';
import type { Istemci } from '../../kopru/veritabani';
import { useKabuk, useSekme } from '../baglam';
import type { FormBilgisi } from './bulgu-yerlesimi';
import type { DuzenleyiciGirdisi } from './FormEkrani';
import type { FormSayfasiOzellikleri } from './FormSayfasi';
import { alanDegistirici } from './degistiriciler';
import { useKaydetme } from './kaydetme';
import { taslaklariUnut, useTaslak } from './taslak';

export interface KayitDuzenleyiciAyari<D> {
  ekran: 'eser' | 'kisi';
  ilk: () => D;
  yaz: (kasa: Istemci, d: D) => Promise<YazmaSonucu<unknown>>;
  bilgi: (d: D) => FormBilgisi;
}

export function useKayitDuzenleyici<K, D>(
  { kunye, taslakAnahtari, taslakOneki, vazgec }: DuzenleyiciGirdisi<K>,
  { ekran, ilk, yaz, bilgi }: KayitDuzenleyiciAyari<D>,
) {
  const { kasa, izleyici, sekmeler } = useKabuk();
  const sekme = useSekme();
  const [d, setD, taslagiUnut] = useTaslak<D>(taslakAnahtari, ilk);
  const kaydetme = useKaydetme();

  const sayfa: Omit<FormSayfasiOzellikleri, 'baslik' | 'children'> = {
    kunye,
    bulgular: kaydetme.bulgular,
    hata: kaydetme.hata,
    kaydediyor: kaydetme.kaydediyor,
    kaydet: () =>
      kaydetme.kaydet(
        () => yaz(kasa.kasa, d),
        bilgi(d),
        (id) => {
          taslaklariUnut(taslakOneki);
          izleyici.duyur();
          sekmeler.git(yol(ekran, { id }), sekme.id);
        },
      ),
    vazgec: () => {
      taslagiUnut();
      vazgec();
    },
  };
  return { d, setD, degis: alanDegistirici(setD), b: kaydetme.bulgular.alanlar, sayfa, kasa: kasa.kasa };
}
