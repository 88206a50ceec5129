import { Slot } from 'radix-ui';
import type { ButtonHTMLAttributes, Ref } from 'react';
import { sinif } from './sinif';

export type DugmeTuru = 'birincil' | 'ikincil' | 'cerceve' | 'hayalet' | 'yikici' | 'baglanti';
export type DugmeBoyutu = 'kucuk' | 'orta' | 'buyuk' | 'simge' | 'kucukSimge';

const TURLER: Record<DugmeTuru, string> = {
  birincil: 'bg-primary text-primary-foreground shadow-xs hover:bg-primary/90 active:bg-primary/85',
  ikincil: 'bg-secondary text-secondary-foreground hover:bg-secondary/70 active:bg-secondary/60',
  cerceve:
    'border border-outline bg-background text-foreground shadow-xs hover:bg-muted active:bg-secondary dark:bg-transparent',
  hayalet: 'text-foreground hover:bg-muted active:bg-secondary',
  yikici:
    'bg-destructive text-destructive-foreground shadow-xs hover:bg-destructive/90 active:bg-destructive/85',
  baglanti: 'h-auto px-0 text-primary underline-offset-4 hover:underline',
};

const BOYUTLAR: Record<DugmeBoyutu, string> = {
  kucuk: 'h-7 gap-1.5 rounded-md px-2.5 text-xs',
  orta: 'h-8 gap-2 rounded-md px-3 text-sm',
  buyuk: 'h-10 gap-2 rounded-lg px-4 text-sm',
  simge: 'size-8 rounded-md',
  kucukSimge: 'size-6 rounded',
};

export function dugmeSinifi(tur: DugmeTuru = 'birincil', boyut: DugmeBoyutu = 'orta', ek?: string): string {
  return sinif(
    'inline-flex shrink-0 cursor-default items-center justify-center font-medium whitespace-nowrap select-none',
    'transition-colors outline-none focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2 focus-visible:ring-offset-background',
    'disabled:pointer-events-none disabled:opacity-50 [&_svg]:pointer-events-none [&_svg]:shrink-0 [&_svg:not([class*=size-])]:size-4',
    BOYUTLAR[boyut],
    TURLER[tur],
    ek,
  );
}

export interface DugmeOzellikleri extends ButtonHTMLAttributes<HTMLButtonElement> {
  tur?: DugmeTuru;
  boyut?: DugmeBoyutu;
  // Renders the single child (a link, say) with the button's look and behaviour.
  asChild?: boolean;
  ref?: Ref<HTMLButtonElement>;
}

export function Dugme({ tur, boyut, asChild, className, type, ...digerleri }: DugmeOzellikleri) {
  const Oge = asChild ? Slot.Root : 'button';
  return (
    <Oge
      // A button inside a form must not submit it unless it says so.
      type={asChild ? undefined : (type ?? 'button')}
      data-tur={tur ?? 'birincil'}
      className={dugmeSinifi(tur, boyut, className)}
      {...digerleri}
    />
  );
}
