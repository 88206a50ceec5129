import type { HTMLAttributes } from 'react';
import { sinif } from './sinif';

export interface KartOzellikleri extends HTMLAttributes<HTMLDivElement> {
  tur?: 'olagan' | 'yikici';
}

export function Kart({ tur = 'olagan', className, ...d }: KartOzellikleri) {
  return (
    <div
      data-tur={tur}
      className={sinif(
        'flex flex-col gap-4 rounded-xl border bg-card p-5 text-card-foreground shadow-xs',
        tur === 'yikici' && 'border-destructive/40 bg-destructive/5 dark:bg-destructive/10',
        className,
      )}
      {...d}
    />
  );
}

export function KartUst({ className, ...d }: HTMLAttributes<HTMLDivElement>) {
  return <div className={sinif('flex flex-col gap-1', className)} {...d} />;
}

export function KartBasligi({ className, ...d }: HTMLAttributes<HTMLHeadingElement>) {
  return <h3 className={sinif('text-base leading-snug font-semibold tracking-tight', className)} {...d} />;
}

export function KartAciklamasi({ className, ...d }: HTMLAttributes<HTMLParagraphElement>) {
  return <p className={sinif('text-sm text-muted-foreground', className)} {...d} />;
}

export function KartIcerigi({ className, ...d }: HTMLAttributes<HTMLDivElement>) {
  return <div className={sinif('text-sm', className)} {...d} />;
}

export function KartAlti({ className, ...d }: HTMLAttributes<HTMLDivElement>) {
  return <div className={sinif('flex flex-wrap items-center gap-2', className)} {...d} />;
}
