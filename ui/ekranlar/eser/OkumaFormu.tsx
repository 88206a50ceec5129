// Adding or editing a reading of this work. A new reading opens with the preferred state and the
// work's first edition; fields hidden by the preference keep what the reading already holds.
import { useEffect, useId, useRef, useState, type ReactNode } from 'react';
import { useTercihler } from '../../ayarlar/kanca';
import type { OkumaDurumu } from '../../ayarlar/tercihler';
import { Dugme, DurumSatiri, Etiket, Girdi, HataSatiri, Secim, TarihGirdisi, type Secenek } from '../../bilesenler';
import { hataMetni } from '../../depo/hazirla';
import type { Bulgu } from '../../katalog/bulgu';
import type { EserBaskisi } from '../../katalog/detay';
import { ODAK_ETIKETLERI, OKUMA_DURUMU_ETIKETLERI, TEMPO_ETIKETLERI, yilMetni } from '../../katalog/gosterim';
import type { OkumaKaydi } from '../../katalog/kayitlar';
import { ekranYazimi } from '../../katalog/yazma/ekran';
import { okumaKaydet } from '../../katalog/yazma/okuma';
import { okumaYukle } from '../../katalog/yukleme';
import type { Istemci } from '../../kopru/veritabani';
import { useKabuk } from '../baglam';
import { Bulgular } from '../kayit/Bulgular';
import {
  BOS,
  bulgulariYerlestir,
  kayittanOkumaFormu,
  okumaGirdisi,
  yeniOkumaFormu,
  type OkumaFormDegerleri,
  type YerlesikBulgular,
} from './okuma-formu';

export const okumaBulunamadi = (id: string) => `Okuma kaydı bulunamadı: '${id}'. Başka bir yüzey silmiş olabilir.`;

export interface OkumaFormuOzellikleri {
  eserId: string;
  baskilar: readonly EserBaskisi[];
  // Absent for a new reading.
  okumaId: string | null;
  kasa: Istemci;
  yaz<R>(yazim: () => Promise<R>): Promise<R>;
  kapat(): void;
}

type Yukleme = { tur: 'yukleniyor' } | { tur: 'bulunamadi' } | { tur: 'hata'; metin: string } | { tur: 'hazir'; saklanan: OkumaKaydi | null };

const secenekler = (etiketler: Readonly<Record<string, string>>): Secenek[] => [
  { deger: BOS, etiket: 'Belirtilmedi' },
  ...Object.entries(etiketler).map(([deger, etiket]) => ({ deger, etiket })),
];

const BULGUSUZ: YerlesikBulgular = { alanlar: {}, genel: [] };

