// The work page: the work with its scores, terms, readings, editions, relations and canons, the side
// panel with its actions, and the deletion dialog of a local work.
import { useCallback, useEffect, useState } from 'react';
import { useTercihler } from '../../ayarlar/kanca';
import { basliklar } from '../../katalog/gosterim';
import { eserSil, eserSilmeOnizlemesi } from '../../katalog/yazma/silme';
import { gecerliYol, yol } from '../../kabuk';
import { useKabuk, useSekme } from '../baglam';
import { BirlesmeNotu, useYerineGec } from '../kayit/Birlesme';
import { KayitBulunamadi, KayitOkunamadi, KayitYukleniyor } from '../kayit/KayitHalleri';
import { SilmeDiyalogu } from '../kayit/SilmeDiyalogu';
import { useKayit } from '../kayit/useKayit';
import { KayitYerlesimi } from '../kayit/yerlesim';
import { BaskilarBolumu } from './BaskilarBolumu';
import { EserBasligi, yazarlar } from './EserBasligi';
import { eserSayfasiOku } from './eser-sayfasi-verisi';
import { EserYanPaneli } from './EserYanPaneli';
import { IliskilerBolumu } from './IliskilerBolumu';
import { KanonBolumu } from './KanonBolumu';
import { OkumalarBolumu, type AcikOkuma } from './OkumalarBolumu';
import { SiniflamaBolumu } from './SiniflamaBolumu';
import { ZorlukBolumu } from './ZorlukBolumu';

// Another work in the same tab starts afresh: no form or dialog of the previous one stays open.
export function EserSayfasi() {
  const id = gecerliYol(useSekme()).parametreler.id ?? '';
  return <EserSayfasiIcerigi key={id} id={id} />;
}

function EserSayfasiIcerigi({ id }: { id: string }) {
  const { kasa, sekmeler, tercihler: depo } = useKabuk();
  const sekme = useSekme();
  const { baslikSirasi } = useTercihler(depo);
  const { hal, yaz } = useKayit(id, eserSayfasiOku);
  const [okuma, setOkuma] = useState<AcikOkuma>(null);
  const [silmeAcik, setSilmeAcik] = useState(false);

  const veri = hal.tur === 'hazir' ? hal.veri : null;
  const yerine = veri?.detay.yerine ?? null;
  useYerineGec('eser', yerine, veri?.detay.eser.baslik ?? '');

  // A retired work's title never reaches the tab: the page is about to turn into its replacement.
  const gosterilen = yerine === null ? veri?.detay : undefined;
  const ana = gosterilen ? basliklar(gosterilen.eser.baslik, gosterilen.eser.ozgun_baslik, baslikSirasi).ana : null;
  const yazanlar = gosterilen ? yazarlar(gosterilen).map((k) => k.ad).join(', ') : '';
  useEffect(() => {
    if (ana !== null) sekmeler.basligiKoy(sekme.id, ana, yazanlar || null);
  }, [sekmeler, sekme.id, ana, yazanlar]);

  const onizle = useCallback(async () => eserSilmeOnizlemesi(kasa.kasa, id), [kasa, id]);

  if (hal.tur === 'yukleniyor' || yerine !== null) return <KayitYukleniyor />;
  if (hal.tur === 'bulunamadi') return <KayitBulunamadi tur="Eser" id={id} />;
  if (hal.tur === 'hata') return <KayitOkunamadi metin={hal.metin} />;
  const { detay, bekleyen, donemAdi } = hal.veri;
  const yerel = detay.kaynak === 'yerel';

  return (
    <KayitYerlesimi
      yan={
        <EserYanPaneli
          detay={detay}
          donemAdi={donemAdi}
          kasa={kasa.kasa}
          yaz={yaz}
          duzenle={() => sekmeler.git(yol('eser-formu', { id }), sekme.id)}
          okumaEkle={() => setOkuma({ tur: 'yeni' })}
          okumaFormuAcik={okuma !== null}
          sil={() => setSilmeAcik(true)}
        />
      }
    >
      <BirlesmeNotu />
      <EserBasligi detay={detay} sira={baslikSirasi} bekleyen={bekleyen} />
      <ZorlukBolumu eser={detay.eser} zGenel={detay.z_genel} duzenlenebilir={yerel} kasa={kasa.kasa} yaz={yaz} />
      <SiniflamaBolumu terimler={detay.terimler} />
      <OkumalarBolumu eserId={id} okumalar={detay.okumalar} baskilar={detay.baskilar} acik={okuma} ac={setOkuma} kasa={kasa.kasa} yaz={yaz} />
      <BaskilarBolumu eserId={id} eserBasligi={detay.eser.baslik} baskilar={detay.baskilar} kasa={kasa.kasa} yaz={yaz} />
      <IliskilerBolumu iliskiler={detay.iliskiler} />
      <KanonBolumu kanon={detay.kanon} />
      {yerel && (
        <SilmeDiyalogu
          acik={silmeAcik}
          acikDegisti={setSilmeAcik}
          ad={ana ?? detay.eser.baslik}
          onizle={onizle}
          sil={() => yaz(() => kasa.kasa.islem((y) => eserSil(y, id)))}
          silindi={() => sekmeler.degistir(sekme.id, yol('katalog'))}
        />
      )}
    </KayitYerlesimi>
  );
}
