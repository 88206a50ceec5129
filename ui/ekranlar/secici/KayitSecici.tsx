// Chooses persons or works: the chosen ones as chips, and a fuzzy search over the core and the user's
// own records. A person picker given `yeniKisiEkle` can also take someone not in the vault yet, who
// stands in the list under a temporary identifier until the form is saved.
import { useEffect, useRef, useState } from 'react';
import type { KokenliTur } from '../../katalog/degerler';
import { yasamAraligi, yilMetni } from '../../katalog/gosterim';
import { eserOzetleri, kisiOzetleri } from '../../katalog/secili-kayitlar';
import { slug } from '../../katalog/slug';
import { sonrakiGeciciKimlik } from '../../katalog/yazma/yeni-kisiler';
import { girilenSayi } from '../../katalog/girilen-sayi';
import { useKabuk, useKasaSurumu } from '../baglam';
import { adayEtiketi, kaynakliAdaylar } from './adaylar';
import { AramaKutusu, type AramaGrubu, type AramaSecenegi } from './AramaKutusu';
import { Cipler, yerDegistir } from './Cipler';
import { sonSonuc, useGecikmeliArama } from './gecikmeli';
import { geciciMi, yeniKisiEtiketi, type FormYeniKisisi } from './yeni-kisi';
import { YeniKisiFormu, type YeniKisiBilgisi } from './YeniKisiFormu';

export const KAYIT_SECICI_SINIRI = 6;

export interface KayitSeciciOzellikleri {
  tur: KokenliTur;
  // The field's label: names the search field (unless `id` ties it to a visible label) and the list.
  etiket: string;
  id?: string;
  // Identifiers, or temporary identifiers of the form's new persons.
  secili: readonly string[];
  degisti: (secili: string[]) => void;
  // The record being edited, never offered for itself.
  haric?: string | null;
  // The new persons of the whole form, so that one typed in one field can be chosen in another and
  // temporary identifiers stay unique in the form.
  yeniKisiler?: readonly FormYeniKisisi[];
  // Given (persons only): offers "Yeni kişi: {ad}".
  yeniKisiEkle?: (kisi: FormYeniKisisi) => void;
  yerTutucu?: string;
  aciklamaKimligi?: string;
  gecersiz?: boolean;
}

const cipEtiketi = {
  kisi: (o: Parameters<typeof yasamAraligi>[0] & { ad: string }) => {
    const aralik = yasamAraligi(o);
    return aralik ? `${o.ad} (${aralik})` : o.ad;
  },
  eser: (o: { ad: string; yil: number | null }) => (o.yil == null ? o.ad : `${o.ad} (${yilMetni(o.yil)})`),
};

