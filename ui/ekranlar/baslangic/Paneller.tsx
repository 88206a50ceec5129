// The live panels of the start screen's sections, each with its own load state: a failed one says so
// and leaves the others alone.
import type { ReactNode } from 'react';
import { sohbette } from '../../asistan/baglanti';
import { sohbetleriListele } from '../../asistan/sohbetler';
import { useTercihler, yerelTarih } from '../../ayarlar';
import { yol } from '../../kabuk';
import { enCokEserliKisiler, kokSayilari, suAnOkunanlar, zamanCubuklari } from '../../katalog/baslangic';
import { kapsamGrafigi, type Grafik } from '../../katalog/harita';
import { kayitSekmeBasligi } from '../../katalog/sekme-basligi';
import { basliklar, gecenZamanMetni, sayiMetni, suredirMetni, yasamAraligi } from '../../katalog/gosterim';
import type { KasaOzeti } from '../../katalog/kasa-ozeti';
import { useKabuk, useSekme } from '../baglam';
import { HaritaOnizlemesi } from '../harita/HaritaOnizlemesi';
import { EserBaglantisi, KisiBaglantisi } from '../kayit/Baglantilar';
import { kenarSayaclariniOku } from '../../katalog/kenar-sayaclari';
import { ORNEK_SORULAR } from '../sohbet/Sohbet';
import { usePanel, type PanelDurumu } from './usePanel';
import { ZamanCubuklari } from './ZamanPaneli';

const KAYIT_YOK = 'Kasada henüz kayıt yok.';
const SATIR_DUGMESI =
  'flex w-full items-baseline justify-between gap-3 rounded-sm text-left text-sm outline-none hover:text-primary focus-visible:ring-2 focus-visible:ring-ring';

export function PanelGovdesi<T>({ durum, children }: { durum: PanelDurumu<T>; children: (deger: T) => ReactNode }) {
  if (durum.tur === 'bekliyor') return <p className="text-sm text-muted-foreground">Yükleniyor…</p>;
  if (durum.tur === 'hata') return <p className="text-sm text-destructive">Bu bölüm okunamadı.</p>;
  return <>{children(durum.deger)}</>;
}

type Ozet = PanelDurumu<KasaOzeti>;

export function KatalogPaneli({ ozet }: { ozet: Ozet }) {
  const { kasa, sekmeler } = useKabuk();
  const sekme = useSekme();
  // Read again with every new summary, which is itself read again whenever the vault changes.
  const durum = usePanel(async () => (ozet.tur === 'hazir' ? kokSayilari(kasa.kasa, ozet.deger.kokler) : null), ozet);
  // The summary's own failure is this panel's message.
  if (ozet.tur === 'hata') return <p className="text-sm text-destructive">{ozet.mesaj}</p>;
  return (
    <PanelGovdesi durum={durum}>
      {(d) =>
        d === null ? (
          <p className="text-sm text-muted-foreground">Yükleniyor…</p>
        ) : d.satirlar.length === 0 ? (
          <p className="text-sm text-muted-foreground">{KAYIT_YOK}</p>
        ) : (
          <ul className="flex flex-col gap-1">
            {d.satirlar.map((k) => (
              <li key={k.id}>
                <button type="button" className={SATIR_DUGMESI} onClick={() => sekmeler.git(yol('katalog', { [k.eksen]: k.id }), sekme.id)}>
                  <span className="truncate">{k.ad}</span>
                  <span className="shrink-0 tabular-nums text-muted-foreground">{sayiMetni(k.sayi)}</span>
                </button>
              </li>
            ))}
            {d.kalan > 0 && <li className="text-xs text-muted-foreground">ve {sayiMetni(d.kalan)} kök daha</li>}
          </ul>
        )
      }
    </PanelGovdesi>
  );
}

