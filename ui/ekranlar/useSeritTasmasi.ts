// When more tabs are open than the strip can show, its edges fade on the side where more tabs lie,
// the wheel scrolls it sideways, and the tab on screen is always scrolled into view.
import { useEffect, useState, type RefObject } from 'react';

export interface SeritTasmasi {
  sol: boolean;
  sag: boolean;
}

export function useSeritTasmasi(serit: RefObject<HTMLElement | null>, etkin: string | null, sekmeSayisi: number): SeritTasmasi {
  const [tasma, setTasma] = useState<SeritTasmasi>({ sol: false, sag: false });

  useEffect(() => {
    const el = serit.current;
    if (!el) return;
    const olc = () => {
      const sol = el.scrollLeft > 1;
      const sag = el.scrollLeft + el.clientWidth < el.scrollWidth - 1;
      setTasma((t) => (t.sol === sol && t.sag === sag ? t : { sol, sag }));
    };
    const teker = (e: WheelEvent) => {
      if (el.scrollWidth <= el.clientWidth || Math.abs(e.deltaX) >= Math.abs(e.deltaY)) return;
      e.preventDefault();
      el.scrollLeft += e.deltaY;
    };
    olc();
    const gozlemci = new ResizeObserver(olc);
    gozlemci.observe(el);
    el.addEventListener('scroll', olc, { passive: true });
    el.addEventListener('wheel', teker, { passive: false });
    return () => {
      gozlemci.disconnect();
      el.removeEventListener('scroll', olc);
      el.removeEventListener('wheel', teker);
    };
  }, [serit, sekmeSayisi]);

  useEffect(() => {
    if (etkin === null) return;
    serit.current?.querySelector(`[data-sekme-id="${CSS.escape(etkin)}"]`)?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }, [serit, etkin, sekmeSayisi]);

  return tasma;
}