export function OkumaFormu({ eserId, baskilar, okumaId, kasa, yaz, kapat }: OkumaFormuOzellikleri) {
  const { tercihler: depo } = useKabuk();
  const tercihler = useTercihler(depo);
  const kok = useRef<HTMLDivElement>(null);
  const [yukleme, setYukleme] = useState<Yukleme>(okumaId === null ? { tur: 'hazir', saklanan: null } : { tur: 'yukleniyor' });
  const [degerler, setDegerler] = useState<OkumaFormDegerleri>(() =>
    yeniOkumaFormu(tercihler.okumaDurumu, baskilar[0]?.baski_id ?? null),
  );
  const [bulgular, setBulgular] = useState<YerlesikBulgular>(BULGUSUZ);
  const [hata, setHata] = useState<string | null>(null);
  const [kaydediliyor, setKaydediliyor] = useState(false);

  useEffect(() => {
    if (okumaId === null) return;
    let gecerli = true;
    okumaYukle(kasa, okumaId).then(
      (k) => {
        if (!gecerli) return;
        if (k === null) {
          setYukleme({ tur: 'bulunamadi' });
          return;
        }
        setDegerler(kayittanOkumaFormu(k));
        setYukleme({ tur: 'hazir', saklanan: k });
      },
      (e) => gecerli && setYukleme({ tur: 'hata', metin: hataMetni(e) }),
    );
    return () => {
      gecerli = false;
    };
  }, [kasa, okumaId]);

  useEffect(() => {
    kok.current?.scrollIntoView({ block: 'nearest', behavior: 'smooth' });
  }, [yukleme.tur]);

  if (yukleme.tur !== 'hazir') {
    return (
      <div ref={kok} className="flex flex-col items-start gap-2 rounded-lg border bg-muted/40 p-4" data-okuma-formu>
        {yukleme.tur === 'yukleniyor' && <DurumSatiri mesgul>Okuma kaydı yükleniyor…</DurumSatiri>}
        {yukleme.tur === 'bulunamadi' && <HataSatiri>{okumaBulunamadi(okumaId!)}</HataSatiri>}
        {yukleme.tur === 'hata' && <HataSatiri>{yukleme.metin}</HataSatiri>}
        <Dugme tur="cerceve" boyut="kucuk" onClick={kapat}>
          Kapat
        </Dugme>
      </div>
    );
  }
  const { saklanan } = yukleme;

  const koy = <K extends keyof OkumaFormDegerleri>(alan: K, deger: OkumaFormDegerleri[K]) => setDegerler((d) => ({ ...d, [alan]: deger }));

  const baskiSecenekleri: Secenek[] = baskilar.map((b) => ({
    deger: b.baski_id,
    etiket: `${b.baslik} · ${b.yayinevi}, ${yilMetni(b.yayin_yili)}`,
  }));
  // A stored edition that no longer contains this work still shows, so that the form says what it holds.
  if (degerler.baski !== BOS && !baskilar.some((b) => b.baski_id === degerler.baski)) {
    baskiSecenekleri.push({ deger: degerler.baski, etiket: degerler.baski });
  }
  baskiSecenekleri.push({ deger: BOS, etiket: 'Baskı belirtilmemiş' });

  const kaydet = async () => {
    setKaydediliyor(true);
    setHata(null);
    const girdi = okumaGirdisi(degerler, {
      id: okumaId,
      eserler: saklanan?.eserler ?? [eserId],
      alanlar: tercihler.okumaAlanlari,
      saklanan,
    });
    const sonuc = await yaz(() => ekranYazimi(() => okumaKaydet(kasa, girdi)));
    setKaydediliyor(false);
    if (sonuc.tur === 'yazildi') {
      kapat();
      return;
    }
    if (sonuc.tur === 'hata') {
      setBulgular(BULGUSUZ);
      setHata(sonuc.metin);
    } else if (okumaId !== null && sonuc.alanlar.id?.some((b) => b.kod === 'id-bulunamadi')) {
      setBulgular(BULGUSUZ);
      setHata(okumaBulunamadi(okumaId));
    } else {
      setBulgular(bulgulariYerlestir(sonuc, tercihler.okumaAlanlari));
    }
  };

  const alan = tercihler.okumaAlanlari;
  return (
    <div ref={kok}>
    <form
      aria-label={okumaId === null ? 'Yeni okuma' : 'Okuma kaydını düzenle'}
      data-okuma-formu
      className="flex flex-col gap-4 rounded-lg border bg-muted/40 p-4"
      onSubmit={(e) => {
        e.preventDefault();
        if (!kaydediliyor) void kaydet();
      }}
    >
      <Bulgular bulgular={bulgular.genel} />
      <div className="grid grid-cols-1 gap-x-4 gap-y-3 sm:grid-cols-2">
        <Alan etiket="Baskı" bulgular={bulgular.alanlar.baski} genis>
          {(id) => <Secim id={id} etiket="Baskı" deger={degerler.baski} degisti={(d) => koy('baski', d)} secenekler={baskiSecenekleri} className="w-full" />}
        </Alan>
        <Alan etiket="Durum" bulgular={bulgular.alanlar.durum}>
          {(id) => (
            <Secim<OkumaDurumu>
              id={id}
              etiket="Durum"
              deger={degerler.durum}
              degisti={(d) => koy('durum', d)}
              secenekler={Object.entries(OKUMA_DURUMU_ETIKETLERI).map(([deger, etiket]) => ({ deger: deger as OkumaDurumu, etiket }))}
              className="w-full"
            />
          )}
        </Alan>
        <Alan etiket="Başlangıç" bulgular={bulgular.alanlar.baslangic}>
          {(id) => <TarihGirdisi id={id} deger={degerler.baslangic} degisti={(t) => koy('baslangic', t)} />}
        </Alan>
        <Alan etiket="Bitiş" bulgular={bulgular.alanlar.bitis}>
          {(id) => <TarihGirdisi id={id} deger={degerler.bitis} degisti={(t) => koy('bitis', t)} />}
        </Alan>
        <Alan etiket="Bırakma sayfası" bulgular={bulgular.alanlar.birakma_sayfasi}>
          {(id) => <Girdi id={id} inputMode="numeric" value={degerler.birakma_sayfasi} onChange={(e) => koy('birakma_sayfasi', e.target.value)} />}
        </Alan>
        {alan.puan && (
          <Alan etiket="Puan (1–10)" bulgular={bulgular.alanlar.puan}>
            {(id) => <Girdi id={id} inputMode="numeric" value={degerler.puan} onChange={(e) => koy('puan', e.target.value)} />}
          </Alan>
        )}
        {alan.algilanan_zorluk && (
          <Alan etiket="Algılanan zorluk (1–10)" bulgular={bulgular.alanlar.algilanan_zorluk}>
            {(id) => <Girdi id={id} inputMode="numeric" value={degerler.algilanan_zorluk} onChange={(e) => koy('algilanan_zorluk', e.target.value)} />}
          </Alan>
        )}
        {alan.tempo && (
          <Alan etiket="Tempo" bulgular={bulgular.alanlar.tempo}>
            {(id) => <Secim id={id} etiket="Tempo" deger={degerler.tempo} degisti={(d) => koy('tempo', d)} secenekler={secenekler(TEMPO_ETIKETLERI)} className="w-full" />}
          </Alan>
        )}
        {alan.odak && (
          <Alan etiket="Odak" bulgular={bulgular.alanlar.odak}>
            {(id) => <Secim id={id} etiket="Odak" deger={degerler.odak} degisti={(d) => koy('odak', d)} secenekler={secenekler(ODAK_ETIKETLERI)} className="w-full" />}
          </Alan>
        )}
        <Alan etiket="Ruh hâli" bulgular={bulgular.alanlar.ruh_hali} genis>
          {(id) => <Girdi id={id} placeholder="virgülle ayırın" value={degerler.ruh_hali} onChange={(e) => koy('ruh_hali', e.target.value)} />}
        </Alan>
        <Alan etiket="Notlar" bulgular={bulgular.alanlar.notlar} genis>
          {(id) => (
            <textarea
              id={id}
              rows={3}
              value={degerler.notlar}
              onChange={(e) => koy('notlar', e.target.value)}
              className="w-full min-w-0 rounded-md border border-input bg-background px-2.5 py-1.5 text-sm shadow-xs outline-none placeholder:text-muted-foreground focus-visible:border-ring focus-visible:ring-2 focus-visible:ring-ring/30 dark:bg-transparent"
            />
          )}
        </Alan>
      </div>
      <HataSatiri>{hata}</HataSatiri>
      <div className="flex gap-2">
        <Dugme type="submit" disabled={kaydediliyor}>
          Kaydet
        </Dugme>
        <Dugme tur="cerceve" disabled={kaydediliyor} onClick={kapat}>
          Vazgeç
        </Dugme>
      </div>
    </form>
    </div>
  );
}

function Alan({
  etiket,
  bulgular,
  genis = false,
  children,
}: {
  etiket: string;
  bulgular: readonly Bulgu[] | undefined;
  genis?: boolean;
  children: (id: string) => ReactNode;
}) {
  const id = useId();
  return (
    <div className={genis ? 'flex flex-col gap-1.5 sm:col-span-2' : 'flex flex-col gap-1.5'} data-alan={etiket}>
      <Etiket htmlFor={id}>{etiket}</Etiket>
      {children(id)}
      <Bulgular bulgular={bulgular} />
    </div>
  );
}
