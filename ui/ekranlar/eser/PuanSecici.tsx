// Ten choices for one difficulty score. ← and → move between them, Esc closes without a change.
import { useEffect, useRef, type KeyboardEvent } from 'react';
import { Dugme, sinif } from '../../bilesenler';

export interface PuanSeciciOzellikleri {
  etiket: string;
  deger: number | null;
  mesgul: boolean;
  sec(deger: number | null): void;
  kapat(): void;
}

const PUANLAR = Array.from({ length: 10 }, (_, i) => i + 1);

export function PuanSecici({ etiket, deger, mesgul, sec, kapat }: PuanSeciciOzellikleri) {
  const dugmeler = useRef<(HTMLButtonElement | null)[]>([]);
  const baslangic = (deger ?? 1) - 1;

  useEffect(() => {
    dugmeler.current[baslangic]?.focus();
  }, [baslangic]);

  const tus = (e: KeyboardEvent<HTMLDivElement>) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      kapat();
      return;
    }
    if (e.key !== 'ArrowLeft' && e.key !== 'ArrowRight') return;
    const simdiki = dugmeler.current.findIndex((d) => d === document.activeElement);
    if (simdiki < 0) return;
    e.preventDefault();
    const sonraki = Math.min(9, Math.max(0, simdiki + (e.key === 'ArrowRight' ? 1 : -1)));
    dugmeler.current[sonraki]?.focus();
  };

  return (
    <div className="flex flex-wrap items-center gap-2" onKeyDown={tus} data-puan-secici={etiket}>
      <div role="group" aria-label={`${etiket} puanı`} className="inline-flex rounded-md border border-input bg-muted/60 p-0.5">
        {PUANLAR.map((n, i) => (
          <button
            key={n}
            type="button"
            ref={(d) => {
              dugmeler.current[i] = d;
            }}
            tabIndex={i === baslangic ? 0 : -1}
            aria-label={`${etiket} ${n}`}
            aria-pressed={n === deger}
            disabled={mesgul}
            onClick={() => sec(n)}
            className={sinif(
              'h-7 w-7 cursor-default rounded text-sm tabular-nums outline-none transition-colors',
              'hover:bg-background focus-visible:ring-2 focus-visible:ring-ring disabled:opacity-50',
              n === deger ? 'bg-primary font-semibold text-primary-foreground hover:bg-primary' : 'text-foreground',
            )}
          >
            {n}
          </button>
        ))}
      </div>
      <Dugme tur="cerceve" boyut="kucuk" disabled={mesgul || deger === null} onClick={() => sec(null)}>
        Temizle
      </Dugme>
      <Dugme tur="hayalet" boyut="kucuk" disabled={mesgul} onClick={kapat}>
        Vazgeç
      </Dugme>
    </div>
  );
}
