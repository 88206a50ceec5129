// The import section of the vault page: pick another reading service's CSV export, see what it would
// bring (matches, new records, rows that cannot be read, works to settle), then write it all at once.
import { useId, useMemo, useRef, useState } from 'react';
import { Dugme, DurumSatiri, HataSatiri, IletiSatiri, Kart, KartAciklamasi, KartBasligi, KartIcerigi, KartUst, Secim } from '../../bilesenler';
import { hataMetni } from '../../depo/hazirla';
import {
  BICIM_ADLARI,
  DosyaHatasi,
  iceAktar,
  onizlemeHazirla,
  planiHesapla,
  type Aday,
  type Asama,
  type Karar,
  type Onizleme,
  type YeniEserVarsayilanlari,
} from '../../katalog/ice-aktarim';
import type { Eksen } from '../../katalog/eksenler';
import { yerelTarih } from '../../katalog/yazma/kutuphane';
import { useKabuk } from '../baglam';
import { useKasaGorevi } from './kasa-gorevi';
import { TerimSecici } from '../secici';

const SAYI = new Intl.NumberFormat('tr-TR');

// The readings left out: those the vault already has, and those an earlier row of the file stands for.
function atlananlar(s: { zatenVar: number; dosyadaVar: number }, fiil: 'atlanacak' | 'atlandı'): string {
  return (
    (s.zatenVar > 0 ? ` Kasada zaten olan ${SAYI.format(s.zatenVar)} okuma ${fiil}.` : '') +
    (s.dosyadaVar > 0 ? ` Dosyanın önceki satırlarında zaten olan ${SAYI.format(s.dosyadaVar)} okuma ${fiil}.` : '')
  );
}
const GOSTERILEN = 100;

const ASAMALAR: Record<Asama, string> = {
  okunuyor: 'Dosya okunuyor…',
  eslestiriliyor: 'Eserler eşleştiriliyor…',
  yaziliyor: 'Kasaya yazılıyor…',
};

const VARSAYILAN: YeniEserVarsayilanlari = {
  ozgunDil: 'terim-dil-turkce',
  disiplin: 'terim-disiplin-edebiyat',
  bicim: 'terim-bicim-roman',
};

type Durum =
  | { tur: 'bos' }
  | { tur: 'calisiyor'; asama: Asama; yapilan: number; toplam: number }
  | { tur: 'onizleme'; onizleme: Onizleme; dosya: string }
  | { tur: 'bitti'; ileti: string };

function Ilerleme({ asama, yapilan, toplam }: { asama: Asama; yapilan: number; toplam: number }) {
  return (
    <div className="flex flex-col gap-1.5" data-ice-aktarim-ilerleme>
      <DurumSatiri mesgul>
        {ASAMALAR[asama]} {toplam > 0 && `${SAYI.format(yapilan)} / ${SAYI.format(toplam)}`}
      </DurumSatiri>
      <progress className="h-1.5 w-full max-w-md accent-primary" max={Math.max(toplam, 1)} value={yapilan} />
    </div>
  );
}

const adayEtiketi = (a: Aday) => `${a.baslik}${a.yazarlar ? ` — ${a.yazarlar}` : ''} (${a.yil})`;

function kararDegeri(k: Karar | undefined): string | null {
  if (k === undefined) return null;
  return k.tur === 'eser' ? `eser:${k.id}` : k.tur;
}

function kararOku(d: string): Karar {
  return d.startsWith('eser:') ? { tur: 'eser', id: d.slice(5) } : d === 'yeni' ? { tur: 'yeni' } : { tur: 'atla' };
}

// One term for every new work; the picker of the edit forms, holding a single value.
function SiniflamaSecimi({ etiket, eksen, deger, degisti }: { etiket: string; eksen: Eksen; deger: string; degisti: (d: string) => void }) {
  const id = useId();
  return (
    <div className="flex w-48 flex-col gap-1">
      <label htmlFor={id} className="text-xs text-muted-foreground">
        {etiket}
      </label>
      <TerimSecici id={id} eksen={eksen} etiket={etiket} tekDeger secili={[deger]} degisti={(s) => s[0] && degisti(s[0])} />
    </div>
  );
}

