// The graph drawn in SVG: links under nodes in the graph's own coordinates, labels on top in screen
// pixels so they keep their size at any zoom. Wheel zooms about the pointer, dragging the background
// pans, dragging a node moves it, a click selects it.
import { useEffect, useMemo, useRef, useState, type KeyboardEvent, type PointerEvent } from 'react';
import { sinif } from '../../bilesenler';
import { bagKategorisi, type Bag, type BagKategorisi, type Dugum } from '../../katalog/harita';
import {
  cizimYaricapi,
  etiketleriYerlestir,
  noktadaYakinlas,
  tekerlekCarpani,
  type EtiketAdayi,
  type Gorunum,
} from '../../katalog/harita-yerlesim';
import { kokRengi } from './renkler';

export type EtiketKipi = 'yakinlasinca' | 'hep';
// Below this scale "Yakınlaşınca" hides the labels of unselected nodes.
const YAKIN_OLCEK = 0.5;

export const BAG_SINIFLARI: Readonly<Record<BagKategorisi, { sinif: string; kesik?: string }>> = {
  terim: { sinif: 'stroke-muted-foreground/25' },
  katki: { sinif: 'stroke-muted-foreground/60' },
  iliski: { sinif: 'stroke-accent', kesik: '5 3' },
  hiyerarsi: { sinif: 'stroke-muted-foreground/45', kesik: '2 3' },
};

export type Konumlar = Record<string, { x: number; y: number }>;

export interface HaritaCizimiOzellikleri {
  dugumler: readonly Dugum[];
  baglar: readonly Bag[];
  konumlar: Konumlar;
  boyutlar: ReadonlyMap<string, number>;
  gorunur: ReadonlySet<string>; // the time slider's cut
  gorunum: Gorunum;
  gorunumDegisti: (g: Gorunum) => void;
  secili: string | null;
  sec: (id: string, yeniSekme: boolean) => void;
  tasindi: (id: string, x: number, y: number) => void;
  etiketKipi: EtiketKipi;
}

export function altigen(r: number): string {
  const n: string[] = [];
  for (let i = 0; i < 6; i++) {
    const a = (Math.PI / 3) * i + Math.PI / 6;
    n.push(`${(r * Math.cos(a)).toFixed(2)},${(r * Math.sin(a)).toFixed(2)}`);
  }
  return n.join(' ');
}

export function DugumSekli({ d, r, secili }: { d: Pick<Dugum, 'tur' | 'kok_disiplin_id' | 'ilk_okuma'>; r: number; secili?: boolean }) {
  const renk = kokRengi(d.kok_disiplin_id);
  const okunmus = d.tur === 'eser' && d.ilk_okuma !== null;
  const vurgu = secili ? <circle r={r * 1.5 + 2} className="fill-none stroke-foreground" strokeWidth={2} vectorEffect="non-scaling-stroke" /> : null;
  if (d.tur === 'terim') {
    return (
      <>
        {vurgu}
        <polygon points={altigen(r * 1.3)} className={sinif('fill-background', renk.cizgi)} strokeWidth={1.5} vectorEffect="non-scaling-stroke" />
      </>
    );
  }
  const cizgi = okunmus ? 'stroke-primary' : 'stroke-background';
  if (d.tur === 'kisi') {
    return (
      <>
        {vurgu}
        <rect x={-r} y={-r} width={2 * r} height={2 * r} rx={r * 0.2} className={sinif(renk.dolgu, 'stroke-background')} strokeWidth={1} vectorEffect="non-scaling-stroke" />
      </>
    );
  }
  return (
    <>
      {vurgu}
      <circle r={r} className={sinif(renk.dolgu, cizgi)} strokeWidth={okunmus ? 2.5 : 1} vectorEffect="non-scaling-stroke" />
    </>
  );
}

