// Brings an element into view by scrolling only its nearest scrolling ancestor (the screen's own
// area), never the window around the shell.
function kaydiranAta(oge: HTMLElement): HTMLElement | null {
  for (let a = oge.parentElement; a; a = a.parentElement) {
    const { overflowY } = getComputedStyle(a);
    if ((overflowY === 'auto' || overflowY === 'scroll') && a.scrollHeight > a.clientHeight) return a;
  }
  return null;
}

// `alttaPay`: room kept free at the bottom (a sticky button bar).
export function gorunureGetir(oge: Element | null | undefined, { ortala = false, alttaPay = 0 } = {}): void {
  if (!(oge instanceof HTMLElement)) return;
  const kap = kaydiranAta(oge);
  if (!kap) return;
  const k = kap.getBoundingClientRect();
  const o = oge.getBoundingClientRect();
  const ust = k.top;
  const alt = k.bottom - alttaPay;
  let fark = 0;
  if (ortala) fark = o.top + o.height / 2 - (ust + alt) / 2;
  else if (o.top < ust) fark = o.top - ust;
  else if (o.bottom > alt) fark = Math.min(o.bottom - alt, o.top - ust);
  if (fark !== 0) kap.scrollBy({ top: fark, behavior: ortala ? 'smooth' : 'auto' });
}
