// Laying the graph out and placing its labels. Plain functions without the page, so the same code
// runs in the layout worker, on the main thread for comparison, and in tests.
import { forceCenter, forceCollide, forceLink, forceManyBody, forceSimulation, forceX, forceY, type SimulationNodeDatum } from 'd3-force';

export const ADIM_SINIRI = 200;
// Cools from 1 to d3's stopping point 0.001 in exactly the step limit.
export const SOGUMA = 1 - Math.pow(0.001, 1 / ADIM_SINIRI);

export interface YerlesimDugumu {
  id: string;
  boyut: number;
}

export interface YerlesimBagi {
  kaynak: string;
  hedef: string;
  uzunluk: number;
}

export interface YerlesimIstegi {
  dugumler: YerlesimDugumu[];
  baglar: YerlesimBagi[];
  genislik: number;
  yukseklik: number;
  sabitler?: Record<string, { x: number; y: number }>;
}

export interface YerlesimSonucu {
  konumlar: Record<string, { x: number; y: number }>;
  sure_ms: number;
  adim: number;
}

// The same graph must land the same way every time: a linear congruential generator from 1.
export function tohumluRastgele(): () => number {
  let t = 1;
  return () => {
    t = (Math.imul(t, 1664525) + 1013904223) >>> 0;
    return t / 4294967296;
  };
}

// 5 when nothing is linked; otherwise grows with the square root of the node's share of the most links.
export function dugumBoyutlari(bagSayilari: readonly number[]): number[] {
  const enCok = bagSayilari.reduce((m, n) => Math.max(m, n), 0);
  if (enCok === 0) return bagSayilari.map(() => 5);
  return bagSayilari.map((n) => 5 + 7 * Math.sqrt(Math.min(n, enCok) / enCok));
}

export const cizimYaricapi = (boyut: number) => boyut * 0.6;

interface Ds extends SimulationNodeDatum {
  id: string;
  boyut: number;
}

const simdi = () => (typeof performance !== 'undefined' ? performance.now() : Date.now());

export function yerlesimYap(istek: YerlesimIstegi): YerlesimSonucu {
  const bas = simdi();
  const { genislik, yukseklik } = istek;
  const ox = genislik / 2;
  const oy = yukseklik / 2;
  const sabitler = istek.sabitler ?? {};
  // Unpinned nodes start on a spiral around the middle, in input order, so the start is fixed too.
  const dugumler: Ds[] = istek.dugumler.map((d, i) => {
    const s = sabitler[d.id];
    if (s) return { id: d.id, boyut: d.boyut, x: s.x, y: s.y, fx: s.x, fy: s.y };
    const r = 10 * Math.sqrt(0.5 + i);
    const a = i * Math.PI * (3 - Math.sqrt(5));
    return { id: d.id, boyut: d.boyut, x: ox + r * Math.cos(a), y: oy + r * Math.sin(a) };
  });
  if (dugumler.length === 1) {
    const d = dugumler[0];
    return { konumlar: { [d.id]: sabitler[d.id] ?? { x: ox, y: oy } }, sure_ms: simdi() - bas, adim: 0 };
  }
  const kimlikler = new Set(dugumler.map((d) => d.id));
  const baglar = istek.baglar
    .filter((b) => kimlikler.has(b.kaynak) && kimlikler.has(b.hedef))
    .map((b) => ({ source: b.kaynak, target: b.hedef, uzunluk: b.uzunluk }));

  const sim = forceSimulation<Ds>(dugumler)
    .randomSource(tohumluRastgele())
    .alphaDecay(SOGUMA)
    .force(
      'bag',
      forceLink<Ds, (typeof baglar)[number] & { source: string | Ds; target: string | Ds }>(baglar)
        .id((d) => d.id)
        .distance((b) => b.uzunluk),
    )
    .force('itme', forceManyBody<Ds>().strength(-220).distanceMax(500))
    .force('carpisma', forceCollide<Ds>((d) => d.boyut + 12))
    .force('merkez', forceCenter<Ds>(ox, oy))
    .force('x', forceX<Ds>(ox).strength(0.04))
    .force('y', forceY<Ds>(oy).strength(0.04))
    .stop();
  let adim = 0;
  while (adim < ADIM_SINIRI && sim.alpha() >= sim.alphaMin()) {
    sim.tick();
    adim++;
  }
  const konumlar: YerlesimSonucu['konumlar'] = {};
  for (const d of dugumler) konumlar[d.id] = { x: d.x ?? ox, y: d.y ?? oy };
  return { konumlar, sure_ms: simdi() - bas, adim };
}

// ---- labels ----

export interface EtiketAdayi {
  id: string;
  x: number; // the node's centre, in screen pixels
  y: number;
  r: number; // the node's drawn radius, in screen pixels
  metin: string;
  zorunlu?: boolean;
  onemli?: boolean;
  agirlik?: number;
}

export interface Kutu {
  x: number;
  y: number;
  g: number;
  h: number;
}

export const ETIKET_HARF = 6;
export const ETIKET_YUKSEKLIK = 13;

export function etiketKutusu(a: EtiketAdayi): Kutu {
  const g = a.metin.length * ETIKET_HARF;
  return { x: a.x - g / 2, y: a.y + a.r + 2, g, h: ETIKET_YUKSEKLIK };
}

