// The map screen: the graph of a scope laid out off the page's thread and drawn with zoom and pan,
// the scope box, the time slider, the display settings, the legend and the selection panel.
import { PanelRightOpen, SlidersHorizontal, XIcon } from 'lucide-react';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useTercihler } from '../../ayarlar';
import { AcilirPanel, AcilirPanelIcerigi, AcilirPanelTetigi, DurumSatiri, Dugme, SecenekGrubu, sinif } from '../../bilesenler';
import { hataMetni } from '../../depo/hazirla';
import { EKSEN_BILGISI, eksenMi } from '../../katalog/eksenler';
import { terimAdlari } from '../../katalog/terimler';
import { etiket, ILISKI_ETIKETLERI, kucukHarf, sayiMetni } from '../../katalog/gosterim';
import {
  BAG_KATEGORILERI,
  bagKategorisi,
  DUGUM_SINIRI,
  DUGUM_TURLERI,
  genelBakis,
  genislemeBoyutu,
  kapsamAdi,
  kapsamAnahtari,
  kapsamGrafigi,
  type DugumTuru,
  type Grafik,
  type Kapsam,
} from '../../katalog/harita';
import { dugumBoyutlari, sigdir, type Gorunum } from '../../katalog/harita-yerlesim';
import { gecerliYol, yol } from '../../kabuk';
import { useKabuk, useKasaSurumu, useSekme } from '../baglam';
import { useSekmeBasligi } from '../liste/useSekmeBasligi';
import { BAG_SINIFLARI, DugumSekli, HaritaCizimi, type EtiketKipi, type Konumlar } from './HaritaCizimi';
import { Bilgi, KapsamSecin } from './Bilgi';
import { DerinlikSecici } from './DerinlikSecici';
import { KapsamKutusu } from './KapsamKutusu';
import { useAciklama, useSecimPaneli } from './panel';
import { kokLejandi, kokRengi } from './renkler';
import { haritaDurumuCoz, haritaYolu, kaydinZamani, type HaritaDurumu } from './rota';
import { hatirlananKonumlar, konumlariHatirla, yerlesimIste } from './yerlesim-istemcisi';

// Positions are computed in one fixed area whatever the window, so a scope always lands the same way.
const ALAN = { genislik: 1200, yukseklik: 800 };
const UST_CUBUK = 44;
const PANEL = 268;

export const TUR_ETIKETLERI: Readonly<Record<DugumTuru, string>> = { eser: 'Eserler', kisi: 'Kişiler', terim: 'Terimler' };
const TEK_TUR: Readonly<Record<DugumTuru, string>> = { eser: 'Eser', kisi: 'Kişi', terim: 'Terim' };

type Yukleme =
  | { tur: 'yukleniyor' }
  | { tur: 'hata'; metin: string }
  | { tur: 'yok' }
  | { tur: 'hazir'; grafik: Grafik; ad: string; anahtar: string; kokAdlari: ReadonlyMap<string, string> };

type Cizim = { anahtar: string; konumlar: Konumlar; sure: number } | null;

type ZamanKipi = 'hepsi' | 'okuma';

