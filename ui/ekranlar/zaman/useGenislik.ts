// The width of an element, followed as it changes (the window, the sidebar, the side panel).
import { useEffect, useState, type RefObject } from 'react';

export function useGenislik(ref: RefObject<HTMLElement | null>): number {
  const [genislik, setGenislik] = useState(0);
  useEffect(() => {
    const el = ref.current;
    if (!el) return;
    setGenislik(el.clientWidth);
    const g = new ResizeObserver(() => setGenislik(el.clientWidth));
    g.observe(el);
    return () => g.disconnect();
  }, [ref]);
  return genislik;
}