const kesisir = (a: Kutu, b: Kutu) => a.x < b.x + b.g && b.x < a.x + a.g && a.y < b.y + b.h && b.y < a.y + a.h;

function daireyeDeger(k: Kutu, x: number, y: number, r: number): boolean {
  const yx = Math.max(k.x, Math.min(x, k.x + k.g));
  const yy = Math.max(k.y, Math.min(y, k.y + k.h));
  return (yx - x) ** 2 + (yy - y) ** 2 < r * r;
}

// Forced labels first, then important ones, then by weight and identifier; a label goes where it
// covers no placed label and, unless important, no other node. A forced label is always placed.
// A grid of cells keeps this near-linear for a thousand nodes.
export function etiketleriYerlestir(adaylar: readonly EtiketAdayi[]): Map<string, Kutu> {
  const sirali = [...adaylar].sort(
    (a, b) =>
      Number(!!b.zorunlu) - Number(!!a.zorunlu) ||
      Number(!!b.onemli) - Number(!!a.onemli) ||
      (b.agirlik ?? 0) - (a.agirlik ?? 0) ||
      (a.id < b.id ? -1 : a.id > b.id ? 1 : 0),
  );
  const HUCRE = 64;
  const anahtar = (i: number, j: number) => i * 100003 + j;
  const hucreler = (k: Kutu) => {
    const s: number[] = [];
    for (let i = Math.floor(k.x / HUCRE); i <= Math.floor((k.x + k.g) / HUCRE); i++)
      for (let j = Math.floor(k.y / HUCRE); j <= Math.floor((k.y + k.h) / HUCRE); j++) s.push(anahtar(i, j));
    return s;
  };
  const dugumIzgarasi = new Map<number, EtiketAdayi[]>();
  for (const a of adaylar) {
    for (const h of hucreler({ x: a.x - a.r, y: a.y - a.r, g: 2 * a.r, h: 2 * a.r })) {
      let l = dugumIzgarasi.get(h);
      if (!l) dugumIzgarasi.set(h, (l = []));
      l.push(a);
    }
  }
  const etiketIzgarasi = new Map<number, Kutu[]>();
  const yerlesen = new Map<string, Kutu>();
  for (const a of sirali) {
    const k = etiketKutusu(a);
    const hs = hucreler(k);
    if (!a.zorunlu) {
      if (hs.some((h) => etiketIzgarasi.get(h)?.some((o) => kesisir(k, o)))) continue;
      if (!a.onemli && hs.some((h) => dugumIzgarasi.get(h)?.some((d) => d.id !== a.id && daireyeDeger(k, d.x, d.y, d.r)))) continue;
    }
    yerlesen.set(a.id, k);
    for (const h of hs) {
      let l = etiketIzgarasi.get(h);
      if (!l) etiketIzgarasi.set(h, (l = []));
      l.push(k);
    }
  }
  return yerlesen;
}

// ---- view ----

export interface Gorunum {
  k: number;
  x: number;
  y: number;
}

export const OLCEK_EN_AZ = 0.2;
export const OLCEK_EN_COK = 4;

export const olcekSinirla = (k: number) => Math.min(OLCEK_EN_COK, Math.max(OLCEK_EN_AZ, k));

// Wheel steps by their unit: pixels, lines or pages; a pinch (Ctrl) is ten times as strong.
export function tekerlekCarpani(deltaY: number, deltaMode: number, ctrl: boolean): number {
  const s = deltaMode === 1 ? 0.05 : deltaMode === 2 ? 1 : 0.002;
  return Math.pow(2, -deltaY * s * (ctrl ? 10 : 1));
}

// Zoom keeping the point (px, py) of the screen where it is.
export function noktadaYakinlas(g: Gorunum, carpan: number, px: number, py: number, sinirla = olcekSinirla): Gorunum {
  const k = sinirla(g.k * carpan);
  const wx = (px - g.x) / g.k;
  const wy = (py - g.y) / g.k;
  return { k, x: px - wx * k, y: py - wy * k };
}

// The positions' box with 40 px around it, as large as fits (at most 2.5), centred in the free area.
export function sigdir(
  konumlar: readonly { x: number; y: number }[],
  alan: { sol: number; ust: number; genislik: number; yukseklik: number },
): Gorunum {
  if (konumlar.length === 0) return { k: 1, x: alan.sol + alan.genislik / 2, y: alan.ust + alan.yukseklik / 2 };
  let x0 = Infinity;
  let y0 = Infinity;
  let x1 = -Infinity;
  let y1 = -Infinity;
  for (const p of konumlar) {
    x0 = Math.min(x0, p.x);
    y0 = Math.min(y0, p.y);
    x1 = Math.max(x1, p.x);
    y1 = Math.max(y1, p.y);
  }
  x0 -= 40;
  y0 -= 40;
  x1 += 40;
  y1 += 40;
  const k = olcekSinirla(Math.min(2.5, alan.genislik / (x1 - x0), alan.yukseklik / (y1 - y0)));
  return {
    k,
    x: alan.sol + alan.genislik / 2 - ((x0 + x1) / 2) * k,
    y: alan.ust + alan.yukseklik / 2 - ((y0 + y1) / 2) * k,
  };
}