export function Harita() {
  const { kasa, sekmeler, tercihler } = useKabuk();
  const sekme = useSekme();
  const surum = useKasaSurumu();
  const { baslikSirasi } = useTercihler(tercihler);
  const { parametreler } = gecerliYol(sekme);
  const durum = useMemo(() => haritaDurumuCoz(parametreler), [parametreler]);
  const durumAnahtari = JSON.stringify(durum);
  const [panelAcik, setPanelAcik] = useSecimPaneli();
  const [aciklamaAcik, setAciklamaAcik] = useAciklama();
  const [yukleme, setYukleme] = useState<Yukleme>({ tur: 'yukleniyor' });
  const [cizim, setCizim] = useState<Cizim>(null);
  const [secili, setSecili] = useState<string | null>(null);
  const [etiketKipi, setEtiketKipi] = useState<EtiketKipi>('yakinlasinca');
  const [gorunum, setGorunum] = useState<Gorunum>({ k: 1, x: 0, y: 0 });
  const [zamanKipi, setZamanKipi] = useState<ZamanKipi>('hepsi');
  const [zamanAdimi, setZamanAdimi] = useState<number | null>(null);
  const [genislemeUyarisi, setGenislemeUyarisi] = useState<string | null>(null);
  const alan = useRef<HTMLDivElement>(null);

  const git = (d: HaritaDurumu, yerinde = false) => {
    setGenislemeUyarisi(null);
    if (yerinde) sekmeler.yerindeGuncelle(sekme.id, haritaYolu(d));
    else sekmeler.git(haritaYolu(d), sekme.id);
  };

  useSekmeBasligi('Harita', yukleme.tur === 'hazir' ? yukleme.ad : null);

  // ---- loading ----
  useEffect(() => {
    const d = JSON.parse(durumAnahtari) as HaritaDurumu;
    if (!d.kapsam) return;
    let gecerli = true;
    setYukleme((y) => (y.tur === 'hazir' ? y : { tur: 'yukleniyor' }));
    const kapsam = d.kapsam;
    (async () => {
      const ad = await kapsamAdi(kasa.kasa, kapsam, baslikSirasi);
      if (ad === null) return { tur: 'yok' } as const;
      const grafik =
        kapsam.tur === 'hepsi'
          ? await genelBakis(kasa.kasa, baslikSirasi)
          : await kapsamGrafigi(kasa.kasa, kapsam, { eksenler: d.eksenler, turler: d.turler, ek: d.ek, baslikSirasi });
      // The legend names every root discipline present, not only the seven with colours of their own.
      const kokAdlari = await terimAdlari(kasa.kasa, grafik.dugumler.flatMap((d) => (d.kok_disiplin_id === null ? [] : [d.kok_disiplin_id])));
      return { tur: 'hazir', grafik, ad, anahtar: kapsamAnahtari(kapsam), kokAdlari } as const;
    })().then(
      (y) => gecerli && setYukleme(y),
      (e: unknown) => gecerli && setYukleme({ tur: 'hata', metin: hataMetni(e) }),
    );
    return () => {
      gecerli = false;
    };
  }, [kasa, durumAnahtari, baslikSirasi, surum]);

  const grafik = yukleme.tur === 'hazir' ? yukleme.grafik : null;
  const boyutlar = useMemo(() => {
    if (!grafik) return new Map<string, number>();
    const b = dugumBoyutlari(grafik.dugumler.map((d) => d.bag_sayisi));
    return new Map(grafik.dugumler.map((d, i) => [d.id, b[i]]));
  }, [grafik]);

  const derinlik = durum.kapsam && durum.kapsam.tur !== 'hepsi' ? durum.kapsam.derinlik : 1;

  // ---- layout ----
  const sigdirIstegi = useRef(true);
  useEffect(() => {
    if (!grafik || yukleme.tur !== 'hazir' || grafik.kirpildi) return;
    let gecerli = true;
    const anahtar = yukleme.anahtar;
    const sabitler: Konumlar = {};
    const onceki = hatirlananKonumlar(anahtar) ?? {};
    for (const d of grafik.dugumler) if (onceki[d.id]) sabitler[d.id] = onceki[d.id];
    yerlesimIste({
      dugumler: grafik.dugumler.map((d) => ({ id: d.id, boyut: boyutlar.get(d.id) ?? 5 })),
      baglar: grafik.baglar.map((b) => ({ kaynak: b.kaynak_id, hedef: b.hedef_id, uzunluk: BAG_KATEGORILERI[bagKategorisi(b.tur)].uzunluk })),
      genislik: ALAN.genislik,
      yukseklik: ALAN.yukseklik,
      sabitler,
    }).then((s) => {
      if (!gecerli) return;
      konumlariHatirla(anahtar, s.konumlar);
      setCizim({ anahtar, konumlar: s.konumlar, sure: s.sure_ms });
    });
    return () => {
      gecerli = false;
    };
  }, [grafik, yukleme, boyutlar]);

  const serbestAlan = useCallback(() => {
    const el = alan.current;
    const g = el?.clientWidth ?? 800;
    const h = el?.clientHeight ?? 600;
    return { sol: 0, ust: UST_CUBUK, genislik: Math.max(100, g - (panelAcik ? PANEL : 0)), yukseklik: Math.max(100, h - UST_CUBUK) };
  }, [panelAcik]);

  // A new scope or graph is fitted once its positions arrive; later redraws keep the user's view.
  useEffect(() => {
    sigdirIstegi.current = true;
    setSecili(null);
    setZamanAdimi(null);
  }, [durum.kapsam && kapsamAnahtari(durum.kapsam), derinlik]); // eslint-disable-line react-hooks/exhaustive-deps
  useEffect(() => {
    if (!cizim || !sigdirIstegi.current) return;
    sigdirIstegi.current = false;
    setGorunum(sigdir(Object.values(cizim.konumlar), serbestAlan()));
  }, [cizim, serbestAlan]);

  const sec = useCallback(
    (id: string, yeniSekme: boolean) => {
      const tur = id.startsWith('eser-') ? 'eser' : id.startsWith('kisi-') ? 'kisi' : null;
      if (yeniSekme && tur) {
        sekmeler.ac(yol(tur, { id }), true);
        return;
      }
      setSecili(id);
      setGenislemeUyarisi(null);
      const p = cizim?.konumlar[id];
      if (p) {
        const a = serbestAlan();
        setGorunum((g) => ({ k: g.k, x: a.sol + a.genislik / 2 - p.x * g.k, y: a.ust + a.yukseklik / 2 - p.y * g.k }));
      }
    },
    [cizim, sekmeler, serbestAlan],
  );
  const tasindi = useCallback(
    (id: string, x: number, y: number) => {
      if (!cizim) return;
      konumlariHatirla(cizim.anahtar, { [id]: { x, y } });
      setCizim({ ...cizim, konumlar: { ...cizim.konumlar, [id]: { x, y } } });
    },
    [cizim],
  );

  // ---- time slider ----
  const zamanYillari = useMemo(() => {
    if (!grafik) return [];
    const yillar = new Set<number>();
    for (const d of grafik.dugumler) {
      const y = zamanKipi === 'okuma' ? (d.ilk_okuma ? Number(d.ilk_okuma.slice(0, 4)) : null) : d.tur !== 'terim' ? d.yil : null;
      if (y !== null && Number.isFinite(y)) yillar.add(y);
    }
    return [...yillar].sort((a, b) => a - b);
  }, [grafik, zamanKipi]);
  const gorunur = useMemo(() => {
    if (!grafik) return new Set<string>();
    const hepsi = new Set(grafik.dugumler.map((d) => d.id));
    if (zamanAdimi === null) return hepsi;
    const tarihli = new Set<string>();
    for (const d of grafik.dugumler) {
      if (zamanKipi === 'okuma') {
        if (d.tur === 'eser' && d.ilk_okuma && Number(d.ilk_okuma.slice(0, 4)) <= zamanAdimi) tarihli.add(d.id);
      } else if (d.tur !== 'terim' && d.yil !== null && d.yil <= zamanAdimi) tarihli.add(d.id);
    }
    // Persons and terms linked to what is shown come along.
    const sonuc = new Set(tarihli);
    for (const b of grafik.baglar) {
      for (const [a, c] of [[b.kaynak_id, b.hedef_id], [b.hedef_id, b.kaynak_id]]) {
        if (tarihli.has(a) && !c.startsWith('eser-')) sonuc.add(c);
      }
    }
    return sonuc;
  }, [grafik, zamanAdimi, zamanKipi]);

  // ---- panel actions ----
  const seciliDugum = grafik?.dugumler.find((d) => d.id === secili) ?? null;
  const komsulariEkle = async (id: string) => {
    if (!durum.kapsam || durum.kapsam.tur === 'hepsi') return;
    try {
      const n = await genislemeBoyutu(kasa.kasa, durum.kapsam, { eksenler: durum.eksenler, turler: durum.turler, ek: durum.ek }, id);
      if (n > DUGUM_SINIRI) {
        setGenislemeUyarisi(`Komşularıyla birlikte ${sayiMetni(n)} düğüm olur; harita en çok 1000 çizer.`);
        return;
      }
      git({ ...durum, ek: [...durum.ek, id] });
    } catch (e) {
      setGenislemeUyarisi(hataMetni(e));
    }
  };

  const kapsamSec = (k: Kapsam) => git({ ...durum, kapsam: k, ek: [] });

  // ---- body ----
  let govde;
  if (!durum.kapsam) {
    govde = <KapsamSecin />;
  } else if (yukleme.tur === 'hata') {
    govde = (
      <Bilgi baslik="Harita çizilemedi" hata>
        {yukleme.metin}
      </Bilgi>
    );
  } else if (yukleme.tur === 'yok') {
    govde = <Bilgi baslik="Kayıt bulunamadı">Bu kapsamın kaydı kasada yok; bağlantı eski olabilir.</Bilgi>;
  } else if (grafik?.kirpildi) {
    govde = (
      <Bilgi baslik="Kapsam çok geniş" data-durum="cok-genis">
        {`Bu kapsam ${sayiMetni(grafik.toplam_dugum)} düğüm; harita en çok 1000 çizer. Derinliği 1'e indirin ya da daha dar bir kapsam seçin.`}
        {derinlik === 2 && durum.kapsam.tur !== 'hepsi' && (
          <Dugme tur="cerceve" boyut="kucuk" className="mt-3" onClick={() => git({ ...durum, kapsam: { ...durum.kapsam as Exclude<Kapsam, { tur: 'hepsi' }>, derinlik: 1 } })}>
            Derinlik 1
          </Dugme>
        )}
      </Bilgi>
    );
  } else if (!grafik || !cizim || yukleme.tur !== 'hazir' || cizim.anahtar !== yukleme.anahtar) {
    govde = (
      <div className="px-6 pt-16">
        <DurumSatiri mesgul>Harita çiziliyor…</DurumSatiri>
      </div>
    );
  } else {
    govde = (
      <>
        <div className="absolute inset-0">
          <HaritaCizimi
            dugumler={grafik.dugumler}
            baglar={grafik.baglar}
            konumlar={cizim.konumlar}
            boyutlar={boyutlar}
            gorunur={gorunur}
            gorunum={gorunum}
            gorunumDegisti={setGorunum}
            secili={secili}
            sec={sec}
            tasindi={tasindi}
            etiketKipi={etiketKipi}
          />
        </div>
        <Lejant grafik={grafik} kokAdlari={yukleme.kokAdlari} aciklamaAcik={aciklamaAcik} setAciklamaAcik={setAciklamaAcik} />
      </>
    );
  }

  const hazirGrafik = grafik && !grafik.kirpildi ? grafik : null;
  return (
    <div ref={alan} className="relative h-full min-h-[420px] overflow-hidden bg-background" data-harita>
      <h1 className="sr-only">Harita</h1>
      {govde}
      <div className="absolute inset-x-0 top-0 z-10 flex h-11 items-center gap-3 border-b border-border bg-background/90 px-3 backdrop-blur-sm">
        <KapsamKutusu kasa={kasa.kasa} ad={yukleme.tur === 'hazir' && durum.kapsam ? yukleme.ad : null} kapsamSec={kapsamSec} hepsiSecili={durum.kapsam?.tur === 'hepsi'} />
        {hazirGrafik && (
          <ZamanSurgusu kip={zamanKipi} setKip={(k) => (setZamanKipi(k), setZamanAdimi(null))} yillar={zamanYillari} adim={zamanAdimi} setAdim={setZamanAdimi} />
        )}
        <div className="ml-auto flex items-center gap-1">
          {durum.kapsam && (
            <Gosterim
              durum={durum}
              grafik={hazirGrafik}
              etiketKipi={etiketKipi}
              setEtiketKipi={setEtiketKipi}
              sure={cizim?.sure ?? null}
              git={(d) => git(d, true)}
            />
          )}
          {!panelAcik && (
            <Dugme tur="hayalet" boyut="kucuk" onClick={() => setPanelAcik(true)}>
              <PanelRightOpen className="size-3.5" aria-hidden />
              Paneli aç
            </Dugme>
          )}
        </div>
      </div>
      {panelAcik && (
        <aside
          aria-label="Seçim paneli"
          className="absolute top-11 right-0 bottom-0 z-10 flex w-[268px] flex-col gap-3 overflow-y-auto border-l border-border bg-card/95 p-4 text-sm text-card-foreground backdrop-blur-sm"
        >
          <div className="flex items-center justify-between">
            <h2 className="font-semibold">Seçim</h2>
            <Dugme tur="hayalet" boyut="kucukSimge" aria-label="Paneli kapat" title="Paneli kapat" onClick={() => setPanelAcik(false)}>
              <XIcon className="size-3.5" aria-hidden />
            </Dugme>
          </div>
          {seciliDugum ? (
            <div className="flex flex-col gap-3" data-secili={seciliDugum.id}>
              <div className="flex items-start gap-2">
                <svg width="20" height="20" viewBox="-10 -10 20 20" className="mt-0.5 shrink-0" aria-hidden>
                  <DugumSekli d={seciliDugum} r={6} />
                </svg>
                <div className="min-w-0">
                  <p className="font-semibold break-words">{seciliDugum.ad}</p>
                  <p className="text-xs text-muted-foreground">
                    {seciliDugum.tur === 'terim' && seciliDugum.eksen && eksenMi(seciliDugum.eksen)
                      ? `${EKSEN_BILGISI[seciliDugum.eksen].etiket}: ${kucukHarf(EKSEN_BILGISI[seciliDugum.eksen].aciklama)}`
                      : TEK_TUR[seciliDugum.tur]}
                  </p>
                </div>
              </div>
              <dl className="grid grid-cols-[auto_1fr] gap-x-3 gap-y-1 text-xs">
                {seciliDugum.iliski && (
                  <>
                    <dt className="text-muted-foreground">Okuma ilişkisi</dt>
                    <dd>{etiket(ILISKI_ETIKETLERI, seciliDugum.iliski)}</dd>
                  </>
                )}
                <dt className="text-muted-foreground">Bağlar</dt>
                <dd>{`${sayiMetni(seciliDugum.bag_sayisi)} bağ`}</dd>
                <dt className="text-muted-foreground">Onay</dt>
                <dd>{seciliDugum.dogrulandi ? 'Onaylandı' : 'Onay bekliyor'}</dd>
              </dl>
              <div className="flex flex-col gap-1.5">
                {seciliDugum.tur !== 'terim' && (
                  <>
                    <Dugme tur="cerceve" boyut="kucuk" onClick={() => sekmeler.git(yol(seciliDugum.tur as 'eser' | 'kisi', { id: seciliDugum.id }), sekme.id)}>
                      Aç
                    </Dugme>
                    <Dugme tur="cerceve" boyut="kucuk" onClick={() => sekmeler.ac(yol(seciliDugum.tur as 'eser' | 'kisi', { id: seciliDugum.id }))}>
                      Yeni sekmede aç
                    </Dugme>
                  </>
                )}
                {seciliDugum.tur === 'terim' && seciliDugum.eksen && ['disiplin', 'gelenek', 'bicim', 'akim'].includes(seciliDugum.eksen) && (
                  <Dugme tur="cerceve" boyut="kucuk" onClick={() => sekmeler.git(yol('katalog', { [seciliDugum.eksen!]: seciliDugum.id }), sekme.id)}>
                    Katalogda göster
                  </Dugme>
                )}
                {durum.kapsam && durum.kapsam.tur !== 'hepsi' && durum.kapsam.id !== seciliDugum.id && !durum.ek.includes(seciliDugum.id) && (
                  <Dugme tur="cerceve" boyut="kucuk" onClick={() => void komsulariEkle(seciliDugum.id)}>
                    Komşularını ekle
                  </Dugme>
                )}
                <Dugme tur="cerceve" boyut="kucuk" onClick={() => kapsamSec({ tur: seciliDugum.tur, id: seciliDugum.id, derinlik })}>
                  Kapsamı buna daralt
                </Dugme>
                <Dugme tur="cerceve" boyut="kucuk" onClick={() => sekmeler.git(kaydinZamani(seciliDugum.tur, seciliDugum.id, derinlik), sekme.id)}>
                  Zaman çizgisinde aç
                </Dugme>
              </div>
              {genislemeUyarisi && <p className="text-xs text-destructive">{genislemeUyarisi}</p>}
            </div>
          ) : (
            <p className="text-muted-foreground">Bir düğüm seçin.</p>
          )}
          {durum.ek.length > 0 && <p className="mt-auto text-xs text-muted-foreground">{`${sayiMetni(durum.ek.length)} düğüm genişletildi; Geri ile geri alınır.`}</p>}
        </aside>
      )}
    </div>
  );
}


