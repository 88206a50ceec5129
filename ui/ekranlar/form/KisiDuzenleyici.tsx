// The person form: "Künye" and "Alanlar", saved as the user's own write.
import type { Eksen } from '../../katalog/eksenler';
import type { KisiKaydi } from '../../katalog/kayitlar';
import { kisiYaz } from '../../katalog/yazma/yazim';
import type { DuzenleyiciGirdisi } from './FormEkrani';
import { FormSayfasi } from './FormSayfasi';
import { kisiFormBilgisi, kisiFormDurumu, kisiGirdisi } from './kisi-formu';
import { MetinAlani, TerimAlani, YilAlani } from './ortak-alanlar';
import { Bolum } from './parcalar';
import { useKayitDuzenleyici } from './useKayitDuzenleyici';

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

export function KisiDuzenleyici(girdi: KisiDuzenleyiciOzellikleri) {
  const { kayit, ilkMetin = '' } = girdi;
  const { d, degis, b, sayfa } = useKayitDuzenleyici(girdi, {
    ekran: 'kisi',
    ilk: () => kisiFormDurumu(kayit, ilkMetin),
    yaz: (kasa, durum) => kisiYaz(kasa, kisiGirdisi(durum, kayit), 'elle'),
    bilgi: () => kisiFormBilgisi(kayit),
  });

  const yilAlani = (alan: 'dogum_yili' | 'olum_yili', etiket: string) => (
    <YilAlani
      etiket={etiket}
      deger={d[alan]}
      yaklasik={d[`${alan}_yaklasik`]}
      degisti={degis(alan)}
      yaklasikDegisti={degis(`${alan}_yaklasik`)}
      yerTutucu="ör. 1821"
      ipucu={YIL_IPUCU}
      bulgular={b[alan]}
    />
  );

  return (
    <FormSayfasi baslik={kayit?.ad ?? 'Yeni kişi'} {...sayfa}>
      <Bolum baslik="Künye">
        <div className="grid gap-4 sm:grid-cols-2">
          <MetinAlani etiket="Ad" zorunlu deger={d.ad} degisti={degis('ad')} bulgular={b.ad} />
          <MetinAlani etiket="Özgün ad" deger={d.ozgun_ad} degisti={degis('ozgun_ad')} bulgular={b.ozgun_ad} />
          {yilAlani('dogum_yili', 'Doğum yılı')}
          {yilAlani('olum_yili', 'Ölüm yılı')}
        </div>
      </Bolum>
      <Bolum baslik="Alanlar">
        <div className="grid gap-4 sm:grid-cols-2">
          {ALANLAR.map(([alan, eksen, etiket]) => (
            <TerimAlani
              key={alan}
              eksen={eksen}
              etiket={etiket}
              zorunlu={alan === 'roller'}
              bulgular={b[alan]}
              secili={d[alan]}
              degisti={degis(alan)}
            />
          ))}
        </div>
      </Bolum>
    </FormSayfasi>
  );
}
