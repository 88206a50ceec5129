// The layout both record pages share: the record beside a side panel of facts and actions, titled
// sections, the approval badge and the lines of the head under the name.
import { useId, type ReactNode } from 'react';
import { Rozet } from '../../bilesenler';

export function KayitYerlesimi({ children, yan }: { children: ReactNode; yan: ReactNode }) {
  return (
    <div className="mx-auto flex w-full max-w-6xl flex-col gap-8 px-8 py-8 lg:flex-row lg:items-start">
      <div className="flex min-w-0 flex-1 flex-col gap-8">{children}</div>
      {yan}
    </div>
  );
}

export function KayitBolumu({
  baslik,
  ozet,
  eylem,
  children,
  ...d
}: {
  baslik: string;
  ozet?: ReactNode;
  eylem?: ReactNode;
  children: ReactNode;
} & Record<`data-${string}`, string | undefined>) {
  const kimlik = useId();
  return (
    <section aria-labelledby={kimlik} className="flex flex-col gap-3" {...d}>
      <div className="flex min-h-8 flex-wrap items-center gap-x-3 gap-y-1 border-b border-border pb-2">
        <h2 id={kimlik} className="text-base font-semibold tracking-tight">
          {baslik}
        </h2>
        {ozet !== undefined && <span className="text-sm text-muted-foreground tabular-nums">{ozet}</span>}
        {eylem && <div className="ml-auto flex items-center gap-2">{eylem}</div>}
      </div>
      {children}
    </section>
  );
}

// The quiet word for an empty list or field.
export function Yok({ metin = 'yok' }: { metin?: string }) {
  return <p className="text-sm text-muted-foreground">{metin}</p>;
}

export function YanPanel({ children, eylemler }: { children: ReactNode; eylemler: ReactNode }) {
  return (
    <aside
      aria-label="Künye"
      className="flex w-full shrink-0 flex-col gap-5 rounded-xl border bg-card p-5 text-card-foreground shadow-xs lg:sticky lg:top-6 lg:w-80"
    >
      <dl className="flex flex-col text-sm">{children}</dl>
      {eylemler && <div className="flex flex-col gap-2 border-t border-border pt-4">{eylemler}</div>}
    </aside>
  );
}

export function YanSatir({ ad, children }: { ad: string; children: ReactNode }) {
  return (
    <div className="flex items-baseline justify-between gap-4 border-b border-border/60 py-1.5 last:border-b-0" data-satir={ad}>
      <dt className="shrink-0 text-muted-foreground">{ad}</dt>
      <dd className="min-w-0 text-right font-medium break-words">{children}</dd>
    </div>
  );
}

export const onayMetni = (dogrulandi: boolean) => (dogrulandi ? 'Onaylandı' : 'Onay bekliyor');

export function OnayRozeti({ dogrulandi }: { dogrulandi: boolean }) {
  return <Rozet tur={dogrulandi ? 'vurgu' : 'birincil'}>{onayMetni(dogrulandi)}</Rozet>;
}
export function BaskaAdlar({ adlar }: { adlar: readonly string[] }) {
  return adlar.length > 0 && <p className="text-sm text-muted-foreground">{`Başka adları: ${adlar.join(' · ')}`}</p>;
}

// What the assistant changed that still awaits approval.
export function Bekleyen({ metin }: { metin: string | null }) {
  return (
    metin && (
      <p className="text-sm text-primary" data-bekleyen>
        {metin}
      </p>
    )
  );
}

export const kaynakMetni = (kaynak: 'cekirdek' | 'yerel') => (kaynak === 'cekirdek' ? 'Seçki (salt okunur)' : 'Sizin eklediğiniz');
