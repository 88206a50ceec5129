// The "Zaman × zorluk" sub-view: works with an overall difficulty by year and difficulty, labels
// placed like the map's (the selected work always, its prerequisite chain before the rest).
import type { KeyboardEvent, MouseEvent } from 'react';
import { sinif } from '../../bilesenler';
import { sayiMetni } from '../../katalog/gosterim';
import { etiketleriYerlestir } from '../../katalog/harita-yerlesim';
import type { ZamanVerisi } from '../../katalog/zaman';
import { yildanX, zorlukY, type Olcek } from '../../katalog/zaman-yerlesim';
import { kokRengi } from '../harita/renkler';
import { kisalt, YilEkseni } from './Tarihte';

export function Zorluk({
  veri,
  olcek,
  genislik,
  yukseklik,
  secili,
  zincir,
  sec,
}: {
  veri: ZamanVerisi;
  olcek: Olcek;
  genislik: number;
  yukseklik: number;
  secili: string | null;
  zincir: ReadonlySet<string>;
  sec: (id: string, e: MouseEvent | KeyboardEvent) => void;
}) {
  const H = Math.max(240, yukseklik - 56);
  const zorlu = veri.eserler.filter((e) => e.z_genel !== null);
  const noktalar = zorlu.map((e) => ({ e, x: yildanX(olcek, e.yayin_yili), y: 26 + zorlukY(e.z_genel!, H) }));
  const etiketler = etiketleriYerlestir(
    noktalar
      .filter((n) => n.x >= 0 && n.x <= genislik)
      .map((n) => ({ id: n.e.id, x: n.x, y: n.y, r: 4.5, metin: kisalt(n.e.baslik, 28), zorunlu: n.e.id === secili, onemli: zincir.has(n.e.id) })),
  );
  return (
    <div className="flex flex-col" data-zorluk>
      {veri.eserler.length > zorlu.length && (
        <p className="px-6 pt-2 text-xs text-muted-foreground" data-zorluksuz>{`${sayiMetni(veri.eserler.length - zorlu.length)} eserin zorluğu yok`}</p>
      )}
      <svg width={genislik} height={H + 30} className="block">
        <YilEkseni olcek={olcek} genislik={genislik} />
        {[1, 4, 7, 10].map((z) => (
          <g key={z} transform={`translate(0 ${26 + zorlukY(z, H)})`}>
            <line x1={28} x2={genislik} className="stroke-border/70" strokeDasharray="2 4" />
            <text x={8} y={4} className="fill-muted-foreground text-[11px] tabular-nums">
              {z}
            </text>
          </g>
        ))}
        {noktalar.map(({ e, x, y }) => {
          const k = etiketler.get(e.id);
          return (
            <g
              key={e.id}
              data-oge={e.id}
              role="button"
              tabIndex={0}
              aria-label={e.baslik}
              aria-pressed={secili === e.id}
              onClick={(ev) => sec(e.id, ev)}
              onKeyDown={(ev) => {
                if (ev.key === 'Enter' || ev.key === ' ') {
                  ev.preventDefault();
                  sec(e.id, ev);
                }
              }}
              className="cursor-pointer outline-none focus-visible:[&>circle]:stroke-ring"
            >
              <title>{e.baslik}</title>
              <circle cx={x} cy={y} r={4.5} className={sinif(kokRengi(e.kok_disiplin_id).dolgu, zincir.has(e.id) ? 'stroke-accent' : 'stroke-background')} strokeWidth={zincir.has(e.id) ? 2.5 : 1} />
              {secili === e.id && <circle cx={x} cy={y} r={8} className="fill-none stroke-foreground" strokeWidth={1.5} />}
              {k && (
                <text x={x} y={k.y + 10} textAnchor="middle" className={sinif('stroke-background text-[11px]', secili === e.id ? 'fill-foreground font-semibold' : 'fill-foreground/85')} strokeWidth={3} paintOrder="stroke">
                  {kisalt(e.baslik, 28)}
                </text>
              )}
            </g>
          );
        })}
      </svg>
    </div>
  );
}
