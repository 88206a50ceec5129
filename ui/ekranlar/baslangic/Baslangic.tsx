// The start screen: the vault's summary with a box to ask the assistant, then one short section per
// part of the application with a small live panel and the way there. Every panel reads again when the
// vault changes; until the summary can be read the counts are left out and the sentences take their
// general form.
import { ArrowDown } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { useEtkinTema, useTercihler } from '../../ayarlar';
import { Dugme, Kart } from '../../bilesenler';
import { EKRAN_ETIKETLERI, yol, type Bolum } from '../../kabuk';
import { sayiMetni } from '../../katalog/gosterim';
import { genelBakis, type Grafik } from '../../katalog/harita';
import { kasaOzeti, ozetCumlesi, type KasaOzeti } from '../../katalog/kasa-ozeti';
import { useKabuk, useKasaSurumu, useSekme } from '../baglam';
import { HaritaOnizlemesi } from '../harita/HaritaOnizlemesi';
import { useSohbetBaglantilari } from '../sohbet/baglanti-durumu';
import { SorKutusu } from './SorKutusu';
import { HaritaPaneli, KatalogPaneli, KisilerPaneli, OkumalarPaneli, OnayPaneli, SohbetPaneli, ZamanPaneli } from './Paneller';
import { usePanel, type PanelDurumu } from './usePanel';

export interface BaslangicBolumu {
  bolum: Bolum;
  baglanti: string;
}

export const BASLANGIC_BOLUMLERI: readonly BaslangicBolumu[] = [
  { bolum: 'katalog', baglanti: "Katalog'u aç" },
  { bolum: 'okumalar', baglanti: "Okumalar'ı aç" },
  { bolum: 'kisiler', baglanti: "Kişiler'i aç" },
  { bolum: 'harita', baglanti: 'Haritayı aç' },
  { bolum: 'zaman', baglanti: 'Zaman çizgisini aç' },
  { bolum: 'sohbet', baglanti: 'Sohbetleri aç' },
  { bolum: 'onay', baglanti: 'Onay kuyruğunu aç' },
];

// A section's sentence; the catalogue and persons carry the summary's counts once it is read.
export function bolumCumlesi(bolum: Bolum, ozet: KasaOzeti | null): string {
  switch (bolum) {
    case 'katalog': {
      if (!ozet) return 'Seçkinin eserleri, disiplinlere ve kanon katmanlarına göre.';
      const yerel = ozet.kullanici.yerel_eser;
      return `${yerel > 0 ? 'Kasanın' : 'Seçkinin'} ${sayiMetni(ozet.secki.eser + yerel)} eseri, disiplinlere ve kanon katmanlarına göre.`;
    }
    case 'kisiler':
      return ozet
        ? `${sayiMetni(ozet.secki.kisi + ozet.kullanici.yerel_kisi)} yazar ve düşünür, eserleri ve yaşadıkları dönemle.`
        : 'Yazarlar ve düşünürler, eserleri ve yaşadıkları dönemle.';
    case 'okumalar':
      return 'Okuduklarınız, okumakta olduklarınız ve sıradakiler.';
    case 'harita':
      return 'Eserler, yazarlar ve kavramlar arasındaki bağlar.';
    case 'zaman':
      return 'Eserler yazıldıkları çağa, okumalarınız tarihlerine göre dizilir.';
    case 'sohbet':
      return 'Seçkiyi ve okumalarınızı bilen bir yardımcıya konu konu sorun.';
    case 'onay':
      return 'Yapay zekânın açtığı kayıtlar onayınızı bekler.';
    default:
      return '';
  }
}

function azHareket(): boolean {
  return typeof window.matchMedia === 'function' && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
}

