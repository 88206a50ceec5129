// The work form: "Künye", "Sınıflama", "Zorluk" and "İlişkiler", saved as the user's own write.
import { Dugme, Girdi } from '../../bilesenler';
import type { EserKaydi } from '../../katalog/kayitlar';
import type { OnerilenTerim } from '../../katalog/yazar-onerisi';
import { eserYaz } from '../../katalog/yazma/yazim';
import { yol } from '../../kabuk';
import { useKabuk, useSekme } from '../baglam';
import { KayitSecici, TerimSecici, type FormYeniKisisi } from '../secici';
import { eserFormBilgisi, eserFormDurumu, eserGirdisi, type EserFormDurumu } from './eser-formu';
import type { DuzenleyiciGirdisi } from './FormEkrani';
import { FormSayfasi } from './FormSayfasi';
import { useKaydetme } from './kaydetme';
import { taslaklariUnut, useTaslak } from './taslak';
import { PuanAlani, YilAlani } from './ortak-alanlar';
import { Alan, Bolum } from './parcalar';
import { useYazarOnerisi } from './useYazarOnerisi';

export type EserDuzenleyiciOzellikleri = DuzenleyiciGirdisi<EserKaydi>;

function OneriDugmesi({ oneri, kabul }: { oneri: OnerilenTerim; kabul: () => void }) {
  return (
    <Dugme tur="baglanti" boyut="kucuk" className="self-start" onClick={kabul}>
      {`Öneriyi kabul et: ${oneri.ad}`}
    </Dugme>
  );
}

export function EserDuzenleyici({ kayit, kunye, ilkMetin = '', taslakAnahtari, taslakOneki, vazgec }: EserDuzenleyiciOzellikleri) {
  const { kasa, izleyici, sekmeler } = useKabuk();
  const sekme = useSekme();
  const [d, setD, taslagiUnut] = useTaslak<EserFormDurumu>(taslakAnahtari, () => eserFormDurumu(kayit, ilkMetin));
  const kaydetme = useKaydetme();
  const oneri = useYazarOnerisi(kasa.kasa, d.yazar);
  const b = kaydetme.bulgular.alanlar;

  const degis =
    <K extends keyof EserFormDurumu>(alan: K) =>
    (deger: EserFormDurumu[K]) =>
      setD((o) => ({ ...o, [alan]: deger }));
  const yeniKisiEkle = (k: FormYeniKisisi) => setD((o) => ({ ...o, yeniKisiler: [...o.yeniKisiler, k] }));

  const kaydet = () =>
    kaydetme.kaydet(
      () => eserYaz(kasa.kasa, eserGirdisi(d, kayit), 'elle'),
      eserFormBilgisi(d, kayit),
      (id) => {
        taslaklariUnut(taslakOneki);
        izleyici.duyur();
        sekmeler.git(yol('eser', { id }), sekme.id);
      },
    );

  const kisiSecici = (alan: 'yazar' | 'editor', etiket: string, zorunlu = false) => (
    <Alan etiket={etiket} zorunlu={zorunlu} bulgular={b[alan]}>
      {(a) => (
        <KayitSecici
          tur="kisi"
          id={a.id}
          etiket={etiket}
          secili={d[alan]}
          degisti={degis(alan)}
          yeniKisiler={d.yeniKisiler}
          yeniKisiEkle={yeniKisiEkle}
          yerTutucu="Kişi ara…"
          aciklamaKimligi={a.aciklamaKimligi}
          gecersiz={a.gecersiz}
        />
      )}
    </Alan>
  );

  const terimSecici = (
    alan: 'disiplin' | 'bicim' | 'ozgun_dil' | 'akim' | 'gelenek' | 'yer' | 'donem_elle',
    eksen: 'disiplin' | 'bicim' | 'dil' | 'akim' | 'gelenek' | 'yer' | 'donem',
    etiket: string,
    { zorunlu = false, oneriTerimi = null }: { zorunlu?: boolean; oneriTerimi?: OnerilenTerim | null } = {},
  ) => (
    <Alan
      etiket={etiket}
      zorunlu={zorunlu}
      bulgular={b[alan]}
      alt={oneriTerimi && d[alan].length === 0 && <OneriDugmesi oneri={oneriTerimi} kabul={() => degis(alan)([oneriTerimi.id])} />}
    >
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
  );

  const eserSecici = (alan: 'onkosul' | 'devami' | 'yanit_verir' | 'birlikte', etiket: string) => (
    <Alan etiket={etiket} bulgular={b[alan]}>
      {(a) => (
        <KayitSecici
          tur="eser"
          id={a.id}
          etiket={etiket}
          secili={d[alan]}
          degisti={degis(alan)}
          haric={kayit?.id ?? null}
          yerTutucu="Eser ara…"
          aciklamaKimligi={a.aciklamaKimligi}
          gecersiz={a.gecersiz}
        />
      )}
    </Alan>
  );

  return (
    <FormSayfasi
      baslik={kayit?.baslik ?? 'Yeni eser'}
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
          <Alan etiket="Başlık" zorunlu bulgular={b.baslik}>
            {(a) => (
              <Girdi
                id={a.id}
                value={d.baslik}
                onChange={(e) => degis('baslik')(e.target.value)}
                aria-describedby={a.aciklamaKimligi}
                aria-invalid={a.gecersiz || undefined}
                aria-required
              />
            )}
          </Alan>
          <Alan etiket="Özgün başlık" bulgular={b.ozgun_baslik}>
            {(a) => (
              <Girdi id={a.id} value={d.ozgun_baslik} onChange={(e) => degis('ozgun_baslik')(e.target.value)} aria-describedby={a.aciklamaKimligi} />
            )}
          </Alan>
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
