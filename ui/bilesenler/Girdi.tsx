import { Label } from 'radix-ui';
import type { ComponentProps, InputHTMLAttributes, Ref } from 'react';
import { sinif } from './sinif';

export interface GirdiOzellikleri extends InputHTMLAttributes<HTMLInputElement> {
  ref?: Ref<HTMLInputElement>;
}

export function Girdi({ className, type = 'text', ...d }: GirdiOzellikleri) {
  return (
    <input
      type={type}
      className={sinif(
        'h-8 w-full min-w-0 rounded-md border border-input bg-background px-2.5 text-sm shadow-xs outline-none',
        'placeholder:text-muted-foreground focus-visible:border-ring focus-visible:ring-2 focus-visible:ring-ring/30',
        'disabled:opacity-50 aria-invalid:border-destructive aria-invalid:ring-destructive/20 dark:bg-transparent',
        className,
      )}
      {...d}
    />
  );
}

export function Etiket({ className, ...d }: ComponentProps<typeof Label.Root>) {
  return <Label.Root className={sinif('text-sm leading-none font-medium select-none', className)} {...d} />;
}