function ZamanSurgusu({
  kip,
  setKip,
  yillar,
  adim,
  setAdim,
}: {
  kip: ZamanKipi;
  setKip: (k: ZamanKipi) => void;
  yillar: readonly number[];
  adim: number | null;
  setAdim: (y: number | null) => void;
}) {
  // The last position shows everything; the others cut at a year present in the graph.
  const konum = adim === null ? yillar.length : Math.max(0, yillar.indexOf(adim));
  return (
    <div className="flex min-w-0 items-center gap-2" role="group" aria-label="Zaman sürgüsü" data-zaman-surgusu>
      <SecenekGrubu
        className="shrink-0 flex-nowrap"
        etiket="Zaman sürgüsü kipi"
        deger={kip}
        degisti={setKip}
        secenekler={[
          { deger: 'hepsi', etiket: 'Bütün zamanlar' },
          { deger: 'okuma', etiket: 'Okumalarım' },
        ]}
      />
      {yillar.length === 0 ? (
        <span className="truncate text-xs text-muted-foreground">{kip === 'okuma' ? 'Bu haritada okunmuş eser yok.' : 'Bu haritada tarihli kayıt yok.'}</span>
      ) : (
        <>
          <input
            type="range"
            aria-label="Zaman sürgüsü"
            min={0}
            max={yillar.length}
            step={1}
            value={konum}
            onChange={(e) => {
              const i = Number(e.target.value);
              setAdim(i >= yillar.length ? null : yillar[i]);
            }}
            className="w-28 min-w-16 shrink accent-primary"
          />
          <span className="w-20 shrink-0 truncate text-xs text-muted-foreground tabular-nums">{adim === null ? '' : `${adim < 0 ? `M.Ö. ${-adim}` : adim}'e kadar`}</span>
        </>
      )}
    </div>
  );
}

