// A still drawing of a graph, laid out by the map's own layout for a given area and fitted to its box:
// no labels, no interaction. The start screen shows the whole vault faintly behind its hero and a
// small neighbourhood in the map's panel.
import { useEffect, useMemo, useRef, useState } from 'react';
import { sinif } from '../../bilesenler';
import { BAG_KATEGORILERI, bagKategorisi, type Grafik } from '../../katalog/harita';
import { cizimYaricapi, dugumBoyutlari } from '../../katalog/harita-yerlesim';
import { BAG_SINIFLARI, DugumSekli, type Konumlar } from './HaritaCizimi';
import { yerlesimIste } from './yerlesim-istemcisi';

export interface HaritaOnizlemesiOzellikleri {
  grafik: Grafik;
  genislik: number;
  yukseklik: number;
  className?: string;
  // Told once the drawing is laid out, so the caller can fade it in.
  hazir?: () => void;
}

export function HaritaOnizlemesi({ grafik, genislik, yukseklik, className, hazir }: HaritaOnizlemesiOzellikleri) {
  const boyutlar = useMemo(() => {
    const b = dugumBoyutlari(grafik.dugumler.map((d) => d.bag_sayisi));
    return new Map(grafik.dugumler.map((d, i) => [d.id, b[i]]));
  }, [grafik]);
  const [konumlar, setKonumlar] = useState<Konumlar | null>(null);
  const hazirBildir = useRef(hazir);
  hazirBildir.current = hazir;

  useEffect(() => {
    let gecerli = true;
    setKonumlar(null);
    // After the first frame is painted, so the screen around it shows at once.
    const kare = requestAnimationFrame(() => {
      yerlesimIste({
        dugumler: grafik.dugumler.map((d) => ({ id: d.id, boyut: boyutlar.get(d.id) ?? 5 })),
        baglar: grafik.baglar.map((b) => ({ kaynak: b.kaynak_id, hedef: b.hedef_id, uzunluk: BAG_KATEGORILERI[bagKategorisi(b.tur)].uzunluk })),
        genislik,
        yukseklik,
      }).then((s) => {
        if (!gecerli) return;
        setKonumlar(s.konumlar);
        hazirBildir.current?.();
      });
    });
    return () => {
      gecerli = false;
      cancelAnimationFrame(kare);
    };
  }, [grafik, boyutlar, genislik, yukseklik]);

  // The drawn extent of the laid-out nodes, with a margin, becomes the view box.
  const kutu = useMemo(() => {
    if (!konumlar) return null;
    let [x0, y0, x1, y1] = [Infinity, Infinity, -Infinity, -Infinity];
    for (const d of grafik.dugumler) {
      const p = konumlar[d.id];
      if (!p) continue;
      const r = cizimYaricapi(boyutlar.get(d.id) ?? 5) * 1.5;
      [x0, y0, x1, y1] = [Math.min(x0, p.x - r), Math.min(y0, p.y - r), Math.max(x1, p.x + r), Math.max(y1, p.y + r)];
    }
    if (!Number.isFinite(x0)) return null;
    const pay = 12;
    return `${x0 - pay} ${y0 - pay} ${x1 - x0 + 2 * pay} ${y1 - y0 + 2 * pay}`;
  }, [konumlar, grafik, boyutlar]);

  if (!konumlar || !kutu) return <svg className={className} aria-hidden viewBox={`0 0 ${genislik} ${yukseklik}`} />;
  return (
    <svg className={className} aria-hidden viewBox={kutu} preserveAspectRatio="xMidYMid meet" data-harita-onizlemesi>
      <g>
        {grafik.baglar.map((b) => {
          const a = konumlar[b.kaynak_id];
          const h = konumlar[b.hedef_id];
          if (!a || !h) return null;
          const s = BAG_SINIFLARI[bagKategorisi(b.tur)];
          return (
            <line
              key={`${b.kaynak_id} ${b.hedef_id} ${b.tur}`}
              x1={a.x}
              y1={a.y}
              x2={h.x}
              y2={h.y}
              className={sinif(s.sinif)}
              strokeDasharray={s.kesik}
              vectorEffect="non-scaling-stroke"
            />
          );
        })}
      </g>
      <g>
        {grafik.dugumler.map((d) => {
          const p = konumlar[d.id];
          if (!p) return null;
          return (
            <g key={d.id} transform={`translate(${p.x} ${p.y})`}>
              <DugumSekli d={d} r={cizimYaricapi(boyutlar.get(d.id) ?? 5)} />
            </g>
          );
        })}
      </g>
    </svg>
  );
}
