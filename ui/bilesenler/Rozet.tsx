import type { HTMLAttributes } from 'react';
import { sinif } from './sinif';

export type RozetTuru = 'notr' | 'birincil' | 'vurgu' | 'yikici' | 'cerceve';

const TURLER: Record<RozetTuru, string> = {
  notr: 'bg-secondary text-secondary-foreground',
  birincil: 'bg-primary/12 text-primary dark:bg-primary/18',
  vurgu: 'bg-accent/12 text-accent dark:bg-accent/18',
  yikici: 'bg-destructive/12 text-destructive dark:bg-destructive/18',
  cerceve: 'border border-outline text-muted-foreground',
};

export interface RozetOzellikleri extends HTMLAttributes<HTMLSpanElement> {
  tur?: RozetTuru;
}

export function Rozet({ tur = 'notr', className, ...d }: RozetOzellikleri) {
  return (
    <span
      data-tur={tur}
      className={sinif(
        'inline-flex h-5 shrink-0 items-center gap-1 rounded-full px-2 text-[11px] leading-none font-medium whitespace-nowrap',
        TURLER[tur],
        className,
      )}
      {...d}
    />
  );
}
