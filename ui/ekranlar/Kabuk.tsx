// The shell around every screen: the sidebar with the sections, the tab strip with back and forward,
// and the active tab's screen. Shortcuts, menu items and in-app links all end in the tab manager.
import {
  ArrowLeft,
  ArrowRight,
  BookOpen,
  ChartGantt,
  House,
  Library,
  ListChecks,
  MessagesSquare,
  Moon,
  Network,
  PanelLeftClose,
  PanelLeftOpen,
  Plus,
  Settings,
  Sun,
  Users,
  XIcon,
  type LucideIcon,
} from 'lucide-react';
import { useEffect, useMemo, useRef, useState, type ComponentType, type KeyboardEvent, type PointerEvent } from 'react';
import { useEtkinTema } from '../ayarlar/kanca';
import { tercihDeposu } from '../ayarlar/tercihler';
import { Dugme, sinif } from '../bilesenler';
import type { HazirAcilis } from '../depo/ac';
import { kenarSayaclariniOku, type KenarSayaclari } from '../katalog/kenar-sayaclari';
import { uygulamaSurumu } from '../kopru';
import {
  acilisYolunuAl,
  baglantilariYakala,
  birakmaSirasi,
  bolumu,
  BOLUMLER,
  disAdresiAc,
  EKRAN_ETIKETLERI,
  etkinDegisinceBoyutDuyur,
  gecerliYol,
  guncellemeDeposu,
  guncellemeIlerlemesiniDinle,
  KenarDeposu,
  kisayollariDinle,
  menuyuDinle,
  pencereBasligi,
  SekmeYoneticisi,
  useKenarDurumu,
  useSekmeKumesi,
  type Bolum,
  type Ekran,
  type EylemOrtami,
  type Ilerleme,
  type Sekme,
} from '../kabuk';
import { Ayarlar } from './ayarlar/Ayarlar';
import { GuncellemeDiyalogu } from './Guncelleme';
import { YolDiyalogu } from './YolDiyalogu';
import { Baslangic } from './baslangic/Baslangic';
import { Harita } from './harita/Harita';
import { EserSayfasi } from './eser/EserSayfasi';
import { EserFormu } from './form/EserFormu';
import { KisiFormu } from './form/KisiFormu';
import { Katalog } from './katalog/Katalog';
import { KisiSayfasi } from './kisi/KisiSayfasi';
import { Kisiler } from './kisiler/Kisiler';
import { Okumalar } from './okumalar/Okumalar';
import { OnayKuyrugu } from './onay/OnayKuyrugu';
import { sohbetBaglantilariniKur } from './sohbet/kurulum';
import { Sohbet } from './sohbet/Sohbet';
import { Zaman } from './zaman/Zaman';
import { KabukBaglami, SekmeBaglami, useKabuk, useKasaSurumu, type KabukOrtami } from './baglam';
import { DegisiklikIzleyici, tarayiciOrtami, veriSurumuOku } from './degisiklik';
import { sayacMetni } from './sayaclar';
import { useArkaSekmeBasliklari } from './useArkaSekmeBasliklari';
import { useSeritTasmasi } from './useSeritTasmasi';

const SIMGELER: Record<Bolum, LucideIcon> = {
  baslangic: House,
  katalog: Library,
  okumalar: BookOpen,
  kisiler: Users,
  harita: Network,
  zaman: ChartGantt,
  sohbet: MessagesSquare,
  onay: ListChecks,
  ayarlar: Settings,
};

// A web view that starts on a record path opens it once per page, not once per mount.
let acilisYoluAlindi = false;