export function IceAktarim() {
  const { kasa, izleyici } = useKabuk();
  // The page's other vault tasks (backups, the check, export) and the import run one at a time.
  const gorev = useKasaGorevi();
  const baslikId = useId();
  const girdi = useRef<HTMLInputElement>(null);
  const [durum, setDurum] = useState<Durum>({ tur: 'bos' });
  const [hata, setHata] = useState<string | null>(null);
  const [kararlar, setKararlar] = useState<Map<number, Karar>>(new Map());
  const [varsayilan, setVarsayilan] = useState<YeniEserVarsayilanlari>(VARSAYILAN);
  const bugun = useMemo(() => yerelTarih(), []);
  const mesgul = durum.tur === 'calisiyor' || gorev.mesgul;

  const onizleme = durum.tur === 'onizleme' ? durum.onizleme : null;
  const plan = useMemo(
    () =>
      onizleme &&
      planiHesapla(onizleme.dizin, { satirlar: onizleme.satirlar, okunamayan: onizleme.okunamayan, kararlar, varsayilanlar: varsayilan, bugun }),
    [onizleme, kararlar, varsayilan, bugun],
  );
  const belirsizler = useMemo(
    () => (onizleme ? onizleme.satirlar.filter((s) => onizleme.eslesmeler.get(s.sira)?.tur === 'belirsiz') : []),
    [onizleme],
  );

  const ilerle = (asama: Asama, yapilan: number, toplam: number) => setDurum({ tur: 'calisiyor', asama, yapilan, toplam });

  const dosyaSecildi = async (dosya: File | undefined) => {
    if (!dosya) return;
    setHata(null);
    setKararlar(new Map());
    ilerle('okunuyor', 0, 0);
    try {
      const baytlar = new Uint8Array(await dosya.arrayBuffer());
      const o = await onizlemeHazirla(kasa.kasa, baytlar, bugun, ilerle);
      setDurum({ tur: 'onizleme', onizleme: o, dosya: dosya.name });
    } catch (e) {
      setDurum({ tur: 'bos' });
      setHata(e instanceof DosyaHatasi ? e.message : `Dosya okunamadı: ${hataMetni(e)}`);
    } finally {
      if (girdi.current) girdi.current.value = '';
    }
  };

  const kalanlar = (karar: Karar) =>
    setKararlar((m) => {
      const yeni = new Map(m);
      for (const s of belirsizler) if (!yeni.has(s.sira)) yeni.set(s.sira, karar);
      return yeni;
    });

  const yaz = () => gorev.yurut(yazBurada);
  const yazBurada = async () => {
    if (!onizleme) return;
    const geri = durum;
    setHata(null);
    ilerle('yaziliyor', 0, 0);
    try {
      const s = await iceAktar(
        kasa.kasa,
        { satirlar: onizleme.satirlar, okunamayan: onizleme.okunamayan, kararlar, varsayilanlar: varsayilan, bugun },
        ilerle,
      );
      const parcalar = [
        `${SAYI.format(s.okuma)} okuma`,
        s.eser > 0 && `${SAYI.format(s.eser)} yeni eser`,
        s.kisi > 0 && `${SAYI.format(s.kisi)} yeni kişi`,
        s.baski > 0 && `${SAYI.format(s.baski)} baskı`,
        s.kutuphane > 0 && `${SAYI.format(s.kutuphane)} kütüphane işareti`,
      ].filter(Boolean);
      setDurum({
        tur: 'bitti',
        ileti: `İçe aktarıldı: ${parcalar.join(', ')}.${atlananlar(s, 'atlandı')}`,
      });
      izleyici.duyur();
    } catch (e) {
      setDurum(geri);
      setHata(`İçe aktarılamadı, kasanız değişmedi: ${hataMetni(e)}`);
    }
  };

  const yazilacakVar = plan !== null && plan.okumalar.length + plan.eserler.length + plan.kutuphane.length > 0;
  return (
    <Kart role="region" aria-labelledby={baslikId}>
      <KartUst>
        <KartBasligi id={baslikId}>İçe aktar</KartBasligi>
        <KartAciklamasi>
          Goodreads ya da StoryGraph'tan indirdiğiniz CSV dosyasındaki okumalarınızı kasaya taşır. Kitaplar önce kasadaki
          eserlerle eşleştirilir, olmayanlar yeni kayıt olur. Yazmadan önce ne olacağını görürsünüz.
        </KartAciklamasi>
      </KartUst>
      <KartIcerigi className="flex flex-col gap-3">
        <input
          ref={girdi}
          type="file"
          accept=".csv,text/csv"
          className="hidden"
          data-ice-aktarim-dosyasi
          onChange={(e) => void dosyaSecildi(e.target.files?.[0])}
        />
        {durum.tur !== 'onizleme' && (
          <Dugme tur="cerceve" className="w-fit" disabled={mesgul} onClick={() => girdi.current?.click()}>
            Dosya seç…
          </Dugme>
        )}
        {durum.tur === 'calisiyor' && <Ilerleme {...durum} />}
        <HataSatiri>{hata}</HataSatiri>
        {durum.tur === 'bitti' && <IletiSatiri>{durum.ileti}</IletiSatiri>}

        {durum.tur === 'onizleme' && plan && (
          <div className="flex flex-col gap-4" data-ice-aktarim-onizlemesi>
            <p className="text-sm">
              <span className="font-medium">{BICIM_ADLARI[durum.onizleme.bicim]}</span> dışa aktarımı ·{' '}
              <span className="text-muted-foreground">{durum.dosya}</span> ·{' '}
              {SAYI.format(durum.onizleme.satirlar.length + durum.onizleme.okunamayan.length)} satır
            </p>
            <dl className="grid max-w-xl grid-cols-[1fr_auto] gap-x-6 gap-y-1 text-sm" data-ice-aktarim-sayilari>
              {(
                [
                  ['Kasadaki bir esere eşleşen', plan.eslesen],
                  ['Yeni kayıt açacak', plan.yeniEserli],
                  ['Kararınızı bekleyen', plan.bekleyen],
                  ['Atlanacak', plan.atlanan],
                  ['Okunamayan', plan.okunamayan.length],
                ] as const
              ).map(([ad, n]) => (
                <div key={ad} className="contents">
                  <dt className="text-muted-foreground">{ad}</dt>
                  <dd className="text-right font-medium tabular-nums">{SAYI.format(n)}</dd>
                </div>
              ))}
            </dl>
            <p className="text-sm" data-ice-aktarim-yazilacak>
              Yazılacak: {SAYI.format(plan.okumalar.length)} okuma, {SAYI.format(plan.eserler.length)} yeni eser,{' '}
              {SAYI.format(plan.kisiler.length)} yeni kişi, {SAYI.format(plan.baskilar.length)} baskı,{' '}
              {SAYI.format(plan.kutuphane.length)} kütüphane işareti.
              {atlananlar(plan, 'atlanacak')}
            </p>

            {(plan.eserler.length > 0 || plan.bekleyen > 0) && (
              <section aria-label="Yeni eserlerin sınıflaması" className="flex flex-col gap-2">
                <h3 className="text-sm font-medium">Yeni eserlerin sınıflaması</h3>
                <p className="max-w-prose text-xs text-muted-foreground">
                  Dışa aktarım eserin dilini, alanını ve biçimini söylemez; yeni eserlerin hepsine bunlar yazılır, sonra
                  eser sayfasından düzeltebilirsiniz.
                </p>
                <div className="flex flex-wrap gap-3">
                  <SiniflamaSecimi etiket="Özgün dil" eksen="dil" deger={varsayilan.ozgunDil} degisti={(ozgunDil) => setVarsayilan((v) => ({ ...v, ozgunDil }))} />
                  <SiniflamaSecimi etiket="Disiplin" eksen="disiplin" deger={varsayilan.disiplin} degisti={(disiplin) => setVarsayilan((v) => ({ ...v, disiplin }))} />
                  <SiniflamaSecimi etiket="Biçim" eksen="bicim" deger={varsayilan.bicim} degisti={(bicim) => setVarsayilan((v) => ({ ...v, bicim }))} />
                </div>
              </section>
            )}

            {belirsizler.length > 0 && (
              <section aria-label="Emin olunamayan eşleşmeler" className="flex flex-col gap-2">
                <h3 className="text-sm font-medium">Emin olunamayan eşleşmeler</h3>
                <ul className="flex flex-col divide-y divide-border rounded-lg border border-border">
                  {belirsizler.slice(0, GOSTERILEN).map((s) => {
                    const e = durum.onizleme.eslesmeler.get(s.sira);
                    const adaylar = e?.tur === 'belirsiz' ? e.adaylar : [];
                    return (
                      <li key={s.sira} className="flex flex-wrap items-center justify-between gap-3 px-3 py-2 text-sm" data-belirsiz-satir={s.sira}>
                        <span className="min-w-0">
                          <span className="font-medium">{s.baslik}</span>
                          {s.yazarlar.length > 0 && <span className="text-muted-foreground"> — {s.yazarlar.join(', ')}</span>}
                        </span>
                        <Secim
                          etiket={`Karar: ${s.baslik}`}
                          yerTutucu="Seçin…"
                          className="max-w-96"
                          deger={kararDegeri(kararlar.get(s.sira))}
                          degisti={(d) => setKararlar((m) => new Map(m).set(s.sira, kararOku(d)))}
                          secenekler={[
                            ...adaylar.map((a) => ({ deger: `eser:${a.id}`, etiket: adayEtiketi(a) })),
                            { deger: 'yeni', etiket: 'Yeni eser olarak ekle' },
                            { deger: 'atla', etiket: 'Bu satırı atla' },
                          ]}
                        />
                      </li>
                    );
                  })}
                </ul>
                {belirsizler.length > GOSTERILEN && (
                  <p className="text-xs text-muted-foreground">İlk {GOSTERILEN} satır gösteriliyor; kalanlar için aşağıdaki düğmeleri kullanın.</p>
                )}
                {plan.bekleyen > 0 && (
                  <div className="flex flex-wrap gap-2">
                    <Dugme tur="cerceve" boyut="kucuk" onClick={() => kalanlar({ tur: 'atla' })}>
                      Kalanları atla
                    </Dugme>
                    <Dugme tur="cerceve" boyut="kucuk" onClick={() => kalanlar({ tur: 'yeni' })}>
                      Kalanları yeni eser yap
                    </Dugme>
                  </div>
                )}
              </section>
            )}

            {plan.okunamayan.length > 0 && (
              <details className="text-sm" data-okunamayan-satirlar>
                <summary className="cursor-default font-medium select-none">Okunamayan satırlar ({SAYI.format(plan.okunamayan.length)})</summary>
                <ul className="mt-2 flex flex-col gap-1 text-muted-foreground">
                  {plan.okunamayan.slice(0, GOSTERILEN * 5).map((s) => (
                    <li key={s.sira}>
                      <span className="text-foreground tabular-nums">Satır {s.sira}</span>
                      {s.baslik && <span className="text-foreground"> · {s.baslik}</span>}: {s.nedenler.join(' ')}
                    </li>
                  ))}
                </ul>
              </details>
            )}

            <div className="flex flex-wrap items-center gap-2">
              <Dugme disabled={mesgul || plan.bekleyen > 0 || !yazilacakVar} onClick={() => void yaz()}>
                İçe aktar
              </Dugme>
              <Dugme
                tur="hayalet"
                disabled={mesgul}
                onClick={() => {
                  setDurum({ tur: 'bos' });
                  setHata(null);
                }}
              >
                Vazgeç
              </Dugme>
              {plan.bekleyen > 0 && <span className="text-xs text-muted-foreground">Önce emin olunamayan eşleşmeleri karara bağlayın.</span>}
              {plan.bekleyen === 0 && !yazilacakVar && <span className="text-xs text-muted-foreground">Bu dosyada kasaya eklenecek yeni bir şey yok.</span>}
            </div>
          </div>
        )}
      </KartIcerigi>
    </Kart>
  );
}
