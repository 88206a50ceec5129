import { RadioGroup } from 'radix-ui';
import { sinif } from './sinif';
import type { Secenek } from './Secim';

export interface SecenekGrubuOzellikleri<T extends string> {
  deger: T;
  degisti: (deger: T) => void;
  secenekler: readonly Secenek<T>[];
  // The group's accessible name (the setting's title).
  etiket: string;
  className?: string;
}

// A short single choice shown all at once, as joined segments; arrow keys move the choice.
export function SecenekGrubu<T extends string>({ deger, degisti, secenekler, etiket, className }: SecenekGrubuOzellikleri<T>) {
  return (
    <RadioGroup.Root
      value={deger}
      onValueChange={(d) => degisti(d as T)}
      aria-label={etiket}
      orientation="horizontal"
      className={sinif('inline-flex w-fit flex-wrap rounded-lg border border-input bg-muted/60 p-0.5', className)}
    >
      {secenekler.map((s) => (
        <RadioGroup.Item
          key={s.deger}
          value={s.deger}
          disabled={s.devreDisi}
          className={sinif(
            'h-7 cursor-default rounded-md px-3 text-sm text-muted-foreground transition-colors outline-none',
            'hover:text-foreground focus-visible:ring-2 focus-visible:ring-ring',
            'data-[state=checked]:bg-background data-[state=checked]:font-medium data-[state=checked]:text-foreground data-[state=checked]:shadow-sm',
            'disabled:opacity-50 dark:data-[state=checked]:bg-secondary',
          )}
        >
          {s.etiket}
        </RadioGroup.Item>
      ))}
    </RadioGroup.Root>
  );
}
