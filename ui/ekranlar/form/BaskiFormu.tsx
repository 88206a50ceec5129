// The edition form on a work's page ("Yeni baskı" / "Baskıyı düzenle"), saved as the user's own
// write. After a successful save it announces the vault change itself and then tells its owner.
import { useEffect, useState } from 'react';
import { Dugme, DurumSatiri, Girdi, HataSatiri, Secim } from '../../bilesenler';
import { BASKI_FORMATLARI, PUAN_KAYNAKLARI, SAHIPLIK_DEGERLERI, type BaskiFormati, type PuanKaynagi, type Sahiplik } from '../../katalog/degerler';
import { FORMAT_ETIKETLERI, PUAN_KAYNAGI_ETIKETLERI, SAHIPLIK_ETIKETLERI } from '../../katalog/gosterim';
import type { BaskiKaydi } from '../../katalog/kayitlar';
import { baskiYaz } from '../../katalog/yazma/yazim';
import { baskiYukle } from '../../katalog/yukleme';
import { useKabuk } from '../baglam';
import { hataMetni } from '../secici';
import { baskiBulunamadi, baskiFormBilgisi, baskiFormDurumu, baskiGirdisi, type BaskiFormDurumu } from './baski-formu';
import { alanDegistirici, yeniKisiEkleyici } from './degistiriciler';
import { useKaydetme } from './kaydetme';
import { useYarimKalanlar, YarimKalanlarAlani } from '../secici';
import { KayitAlani, MetinAlani, TerimAlani } from './ortak-alanlar';
import { Bulgular } from '../kayit/Bulgular';
import { Alan } from './parcalar';

export interface BaskiFormuOzellikleri {
  eserId: string;
  eserBasligi: string;
  // Absent for a new edition.
  baskiId?: string;
  kapat(): void;
  kaydedildi(id: string): void;
}

type Yukleme = { durum: 'yukleniyor' } | { durum: 'yok' } | { durum: 'hata'; metin: string } | { durum: 'hazir'; kayit: BaskiKaydi | null };

export function BaskiFormu({ eserId, eserBasligi, baskiId, kapat, kaydedildi }: BaskiFormuOzellikleri) {
  const { kasa } = useKabuk();
  const [yukleme, setYukleme] = useState<Yukleme>(baskiId === undefined ? { durum: 'hazir', kayit: null } : { durum: 'yukleniyor' });

  // Read once: a vault change while the user types must not throw the input away.
  useEffect(() => {
    if (baskiId === undefined) return;
    let gecerli = true;
    baskiYukle(kasa.kasa, baskiId).then(
      (kayit) => gecerli && setYukleme(kayit === null ? { durum: 'yok' } : { durum: 'hazir', kayit }),
      (e: unknown) => gecerli && setYukleme({ durum: 'hata', metin: hataMetni(e) }),
    );
    return () => {
      gecerli = false;
    };
  }, [kasa, baskiId]);

  const baslik = baskiId === undefined ? 'Yeni baskı' : 'Baskıyı düzenle';
  if (yukleme.durum !== 'hazir') {
    return (
      <section aria-label={baslik} className="flex flex-col gap-3 rounded-xl border bg-card p-5">
        <h3 className="text-base font-semibold">{baslik}</h3>
        {yukleme.durum === 'yukleniyor' && <DurumSatiri mesgul>Baskı yükleniyor…</DurumSatiri>}
        {yukleme.durum === 'yok' && <HataSatiri>{baskiBulunamadi(baskiId!)}</HataSatiri>}
        {yukleme.durum === 'hata' && <HataSatiri>{yukleme.metin}</HataSatiri>}
        <div>
          <Dugme tur="cerceve" boyut="kucuk" onClick={kapat}>
            Vazgeç
          </Dugme>
        </div>
      </section>
    );
  }
  return <BaskiDuzenleyici baslik={baslik} kayit={yukleme.kayit} eserId={eserId} eserBasligi={eserBasligi} kapat={kapat} kaydedildi={kaydedildi} />;
}

const FORMATLAR = BASKI_FORMATLARI.map((f) => ({ deger: f, etiket: FORMAT_ETIKETLERI[f] }));
const KAYNAKLAR = PUAN_KAYNAKLARI.map((k) => ({ deger: k, etiket: PUAN_KAYNAGI_ETIKETLERI[k] }));
// A select cannot hold "none", so it has a word of its own.
const BELIRTILMEDI = 'belirtilmedi';
const SAHIPLIKLER = [{ deger: BELIRTILMEDI, etiket: 'Belirtilmedi' }, ...SAHIPLIK_DEGERLERI.map((s) => ({ deger: s, etiket: SAHIPLIK_ETIKETLERI[s] }))];

interface DuzenleyiciOzellikleri extends Omit<BaskiFormuOzellikleri, 'baskiId'> {
  baslik: string;
  kayit: BaskiKaydi | null;
}