export function Baslangic() {
  const { kasa, sekmeler, tercihler } = useKabuk();
  const { baslikSirasi } = useTercihler(tercihler);
  const koyu = useEtkinTema(tercihler) === 'koyu';
  const sekme = useSekme();
  const surum = useKasaSurumu();
  const ozet = usePanel(() => kasaOzeti(kasa.kasa), surum);
  const ozetDegeri = ozet.tur === 'hazir' ? ozet.deger : null;
  const genel = usePanel(() => genelBakis(kasa.kasa, baslikSirasi), surum);
  const [cizildi, setCizildi] = useState(false);
  const bag = useSohbetBaglantilari();
  const bagliMi = !bag.anahtarlarOkundu || bag.bagli.length > 0;

  const git = (b: Bolum, parametreler: Record<string, string> = {}) => sekmeler.git(yol(b, parametreler), sekme.id);

  return (
    <div className="mx-auto w-full max-w-5xl px-8 pb-16" data-baslangic>
      <section className="relative isolate flex min-h-[22rem] flex-col justify-center gap-5 py-12" aria-labelledby="baslangic-sorun">
        {/* The whole vault, faint, behind the hero; it fades in once laid out. */}
        {genel.tur === 'hazir' && (
          <div
            className="pointer-events-none absolute inset-0 -z-10 transition-opacity duration-700"
            style={{ opacity: cizildi ? (koyu ? 0.12 : 0.15) : 0 }}
            data-hero-cizimi
          >
            <HaritaOnizlemesi grafik={genel.deger} genislik={1600} yukseklik={1000} className="h-full w-full" hazir={() => setCizildi(true)} />
          </div>
        )}
        <div className="flex flex-col gap-2">
          <h1 className="font-serif text-3xl font-semibold tracking-tight">Tomril</h1>
          {ozetDegeri && (
            <p className="text-lg text-muted-foreground" data-ozet-cumlesi>
              {ozetCumlesi(ozetDegeri)}
            </p>
          )}
        </div>
        <div className="flex flex-col gap-3">
          <h2 id="baslangic-sorun" className="text-base font-semibold">
            Kasanıza sorun
          </h2>
          <SorKutusu />
        </div>
        <div>
          <Dugme
            tur="hayalet"
            boyut="kucuk"
            className="gap-1.5 px-0 text-muted-foreground hover:bg-transparent hover:text-foreground"
            onClick={() =>
              document.querySelector('[data-baslangic-bolumleri]')?.scrollIntoView({ behavior: azHareket() ? 'auto' : 'smooth', block: 'start' })
            }
          >
            Tomril'de neler var
            <ArrowDown className="size-3.5" aria-hidden />
          </Dugme>
        </div>
      </section>

      <div className="grid scroll-mt-6 gap-3 sm:grid-cols-2" data-baslangic-bolumleri>
        {BASLANGIC_BOLUMLERI.map((b) => (
          <BolumKarti key={b.bolum} bolum={b} cumle={bolumCumlesi(b.bolum, ozetDegeri)} git={() => git(b.bolum)}>
            <Panel bolum={b.bolum} ozet={ozet} genel={genel} surum={surum} bagliMi={bagliMi} />
          </BolumKarti>
        ))}
      </div>
    </div>
  );
}

interface PanelOzellikleri {
  bolum: Bolum;
  ozet: PanelDurumu<KasaOzeti>;
  genel: PanelDurumu<Grafik>;
  surum: number;
  bagliMi: boolean;
}

function Panel({ bolum, ozet, genel, surum, bagliMi }: PanelOzellikleri) {
  switch (bolum) {
    case 'katalog':
      return <KatalogPaneli ozet={ozet} />;
    case 'okumalar':
      return <OkumalarPaneli ozet={ozet} surum={surum} />;
    case 'kisiler':
      return <KisilerPaneli surum={surum} />;
    case 'harita':
      return <HaritaPaneli genel={genel} />;
    case 'zaman':
      return <ZamanPaneli surum={surum} />;
    case 'sohbet':
      return <SohbetPaneli surum={surum} bagliMi={bagliMi} />;
    case 'onay':
      return <OnayPaneli surum={surum} />;
    default:
      return null;
  }
}

function BolumKarti({ bolum, cumle, git, children }: { bolum: BaslangicBolumu; cumle: string; git: () => void; children: ReactNode }) {
  return (
    <Kart className="gap-3 px-5 py-4" data-baslangic-bolumu={bolum.bolum}>
      <div className="flex flex-col gap-1">
        <h2 className="text-base font-semibold">{EKRAN_ETIKETLERI[bolum.bolum]}</h2>
        <p className="text-sm text-muted-foreground">{cumle}</p>
      </div>
      <div className="min-h-0 flex-1" data-panel={bolum.bolum}>
        {children}
      </div>
      <button
        type="button"
        className="w-fit text-sm font-medium text-primary underline-offset-4 hover:underline focus-visible:underline focus-visible:outline-none"
        onClick={git}
      >
        {bolum.baglanti} →
      </button>
    </Kart>
  );
}
