// The "Tarihte" sub-view: the year axis and the period band on top, then one lane per group with
// person bars and work points packed into rows; the selected work's prerequisites as arrows.
import { useEffect, useMemo, useRef, type KeyboardEvent, type MouseEvent } from 'react';
import { sinif } from '../../bilesenler';
import { yilMetni } from '../../katalog/gosterim';
import type { ZamanVerisi } from '../../katalog/zaman';
import {
  eserAraligi,
  isaretAdimi,
  isaretler,
  kisiAraligi,
  ogeY,
  satirlaraDiz,
  seritYuksekligi,
  xtenYil,
  yasamCizgisi,
  yildanX,
  type Olcek,
} from '../../katalog/zaman-yerlesim';
import { kokRengi } from '../harita/renkler';

export const ETIKET_SINIRI = 32;
export const kisalt = (s: string, n = ETIKET_SINIRI) => (s.length > n ? `${s.slice(0, n - 1)}…` : s);

const EKSEN_YUKSEKLIGI = 26;
const DONEM_YUKSEKLIGI = 24;
export const UST_YUKSEKLIK = EKSEN_YUKSEKLIGI + DONEM_YUKSEKLIGI;

export interface TarihteOzellikleri {
  veri: ZamanVerisi;
  olcek: Olcek;
  genislik: number;
  buYil: number;
  secili: string | null;
  zincir: ReadonlySet<string>;
  sec: (id: string, e: MouseEvent | KeyboardEvent) => void;
  // The rows in view, in the lanes' own coordinates; only they are drawn.
  dikey: { ust: number; alt: number };
}

interface Yerlesim {
  seritler: { id: string; ad: string; ust: number; yukseklik: number }[];
  kisiler: { id: string; ad: string; x0: number; x1: number; y: number; acik: boolean }[];
  eserler: { id: string; ad: string; x: number; y: number; kok: string | null }[];
  yukseklik: number;
}

function yerlestir(veri: ZamanVerisi, olcek: Olcek, buYil: number): Yerlesim {
  const seritSirasi = new Map(veri.seritler.map((s, i) => [s.id, i]));
  const araliklar = veri.seritler.map(() => [] as ReturnType<typeof eserAraligi>[]);
  const kisiX = new Map<string, { x0: number; x1: number; acik: boolean }>();
  for (const k of veri.kisiler) {
    const c = yasamCizgisi(k, buYil);
    const x0 = yildanX(olcek, c.bas);
    const x1 = Math.max(x0 + 3, yildanX(olcek, c.son));
    kisiX.set(k.id, { x0, x1, acik: c.acik });
    const i = seritSirasi.get(k.serit_id);
    if (i !== undefined) araliklar[i].push(kisiAraligi(k.id, x0, x1, kisalt(k.ad)));
  }
  for (const e of veri.eserler) {
    const i = seritSirasi.get(e.serit_id);
    if (i !== undefined) araliklar[i].push(eserAraligi(e.id, yildanX(olcek, e.yayin_yili), 6 * kisalt(e.baslik).length));
  }
  const satir = new Map<string, number>();
  let ust = 0;
  const seritler = veri.seritler.map((s, i) => {
    const d = satirlaraDiz(araliklar[i]);
    for (const [id, n] of d.satir) satir.set(id, n);
    const y = { id: s.id, ad: s.ad, ust, yukseklik: seritYuksekligi(d.satirSayisi) + 18 };
    ust += y.yukseklik;
    return y;
  });
  const seritUstu = new Map(seritler.map((s) => [s.id, s.ust + 18]));
  return {
    seritler,
    kisiler: veri.kisiler.flatMap((k) => {
      const u = seritUstu.get(k.serit_id);
      const x = kisiX.get(k.id)!;
      return u === undefined ? [] : [{ id: k.id, ad: kisalt(k.ad), ...x, y: ogeY(u, satir.get(k.id) ?? 0) }];
    }),
    eserler: veri.eserler.flatMap((e) => {
      const u = seritUstu.get(e.serit_id);
      return u === undefined ? [] : [{ id: e.id, ad: kisalt(e.baslik), x: yildanX(olcek, e.yayin_yili), y: ogeY(u, satir.get(e.id) ?? 0), kok: e.kok_disiplin_id }];
    }),
    yukseklik: ust,
  };
}