function Gosterim({
  durum,
  grafik,
  etiketKipi,
  setEtiketKipi,
  sure,
  git,
}: {
  durum: HaritaDurumu;
  grafik: Grafik | null;
  etiketKipi: EtiketKipi;
  setEtiketKipi: (k: EtiketKipi) => void;
  sure: number | null;
  git: (d: HaritaDurumu) => void;
}) {
  const kapsam = durum.kapsam!;
  const sayim = (f: (d: Grafik['dugumler'][number]) => boolean) => (grafik ? grafik.dugumler.filter(f).length : 0);
  const turDegistir = (t: DugumTuru, acik: boolean) =>
    git({ ...durum, turler: acik ? DUGUM_TURLERI.filter((x) => x === t || durum.turler.includes(x)) : durum.turler.filter((x) => x !== t) });
  const eksenDegistir = (e: string, acik: boolean) => git({ ...durum, eksenler: acik ? [...durum.eksenler, e] : durum.eksenler.filter((x) => x !== e) });
  return (
    <AcilirPanel>
      <AcilirPanelTetigi asChild>
        <Dugme tur="hayalet" boyut="kucuk">
          <SlidersHorizontal className="size-3.5" aria-hidden />
          Gösterim
        </Dugme>
      </AcilirPanelTetigi>
      <AcilirPanelIcerigi align="end" className="flex max-h-[70vh] w-80 flex-col gap-4 overflow-y-auto" aria-label="Gösterim">
        {kapsam.tur !== 'hepsi' && (
          <section className="flex flex-col gap-1.5">
            <h3 className="text-xs font-semibold text-muted-foreground">Derinlik</h3>
            <DerinlikSecici derinlik={kapsam.derinlik} degisti={(d) => git({ ...durum, kapsam: { ...kapsam, derinlik: d } })} />
          </section>
        )}
        <section className="flex flex-col gap-1.5">
          <h3 className="text-xs font-semibold text-muted-foreground">Düğümler</h3>
          {DUGUM_TURLERI.map((t) => {
            const kendi = kapsam.tur === t;
            return (
              <label key={t} className="flex items-center gap-2" title={kendi ? 'Kapsamın türü; gizlenemez' : undefined}>
                <input type="checkbox" checked={kendi || durum.turler.includes(t)} disabled={kendi || kapsam.tur === 'hepsi'} onChange={(e) => turDegistir(t, e.target.checked)} />
                <span className="flex-1">{TUR_ETIKETLERI[t]}</span>
                <span className="text-xs text-muted-foreground tabular-nums">{sayiMetni(sayim((d) => d.tur === t))}</span>
              </label>
            );
          })}
          <p className="text-xs text-muted-foreground">Gizli tür haritadan ve genişlemeden çıkar.</p>
        </section>
        {kapsam.tur !== 'hepsi' && (
          <section className="flex flex-col gap-1.5">
            <h3 className="text-xs font-semibold text-muted-foreground">Eksenler</h3>
            {Object.entries(EKSEN_BILGISI).map(([e, b]) => (
              <label key={e} className="flex items-start gap-2">
                <input type="checkbox" className="mt-1" checked={durum.eksenler.includes(e)} onChange={(ev) => eksenDegistir(e, ev.target.checked)} />
                <span className="flex flex-1 flex-col">
                  <span>{b.etiket}</span>
                  <span className="text-xs text-muted-foreground">{b.aciklama}</span>
                </span>
                <span className="text-xs text-muted-foreground tabular-nums">{sayiMetni(sayim((d) => d.eksen === e))}</span>
              </label>
            ))}
          </section>
        )}
        <section className="flex flex-col gap-1.5">
          <h3 className="text-xs font-semibold text-muted-foreground">Etiketler</h3>
          <SecenekGrubu
            etiket="Etiketler"
            deger={etiketKipi}
            degisti={setEtiketKipi}
            secenekler={[
              { deger: 'yakinlasinca', etiket: 'Yakınlaşınca' },
              { deger: 'hep', etiket: 'Hep' },
            ]}
          />
        </section>
        {grafik && (
          <p className="text-xs text-muted-foreground tabular-nums" data-figurler>
            {`${sayiMetni(grafik.dugumler.length)} düğüm · ${sayiMetni(grafik.baglar.length)} bağ · yerleşim ${sure === null ? '—' : Math.round(sure)} ms`}
          </p>
        )}
      </AcilirPanelIcerigi>
    </AcilirPanel>
  );
}

