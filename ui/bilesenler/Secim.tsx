import { Select } from 'radix-ui';
import { Check, ChevronDown } from 'lucide-react';
import { sinif } from './sinif';

export interface Secenek<T extends string = string> {
  deger: T;
  etiket: string;
  devreDisi?: boolean;
}

export interface SecimOzellikleri<T extends string> {
  deger: T | null;
  degisti: (deger: T) => void;
  secenekler: readonly Secenek<T>[];
  // Accessible name when no visible <label htmlFor={id}> names it.
  etiket?: string;
  id?: string;
  yerTutucu?: string;
  devreDisi?: boolean;
  className?: string;
}

// A drop-down list of fixed choices (sort orders, states, providers ...).
export function Secim<T extends string>({
  deger,
  degisti,
  secenekler,
  etiket,
  id,
  yerTutucu,
  devreDisi,
  className,
}: SecimOzellikleri<T>) {
  return (
    <Select.Root value={deger ?? ''} onValueChange={(d) => degisti(d as T)} disabled={devreDisi}>
      <Select.Trigger
        id={id}
        aria-label={etiket}
        className={sinif(
          'inline-flex h-8 min-w-36 items-center justify-between gap-2 rounded-md border border-input bg-background px-3 text-sm shadow-xs outline-none',
          'hover:bg-muted/60 focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-1 focus-visible:ring-offset-background',
          'disabled:opacity-50 data-[placeholder]:text-muted-foreground dark:bg-transparent',
          className,
        )}
      >
        <Select.Value placeholder={yerTutucu} />
        <Select.Icon asChild>
          <ChevronDown className="size-4 text-muted-foreground" aria-hidden />
        </Select.Icon>
      </Select.Trigger>
      <Select.Portal>
        <Select.Content
          position="popper"
          sideOffset={4}
          className="z-50 max-h-(--radix-select-content-available-height) min-w-(--radix-select-trigger-width) overflow-hidden rounded-lg border bg-popover p-1 text-popover-foreground shadow-lg data-[state=open]:animate-belir"
        >
          <Select.Viewport>
            {secenekler.map((s) => (
              <Select.Item
                key={s.deger}
                value={s.deger}
                disabled={s.devreDisi}
                className="relative flex h-8 cursor-default items-center rounded-md pr-8 pl-2 text-sm outline-none select-none data-[disabled]:opacity-50 data-[highlighted]:bg-foreground/8"
              >
                <Select.ItemText>{s.etiket}</Select.ItemText>
                <Select.ItemIndicator className="absolute right-2 inline-flex items-center text-primary">
                  <Check className="size-4" aria-hidden />
                </Select.ItemIndicator>
              </Select.Item>
            ))}
          </Select.Viewport>
        </Select.Content>
      </Select.Portal>
    </Select.Root>
  );
}
