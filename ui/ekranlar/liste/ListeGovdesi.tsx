// The scrolling body of a windowed list: as tall as all its rows, holding only the fetched ones at
// their places. It is always mounted, whatever the list's state, because its measurements are what
// ask for rows at all.
import { useLayoutEffect, useRef, type ReactNode } from 'react';
import type { ListeDurumu } from './liste-durumu';
import type { PencereYoneticisi } from './pencere-yoneticisi';

export interface ListeGovdesiOzellikleri<T> {
  yonetici: PencereYoneticisi<T>;
  durum: ListeDurumu<T>;
  // The list's accessible name.
  etiket: string;
  satirAnahtari: (satir: T) => string;
  satirCiz: (satir: T) => ReactNode;
  // Shown instead of the rows when the list has none to show (loading, empty, failed).
  durumIcerigi: ReactNode | null;
}

export function ListeGovdesi<T>({ yonetici, durum, etiket, satirAnahtari, satirCiz, durumIcerigi }: ListeGovdesiOzellikleri<T>) {
  const kap = useRef<HTMLDivElement>(null);
  const h = yonetici.yukseklik;

  useLayoutEffect(() => {
    const el = kap.current!;
    const olc = () => yonetici.olc(el.scrollTop, el.clientHeight);
    olc();
    const gozlemci = new ResizeObserver(olc);
    gozlemci.observe(el);
    return () => gozlemci.disconnect();
  }, [yonetici]);

  // Back to the top; at the top already there is no scroll event, so the view reports it itself.
  useLayoutEffect(() => {
    const el = kap.current!;
    el.scrollTop = 0;
    yonetici.olc(0, el.clientHeight);
  }, [yonetici, durum.basaDonus]);

  return (
    <div
      ref={kap}
      onScroll={(e) => yonetici.olc(e.currentTarget.scrollTop, e.currentTarget.clientHeight)}
      className="relative min-h-0 flex-1 overflow-y-auto"
      data-liste-govdesi
    >
      {durumIcerigi ?? (
        <ul aria-label={etiket} className="relative" style={{ height: durum.toplam * h }}>
          {durum.satirlar.map((s, i) => (
            <li
              key={satirAnahtari(s)}
              aria-setsize={durum.toplam}
              aria-posinset={durum.atla + i + 1}
              className="absolute inset-x-0"
              style={{ top: (durum.atla + i) * h, height: h }}
            >
              {satirCiz(s)}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