export function HaritaCizimi({
  dugumler,
  baglar,
  konumlar,
  boyutlar,
  gorunur,
  gorunum,
  gorunumDegisti,
  secili,
  sec,
  tasindi,
  etiketKipi,
}: HaritaCizimiOzellikleri) {
  const svg = useRef<SVGSVGElement>(null);
  const gorunumRef = useRef(gorunum);
  gorunumRef.current = gorunum;
  const surukleme = useRef<{ tur: 'zemin' | 'dugum'; id?: string; x: number; y: number; g: Gorunum; oynadi: boolean; ek: boolean } | null>(null);
  const [tasinan, setTasinan] = useState<{ id: string; x: number; y: number } | null>(null);

  // A wheel listener that may cancel the page's own scrolling needs to be registered by hand.
  useEffect(() => {
    const el = svg.current;
    if (!el) return;
    const tekerlek = (e: WheelEvent) => {
      e.preventDefault();
      const kutu = el.getBoundingClientRect();
      gorunumDegisti(noktadaYakinlas(gorunumRef.current, tekerlekCarpani(e.deltaY, e.deltaMode, e.ctrlKey), e.clientX - kutu.left, e.clientY - kutu.top));
    };
    el.addEventListener('wheel', tekerlek, { passive: false });
    return () => el.removeEventListener('wheel', tekerlek);
  }, [gorunumDegisti]);

  const konum = (id: string) => (tasinan?.id === id ? tasinan : konumlar[id]);
  const yaricap = (id: string) => cizimYaricapi(boyutlar.get(id) ?? 5);

  // Labels follow the view once it rests: placing and painting hundreds of them at every wheel step
  // is what would make zooming stutter on a large graph.
  const [sakin, setSakin] = useState(gorunum);
  useEffect(() => {
    const z = setTimeout(() => setSakin(gorunum), 120);
    return () => clearTimeout(z);
  }, [gorunum]);
  const hareketli = sakin !== gorunum;

  const etiketler = useMemo(() => {
    if (hareketli) return [];
    const gorunum = sakin;
    const adaylar: EtiketAdayi[] = [];
    for (const d of dugumler) {
      const p = konumlar[d.id];
      if (!p || !gorunur.has(d.id)) continue;
      // The selected node's ring is the outline its label must clear.
      const r = (d.id === secili ? yaricap(d.id) * 1.5 + 2 : yaricap(d.id) * (d.tur === 'terim' ? 1.3 : 1)) * gorunum.k;
      adaylar.push({
        id: d.id,
        x: p.x * gorunum.k + gorunum.x,
        y: p.y * gorunum.k + gorunum.y,
        r,
        metin: d.ad.length > 34 ? `${d.ad.slice(0, 33)}…` : d.ad,
        zorunlu: d.id === secili,
        agirlik: d.bag_sayisi,
      });
    }
    const yerlesen = etiketleriYerlestir(adaylar);
    const gizli = etiketKipi === 'yakinlasinca' && gorunum.k < YAKIN_OLCEK;
    return adaylar.filter((a) => yerlesen.has(a.id) && (!gizli || a.zorunlu));
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [dugumler, konumlar, boyutlar, gorunur, sakin, hareketli, secili, etiketKipi]);

  const basildi = (e: PointerEvent<SVGSVGElement>) => {
    if (e.button !== 0) return;
    const hedef = (e.target as Element).closest('[data-dugum]');
    const id = hedef?.getAttribute('data-dugum') ?? undefined;
    surukleme.current = { tur: id ? 'dugum' : 'zemin', id, x: e.clientX, y: e.clientY, g: gorunum, oynadi: false, ek: e.metaKey || e.ctrlKey };
    e.currentTarget.setPointerCapture(e.pointerId);
  };
  const kaydi = (e: PointerEvent<SVGSVGElement>) => {
    const s = surukleme.current;
    if (!s) return;
    const dx = e.clientX - s.x;
    const dy = e.clientY - s.y;
    if (!s.oynadi && Math.hypot(dx, dy) < 4) return;
    s.oynadi = true;
    if (s.tur === 'zemin') gorunumDegisti({ k: s.g.k, x: s.g.x + dx, y: s.g.y + dy });
    else if (s.id && konumlar[s.id]) setTasinan({ id: s.id, x: konumlar[s.id].x + dx / s.g.k, y: konumlar[s.id].y + dy / s.g.k });
  };
  const birakildi = () => {
    const s = surukleme.current;
    surukleme.current = null;
    if (!s) return;
    if (s.tur === 'dugum' && s.id) {
      if (s.oynadi && tasinan) tasindi(tasinan.id, tasinan.x, tasinan.y);
      else if (!s.oynadi) sec(s.id, s.ek);
    }
    setTasinan(null);
  };
  // One node is in the tab order; arrows move the focus along the nodes, Enter or Space selects.
  const tus = (e: KeyboardEvent<SVGGElement>, id: string) => {
    if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      sec(id, e.metaKey || e.ctrlKey);
    } else if (['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowUp'].includes(e.key)) {
      e.preventDefault();
      const hepsi = [...(svg.current?.querySelectorAll<SVGGElement>('[data-dugum]') ?? [])];
      const i = hepsi.indexOf(e.currentTarget);
      const ileri = e.key === 'ArrowRight' || e.key === 'ArrowDown';
      hepsi[(i + (ileri ? 1 : -1) + hepsi.length) % hepsi.length]?.focus();
    }
  };

  const dugumKumesi = useMemo(() => new Map(dugumler.map((d) => [d.id, d])), [dugumler]);

  // The graph itself does not change while the view moves: zooming and panning only move its layer.
  const dunya = useMemo(
    () => (
      <>
        <g data-baglar>
          {baglar.map((b) => {
            const a = konum(b.kaynak_id);
            const c = konum(b.hedef_id);
            if (!a || !c || !gorunur.has(b.kaynak_id) || !gorunur.has(b.hedef_id)) return null;
            const s = BAG_SINIFLARI[bagKategorisi(b.tur)];
            const vurgulu = secili !== null && (b.kaynak_id === secili || b.hedef_id === secili);
            return (
              <line
                key={`${b.kaynak_id}>${b.hedef_id}>${b.tur}`}
                x1={a.x}
                y1={a.y}
                x2={c.x}
                y2={c.y}
                className={vurgulu ? 'stroke-foreground/70' : s.sinif}
                strokeWidth={vurgulu ? 1.5 : 1}
                strokeDasharray={s.kesik}
                vectorEffect="non-scaling-stroke"
              />
            );
          })}
        </g>
        <g data-dugumler>
          {dugumler.map((d) => {
            const p = konum(d.id);
            if (!p || !gorunur.has(d.id)) return null;
            return (
              <g
                key={d.id}
                transform={`translate(${p.x} ${p.y})`}
                data-dugum={d.id}
                data-tur={d.tur}
                role="button"
                aria-label={d.ad}
                aria-pressed={d.id === secili}
                tabIndex={d.id === (secili ?? dugumler[0]?.id) ? 0 : -1}
                onKeyDown={(e) => tus(e, d.id)}
                className="cursor-pointer outline-none focus-visible:[&>*:last-child]:stroke-ring"
              >
                <title>{d.ad}</title>
                <DugumSekli d={d} r={yaricap(d.id)} secili={d.id === secili} />
              </g>
            );
          })}
        </g>
      </>
    ),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [dugumler, baglar, konumlar, boyutlar, gorunur, secili, tasinan, sec],
  );

  return (
    <svg
      ref={svg}
      className="size-full touch-none select-none"
      onPointerDown={basildi}
      onPointerMove={kaydi}
      onPointerUp={birakildi}
      onPointerCancel={birakildi}
      role="group"
      aria-label="Harita"
      data-harita-cizimi
    >
      <g transform={`translate(${gorunum.x} ${gorunum.y}) scale(${gorunum.k})`}>{dunya}</g>
      <g data-etiketler className="pointer-events-none">
        {etiketler.map((a) => {
          const d = dugumKumesi.get(a.id)!;
          return (
            <text
              key={a.id}
              x={a.x}
              y={a.y + a.r + 12}
              textAnchor="middle"
              className={sinif('stroke-background text-[11px]', a.zorunlu ? 'fill-foreground font-semibold' : d.tur === 'terim' ? 'fill-muted-foreground' : 'fill-foreground')}
              strokeWidth={3}
              paintOrder="stroke"
              strokeLinejoin="round"
              data-etiket={a.id}
            >
              {a.metin}
            </text>
          );
        })}
      </g>
    </svg>
  );
}