function Lejant({
  grafik,
  kokAdlari,
  aciklamaAcik,
  setAciklamaAcik,
}: {
  grafik: Grafik;
  kokAdlari: ReadonlyMap<string, string>;
  aciklamaAcik: boolean;
  setAciklamaAcik: (a: boolean) => void;
}) {
  const lejant = kokLejandi(
    grafik.dugumler.filter((d) => d.tur !== 'terim').map((d) => d.kok_disiplin_id),
    kokAdlari,
  );
  return (
    <div className="pointer-events-none absolute bottom-3 left-3 z-10 flex max-w-72 flex-col gap-2">
      {aciklamaAcik ? (
        <section aria-label="Açıklama" className="pointer-events-auto rounded-lg border border-border bg-card/95 p-3 text-xs text-card-foreground shadow-sm backdrop-blur-sm">
          <div className="mb-2 flex items-center justify-between">
            <h3 className="font-semibold">Açıklama</h3>
            <Dugme tur="hayalet" boyut="kucukSimge" aria-label="Açıklamayı kapat" title="Açıklamayı kapat" onClick={() => setAciklamaAcik(false)}>
              <XIcon className="size-3" aria-hidden />
            </Dugme>
          </div>
          <ul className="grid grid-cols-2 gap-x-3 gap-y-1">
            {(
              [
                ['Eser', { tur: 'eser', kok_disiplin_id: null, ilk_okuma: null }],
                ['Okunmuş eser', { tur: 'eser', kok_disiplin_id: null, ilk_okuma: '1' }],
                ['Kişi', { tur: 'kisi', kok_disiplin_id: null, ilk_okuma: null }],
                ['Terim', { tur: 'terim', kok_disiplin_id: null, ilk_okuma: null }],
              ] as const
            ).map(([ad, d]) => (
              <li key={ad} className="flex items-center gap-1.5">
                <svg width="14" height="14" viewBox="-7 -7 14 14" aria-hidden>
                  <DugumSekli d={d} r={4.5} />
                </svg>
                {ad}
              </li>
            ))}
          </ul>
          <ul className="mt-2 flex flex-col gap-1">
            {Object.entries(BAG_KATEGORILERI).map(([k, b]) => {
              const s = BAG_SINIFLARI[k as keyof typeof BAG_SINIFLARI];
              return (
                <li key={k} className="flex items-center gap-1.5">
                  <svg width="22" height="6" aria-hidden>
                    <line x1="1" y1="3" x2="21" y2="3" className={s.sinif} strokeWidth={1.5} strokeDasharray={s.kesik} />
                  </svg>
                  {b.etiket}
                </li>
              );
            })}
          </ul>
        </section>
      ) : (
        <Dugme tur="cerceve" boyut="kucuk" className="pointer-events-auto w-fit" onClick={() => setAciklamaAcik(true)}>
          Açıklama
        </Dugme>
      )}
      <ul aria-label="Kök disiplinler" className="pointer-events-auto flex flex-wrap gap-x-3 gap-y-1 rounded-lg border border-border bg-card/95 px-3 py-2 text-xs text-card-foreground shadow-sm backdrop-blur-sm">
        {lejant.map((l) => (
          <li key={l.kok ?? '-'} className="flex items-center gap-1.5">
            <span className={sinif('size-2.5 rounded-full', kokRengi(l.kok).zemin)} aria-hidden />
            {l.ad}
            <span className="text-muted-foreground tabular-nums">{sayiMetni(l.sayi)}</span>
          </li>
        ))}
      </ul>
    </div>
  );
}
