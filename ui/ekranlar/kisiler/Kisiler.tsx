// The persons list: search, sort, three term filters and the windowed rows, with the filter kept in
// the tab.
import { useMemo } from 'react';
import { useTercihler } from '../../ayarlar';
import { kisiListesi, type KisiListeSatiri } from '../../katalog/kisi-listesi';
import { yol } from '../../kabuk';
import { useKabuk, useKasaSurumu } from '../baglam';
import { gorunurDurum } from '../liste/liste-durumu';
import { ListeGovdesi } from '../liste/ListeGovdesi';
import { SATIR_YUKSEKLIKLERI } from '../liste/pencere';
import type { Getirici } from '../liste/pencere-yoneticisi';
import { SayimSatiri } from '../liste/SayimSatiri';
import { TerimSuzgeci } from '../liste/TerimSuzgeci';
import { UstSerit } from '../liste/UstSerit';
import { useListeSuzgeci } from '../liste/useListeSuzgeci';
import { listeBaglami, useSekmeBasligi } from '../liste/useSekmeBasligi';
import { usePencereliListe } from '../liste/usePencereliListe';
import { useTerimSecenekleri } from '../liste/useTerimSecenekleri';
import { KisilerDurumu } from './KisilerDurumu';
import { KisiSatiri } from './KisiSatiri';
import { kisiTerimSecenekleri } from './secenekler';
import {
  KISI_TERIM_SUZGECLERI,
  kisiSorgusu,
  kisiSuzgeciBos,
  kisiSuzgeciniOku,
  kisiSuzgeciniTemizle,
  kisiSuzgeciniYaz,
} from './suzgec';

const SIRALAMALAR = [
  { deger: 'ad', etiket: 'Ad' },
  { deger: 'dogum', etiket: 'Doğum yılı' },
  { deger: 'zorluk', etiket: 'Yazar zorluğu' },
  { deger: 'eser_sayisi', etiket: 'Eser sayısı' },
] as const;

export function Kisiler() {
  const { kasa, sekmeler, tercihler } = useKabuk();
  const { yogunluk } = useTercihler(tercihler);
  const kasaSurumu = useKasaSurumu();
  const { suzgec, uygulanan, durum: suzgecDurumu } = useListeSuzgeci('kisiler', kisiSuzgeciniOku, kisiSuzgeciniYaz);

  const getirici = useMemo<Getirici<KisiListeSatiri>>(() => {
    const sorgu = kisiSorgusu(uygulanan);
    return (pencere) => kisiListesi(kasa.kasa, { ...sorgu, ...pencere });
  }, [kasa, uygulanan]);
  const bos = kisiSuzgeciBos(uygulanan);
  const { yonetici, durum, ekrandakiSuzgecBos } = usePencereliListe(getirici, SATIR_YUKSEKLIKLERI.kisi[yogunluk], kasaSurumu, bos);
  const terimler = useTerimSecenekleri(kasa.kasa, kisiTerimSecenekleri, suzgec.terimler, kasaSurumu);

  useSekmeBasligi(
    'Kişiler',
    listeBaglami(
      KISI_TERIM_SUZGECLERI.map(({ ad }) => uygulanan.terimler[ad]),
      KISI_TERIM_SUZGECLERI.map(({ ad }) => terimler.secenekler[ad]),
      uygulanan.metin,
    ),
  );

  const gorunen = gorunurDurum(durum, ekrandakiSuzgecBos);

  return (
    <div className="flex h-full min-h-0 flex-col" data-kisiler>
      <UstSerit
        baslik="Kişiler"
        metin={suzgec.metin}
        metinDegisti={(metin) => suzgecDurumu.yaz((s) => ({ ...s, metin }))}
        aramaYerTutucu="Ad"
        siralama={suzgec.siralama}
        siralamalar={SIRALAMALAR}
        siralamaDegisti={(siralama) => suzgecDurumu.uygula((s) => ({ ...s, siralama }))}
        yon={suzgec.yon}
        yonDegisti={(yon) => suzgecDurumu.uygula((s) => ({ ...s, yon }))}
        yeniEtiketi="Yeni kişi"
        yeniAc={() => sekmeler.ac(yol('kisi-formu'))}
      />
      <div className="flex flex-wrap items-center gap-2 px-5 py-2.5" role="group" aria-label="Süzgeç">
        {KISI_TERIM_SUZGECLERI.map(({ ad, etiket }) => (
          <TerimSuzgeci
            key={ad}
            etiket={etiket}
            secenekler={terimler.secenekler[ad]}
            sayildi={terimler.sayildi(ad)}
            iste={() => terimler.iste(ad)}
            sayilan="kişi"
            deger={suzgec.terimler[ad]}
            degisti={(id) => suzgecDurumu.uygula((s) => ({ ...s, terimler: { ...s.terimler, [ad]: id } }))}
          />
        ))}
      </div>
      <SayimSatiri
        toplam={durum.toplam}
        sayilan="kişi"
        suzgecBos={bos}
        ekrandakiSuzgecBos={ekrandakiSuzgecBos}
        temizle={() => suzgecDurumu.uygula(kisiSuzgeciniTemizle)}
        goster={durum.getirildi && durum.hata === null}
      />
      <ListeGovdesi
        yonetici={yonetici}
        durum={durum}
        etiket="Kişiler"
        satirAnahtari={(k) => k.id}
        satirCiz={(k) => <KisiSatiri satir={k} />}
        durumIcerigi={gorunen === 'liste' ? null : <KisilerDurumu durum={gorunen} hata={durum.hata} />}
      />
    </div>
  );
}
