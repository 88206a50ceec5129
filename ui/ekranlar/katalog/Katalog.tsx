// The works list: search, sort, filters and the windowed rows, with the filter kept in the tab.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useTercihler, yerelTarih } from '../../ayarlar';
import { eserListesi, type EserListeSatiri } from '../../katalog/eser-listesi';
import { donemAdlari, hazirDonemAdlari } from '../../katalog/terimler';
import { yol } from '../../kabuk';
import { useKabuk, useKasaSurumu } from '../baglam';
import { gorunurDurum } from '../liste/liste-durumu';
import { ListeGovdesi } from '../liste/ListeGovdesi';
import { SATIR_YUKSEKLIKLERI } from '../liste/pencere';
import type { Getirici } from '../liste/pencere-yoneticisi';
import { SayimSatiri } from '../liste/SayimSatiri';
import { UstSerit } from '../liste/UstSerit';
import { useListeSuzgeci } from '../liste/useListeSuzgeci';
import { listeBaglami, useSekmeBasligi } from '../liste/useSekmeBasligi';
import { usePencereliListe } from '../liste/usePencereliListe';
import { useTerimSecenekleri } from '../liste/useTerimSecenekleri';
import { EserSatiri } from './EserSatiri';
import { KatalogDurumu } from './KatalogDurumu';
import { eserTerimSecenekleri } from './secenekler';
import {
  eserSorgusu,
  eserSuzgeciBos,
  eserSuzgeciniOku,
  eserSuzgeciniTemizle,
  eserSuzgeciniYaz,
  kanonKurali,
  TERIM_EKSENLERI,
  type EserSuzgecDurumu,
} from './suzgec';
import { SuzgecCubugu } from './SuzgecCubugu';

const SIRALAMALAR = [
  { deger: 'baslik', etiket: 'Başlık' },
  { deger: 'yil', etiket: 'Yıl' },
  { deger: 'zorluk', etiket: 'Zorluk' },
  { deger: 'son_okuma', etiket: 'Son okuma' },
] as const;

// Period names are read once per page; until then rows go without them. Once read, a new list starts
// with them, saving a render.
function useDonemAdlari(): ReadonlyMap<string, string> {
  const { kasa } = useKabuk();
  const [adlar, setAdlar] = useState<ReadonlyMap<string, string>>(() => hazirDonemAdlari() ?? new Map());
  useEffect(() => {
    let gecerli = true;
    donemAdlari(kasa.kasa).then(
      (a) => gecerli && setAdlar(a),
      () => undefined,
    );
    return () => {
      gecerli = false;
    };
  }, [kasa]);
  return adlar;
}

export function Katalog() {
  const { kasa, sekmeler, tercihler } = useKabuk();
  const { baslikSirasi, yogunluk, kanonKatmani } = useTercihler(tercihler);
  const kasaSurumu = useKasaSurumu();
  const { suzgec, uygulanan, durum: suzgecDurumu } = useListeSuzgeci('katalog', eserSuzgeciniOku, eserSuzgeciniYaz);

  const getirici = useMemo<Getirici<EserListeSatiri>>(() => {
    const sorgu = eserSorgusu(uygulanan, baslikSirasi);
    return (pencere) => eserListesi(kasa.kasa, { ...sorgu, ...pencere });
  }, [kasa, uygulanan, baslikSirasi]);
  const bos = eserSuzgeciBos(uygulanan);
  const { yonetici, durum, ekrandakiSuzgecBos } = usePencereliListe(getirici, SATIR_YUKSEKLIKLERI.eser[yogunluk], kasaSurumu, bos);
  const terimler = useTerimSecenekleri(kasa.kasa, eserTerimSecenekleri, suzgec.terimler, kasaSurumu);
  const donemler = useDonemAdlari();

  const uygula = useCallback(
    (f: (s: EserSuzgecDurumu) => EserSuzgecDurumu) => suzgecDurumu.uygula((s) => kanonKurali(s, f(s), kanonKatmani)),
    [suzgecDurumu, kanonKatmani],
  );
  const yaz = useCallback((f: (s: EserSuzgecDurumu) => EserSuzgecDurumu) => suzgecDurumu.yaz(f), [suzgecDurumu]);

  useSekmeBasligi(
    'Katalog',
    listeBaglami(
      TERIM_EKSENLERI.map((e) => uygulanan.terimler[e]),
      TERIM_EKSENLERI.map((e) => terimler.secenekler[e]),
      uygulanan.metin,
    ),
  );

  const gorunen = gorunurDurum(durum, ekrandakiSuzgecBos);
  const bugun = yerelTarih();

  return (
    <div className="flex h-full min-h-0 flex-col" data-katalog>
      <UstSerit
        baslik="Katalog"
        metin={suzgec.metin}
        metinDegisti={(metin) => yaz((s) => ({ ...s, metin }))}
        aramaYerTutucu="Başlık ya da yazar"
        siralama={suzgec.siralama}
        siralamalar={SIRALAMALAR}
        siralamaDegisti={(siralama) => uygula((s) => ({ ...s, siralama }))}
        yon={suzgec.yon}
        yonDegisti={(yon) => uygula((s) => ({ ...s, yon }))}
        yeniEtiketi="Yeni eser"
        yeniAc={() => sekmeler.ac(yol('eser-formu'))}
      />
      <SuzgecCubugu suzgec={suzgec} terimler={terimler} uygula={uygula} yaz={yaz} />
      <SayimSatiri
        toplam={durum.toplam}
        sayilan="eser"
        suzgecBos={bos}
        ekrandakiSuzgecBos={ekrandakiSuzgecBos}
        temizle={() => uygula(eserSuzgeciniTemizle)}
        goster={durum.getirildi && durum.hata === null}
      />
      <ListeGovdesi
        yonetici={yonetici}
        durum={durum}
        etiket="Eserler"
        satirAnahtari={(e) => e.id}
        satirCiz={(e) => (
          <EserSatiri
            satir={e}
            baslikSirasi={baslikSirasi}
            yogunluk={yogunluk}
            donemAdi={e.donem_id === null ? null : (donemler.get(e.donem_id) ?? null)}
            bugun={bugun}
          />
        )}
        durumIcerigi={gorunen === 'liste' ? null : <KatalogDurumu durum={gorunen} hata={durum.hata} />}
      />
    </div>
  );
}