export function Kabuk({ kasa }: { kasa: HazirAcilis }) {
  const [ortam] = useState<KabukOrtami>(() => {
    const tercihler = tercihDeposu();
    return {
      kasa,
      tercihler,
      sekmeler: SekmeYoneticisi.yukle({ acilis: tercihler.tercihler.acilis }),
      kenar: new KenarDeposu(),
      izleyici: new DegisiklikIzleyici(() => veriSurumuOku(kasa.kasa)),
    };
  });
  const { sekmeler, izleyici } = ortam;

  useEffect(() => {
    if (!acilisYoluAlindi) {
      acilisYoluAlindi = true;
      acilisYolunuAl(sekmeler);
    }
    sohbetBaglantilariniKur(ortam.tercihler);
    const eylemOrtami: EylemOrtami = {
      sekmeler,
      tercihler: ortam.tercihler,
      kenar: ortam.kenar,
      adresAc: (url) => disAdresiAc(url),
      guncellemeDenetle: () => void guncellemeDeposu().denetle(true),
    };
    const birak = [
      kisayollariDinle(window, eylemOrtami),
      baglantilariYakala(document, sekmeler),
      etkinDegisinceBoyutDuyur(sekmeler),
      izleyici.baslat(tarayiciOrtami()),
    ];
    let menuBirak: (() => void) | null = null;
    let ilerlemeBirak: (() => void) | null = null;
    let bitti = false;
    menuyuDinle(eylemOrtami).then(
      (b) => (bitti ? b() : (menuBirak = b)),
      () => undefined,
    );
    const guncelleme = guncellemeDeposu();
    guncellemeIlerlemesiniDinle<Ilerleme>((i) => guncelleme.ilerleme(i)).then(
      (b) => (bitti ? b() : (ilerlemeBirak = b)),
      () => undefined,
    );
    void guncelleme.acilistaDenetle();
    return () => {
      bitti = true;
      menuBirak?.();
      ilerlemeBirak?.();
      birak.forEach((b) => b());
    };
  }, [ortam, sekmeler, izleyici]);

  const kume = useSekmeKumesi(sekmeler);
  const etkin = sekmeler.sekme(kume.etkin);
  useEffect(() => {
    document.title = pencereBasligi(etkin);
  }, [etkin]);

  return (
    <KabukBaglami.Provider value={ortam}>
      <div className="flex h-full min-h-0 bg-background text-foreground">
        <KenarCubugu />
        <div className="flex min-w-0 flex-1 flex-col">
          <SekmeSeridi />
          <main tabIndex={-1} className="min-h-0 flex-1 overflow-auto outline-none" data-ekran={etkin ? gecerliYol(etkin).ekran : ''}>
            {etkin ? (
              <SekmeBaglami.Provider value={etkin} key={etkin.id}>
                <EkranGosterici sekme={etkin} />
              </SekmeBaglami.Provider>
            ) : (
              <BosKabuk />
            )}
          </main>
        </div>
      </div>
      <GuncellemeDiyalogu depo={guncellemeDeposu()} />
      <YolDiyalogu />
    </KabukBaglami.Provider>
  );
}

// Every screen of the shell has its component; the type keeps the table complete.
const EKRAN_BILESENLERI: Record<Ekran, ComponentType> = {
  baslangic: Baslangic,
  katalog: Katalog,
  okumalar: Okumalar,
  kisiler: Kisiler,
  onay: OnayKuyrugu,
  harita: Harita,
  zaman: Zaman,
  sohbet: Sohbet,
  ayarlar: Ayarlar,
  eser: EserSayfasi,
  kisi: KisiSayfasi,
  'eser-formu': EserFormu,
  'kisi-formu': KisiFormu,
};

function EkranGosterici({ sekme }: { sekme: Sekme }) {
  const { ekran } = gecerliYol(sekme);
  const Bilesen = EKRAN_BILESENLERI[ekran];
  return <Bilesen />;
}

function BosKabuk() {
  const { sekmeler } = useKabuk();
  return (
    <div className="flex h-full flex-col items-center justify-center gap-3 text-sm text-muted-foreground">
      <p>Açık sekme yok.</p>
      <Dugme tur="cerceve" onClick={() => sekmeler.bolumeGit('baslangic')}>
        Başlangıç'ı aç
      </Dugme>
    </div>
  );
}

// ---- sidebar ----

// A section chosen in the sidebar takes the keyboard with it: the screen's own keys (← → between
// sub-tabs) work at once, not after a click into the screen. After the render that shows it.
function ekranaOdaklan() {
  requestAnimationFrame(() => document.querySelector<HTMLElement>('main[data-ekran]')?.focus({ preventScroll: true }));
}

function useKenarSayaclari(): KenarSayaclari | null {
  const { kasa, sekmeler } = useKabuk();
  const surum = useKasaSurumu();
  const kume = useSekmeKumesi(sekmeler);
  const etkin = sekmeler.sekme(kume.etkin);
  // Re-read when the vault changed, the active tab changed or its location moved.
  const konum = etkin ? JSON.stringify([etkin.id, gecerliYol(etkin)]) : '';
  const [sayaclar, setSayaclar] = useState<KenarSayaclari | null>(null);
  useEffect(() => {
    let gecerli = true;
    kenarSayaclariniOku(kasa.kasa).then(
      (s) => gecerli && setSayaclar((o) => (o && o.okunuyor === s.okunuyor && o.onay === s.onay ? o : s)),
      () => undefined,
    );
    return () => {
      gecerli = false;
    };
  }, [kasa, surum, konum]);
  return sayaclar;
}