export function KayitSecici({
  tur,
  etiket,
  id,
  secili,
  degisti,
  haric = null,
  yeniKisiler = [],
  yeniKisiEkle,
  yerTutucu = 'Ara…',
  aciklamaKimligi,
  gecersiz,
}: KayitSeciciOzellikleri) {
  const istemci = useKabuk().kasa.kasa;
  const surum = useKasaSurumu();
  const [sorgu, setSorgu] = useState('');
  const [yeniAdi, setYeniAdi] = useState<string | null>(null);
  const [etiketler, setEtiketler] = useState<ReadonlyMap<string, { ad: string; etiket: string }>>(new Map());
  const girdi = useRef<HTMLInputElement>(null);

  // Chip texts of the stored records chosen, read again when the vault changes (a name edited elsewhere).
  const kayitlar = secili.filter((k) => !geciciMi(k));
  const kayitAnahtari = kayitlar.join('\n');
  useEffect(() => {
    if (kayitlar.length === 0) return;
    let gecerli = true;
    const oku =
      tur === 'kisi'
        ? kisiOzetleri(istemci, kayitlar).then((m) => [...m.values()].map((o) => [o.id, { ad: o.ad, etiket: cipEtiketi.kisi(o) }] as const))
        : eserOzetleri(istemci, kayitlar).then((m) => [...m.values()].map((o) => [o.id, { ad: o.ad, etiket: cipEtiketi.eser(o) }] as const));
    oku.then(
      (bulunan) => gecerli && setEtiketler((e) => new Map([...e, ...bulunan])),
      () => undefined, // the identifier stands in for the name
    );
    return () => {
      gecerli = false;
    };
  }, [istemci, tur, kayitAnahtari, surum]);

  const q = sorgu.trim();
  const disarida = new Set([...secili, ...(haric ? [haric] : [])]);
  const arama = useGecikmeliArama(
    `${q}\n${[...disarida].join('\n')}`,
    () => kaynakliAdaylar(istemci, tur, q, KAYIT_SECICI_SINIRI, disarida),
    { bos: slug(q) === '', yenile: surum },
  );
  const bulunan = sonSonuc(arama);

  const ekle = (kimlik: string, ad: string, cip: string) => {
    setEtiketler((e) => new Map(e).set(kimlik, { ad, etiket: cip }));
    setSorgu('');
    degisti([...secili, kimlik]);
  };

  const yeniKisiyiEkle = (b: YeniKisiBilgisi) => {
    const kisi: FormYeniKisisi = {
      gecici: sonrakiGeciciKimlik(yeniKisiler.map((k) => k.gecici)),
      ad: b.ad,
      dogum_yili: girilenSayi(b.dogumYili),
      olum_yili: girilenSayi(b.olumYili),
    };
    yeniKisiEkle?.(kisi);
    setYeniAdi(null);
    setSorgu('');
    degisti([...secili, kisi.gecici]);
    girdi.current?.focus();
  };

  let gruplar: AramaGrubu[] | null = null;
  if (bulunan !== null) {
    const secenek = (a: (typeof bulunan.cekirdek)[number]): AramaSecenegi => ({
      anahtar: a.id,
      etiket: adayEtiketi(a),
      sec: () => ekle(a.id, a.ad, a.ad),
    });
    gruplar = [
      { baslik: 'Seçkide', ogeler: bulunan.cekirdek.map(secenek), bosMetin: 'Benzer kayıt yok.' },
      { baslik: 'Kayıtlarınızda', ogeler: bulunan.yerel.map(secenek), bosMetin: 'Benzer kayıt yok.' },
    ];
    if (tur === 'kisi' && yeniKisiEkle) {
      const aranan = slug(q);
      const yazilmis = yeniKisiler
        .filter((k) => !secili.includes(k.gecici) && slug(k.ad).includes(aranan))
        .map((k) => ({ anahtar: k.gecici, etiket: yeniKisiEtiketi(k), sec: () => ekle(k.gecici, k.ad, yeniKisiEtiketi(k)) }));
      gruplar.push({
        baslik: 'Yeni',
        ogeler: [...yazilmis, { anahtar: ':yeni-kisi', etiket: `Yeni kişi: ${q}`, sec: () => setYeniAdi(q) }],
      });
    }
  }

  const cipler = secili.map((k) => {
    const yeni = geciciMi(k) ? yeniKisiler.find((y) => y.gecici === k) : undefined;
    if (yeni) return { anahtar: k, ad: yeni.ad, etiket: yeniKisiEtiketi(yeni) };
    const e = etiketler.get(k);
    return { anahtar: k, ad: e?.ad ?? k, etiket: e?.etiket };
  });

  return (
    <div className="flex flex-col gap-1.5">
      <Cipler
        etiket={etiket}
        cipler={cipler}
        kaldir={(k) => degisti(secili.filter((x) => x !== k))}
        tasi={(k, yer) => degisti(yerDegistir(secili, k, yer))}
      />
      <AramaKutusu
        ref={girdi}
        id={id}
        etiket={etiket}
        yerTutucu={yerTutucu}
        sorgu={sorgu}
        sorguDegisti={setSorgu}
        gruplar={gruplar}
        yukleniyor={arama.durum === 'yukleniyor'}
        hata={arama.durum === 'hata' ? arama.metin : null}
        aciklamaKimligi={aciklamaKimligi}
        gecersiz={gecersiz}
      />
      {yeniAdi !== null && (
        <YeniKisiFormu
          ad={yeniAdi}
          ekle={yeniKisiyiEkle}
          vazgec={() => {
            setYeniAdi(null);
            girdi.current?.focus();
          }}
        />
      )}
    </div>
  );
}
