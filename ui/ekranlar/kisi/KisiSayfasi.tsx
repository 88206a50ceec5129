// The person page: the person's fields, works, canon and author difficulty, the side panel with its
// actions, and the deletion dialog of a local person.
import { useCallback, useEffect, useState } from 'react';
import { useTercihler } from '../../ayarlar/kanca';
import { ZorlukCubugu } from '../../bilesenler';
import { zorlukMetni } from '../../katalog/gosterim';
import { kisiSil, kisiSilmeOnizlemesi } from '../../katalog/yazma/silme';
import { gecerliYol, yol } from '../../kabuk';
import type { Istemci } from '../../kopru/veritabani';
import { useKabuk, useSekme } from '../baglam';
import { EserBaglantisi } from '../kayit/Baglantilar';
import { BirlesmeNotu, useYerineGec } from '../kayit/Birlesme';
import { KayitBulunamadi, KayitOkunamadi, KayitYukleniyor } from '../kayit/KayitHalleri';
import { SilmeDiyalogu, type SilmeOnizlemeGosterimi } from '../kayit/SilmeDiyalogu';
import { useKayit } from '../kayit/useKayit';
import { KayitBolumu, KayitYerlesimi } from '../kayit/yerlesim';
import { AlanlarBolumu } from './AlanlarBolumu';
import { EserleriBolumu } from './EserleriBolumu';
import { KisiBasligi } from './KisiBasligi';
import { KisiKanonBolumu } from './KisiKanonBolumu';
import { kisiSayfasiOku } from './kisi-sayfasi-verisi';
import { KisiYanPaneli } from './KisiYanPaneli';

// The blockers as the domain words them; those naming a work link to it. The work blockers follow
// the core one and come in the order of the preview's works.
async function silmeOnizlemesi(kasa: Istemci, id: string): Promise<SilmeOnizlemeGosterimi> {
  const o = await kisiSilmeOnizlemesi(kasa, id);
  const ilkEser = o.engeller.length - o.eserler.length - o.baskilar.length;
  const engeller = o.engeller.map((metin, i) => {
    const eser = o.eserler[i - ilkEser];
    if (!eser) return metin;
    const alinti = `"${eser.baslik}"`;
    return (
      <>
        {'"'}
        <EserBaglantisi id={eser.id}>{eser.baslik}</EserBaglantisi>
        {`"${metin.slice(alinti.length)}`}
      </>
    );
  });
  return { engeller, birlikte: o.birlikte };
}

// Another person in the same tab starts afresh: no dialog of the previous one stays open.
export function KisiSayfasi() {
  const id = gecerliYol(useSekme()).parametreler.id ?? '';
  return <KisiSayfasiIcerigi key={id} id={id} />;
}

function KisiSayfasiIcerigi({ id }: { id: string }) {
  const { kasa, sekmeler, tercihler: depo } = useKabuk();
  const sekme = useSekme();
  const { baslikSirasi } = useTercihler(depo);
  const { hal, yaz } = useKayit(id, kisiSayfasiOku);
  const [silmeAcik, setSilmeAcik] = useState(false);

  const veri = hal.tur === 'hazir' ? hal.veri : null;
  const yerine = veri?.detay.yerine ?? null;
  useYerineGec('kisi', yerine, veri?.detay.kisi.ad ?? '');

  // A retired person's name never reaches the tab: the page is about to turn into its replacement.
  const ad = yerine === null ? (veri?.detay.kisi.ad ?? null) : null;
  useEffect(() => {
    if (ad !== null) sekmeler.basligiKoy(sekme.id, ad, null);
  }, [sekmeler, sekme.id, ad]);

  const onizle = useCallback(() => silmeOnizlemesi(kasa.kasa, id), [kasa, id]);

  if (hal.tur === 'yukleniyor' || yerine !== null) return <KayitYukleniyor />;
  if (hal.tur === 'bulunamadi') return <KayitBulunamadi tur="Kişi" id={id} />;
  if (hal.tur === 'hata') return <KayitOkunamadi metin={hal.metin} />;
  const { detay, bekleyen } = hal.veri;

  return (
    <KayitYerlesimi
      yan={
        <KisiYanPaneli
          detay={detay}
          kasa={kasa.kasa}
          yaz={yaz}
          duzenle={() => sekmeler.git(yol('kisi-formu', { id }), sekme.id)}
          sil={() => setSilmeAcik(true)}
        />
      }
    >
      <BirlesmeNotu />
      <KisiBasligi detay={detay} bekleyen={bekleyen} />
      <AlanlarBolumu terimler={detay.terimler} />
      <EserleriBolumu eserler={detay.eserler} sira={baslikSirasi} />
      <KisiKanonBolumu kanon={detay.kanon} sira={baslikSirasi} />
      <KayitBolumu baslik="Yazar zorluğu" data-bolum="yazar-zorlugu">
        <p className="flex items-center gap-3 text-sm">
          <ZorlukCubugu deger={detay.z_yazar} etiket="Yazar zorluğu" degerYaninda />
          <span className="font-medium tabular-nums">{zorlukMetni(detay.z_yazar)}</span>
        </p>
      </KayitBolumu>
      {detay.kaynak === 'yerel' && (
        <SilmeDiyalogu
          acik={silmeAcik}
          acikDegisti={setSilmeAcik}
          ad={detay.kisi.ad}
          onizle={onizle}
          sil={() => yaz(() => kasa.kasa.islem((y) => kisiSil(y, id)))}
          silindi={() => sekmeler.degistir(sekme.id, yol('katalog'))}
        />
      )}
    </KayitYerlesimi>
  );
}
