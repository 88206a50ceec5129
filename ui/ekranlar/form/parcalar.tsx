// The pieces every edit form is made of: titled sections, a labelled field with its required mark,
// hint and findings.
import { useId, type ReactNode } from 'react';
import type { Bulgu } from '../../katalog/bulgu';
import { sinif } from '../../bilesenler';
import { Bulgular } from '../kayit/Bulgular';

export function Bolum({ baslik, not, children }: { baslik: string; not?: string; children: ReactNode }) {
  return (
    <section aria-label={baslik} className="flex flex-col gap-4 border-b border-border pb-6 last:border-b-0">
      <h2 className="flex items-baseline gap-2 text-base font-semibold">
        {baslik}
        {not && <span className="text-xs font-normal text-muted-foreground">{not}</span>}
      </h2>
      {children}
    </section>
  );
}

export interface AlanBaglantisi {
  id: string;
  aciklamaKimligi: string | undefined;
  gecersiz: boolean;
  zorunlu: boolean;
}

export interface AlanOzellikleri {
  etiket: string;
  zorunlu?: boolean;
  ipucu?: string;
  bulgular?: readonly Bulgu[];
  // Something under the control and above the findings (a suggestion).
  alt?: ReactNode;
  className?: string;
  children: (b: AlanBaglantisi) => ReactNode;
}

export function Alan({ etiket, zorunlu = false, ipucu, bulgular = [], alt, className, children }: AlanOzellikleri) {
  const id = useId();
  const ipucuKimligi = ipucu ? `${id}-ipucu` : undefined;
  const bulguKimligi = bulgular.length > 0 ? `${id}-bulgular` : undefined;
  const aciklama = [ipucuKimligi, bulguKimligi].filter(Boolean).join(' ') || undefined;
  return (
    <div className={sinif('flex min-w-0 flex-col gap-1.5', className)} data-alan={etiket}>
      <label htmlFor={id} className="text-sm leading-none font-medium select-none">
        {etiket}
        {zorunlu && (
          <span aria-hidden className="ml-0.5 text-destructive">
            *
          </span>
        )}
      </label>
      {children({ id, aciklamaKimligi: aciklama, gecersiz: bulgular.some((b) => b.sertlik === 'hata'), zorunlu })}
      {ipucu && (
        <p id={ipucuKimligi} className="text-xs text-muted-foreground">
          {ipucu}
        </p>
      )}
      {alt}
      <Bulgular bulgular={bulgular} id={bulguKimligi} className="text-sm" />
    </div>
  );
}

// A checkbox with its label on the right ("Yaklaşık" beside a year).
export function Kutucuk({ etiket, secili, degisti }: { etiket: string; secili: boolean; degisti: (secili: boolean) => void }) {
  const id = useId();
  return (
    <span className="inline-flex items-center gap-1.5 text-sm text-muted-foreground">
      <input id={id} type="checkbox" checked={secili} onChange={(e) => degisti(e.target.checked)} className="size-3.5 accent-primary" />
      <label htmlFor={id} className="select-none">
        {etiket}
      </label>
    </span>
  );
}
