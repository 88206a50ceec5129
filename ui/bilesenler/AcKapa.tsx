import { Switch } from 'radix-ui';
import type { ComponentProps } from 'react';
import { sinif } from './sinif';

export interface AcKapaOzellikleri extends Omit<ComponentProps<typeof Switch.Root>, 'checked' | 'onCheckedChange'> {
  acik: boolean;
  degisti: (acik: boolean) => void;
}

// An on/off switch; name it with a <label htmlFor> or `aria-label`.
export function AcKapa({ acik, degisti, className, ...d }: AcKapaOzellikleri) {
  return (
    <Switch.Root
      checked={acik}
      onCheckedChange={degisti}
      className={sinif(
        'peer inline-flex h-5 w-9 shrink-0 cursor-default items-center rounded-full border border-transparent p-0.5 shadow-xs transition-colors outline-none',
        'bg-input data-[state=checked]:bg-primary',
        'focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2 focus-visible:ring-offset-background',
        'disabled:cursor-not-allowed disabled:opacity-50',
        className,
      )}
      {...d}
    >
      <Switch.Thumb className="pointer-events-none block size-4 rounded-full bg-background shadow-sm ring-0 transition-transform data-[state=checked]:translate-x-4 dark:data-[state=unchecked]:bg-foreground/80 dark:data-[state=checked]:bg-primary-foreground" />
    </Switch.Root>
  );
}