export function OkumalarPaneli({ ozet, surum }: { ozet: Ozet; surum: number }) {
  const { kasa, tercihler } = useKabuk();
  const { baslikSirasi } = useTercihler(tercihler);
  const durum = usePanel(() => suAnOkunanlar(kasa.kasa), surum);
  if (ozet.tur === 'hata') return <p className="text-sm text-destructive">Bu bölüm okunamadı.</p>;
  if (ozet.tur === 'bekliyor') return <p className="text-sm text-muted-foreground">Yükleniyor…</p>;
  const o = ozet.deger.kullanici.okuma;
  if (o.okunuyor + o.okundu + o.planlandi + o.birakildi === 0) {
    return (
      <p className="text-sm text-muted-foreground">
        Henüz okuma kaydınız yok. Bir eserin sayfasında “Okuma ekle” ile başladığınız, bitirdiğiniz ya da okumayı planladığınız eseri kaydedin.
      </p>
    );
  }
  const bugun = yerelTarih();
  return (
    <div className="flex flex-col gap-2">
      <p className="text-sm tabular-nums" data-okuma-sayilari>
        {`${sayiMetni(o.okunuyor)} okunuyor · ${sayiMetni(o.okundu)} okundu · ${sayiMetni(o.planlandi)} planlandı · ${sayiMetni(o.birakildi)} bırakıldı`}
      </p>
      <PanelGovdesi durum={durum}>
        {(satirlar) => (
          <ul className="flex flex-col gap-1 text-sm">
            {satirlar
              .filter((s) => s.eser_id !== null)
              .map((s) => {
                const sure = suredirMetni(s.baslangic, bugun);
                return (
                  <li key={s.okuma_id} className="flex items-baseline justify-between gap-3">
                    <EserBaglantisi id={s.eser_id!} className="truncate font-normal">
                      {basliklar(s.baslik ?? '', s.ozgun_baslik, baslikSirasi).ana}
                    </EserBaglantisi>
                    <span className="shrink-0 text-xs text-muted-foreground">{sure ? `okunuyor, ${sure}` : 'okunuyor'}</span>
                  </li>
                );
              })}
          </ul>
        )}
      </PanelGovdesi>
    </div>
  );
}

export function KisilerPaneli({ surum }: { surum: number }) {
  const { kasa } = useKabuk();
  const durum = usePanel(() => enCokEserliKisiler(kasa.kasa), surum);
  return (
    <PanelGovdesi durum={durum}>
      {(kisiler) =>
        kisiler.length === 0 ? (
          <p className="text-sm text-muted-foreground">{KAYIT_YOK}</p>
        ) : (
          <ul className="flex flex-col gap-1 text-sm">
            {kisiler.map((k) => {
              const yasam = yasamAraligi(k);
              return (
                <li key={k.id} className="flex items-baseline justify-between gap-3">
                  <KisiBaglantisi id={k.id} className="truncate font-normal">
                    {k.ad}
                  </KisiBaglantisi>
                  {yasam && <span className="shrink-0 text-xs tabular-nums text-muted-foreground">{yasam}</span>}
                </li>
              );
            })}
          </ul>
        )
      }
    </PanelGovdesi>
  );
}

