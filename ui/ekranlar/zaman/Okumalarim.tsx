// The "Okumalarım" sub-view: one block per calendar year, latest first, each (reading, work) a bar
// from its start to its end by day of year, rows packed so no two bars meet.
import type { KeyboardEvent, MouseEvent } from 'react';
import { sinif } from '../../bilesenler';
import { sayiMetni } from '../../katalog/gosterim';
import type { KapsamOkumalari } from '../../katalog/zaman';
import { AY_ISARETLERI, gunX, okumaEtiketYeri, satirlaraDiz, SATIR_YUKSEKLIGI, yilBloklari } from '../../katalog/zaman-yerlesim';
import { kisalt } from './Tarihte';

const KENAR = 24;
const DURUM_SINIFI: Readonly<Record<string, string>> = {
  okundu: 'fill-foreground',
  okunuyor: 'fill-primary',
};

export function Okumalarim({
  okumalar,
  genislik,
  bugun,
  secili,
  sec,
}: {
  okumalar: KapsamOkumalari;
  genislik: number;
  bugun: string;
  secili: string | null;
  sec: (id: string, e: MouseEvent | KeyboardEvent) => void;
}) {
  const bloklar = yilBloklari(okumalar.okumalar, bugun);
  const W = Math.max(200, genislik - 2 * KENAR);
  return (
    <div className="flex flex-col gap-6 px-6 py-5" data-okumalarim>
      <div className="flex flex-wrap items-center gap-4 text-xs text-muted-foreground">
        <span className="flex items-center gap-1.5">
          <span className="h-2 w-5 rounded-sm bg-foreground" aria-hidden />
          okundu
        </span>
        <span className="flex items-center gap-1.5">
          <span className="h-2 w-5 rounded-sm bg-primary" aria-hidden />
          sürüyor
        </span>
        {okumalar.planli > 0 && <span data-planli>{`${sayiMetni(okumalar.planli)} planlı okuma tarihsiz`}</span>}
      </div>
      {bloklar.length === 0 && <p className="text-sm text-muted-foreground">Bu kapsamda tarihli okuma yok.</p>}
      {bloklar.map((b) => {
        const cubuklar = b.parcalar.map((p, i) => {
          const x0 = gunX(p.gun_bas, W);
          const x1 = Math.max(x0 + 3, gunX(p.gun_son + 1, W));
          const ad = kisalt(p.baslik, 40);
          const eg = ad.length * 6;
          const yer = okumaEtiketYeri(x0, x1, eg, W);
          const bas = yer === 'ic' ? x0 : yer === 'sag' ? x0 : x0 - eg - 6;
          const son = yer === 'ic' ? x1 : yer === 'sag' ? x1 + 6 + eg : x1;
          return { p, x0, x1, ad, yer, aralik: { id: String(i), bas, son } };
        });
        const { satir, satirSayisi } = satirlaraDiz(cubuklar.map((c) => c.aralik));
        const yukseklik = 24 + Math.max(1, satirSayisi) * SATIR_YUKSEKLIGI + 8;
        return (
          <section key={b.yil} aria-label={String(b.yil)} data-yil-blogu={b.yil}>
            <h3 className="mb-1 text-sm font-semibold tabular-nums">{b.yil}</h3>
            <svg width={W + 2 * KENAR} height={yukseklik} className="block">
              <g transform={`translate(${KENAR} 0)`}>
                <line x1={0} x2={W} y1={18.5} y2={18.5} className="stroke-border" />
                {AY_ISARETLERI.map((a) => (
                  <g key={a.ad} transform={`translate(${gunX(a.gun, W)} 0)`}>
                    <line y1={14} y2={yukseklik} className="stroke-border/60" />
                    <text x={4} y={12} className="fill-muted-foreground text-[10.5px]">
                      {a.ad}
                    </text>
                  </g>
                ))}
                {cubuklar.map((c, i) => {
                  const y = 24 + (satir.get(String(i)) ?? 0) * SATIR_YUKSEKLIGI;
                  const renk = DURUM_SINIFI[c.p.durum] ?? 'fill-muted-foreground';
                  const sec_ = secili === c.p.eser_id;
                  return (
                    <g
                      key={`${c.p.okuma_id}:${c.p.eser_id}`}
                      role="button"
                      tabIndex={0}
                      aria-label={c.p.baslik}
                      aria-pressed={sec_}
                      data-okuma-cubugu={c.p.okuma_id}
                      onClick={(e) => sec(c.p.eser_id, e)}
                      onKeyDown={(e) => {
                        if (e.key === 'Enter' || e.key === ' ') {
                          e.preventDefault();
                          sec(c.p.eser_id, e);
                        }
                      }}
                      className="cursor-pointer outline-none focus-visible:[&>rect]:stroke-ring"
                    >
                      <title>{`${c.p.baslik}`}</title>
                      <rect x={c.x0} y={y} width={c.x1 - c.x0} height={16} rx={3} className={sinif(renk, sec_ ? 'stroke-accent' : 'stroke-transparent')} strokeWidth={2} />
                      <text
                        x={c.yer === 'ic' ? c.x0 + 6 : c.yer === 'sag' ? c.x1 + 6 : c.x0 - 6}
                        y={y + 12}
                        textAnchor={c.yer === 'sol' ? 'end' : 'start'}
                        className={sinif('text-[11px]', c.yer === 'ic' ? (c.p.durum === 'okunuyor' ? 'fill-primary-foreground' : 'fill-background') : 'fill-foreground')}
                      >
                        {c.ad}
                      </text>
                    </g>
                  );
                })}
              </g>
            </svg>
          </section>
        );
      })}
    </div>
  );
}
