// The work form: "Künye", "Sınıflama", "Zorluk" and "İlişkiler", saved as the user's own write.
import { Dugme } from '../../bilesenler';
import type { EserKaydi } from '../../katalog/kayitlar';
import type { OnerilenTerim } from '../../katalog/yazar-onerisi';
import { eserYaz } from '../../katalog/yazma/yazim';
import { eserFormBilgisi, eserFormDurumu, eserGirdisi } from './eser-formu';
import type { DuzenleyiciGirdisi } from './FormEkrani';
import { FormSayfasi } from './FormSayfasi';
import { yeniKisiEkleyici } from './degistiriciler';
import { KayitAlani, MetinAlani, PuanAlani, TerimAlani, YilAlani } from './ortak-alanlar';
import { Bolum } from './parcalar';
import { useKayitDuzenleyici } from './useKayitDuzenleyici';
import { useYazarOnerisi } from './useYazarOnerisi';

export type EserDuzenleyiciOzellikleri = DuzenleyiciGirdisi<EserKaydi>;

function OneriDugmesi({ oneri, kabul }: { oneri: OnerilenTerim; kabul: () => void }) {
  return (
    <Dugme tur="baglanti" boyut="kucuk" className="self-start" onClick={kabul}>
      {`Öneriyi kabul et: ${oneri.ad}`}
    </Dugme>
  );
}

export function EserDuzenleyici(girdi: EserDuzenleyiciOzellikleri) {
  const { kayit, ilkMetin = '' } = girdi;
  const { d, setD, degis, b, sayfa, kasa } = useKayitDuzenleyici(girdi, {
    ekran: 'eser',
    ilk: () => eserFormDurumu(kayit, ilkMetin),
    yaz: (kasa, durum) => eserYaz(kasa, eserGirdisi(durum, kayit), 'elle'),
    bilgi: (durum) => eserFormBilgisi(durum, kayit),
  });
  const oneri = useYazarOnerisi(kasa, d.yazar);
  const yeniKisiEkle = yeniKisiEkleyici(setD);

  const kisiSecici = (alan: 'yazar' | 'editor', etiket: string, zorunlu = false) => (
    <KayitAlani
      tur="kisi"
      etiket={etiket}
      zorunlu={zorunlu}
      bulgular={b[alan]}
      secili={d[alan]}
      degisti={degis(alan)}
      yeniKisiler={d.yeniKisiler}
      yeniKisiEkle={yeniKisiEkle}
      yerTutucu="Kişi ara…"
    />
  );

  const terimSecici = (
    alan: 'disiplin' | 'bicim' | 'ozgun_dil' | 'akim' | 'gelenek' | 'yer' | 'donem_elle',
    eksen: 'disiplin' | 'bicim' | 'dil' | 'akim' | 'gelenek' | 'yer' | 'donem',
    etiket: string,
    { zorunlu = false, oneriTerimi = null }: { zorunlu?: boolean; oneriTerimi?: OnerilenTerim | null } = {},
  ) => (
    <TerimAlani
      eksen={eksen}
      etiket={etiket}
      zorunlu={zorunlu}
      bulgular={b[alan]}
      alt={oneriTerimi && d[alan].length === 0 && <OneriDugmesi oneri={oneriTerimi} kabul={() => degis(alan)([oneriTerimi.id])} />}
      secili={d[alan]}
      degisti={degis(alan)}
    />
  );

  const eserSecici = (alan: 'onkosul' | 'devami' | 'yanit_verir' | 'birlikte', etiket: string) => (
    <KayitAlani
      tur="eser"
      etiket={etiket}
      bulgular={b[alan]}
      secili={d[alan]}
      degisti={degis(alan)}
      haric={kayit?.id ?? null}
      yerTutucu="Eser ara…"
    />
  );

  return (
    <FormSayfasi baslik={kayit?.baslik ?? 'Yeni eser'} {...sayfa}>
      <Bolum baslik="Künye">
        <div className="grid gap-4 sm:grid-cols-2">
          <MetinAlani etiket="Başlık" zorunlu deger={d.baslik} degisti={degis('baslik')} bulgular={b.baslik} />
          <MetinAlani etiket="Özgün başlık" deger={d.ozgun_baslik} degisti={degis('ozgun_baslik')} bulgular={b.ozgun_baslik} />
          {kisiSecici('yazar', 'Yazarlar', true)}
          {kisiSecici('editor', 'Editörler')}
          <YilAlani
            etiket="Yayın yılı"
            zorunlu
            deger={d.yayin_yili}
            yaklasik={d.yayin_yili_yaklasik}
            degisti={degis('yayin_yili')}
            yaklasikDegisti={degis('yayin_yili_yaklasik')}
            yerTutucu="ör. 1866"
            ipucu="M.Ö. yıllar eksiyle yazılır: -375"
            bulgular={b.yayin_yili}
          />
        </div>
      </Bolum>
      <Bolum baslik="Sınıflama">
        <div className="grid gap-4 sm:grid-cols-2">
          {terimSecici('disiplin', 'disiplin', 'Disiplin', { zorunlu: true, oneriTerimi: oneri?.disiplin })}
          {terimSecici('bicim', 'bicim', 'Biçim', { zorunlu: true })}
          {terimSecici('ozgun_dil', 'dil', 'Özgün dil', { zorunlu: true, oneriTerimi: oneri?.dil })}
          {terimSecici('akim', 'akim', 'Akım')}
          {terimSecici('gelenek', 'gelenek', 'Gelenek')}
          {terimSecici('yer', 'yer', 'Yer')}
          {terimSecici('donem_elle', 'donem', 'Dönem (elle)')}
        </div>
      </Bolum>
      <Bolum baslik="Zorluk" not="isteğe bağlı · 1–10">
        <div className="grid gap-4 sm:grid-cols-3">
          <PuanAlani etiket="Soyutluk" kaynakEtiketi="Soyutluk kaynağı" deger={d.z_soyutluk} degisti={degis('z_soyutluk')} bulgular={b.z_soyutluk} />
          <PuanAlani etiket="Yapı" kaynakEtiketi="Yapı kaynağı" deger={d.z_yapi} degisti={degis('z_yapi')} bulgular={b.z_yapi} />
          <PuanAlani etiket="Ön bilgi" kaynakEtiketi="Ön bilgi kaynağı" deger={d.z_on_bilgi} degisti={degis('z_on_bilgi')} bulgular={b.z_on_bilgi} />
        </div>
      </Bolum>
      <Bolum baslik="İlişkiler" not="isteğe bağlı">
        <div className="grid gap-4 sm:grid-cols-2">
          {eserSecici('onkosul', 'Ön koşulu')}
          {eserSecici('devami', 'Devamı')}
          {eserSecici('yanit_verir', 'Yanıt verdiği')}
          {eserSecici('birlikte', 'Birlikte okunur')}
        </div>
      </Bolum>
    </FormSayfasi>
  );
}