function KenarCubugu() {
  const { sekmeler, kenar, tercihler } = useKabuk();
  const durum = useKenarDurumu(kenar);
  const kume = useSekmeKumesi(sekmeler);
  const etkinTema = useEtkinTema(tercihler);
  const sayaclar = useKenarSayaclari();
  const surukleme = useRef<{ x: number; genislik: number } | null>(null);
  const [surum, setSurum] = useState<string | null>(null);
  useEffect(() => {
    let gecerli = true;
    uygulamaSurumu().then(
      (s) => gecerli && setSurum(s || null),
      () => undefined,
    );
    return () => {
      gecerli = false;
    };
  }, []);

  const etkin = sekmeler.sekme(kume.etkin);
  const etkinBolum = etkin ? bolumu(gecerliYol(etkin).ekran) : null;
  const acikBolumler = useMemo(() => new Set(kume.sekmeler.map((s) => bolumu(gecerliYol(s).ekran))), [kume]);

  if (durum.gizli) return null;

  const kenarBasildi = (e: PointerEvent<HTMLDivElement>) => {
    if (e.button !== 0) return;
    e.preventDefault();
    e.currentTarget.setPointerCapture(e.pointerId);
    surukleme.current = { x: e.clientX, genislik: durum.genislik };
  };
  const kenarKaydi = (e: PointerEvent<HTMLDivElement>) => {
    const s = surukleme.current;
    if (s) kenar.genislikKoy(s.genislik + e.clientX - s.x, false);
  };
  const kenarBirakildi = (e: PointerEvent<HTMLDivElement>) => {
    const s = surukleme.current;
    if (!s) return;
    surukleme.current = null;
    kenar.genislikKoy(s.genislik + e.clientX - s.x, true);
  };
  const kenarTusu = (e: KeyboardEvent<HTMLDivElement>) => {
    if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
      e.preventDefault();
      kenar.genislikAdimla(e.key === 'ArrowLeft' ? -1 : 1);
    }
  };

  const bolumDugmesi = (b: Bolum, sikisik = false) => {
    const Simge = SIMGELER[b];
    const acik = acikBolumler.has(b);
    const sayac = sayacMetni(b, sayaclar);
    return (
      <li key={b}>
        <button
          type="button"
          onClick={() => {
            sekmeler.bolumeGit(b);
            ekranaOdaklan();
          }}
          aria-current={b === etkinBolum ? 'page' : undefined}
          data-bolum={b}
          data-acik={acik || undefined}
          title={sayac ? `${EKRAN_ETIKETLERI[b]}: ${sayac}` : undefined}
          className={sinif(
            'group flex w-full items-center rounded-md py-1.5 text-left text-sm outline-none transition-colors',
            sikisik ? 'gap-2 px-2' : 'gap-2.5 px-2.5',
            'hover:bg-foreground/5 focus-visible:ring-2 focus-visible:ring-ring',
            acik ? 'text-accent' : 'text-sidebar-foreground',
            b === etkinBolum && 'bg-foreground/8 font-medium',
          )}
        >
          <Simge className="size-4 shrink-0 opacity-80" aria-hidden />
          {/* The counter sits under the label, and a long label wraps, so a narrow sidebar never cuts the
              section's name. */}
          <span className="flex min-w-0 flex-1 flex-col">
            <span className="leading-5">{EKRAN_ETIKETLERI[b]}</span>
            {sayac && (
              <span className="truncate text-[11px] leading-4 font-normal text-accent tabular-nums" data-sayac={b}>
                {sayac}
              </span>
            )}
          </span>
          {acik && <span className="size-1.5 shrink-0 rounded-full bg-accent" aria-hidden data-nokta={b} />}
        </button>
      </li>
    );
  };

  const koyu = etkinTema === 'koyu';
  return (
    <aside
      className="@container relative flex shrink-0 flex-col border-r border-border bg-sidebar text-sidebar-foreground"
      style={{ width: durum.genislik }}
      aria-label="Yan panel"
    >
      <div className="flex h-11 items-center justify-between px-3">
        {/* A narrow sidebar puts the version under the name rather than wrapping it. */}
        <span className="flex min-w-0 flex-col leading-tight @[11rem]:flex-row @[11rem]:items-baseline @[11rem]:gap-2">
          <span className="font-serif text-base font-semibold tracking-tight">Tomril</span>
          {surum && (
            <span className="whitespace-nowrap text-[11px] text-muted-foreground" data-surum={surum}>
              Sürüm {surum}
            </span>
          )}
        </span>
        <Dugme tur="hayalet" boyut="kucukSimge" title="Yan paneli gizle" aria-label="Yan paneli gizle" onClick={() => kenar.gizliDegistir()}>
          <PanelLeftClose className="size-4" aria-hidden />
        </Dugme>
      </div>
      <nav aria-label="Bölümler" className="min-h-0 flex-1 overflow-y-auto px-2 py-1">
        <ul className="flex flex-col gap-0.5">{BOLUMLER.filter((b) => b !== 'ayarlar').map((b) => bolumDugmesi(b))}</ul>
      </nav>
      <div className="flex items-center gap-1 border-t border-border px-2 py-2">
        <ul className="min-w-0 flex-1">{bolumDugmesi('ayarlar', true)}</ul>
        <Dugme
          tur="hayalet"
          boyut="kucuk"
          className="shrink-0 gap-1 px-2"
          data-tema-dugmesi
          title={koyu ? 'Açık temaya geç' : 'Koyu temaya geç'}
          aria-label={koyu ? 'Açık' : 'Koyu'}
          onClick={() => tercihler.degistir({ tema: koyu ? 'acik' : 'koyu' })}
        >
          {koyu ? <Sun className="size-3.5" aria-hidden /> : <Moon className="size-3.5" aria-hidden />}
          {/* In a narrow sidebar the icon alone leaves "Ayarlar" its full width. */}
          <span className="hidden @[12rem]:inline">{koyu ? 'Açık' : 'Koyu'}</span>
        </Dugme>
      </div>
      <div
        role="separator"
        aria-orientation="vertical"
        aria-label="Yan panelin genişliği"
        aria-valuenow={durum.genislik}
        aria-valuemin={160}
        aria-valuemax={320}
        tabIndex={0}
        onPointerDown={kenarBasildi}
        onPointerMove={kenarKaydi}
        onPointerUp={kenarBirakildi}
        onPointerCancel={kenarBirakildi}
        onKeyDown={kenarTusu}
        className="absolute inset-y-0 -right-1 z-10 w-2 cursor-col-resize outline-none hover:bg-ring/30 focus-visible:bg-ring/50"
      />
    </aside>
  );
}

