// The strip of reading years under "Okundu": a bar per year, ← → to the neighbouring year with
// readings, the chosen year kept in the middle, and scroll buttons at an edge that hides years.
import { ChevronLeft, ChevronRight } from 'lucide-react';
import { useCallback, useEffect, useId, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { Dugme, sinif } from '../../bilesenler';
import type { YilSayisi } from '../../katalog/okuma-gunlugu';
import { komsuYil, yilCubuklari } from './yil-seridi';

export interface YilSeridiOzellikleri {
  yillar: readonly YilSayisi[];
  secili: number | null;
  buYil: number;
  onSec(yil: number): void;
}

export function YilSeridi({ yillar, secili, buYil, onSec }: YilSeridiOzellikleri) {
  const cubuklar = useMemo(() => yilCubuklari(yillar, buYil), [yillar, buYil]);
  const kaydirici = useRef<HTMLDivElement>(null);
  const [kenarlar, setKenarlar] = useState({ sol: false, sag: false });
  // Set when the keys moved the selection, so that focus follows it once it is drawn.
  const odakTasi = useRef(false);
  const ilkKonum = useRef(true);
  const etiketKimligi = useId();

  const kenarlariOlc = useCallback(() => {
    const el = kaydirici.current;
    if (!el) return;
    const sol = el.scrollLeft > 1;
    const sag = el.scrollLeft + el.clientWidth < el.scrollWidth - 1;
    setKenarlar((k) => (k.sol === sol && k.sag === sag ? k : { sol, sag }));
  }, []);

  useEffect(() => {
    const el = kaydirici.current;
    if (!el) return;
    const gozlemci = new ResizeObserver(kenarlariOlc);
    gozlemci.observe(el);
    return () => gozlemci.disconnect();
  }, [kenarlariOlc]);

  useLayoutEffect(() => {
    const el = kaydirici.current;
    const cubuk = el?.querySelector<HTMLElement>(`[data-yil="${secili}"]`);
    if (!el || !cubuk) return;
    el.scrollTo({
      left: cubuk.offsetLeft + cubuk.offsetWidth / 2 - el.clientWidth / 2,
      behavior: ilkKonum.current ? 'auto' : 'smooth',
    });
    ilkKonum.current = false;
    if (odakTasi.current) {
      odakTasi.current = false;
      cubuk.focus({ preventScroll: true });
    }
    kenarlariOlc();
  }, [secili, cubuklar, kenarlariOlc]);

  const tus = (e: KeyboardEvent) => {
    if (e.key !== 'ArrowLeft' && e.key !== 'ArrowRight') return;
    // The strip keeps its arrows even at its ends, so they never switch the sub-tab instead.
    e.preventDefault();
    if (secili === null) return;
    const hedef = komsuYil(yillar, secili, e.key === 'ArrowLeft' ? -1 : 1);
    if (hedef === null) return;
    odakTasi.current = true;
    onSec(hedef);
  };

  const kaydir = (yon: -1 | 1) => {
    const el = kaydirici.current;
    el?.scrollBy({ left: yon * el.clientWidth * 0.8, behavior: 'smooth' });
  };

  if (cubuklar.length === 0) return null;

  return (
    <div className="flex flex-col gap-1.5">
      <span className="text-xs font-medium text-muted-foreground" id={etiketKimligi}>
        Okunan yıl
      </span>
      <div className="relative">
        <div
          ref={kaydirici}
          role="radiogroup"
          aria-labelledby={etiketKimligi}
          onKeyDown={tus}
          onScroll={kenarlariOlc}
          className="relative flex overflow-x-auto [scrollbar-width:none]"
          data-yil-seridi
        >
          {cubuklar.map((c) => {
            const seciliMi = c.yil === secili;
            const baslik = `${c.yil}: ${c.sayi} okuma`;
            return (
              <button
                key={c.yil}
                type="button"
                role="radio"
                aria-checked={seciliMi}
                aria-label={baslik}
                title={baslik}
                tabIndex={seciliMi ? 0 : -1}
                disabled={c.sayi === 0}
                data-yil={c.yil}
                onClick={() => onSec(c.yil)}
                className={sinif(
                  'flex w-12 shrink-0 cursor-default flex-col items-center gap-1 rounded-md px-1 pt-1 pb-1.5 outline-none',
                  'focus-visible:ring-2 focus-visible:ring-ring enabled:hover:bg-muted',
                  seciliMi && 'bg-muted',
                )}
              >
                <span className="h-3 text-[10px] leading-3 text-muted-foreground tabular-nums">{c.sayi > 0 ? c.sayi : ''}</span>
                <span className="flex h-7 w-full items-end justify-center border-b border-border">
                  {c.yukseklik > 0 && (
                    <span
                      className={sinif('w-5 rounded-t-sm', seciliMi ? 'bg-primary' : 'bg-primary/35 dark:bg-primary/55')}
                      style={{ height: c.yukseklik }}
                    />
                  )}
                </span>
                <span
                  className={sinif(
                    'text-[11px] tabular-nums',
                    seciliMi ? 'font-semibold text-foreground' : c.sayi > 0 ? 'text-foreground/80' : 'text-muted-foreground/60',
                  )}
                >
                  {c.yil}
                </span>
              </button>
            );
          })}
        </div>
        {kenarlar.sol && (
          <div className="pointer-events-none absolute inset-y-0 left-0 flex items-center bg-gradient-to-r from-background via-background/90 to-transparent pr-4">
            <Dugme tur="cerceve" boyut="kucukSimge" tabIndex={-1} aria-label="Önceki yıllar" title="Önceki yıllar" className="pointer-events-auto" onClick={() => kaydir(-1)}>
              <ChevronLeft className="size-3.5" aria-hidden />
            </Dugme>
          </div>
        )}
        {kenarlar.sag && (
          <div className="pointer-events-none absolute inset-y-0 right-0 flex items-center bg-gradient-to-l from-background via-background/90 to-transparent pl-4">
            <Dugme tur="cerceve" boyut="kucukSimge" tabIndex={-1} aria-label="Sonraki yıllar" title="Sonraki yıllar" className="pointer-events-auto" onClick={() => kaydir(1)}>
              <ChevronRight className="size-3.5" aria-hidden />
            </Dugme>
          </div>
        )}
      </div>
    </div>
  );
}