// The neighbourhood of one work at depth 1: the first work of the whole-vault drawing (the reader's
// library comes first there, then the first canon layers).
export function HaritaPaneli({ genel }: { genel: PanelDurumu<Grafik> }) {
  const { kasa, sekmeler, tercihler } = useKabuk();
  const { baslikSirasi } = useTercihler(tercihler);
  const sekme = useSekme();
  const kok = genel.tur === 'hazir' ? (genel.deger.dugumler.find((d) => d.tur === 'eser')?.id ?? null) : undefined;
  const durum = usePanel(async () => {
    if (!kok) return null;
    const [grafik, baslik] = await Promise.all([
      kapsamGrafigi(kasa.kasa, { tur: 'eser', id: kok, derinlik: 1 }, { baslikSirasi }),
      kayitSekmeBasligi(kasa.kasa, 'eser', kok, baslikSirasi),
    ]);
    return { id: kok, grafik, baslik };
  }, genel);
  if (genel.tur === 'hata') return <p className="text-sm text-destructive">Bu bölüm okunamadı.</p>;
  if (kok === null) return <p className="text-sm text-muted-foreground">Kayıt eklendikçe harita dolar.</p>;
  return (
    <PanelGovdesi durum={durum}>
      {(d) =>
        d === null ? (
          <p className="text-sm text-muted-foreground">Yükleniyor…</p>
        ) : (
          <button
            type="button"
            className="flex w-full flex-col gap-1.5 rounded-md text-left outline-none focus-visible:ring-2 focus-visible:ring-ring"
            onClick={() => sekmeler.git(yol('harita', { kapsam: `eser:${d.id}` }), sekme.id)}
          >
            <HaritaOnizlemesi grafik={d.grafik} genislik={480} yukseklik={200} className="aspect-[12/5] w-full rounded-md bg-muted/40" />
            {d.baslik && (
              <span className="truncate text-sm">
                {d.baslik.baslik}
                {d.baslik.baglam && <span className="text-muted-foreground"> · {d.baslik.baglam}</span>}
              </span>
            )}
          </button>
        )
      }
    </PanelGovdesi>
  );
}

export function ZamanPaneli({ surum }: { surum: number }) {
  const { kasa } = useKabuk();
  const durum = usePanel(() => zamanCubuklari(kasa.kasa), surum);
  return (
    <PanelGovdesi durum={durum}>
      {(cubuklar) => (cubuklar.length === 0 ? <p className="text-sm text-muted-foreground">{KAYIT_YOK}</p> : <ZamanCubuklari cubuklar={cubuklar} />)}
    </PanelGovdesi>
  );
}

export function SohbetPaneli({ surum, bagliMi }: { surum: number; bagliMi: boolean }) {
  const { sekmeler } = useKabuk();
  const sekme = useSekme();
  const durum = usePanel(() => sohbette((i) => sohbetleriListele(i)).then((l) => l.slice(0, 3)), surum);
  return (
    <PanelGovdesi durum={durum}>
      {(sohbetler) => {
        if (sohbetler.length > 0) {
          const simdi = new Date();
          return (
            <ul className="flex flex-col gap-1">
              {sohbetler.map((s) => (
                <li key={s.id}>
                  <button type="button" className={SATIR_DUGMESI} onClick={() => sekmeler.git(yol('sohbet', { sohbet: s.id }), sekme.id)}>
                    <span className="truncate">{s.baslik}</span>
                    <span className="shrink-0 text-xs text-muted-foreground">{gecenZamanMetni(new Date(s.guncelleme), simdi)}</span>
                  </button>
                </li>
              ))}
            </ul>
          );
        }
        if (!bagliMi) {
          return (
            <p className="text-sm text-muted-foreground">
              Henüz bağlantı yok.{' '}
              <button
                type="button"
                className="font-medium text-primary underline-offset-4 hover:underline"
                onClick={() => sekmeler.git(yol('ayarlar', { bolum: 'yapay-zeka' }), sekme.id)}
              >
                Ayarlar → Yapay zekâ
              </button>
            </p>
          );
        }
        return (
          <ul className="flex flex-col gap-1 text-sm text-muted-foreground">
            {ORNEK_SORULAR.map((s) => (
              <li key={s}>“{s}”</li>
            ))}
          </ul>
        );
      }}
    </PanelGovdesi>
  );
}

export function OnayPaneli({ surum }: { surum: number }) {
  const { kasa } = useKabuk();
  const durum = usePanel(() => kenarSayaclariniOku(kasa.kasa), surum);
  return (
    <PanelGovdesi durum={durum}>
      {({ onay }) => (
        <p className="text-sm text-muted-foreground" data-onay-sayisi={onay}>
          {onay > 0
            ? `${sayiMetni(onay)} kayıt onayınızı bekliyor.`
            : 'Bekleyen kayıt yok. Yapay zekânın açtığı eser ve kişi kayıtları, siz onaylayana dek burada bekler.'}
        </p>
      )}
    </PanelGovdesi>
  );
}