function BaskiDuzenleyici({ baslik, kayit, eserId, eserBasligi, kapat, kaydedildi }: DuzenleyiciOzellikleri) {
  const { kasa, izleyici } = useKabuk();
  const [d, setD] = useState<BaskiFormDurumu>(() => baskiFormDurumu(kayit, eserBasligi));
  const kaydetme = useKaydetme();
  const yarimKalanlar = useYarimKalanlar();
  const b = kaydetme.bulgular.alanlar;

  const degis = alanDegistirici(setD);
  const yeniKisiEkle = yeniKisiEkleyici(setD);

  const kaydet = () =>
    kaydetme.kaydet(
      () => baskiYaz(kasa.kasa, baskiGirdisi(d, kayit, eserId), 'elle'),
      baskiFormBilgisi(d, kayit),
      (id) => {
        izleyici.duyur();
        kaydedildi(id);
      },
    );

  const metinAlani = (alan: 'baslik' | 'yayinevi' | 'isbn' | 'sayfa' | 'fiyat' | 'yayin_yili', etiket: string, ek: { zorunlu?: boolean; sayi?: boolean } = {}) => (
    <MetinAlani etiket={etiket} zorunlu={ek.zorunlu} sayi={ek.sayi} deger={d[alan]} degisti={degis(alan)} bulgular={b[alan]} />
  );

  return (
    <form
      noValidate
      aria-label={baslik}
      onSubmit={(e) => {
        e.preventDefault();
        if (!yarimKalanlar.bekleyenVar()) void kaydet();
      }}
      className="flex flex-col gap-4 rounded-xl border bg-card p-5 text-card-foreground"
    >
      <div className="flex flex-col gap-1">
        <h3 className="text-base font-semibold">{baslik}</h3>
        <p className="text-xs text-muted-foreground">* işaretli alanlar zorunludur.</p>
      </div>
      {(kaydetme.bulgular.genel.length > 0 || kaydetme.hata) && (
        <div className="flex flex-col gap-1">
          <Bulgular bulgular={kaydetme.bulgular.genel} className="text-sm" />
          <HataSatiri>{kaydetme.hata}</HataSatiri>
        </div>
      )}
      <div className="grid gap-4 sm:grid-cols-2">
        {metinAlani('baslik', 'Başlık', { zorunlu: true })}
        {metinAlani('yayinevi', 'Yayınevi', { zorunlu: true })}
        {metinAlani('yayin_yili', 'Yayın yılı', { zorunlu: true, sayi: true })}
        <Alan etiket="Biçim" zorunlu bulgular={b.format}>
          {(a) => <Secim<BaskiFormati> id={a.id} deger={d.format} degisti={degis('format')} secenekler={FORMATLAR} className="w-full" />}
        </Alan>
        <TerimAlani eksen="dil" tekDeger etiket="Dil" zorunlu bulgular={b.dil} secili={d.dil} degisti={degis('dil')} />
        <YarimKalanlarAlani yarimKalanlar={yarimKalanlar}>
          <KayitAlani
            tur="kisi"
            etiket="Çevirmen"
            bulgular={b.cevirmen}
            secili={d.cevirmen}
            degisti={degis('cevirmen')}
            yeniKisiler={d.yeniKisiler}
            yeniKisiEkle={yeniKisiEkle}
            yerTutucu="Kişi ara…"
          />
        </YarimKalanlarAlani>
        {metinAlani('isbn', 'ISBN')}
        {metinAlani('sayfa', 'Sayfa', { sayi: true })}
        <Alan etiket="Dil zorluğu (1–10)" bulgular={b.z_dil}>
          {(a) => (
            <Girdi
              id={a.id}
              inputMode="numeric"
              value={d.z_dil.deger}
              onChange={(e) => degis('z_dil')({ ...d.z_dil, deger: e.target.value })}
              aria-describedby={a.aciklamaKimligi}
              aria-invalid={a.gecersiz || undefined}
            />
          )}
        </Alan>
        <Alan etiket="Dil zorluğunun kaynağı" bulgular={b.z_dil_kaynak}>
          {(a) => (
            <Secim<PuanKaynagi>
              id={a.id}
              deger={d.z_dil.kaynak}
              degisti={(kaynak) => degis('z_dil')({ ...d.z_dil, kaynak })}
              secenekler={KAYNAKLAR}
              className="w-full"
            />
          )}
        </Alan>
        <Alan etiket="Sahiplik" bulgular={b.sahiplik}>
          {(a) => (
            <Secim
              id={a.id}
              deger={d.sahiplik ?? BELIRTILMEDI}
              degisti={(s) => degis('sahiplik')(s === BELIRTILMEDI ? null : (s as Sahiplik))}
              secenekler={SAHIPLIKLER}
              className="w-full"
            />
          )}
        </Alan>
        <MetinAlani etiket="Edinme tarihi" tarih deger={d.edinme_tarihi} degisti={degis('edinme_tarihi')} bulgular={b.edinme_tarihi} />
        {metinAlani('fiyat', 'Fiyat', { sayi: true })}
      </div>
      <div className="flex gap-2">
        <Dugme type="submit" disabled={kaydetme.kaydediyor}>
          Kaydet
        </Dugme>
        <Dugme tur="cerceve" onClick={kapat}>
          Vazgeç
        </Dugme>
      </div>
    </form>
  );
}
