import { CircleAlert, LoaderCircle } from 'lucide-react';
import type { HTMLAttributes, ReactNode } from 'react';
import { sinif } from './sinif';

interface SatirOzellikleri extends Omit<HTMLAttributes<HTMLParagraphElement>, 'children'> {
  children?: ReactNode;
}

// A quiet line about work in progress or a state ("Kasa açılıyor…"), announced politely.
export function DurumSatiri({ mesgul = false, className, children, ...d }: SatirOzellikleri & { mesgul?: boolean }) {
  return (
    <p
      role="status"
      aria-live="polite"
      aria-busy={mesgul || undefined}
      className={sinif('flex items-center gap-2 text-sm text-muted-foreground', className)}
      {...d}
    >
      {mesgul && <LoaderCircle className="size-4 shrink-0 animate-spin" aria-hidden />}
      {children}
    </p>
  );
}

// An error text as it came, in the destructive colour; announced at once. Renders nothing when empty,
// so a screen can keep it mounted.
export function HataSatiri({ className, children, ...d }: SatirOzellikleri) {
  if (children === null || children === undefined || children === '' || children === false) return null;
  return (
    <p role="alert" className={sinif('flex items-start gap-2 text-sm text-destructive', className)} {...d}>
      <CircleAlert className="mt-0.5 size-4 shrink-0" aria-hidden />
      <span className="min-w-0 break-words">{children}</span>
    </p>
  );
}

// The last result of an action: errors in the destructive colour, anything else in the accent colour.
// Always mounted and polite, so each new text is read out.
export function IletiSatiri({ hata = false, className, children, ...d }: SatirOzellikleri & { hata?: boolean }) {
  return (
    <p
      role="status"
      aria-live="polite"
      data-hata={hata || undefined}
      className={sinif('min-h-5 text-sm', hata ? 'text-destructive' : 'text-accent', className)}
      {...d}
    >
      {children}
    </p>
  );
}