// ---- tab strip ----

function sekmeEtiketi(s: Sekme): string {
  return s.baslik ?? EKRAN_ETIKETLERI[gecerliYol(s).ekran];
}

function SekmeSeridi() {
  useArkaSekmeBasliklari();
  const { sekmeler, kenar } = useKabuk();
  const kume = useSekmeKumesi(sekmeler);
  const kenarDurumu = useKenarDurumu(kenar);
  const seritRef = useRef<HTMLDivElement>(null);
  const surukleme = useRef<{ id: string; x: number; tasindi: boolean } | null>(null);
  const [suruklenen, setSuruklenen] = useState<string | null>(null);

  const etkin = sekmeler.sekme(kume.etkin);
  const tasma = useSeritTasmasi(seritRef, kume.etkin, kume.sekmeler.length);
  const geriOlur = !!etkin && etkin.konum > 0;
  const ileriOlur = !!etkin && etkin.konum < etkin.gecmis.length - 1;

  const basildi = (e: PointerEvent<HTMLDivElement>, id: string) => {
    if (e.button !== 0 || (e.target as Element).closest('[data-sekme-kapat]')) return;
    surukleme.current = { id, x: e.clientX, tasindi: false };
    e.currentTarget.setPointerCapture(e.pointerId);
  };
  const kaydi = (e: PointerEvent<HTMLDivElement>) => {
    const s = surukleme.current;
    if (s && !s.tasindi && Math.abs(e.clientX - s.x) > 4) {
      s.tasindi = true;
      setSuruklenen(s.id);
    }
  };
  const birakildi = (e: PointerEvent<HTMLDivElement>) => {
    const s = surukleme.current;
    surukleme.current = null;
    setSuruklenen(null);
    if (!s) return;
    if (!s.tasindi) {
      sekmeler.etkinlestir(s.id);
      return;
    }
    const ogeler = [...(seritRef.current?.querySelectorAll<HTMLElement>('[data-sekme-id]') ?? [])];
    const ortalar = ogeler.map((o) => {
      const r = o.getBoundingClientRect();
      return r.left + r.width / 2;
    });
    const kaynak = ogeler.findIndex((o) => o.dataset.sekmeId === s.id);
    if (kaynak >= 0) sekmeler.tasi(s.id, birakmaSirasi(ortalar, e.clientX, kaynak));
  };

  // Arrows, Home and End move focus along the strip and activate the tab they land on, wrapping at the
  // ends. Keys pressed on a tab's close button are its own.
  const sekmeTusu = (e: KeyboardEvent<HTMLDivElement>, id: string) => {
    if (e.target !== e.currentTarget || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return;
    const ogeler = [...(seritRef.current?.querySelectorAll<HTMLElement>('[data-sekme-id]') ?? [])];
    const sira = ogeler.findIndex((o) => o.dataset.sekmeId === id);
    const hedef = new Map([
      ['ArrowLeft', sira - 1],
      ['ArrowRight', sira + 1],
      ['Home', 0],
      ['End', ogeler.length - 1],
    ]).get(e.key);
    if (hedef !== undefined) {
      e.preventDefault();
      const oge = ogeler[(hedef + ogeler.length) % ogeler.length];
      oge.focus();
      sekmeler.etkinlestir(oge.dataset.sekmeId!);
    } else if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      sekmeler.etkinlestir(id);
    }
  };

  return (
    <header className="flex h-11 shrink-0 items-center gap-1 border-b border-border bg-background px-2">
      {kenarDurumu.gizli && (
        <Dugme tur="hayalet" boyut="simge" title="Yan paneli göster" aria-label="Yan paneli göster" onClick={() => kenar.gizliDegistir()}>
          <PanelLeftOpen className="size-4" aria-hidden />
        </Dugme>
      )}
      <Dugme tur="hayalet" boyut="simge" title="Sekmede geri" aria-label="Sekmede geri" disabled={!geriOlur} onClick={() => sekmeler.geri()}>
        <ArrowLeft className="size-4" aria-hidden />
      </Dugme>
      <Dugme tur="hayalet" boyut="simge" title="Sekmede ileri" aria-label="Sekmede ileri" disabled={!ileriOlur} onClick={() => sekmeler.ileri()}>
        <ArrowRight className="size-4" aria-hidden />
      </Dugme>
      <div
        ref={seritRef}
        role="tablist"
        aria-label="Sekmeler"
        data-tasma-sol={tasma.sol || undefined}
        data-tasma-sag={tasma.sag || undefined}
        className="sekme-seridi flex min-w-0 flex-1 items-stretch gap-1 overflow-x-auto py-1.5"
      >
        {kume.sekmeler.map((s) => {
          const secili = s.id === kume.etkin;
          const etiket = sekmeEtiketi(s);
          return (
            <div
              key={s.id}
              role="tab"
              aria-selected={secili}
              tabIndex={secili ? 0 : -1}
              data-sekme-id={s.id}
              title={s.baglam ? `${etiket} · ${s.baglam}` : etiket}
              onPointerDown={(e) => basildi(e, s.id)}
              onPointerMove={kaydi}
              onPointerUp={birakildi}
              onPointerCancel={() => {
                surukleme.current = null;
                setSuruklenen(null);
              }}
              onMouseDown={(e) => e.button === 1 && e.preventDefault()}
              // A middle click closes the tab, as in every tabbed program.
              onAuxClick={(e) => {
                if (e.button !== 1) return;
                e.preventDefault();
                sekmeler.kapat(s.id);
              }}
              onKeyDown={(e) => sekmeTusu(e, s.id)}
              className={sinif(
                'group flex h-8 max-w-56 min-w-28 shrink-0 cursor-default select-none items-center gap-1 rounded-md border pl-3 pr-1 text-sm outline-none',
                'focus-visible:ring-2 focus-visible:ring-ring',
                secili
                  ? 'border-border bg-card font-medium text-foreground shadow-xs'
                  : 'border-transparent text-muted-foreground hover:bg-muted hover:text-foreground',
                suruklenen === s.id && 'opacity-60',
              )}
            >
              <span className="min-w-0 flex-1 truncate">
                {etiket}
                {s.baglam && <span className="ml-1.5 font-normal text-muted-foreground">{s.baglam}</span>}
              </span>
              <button
                type="button"
                data-sekme-kapat
                aria-label={`${etiket} sekmesini kapat`}
                title="Sekmeyi kapat"
                onClick={() => sekmeler.kapat(s.id)}
                className={sinif(
                  'flex size-5 shrink-0 items-center justify-center rounded text-muted-foreground outline-none hover:bg-foreground/10 hover:text-foreground focus-visible:ring-2 focus-visible:ring-ring',
                  !secili && 'opacity-0 group-hover:opacity-100 focus-visible:opacity-100',
                )}
              >
                <XIcon className="size-3.5" aria-hidden />
              </button>
            </div>
          );
        })}
      </div>
      <Dugme tur="hayalet" boyut="simge" title="Yeni sekme" aria-label="Yeni sekme" onClick={() => sekmeler.ac({ ekran: 'baslangic', parametreler: {} })}>
        <Plus className="size-4" aria-hidden />
      </Dugme>
    </header>
  );
}
