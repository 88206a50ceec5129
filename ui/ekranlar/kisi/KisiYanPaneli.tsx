// The person page's side panel: the facts at a glance, the map and timeline around the person, and
// the actions on a local person.
import { useState } from 'react';
import { Dugme, HataSatiri } from '../../bilesenler';
import { hataMetni } from '../../depo/hazirla';
import type { KisiDetayi } from '../../katalog/detay';
import { sayiMetni, yayinYiliMetni } from '../../katalog/gosterim';
import { onayla } from '../../katalog/onay';
import type { Istemci } from '../../kopru/veritabani';
import { useKabuk, useSekme } from '../baglam';
import { kaydinHaritasi, kaydinZamani } from '../harita/rota';
import { kaynakMetni, onayMetni, YanPanel, YanSatir } from '../kayit/yerlesim';

export interface KisiYanPaneliOzellikleri {
  detay: KisiDetayi;
  kasa: Istemci;
  yaz<R>(yazim: () => Promise<R>): Promise<R>;
  duzenle(): void;
  sil(): void;
}

export function KisiYanPaneli({ detay, kasa, yaz, duzenle, sil }: KisiYanPaneliOzellikleri) {
  const { kisi } = detay;
  const yerel = detay.kaynak === 'yerel';
  const [hata, setHata] = useState<string | null>(null);
  const [mesgul, setMesgul] = useState(false);
  const { sekmeler } = useKabuk();
  const sekme = useSekme();

  const kisiyiOnayla = async () => {
    setMesgul(true);
    setHata(null);
    try {
      await yaz(() => kasa.islem((y) => onayla(y, 'kisi', kisi.id)));
    } catch (e) {
      setHata(hataMetni(e));
    } finally {
      setMesgul(false);
    }
  };

  return (
    <YanPanel
      eylemler={
        <>
          {yerel && (
            <Dugme tur="cerceve" onClick={duzenle}>
              Düzenle
            </Dugme>
          )}
          {yerel && !kisi.dogrulandi && (
            <Dugme disabled={mesgul} onClick={kisiyiOnayla}>
              Onayla
            </Dugme>
          )}
          <Dugme tur="cerceve" onClick={() => sekmeler.git(kaydinHaritasi('kisi', kisi.id), sekme.id)}>
            Haritada aç
          </Dugme>
          <Dugme tur="cerceve" onClick={() => sekmeler.git(kaydinZamani('kisi', kisi.id), sekme.id)}>
            Zaman çizgisinde aç
          </Dugme>
          {yerel && (
            <Dugme tur="hayalet" className="text-destructive hover:bg-destructive/10" onClick={sil}>
              Sil
            </Dugme>
          )}
          <HataSatiri>{hata}</HataSatiri>
        </>
      }
    >
      <YanSatir ad="Doğum yılı">{yayinYiliMetni(kisi.dogum_yili, kisi.dogum_yili_yaklasik)}</YanSatir>
      <YanSatir ad="Ölüm yılı">{yayinYiliMetni(kisi.olum_yili, kisi.olum_yili_yaklasik)}</YanSatir>
      <YanSatir ad="Eser sayısı">{sayiMetni(detay.eserler.length)}</YanSatir>
      <YanSatir ad="Wikidata">{kisi.wikidata ?? 'bilinmiyor'}</YanSatir>
      <YanSatir ad="Onay">{onayMetni(kisi.dogrulandi)}</YanSatir>
      <YanSatir ad="Kaynak">{kaynakMetni(detay.kaynak)}</YanSatir>
    </YanPanel>
  );
}
