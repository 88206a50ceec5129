// Runs in Chromium under the application's content security policy: the map's layout of a synthetic
// graph in the layout worker and on the page's own thread, with the longest main-thread task seen
// while each runs. The figures are left on `window.olcum` for the driver.
import { yerlesimYap, type YerlesimIstegi } from '../../../ui/katalog/harita-yerlesim';
import { yerlesimIste } from '../../../ui/ekranlar/harita/yerlesim-istemcisi';
import { sentetikGrafik } from '../sentetik-grafik';

interface Tur {
  isci_ms: number;
  isci_en_uzun_gorev_ms: number;
  ana_ms: number;
  ana_en_uzun_gorev_ms: number;
  adim: number;
}

function enUzunGorev(): { bitir: () => Promise<number> } {
  let en = 0;
  const g = new PerformanceObserver((l) => {
    for (const e of l.getEntries()) en = Math.max(en, e.duration);
  });
  g.observe({ type: 'longtask', buffered: false });
  // A frame later, so a task still running is counted.
  return { bitir: () => new Promise((coz) => requestAnimationFrame(() => setTimeout(() => (g.disconnect(), coz(en)), 0))) };
}

// The page keeps drawing frames meanwhile, as the map screen would.
async function olc(istek: YerlesimIstegi): Promise<Tur> {
  const i = enUzunGorev();
  const b0 = performance.now();
  const s = await yerlesimIste(istek);
  const isci = performance.now() - b0;
  const isciGorev = await i.bitir();
  await new Promise((c) => setTimeout(c, 100));
  const a = enUzunGorev();
  const b1 = performance.now();
  yerlesimYap(istek);
  const ana = performance.now() - b1;
  const anaGorev = await a.bitir();
  return { isci_ms: isci, isci_en_uzun_gorev_ms: isciGorev, ana_ms: ana, ana_en_uzun_gorev_ms: anaGorev, adim: s.adim };
}

async function calistir() {
  const turSayisi = Number(new URLSearchParams(location.search).get('tur') ?? 5);
  const istek = sentetikGrafik(1000, 2000);
  // One warm-up each way: the worker's start and the first compilation are not the layout's cost.
  await olc(istek);
  const turlar: Tur[] = [];
  for (let t = 0; t < turSayisi; t++) turlar.push(await olc(istek));
  (window as unknown as { olcum: unknown }).olcum = { turlar };
}

calistir().catch((e) => ((window as unknown as { olcum: unknown }).olcum = { hata: String(e) }));
