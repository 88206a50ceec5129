// The person form: "Künye" and "Alanlar", saved as the user's own write.
import { Girdi } from '../../bilesenler';
import type { Eksen } from '../../katalog/eksenler';
import type { KisiKaydi } from '../../katalog/kayitlar';
import { kisiYaz } from '../../katalog/yazma/yazim';
import { yol } from '../../kabuk';
import { useKabuk, useSekme } from '../baglam';
import { TerimSecici } from '../secici';
import type { DuzenleyiciGirdisi } from './FormEkrani';
import { FormSayfasi } from './FormSayfasi';
import { useKaydetme } from './kaydetme';
import { taslaklariUnut, useTaslak } from './taslak';
import { kisiFormBilgisi, kisiFormDurumu, kisiGirdisi, type KisiFormDurumu } from './kisi-formu';
import { YilAlani } from './ortak-alanlar';
import { Alan, Bolum } from './parcalar';

export type KisiDuzenleyiciOzellikleri = DuzenleyiciGirdisi<KisiKaydi>;

type TerimAlani = 'roller' | 'disiplin' | 'gelenek' | 'akim' | 'yazi_dili' | 'dogum_yeri' | 'vatandaslik';

// In form order, with the axis each field draws from.
const ALANLAR: readonly (readonly [TerimAlani, Eksen, string])[] = [
  ['roller', 'rol', 'Roller'],
  ['disiplin', 'disiplin', 'Disiplin'],
  ['gelenek', 'gelenek', 'Gelenek'],
  ['akim', 'akim', 'Akım'],
  ['yazi_dili', 'dil', 'Yazı dili'],
  ['dogum_yeri', 'yer', 'Doğum yeri'],
  ['vatandaslik', 'yer', 'Vatandaşlık'],
];

const YIL_IPUCU = 'M.Ö. yıllar eksiyle yazılır: -428';

export function KisiDuzenleyici({ kayit, kunye, ilkMetin = '', taslakAnahtari, taslakOneki, vazgec }: KisiDuzenleyiciOzellikleri) {
  const { kasa, izleyici, sekmeler } = useKabuk();
  const sekme = useSekme();
  const [d, setD, taslagiUnut] = useTaslak<KisiFormDurumu>(taslakAnahtari, () => kisiFormDurumu(kayit, ilkMetin));
  const kaydetme = useKaydetme();
  const b = kaydetme.bulgular.alanlar;

  const degis =
    <K extends keyof KisiFormDurumu>(alan: K) =>
    (deger: KisiFormDurumu[K]) =>
      setD((o) => ({ ...o, [alan]: deger }));

  const kaydet = () =>
    kaydetme.kaydet(
      () => kisiYaz(kasa.kasa, kisiGirdisi(d, kayit), 'elle'),
      kisiFormBilgisi(kayit),
      (id) => {
        taslaklariUnut(taslakOneki);
        izleyici.duyur();
        sekmeler.git(yol('kisi', { id }), sekme.id);
      },
    );

  return (
    <FormSayfasi
      baslik={kayit?.ad ?? 'Yeni kişi'}
      kunye={kunye}
      bulgular={kaydetme.bulgular}
      hata={kaydetme.hata}
      kaydediyor={kaydetme.kaydediyor}
      kaydet={kaydet}
      vazgec={() => {
        taslagiUnut();
        vazgec();
      }}
    >
      <Bolum baslik="Künye">
        <div className="grid gap-4 sm:grid-cols-2">
          <Alan etiket="Ad" zorunlu bulgular={b.ad}>
            {(a) => (
              <Girdi
                id={a.id}
                value={d.ad}
                onChange={(e) => degis('ad')(e.target.value)}
                aria-describedby={a.aciklamaKimligi}
                aria-invalid={a.gecersiz || undefined}
                aria-required
              />
            )}
          </Alan>
          <Alan etiket="Özgün ad" bulgular={b.ozgun_ad}>
            {(a) => <Girdi id={a.id} value={d.ozgun_ad} onChange={(e) => degis('ozgun_ad')(e.target.value)} aria-describedby={a.aciklamaKimligi} />}
          </Alan>
          <YilAlani
            etiket="Doğum yılı"
            deger={d.dogum_yili}
            yaklasik={d.dogum_yili_yaklasik}
            degisti={degis('dogum_yili')}
            yaklasikDegisti={degis('dogum_yili_yaklasik')}
            yerTutucu="ör. 1821"
            ipucu={YIL_IPUCU}
            bulgular={b.dogum_yili}
          />
          <YilAlani
            etiket="Ölüm yılı"
            deger={d.olum_yili}
            yaklasik={d.olum_yili_yaklasik}
            degisti={degis('olum_yili')}
            yaklasikDegisti={degis('olum_yili_yaklasik')}
            yerTutucu="ör. 1821"
            ipucu={YIL_IPUCU}
            bulgular={b.olum_yili}
          />
        </div>
      </Bolum>
      <Bolum baslik="Alanlar">
        <div className="grid gap-4 sm:grid-cols-2">
          {ALANLAR.map(([alan, eksen, etiket]) => (
            <Alan key={alan} etiket={etiket} zorunlu={alan === 'roller'} bulgular={b[alan]}>
              {(a) => (
                <TerimSecici
                  eksen={eksen}
                  id={a.id}
                  etiket={etiket}
                  secili={d[alan]}
                  degisti={degis(alan)}
                  aciklamaKimligi={a.aciklamaKimligi}
                  gecersiz={a.gecersiz}
                />
              )}
            </Alan>
          ))}
        </div>
      </Bolum>
    </FormSayfasi>
  );
}