// The axis: ticks at a round step, years before the common era marked.
export function YilEkseni({ olcek, genislik, y = 0 }: { olcek: Olcek; genislik: number; y?: number }) {
  const y0 = xtenYil(olcek, 0);
  const y1 = xtenYil(olcek, genislik);
  const adim = isaretAdimi(y1 - y0, genislik);
  return (
    <g data-yil-ekseni transform={`translate(0 ${y})`}>
      <line x1={0} x2={genislik} y1={EKSEN_YUKSEKLIGI - 0.5} y2={EKSEN_YUKSEKLIGI - 0.5} className="stroke-border" />
      {isaretler(y0, y1, adim).map((yil) => {
        const x = yildanX(olcek, yil);
        return (
          <g key={yil} transform={`translate(${x} 0)`}>
            <line y1={EKSEN_YUKSEKLIGI - 6} y2={EKSEN_YUKSEKLIGI} className="stroke-muted-foreground" />
            <text y={EKSEN_YUKSEKLIGI - 10} textAnchor="middle" className="fill-muted-foreground text-[11px] tabular-nums">
              {yilMetni(yil)}
            </text>
          </g>
        );
      })}
    </g>
  );
}

export function Tarihte({ veri, olcek, genislik, buYil, secili, zincir, sec, dikey }: TarihteOzellikleri) {
  const y = useMemo(() => yerlestir(veri, olcek, buYil), [veri, olcek, buYil]);
  const govde = useRef<SVGSVGElement>(null);
  // A whole vault is thousands of records: what is out of view by more than a screen is left out.
  const pay = Math.max(400, dikey.alt - dikey.ust);
  const gorunurX = (x0: number, x1: number) => x1 >= -200 && x0 <= genislik + 200;
  const gorunurY = (y: number) => y >= dikey.ust - pay && y <= dikey.alt + pay;

  // The selected record's row is brought into view.
  useEffect(() => {
    if (!secili) return;
    govde.current?.querySelector(`[data-oge="${CSS.escape(secili)}"]`)?.scrollIntoView({ block: 'nearest' });
  }, [secili, y]);

  const konum = new Map(y.eserler.map((e) => [e.id, e]));
  const oklar = secili && konum.has(secili) ? veri.onkosullar.filter((o) => zincir.has(o.kaynak_id) && zincir.has(o.hedef_id)) : [];
  const tus = (e: KeyboardEvent, id: string) => {
    if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      sec(id, e);
    }
  };

  return (
    <div className="flex flex-col">
      <svg width={genislik} height={UST_YUKSEKLIK} className="sticky top-0 z-[1] block bg-background" aria-hidden>
        <YilEkseni olcek={olcek} genislik={genislik} />
        <g transform={`translate(0 ${EKSEN_YUKSEKLIGI + 2})`} data-donemler>
          {veri.donemler.map((d, i) => {
            const x0 = Math.max(0, yildanX(olcek, d.yil_baslangic));
            const x1 = d.yil_bitis === null ? genislik : Math.min(genislik, yildanX(olcek, d.yil_bitis));
            if (x1 <= x0) return null;
            const ad = kisalt(d.ad, Math.floor((x1 - x0 - 8) / 6.5));
            return (
              <g key={d.id} data-donem={d.id}>
                <title>{d.ad}</title>
                <rect x={x0} y={0} width={x1 - x0} height={DONEM_YUKSEKLIGI - 6} rx={3} className={i % 2 ? 'fill-secondary' : 'fill-muted'} />
                <line x1={x0} x2={x0} y1={0} y2={DONEM_YUKSEKLIGI - 6} className="stroke-border" />
                {x1 - x0 > 40 && (
                  <text x={x0 + 6} y={12.5} className="fill-muted-foreground text-[10.5px]">
                    {ad}
                  </text>
                )}
              </g>
            );
          })}
        </g>
      </svg>
      <svg ref={govde} width={genislik} height={Math.max(y.yukseklik, 40)} className="block" data-seritler>
        <defs>
          <linearGradient id="acik-uc" x1="0" x2="1" y1="0" y2="0">
            <stop offset="0.55" className="[stop-color:var(--color-muted-foreground)] [stop-opacity:0.55]" />
            <stop offset="1" className="[stop-color:var(--color-muted-foreground)] [stop-opacity:0]" />
          </linearGradient>
          <marker id="ok-ucu" viewBox="0 0 8 8" refX="7" refY="4" markerWidth="7" markerHeight="7" orient="auto-start-reverse">
            <path d="M0,0 L8,4 L0,8 z" className="fill-accent" />
          </marker>
        </defs>
        {y.seritler.map((s, i) => (
          <g key={s.id} data-serit={s.id}>
            {i > 0 && <line x1={0} x2={genislik} y1={s.ust + 0.5} y2={s.ust + 0.5} className="stroke-border" />}
            <text x={10} y={s.ust + 14} className="fill-muted-foreground text-[11px] font-semibold tracking-wide uppercase">
              {s.ad}
            </text>
          </g>
        ))}
        {y.kisiler.map((k) =>
          gorunurX(k.x0, k.x1 + 200) && (gorunurY(k.y) || k.id === secili) ? (
            <g
              key={k.id}
              data-oge={k.id}
              role="button"
              tabIndex={0}
              aria-label={k.ad}
              aria-pressed={secili === k.id}
              onClick={(e) => sec(k.id, e)}
              onKeyDown={(e) => tus(e, k.id)}
              className="cursor-pointer outline-none focus-visible:[&>rect]:stroke-ring"
            >
              {k.acik ? (
                <rect x={k.x0} y={k.y - 4} width={k.x1 - k.x0} height={8} rx={4} fill="url(#acik-uc)" strokeWidth={2} />
              ) : (
                <rect x={k.x0} y={k.y - 4} width={k.x1 - k.x0} height={8} rx={4} className="fill-muted-foreground/55" strokeWidth={2} />
              )}
              {secili === k.id && <rect x={k.x0 - 2} y={k.y - 6} width={k.x1 - k.x0 + 4} height={12} rx={6} className="fill-none stroke-foreground" strokeWidth={1.5} />}
              <text x={k.x1 + 6} y={k.y + 4} className={sinif('text-[11px]', secili === k.id ? 'fill-foreground font-semibold' : 'fill-foreground/85')}>
                {k.ad}
              </text>
            </g>
          ) : null,
        )}
        {oklar.map((o) => {
          const a = konum.get(o.kaynak_id)!;
          const b = konum.get(o.hedef_id)!;
          const orta = (a.x + b.x) / 2;
          const tepe = Math.min(a.y, b.y) - 18 - Math.abs(a.x - b.x) * 0.08;
          return (
            <path
              key={`${o.kaynak_id}>${o.hedef_id}`}
              d={`M${a.x},${a.y - 5} Q${orta},${tepe} ${b.x},${b.y - 6}`}
              className="fill-none stroke-accent"
              strokeWidth={1.5}
              markerEnd="url(#ok-ucu)"
              data-onkosul={`${o.kaynak_id}>${o.hedef_id}`}
            />
          );
        })}
        {[...y.eserler.filter((e) => !zincir.has(e.id)), ...y.eserler.filter((e) => zincir.has(e.id))].map((e) =>
          gorunurX(e.x - 10, e.x + 240) && (gorunurY(e.y) || e.id === secili || zincir.has(e.id)) ? (
            <g
              key={e.id}
              data-oge={e.id}
              role="button"
              tabIndex={0}
              aria-label={e.ad}
              aria-pressed={secili === e.id}
              onClick={(ev) => sec(e.id, ev)}
              onKeyDown={(ev) => tus(ev, e.id)}
              className="cursor-pointer outline-none focus-visible:[&>circle]:stroke-ring"
            >
              <circle cx={e.x} cy={e.y} r={4.5} className={sinif(kokRengi(e.kok).dolgu, zincir.has(e.id) ? 'stroke-accent' : 'stroke-background')} strokeWidth={zincir.has(e.id) ? 2.5 : 1} />
              {secili === e.id && <circle cx={e.x} cy={e.y} r={8} className="fill-none stroke-foreground" strokeWidth={1.5} />}
              <text
                x={e.x + 10.5}
                y={e.y + 4}
                className={sinif('stroke-background text-[11px]', zincir.has(e.id) ? 'fill-foreground font-semibold' : 'fill-foreground/85')}
                strokeWidth={3}
                paintOrder="stroke"
              >
                {e.ad}
              </text>
            </g>
          ) : null,
        )}
      </svg>
    </div>
  );
}
