// The work page's side panel: the facts at a glance and every action on the work.
import { Fragment, useState } from 'react';
import { Dugme, HataSatiri } from '../../bilesenler';
import { hataMetni } from '../../depo/hazirla';
import type { EserDetayi } from '../../katalog/detay';
import {
  BASLIK_KAYNAGI_ETIKETLERI,
  etiket,
  ILISKI_ETIKETLERI,
  ROL_ETIKETLERI,
  sayiMetni,
  TURKCE_CEVIRI_ETIKETLERI,
  yayinYiliMetni,
} from '../../katalog/gosterim';
import { onayla } from '../../katalog/onay';
import { kutuphanedenCikar, kutuphaneyeEkle } from '../../katalog/yazma/kutuphane';
import type { Istemci, Yurutucu } from '../../kopru/veritabani';
import { useKabuk, useSekme } from '../baglam';
import { kaydinHaritasi, kaydinZamani } from '../harita/rota';
import { KisiBaglantisi } from '../kayit/Baglantilar';
import { kaynakMetni, onayMetni, YanPanel, YanSatir } from '../kayit/yerlesim';

export interface EserYanPaneliOzellikleri {
  detay: EserDetayi;
  donemAdi: string | null;
  kasa: Istemci;
  yaz<R>(yazim: () => Promise<R>): Promise<R>;
  duzenle(): void;
  okumaEkle(): void;
  // A reading form already open (new or being edited) keeps what was typed: no second one replaces it.
  okumaFormuAcik: boolean;
  sil(): void;
}

export function EserYanPaneli({ detay, donemAdi, kasa, yaz, duzenle, okumaEkle, okumaFormuAcik, sil }: EserYanPaneliOzellikleri) {
  const { eser } = detay;
  const yerel = detay.kaynak === 'yerel';
  const otekiler = detay.kisiler.filter((k) => k.rol !== 'yazar');
  const [hata, setHata] = useState<string | null>(null);
  const [mesgul, setMesgul] = useState(false);
  const { sekmeler } = useKabuk();
  const sekme = useSekme();

  const calistir = async (is: (y: Yurutucu) => Promise<unknown>) => {
    setMesgul(true);
    setHata(null);
    try {
      await yaz(() => kasa.islem(is));
    } catch (e) {
      setHata(hataMetni(e));
    } finally {
      setMesgul(false);
    }
  };

  let kutuphane;
  if (detay.kutuphane_isareti) {
    kutuphane = (
      <Dugme tur="cerceve" disabled={mesgul} onClick={() => calistir((y) => kutuphanedenCikar(y, eser.id))}>
        Kütüphanemden çıkar
      </Dugme>
    );
  } else if (detay.kutuphanede) {
    kutuphane = (
      <p className="text-sm text-muted-foreground" data-kutuphane-notu>
        {yerel ? 'Kütüphanede · sizin kaydınız' : 'Kütüphanede · okudunuz'}
      </p>
    );
  } else {
    kutuphane = (
      <Dugme tur="cerceve" disabled={mesgul} onClick={() => calistir((y) => kutuphaneyeEkle(y, eser.id))}>
        Kütüphaneme ekle
      </Dugme>
    );
  }

  return (
    <YanPanel
      eylemler={
        <>
          {kutuphane}
          {yerel && (
            <Dugme tur="cerceve" onClick={duzenle}>
              Düzenle
            </Dugme>
          )}
          <Dugme tur="cerceve" onClick={okumaEkle} disabled={okumaFormuAcik}>
            Okuma ekle
          </Dugme>
          <Dugme tur="cerceve" onClick={() => sekmeler.git(kaydinHaritasi('eser', eser.id), sekme.id)}>
            Haritada aç
          </Dugme>
          <Dugme tur="cerceve" onClick={() => sekmeler.git(kaydinZamani('eser', eser.id), sekme.id)}>
            Zaman çizgisinde aç
          </Dugme>
          {yerel && !eser.dogrulandi && (
            <Dugme disabled={mesgul} onClick={() => calistir((y) => onayla(y, 'eser', eser.id))}>
              Onayla
            </Dugme>
          )}
          {yerel && (
            <Dugme tur="hayalet" className="text-destructive hover:bg-destructive/10" onClick={sil}>
              Sil
            </Dugme>
          )}
          <HataSatiri>{hata}</HataSatiri>
        </>
      }
    >
      <YanSatir ad="Yayın yılı">{yayinYiliMetni(eser.yayin_yili, eser.yayin_yili_yaklasik)}</YanSatir>
      <YanSatir ad="Dönem (hesaplanan)">{donemAdi ?? 'bilinmiyor'}</YanSatir>
      <YanSatir ad="Okuma ilişkisi">{etiket(ILISKI_ETIKETLERI, detay.iliski)}</YanSatir>
      <YanSatir ad="Okuma sayısı">{sayiMetni(detay.okuma_sayisi)}</YanSatir>
      <YanSatir ad="İlk okuma">{detay.ilk_okuma ?? 'bilinmiyor'}</YanSatir>
      {otekiler.length > 0 && (
        <YanSatir ad="Öteki katkılar">
          {otekiler.map((k, i) => (
            <Fragment key={`${k.kisi_id}:${k.rol}`}>
              {i > 0 && ', '}
              <KisiBaglantisi id={k.kisi_id}>{k.ad}</KisiBaglantisi>
              {` (${etiket(ROL_ETIKETLERI, k.rol)})`}
            </Fragment>
          ))}
        </YanSatir>
      )}
      <YanSatir ad="Wikidata">{eser.wikidata ?? 'bilinmiyor'}</YanSatir>
      <YanSatir ad="Onay">{onayMetni(eser.dogrulandi)}</YanSatir>
      <YanSatir ad="Kaynak">{kaynakMetni(detay.kaynak)}</YanSatir>
      {detay.turkce_ceviri !== null && <YanSatir ad="Türkçesi">{etiket(TURKCE_CEVIRI_ETIKETLERI, detay.turkce_ceviri)}</YanSatir>}
      {detay.baslik_kaynak !== null && <YanSatir ad="Başlığın kaynağı">{etiket(BASLIK_KAYNAGI_ETIKETLERI, detay.baslik_kaynak)}</YanSatir>}
    </YanPanel>
  );
}
