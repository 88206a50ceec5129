import { Tabs } from 'radix-ui';
import type { ComponentProps } from 'react';
import { sinif } from './sinif';

// Sub-tabs inside a screen (not the shell's tabs). Arrow keys move between them cyclically.
export const AltSekmeler = Tabs.Root;

export function AltSekmeListesi({ className, ...d }: ComponentProps<typeof Tabs.List>) {
  return <Tabs.List className={sinif('flex items-end gap-1 border-b', className)} {...d} />;
}

export function AltSekmeTetigi({ className, ...d }: ComponentProps<typeof Tabs.Trigger>) {
  return (
    <Tabs.Trigger
      className={sinif(
        '-mb-px inline-flex h-9 cursor-default items-center gap-2 border-b-2 border-transparent px-3 text-sm text-muted-foreground outline-none',
        'hover:text-foreground focus-visible:rounded-t-md focus-visible:ring-2 focus-visible:ring-ring',
        'data-[state=active]:border-primary data-[state=active]:font-medium data-[state=active]:text-foreground',
        className,
      )}
      {...d}
    />
  );
}

export function AltSekmeIcerigi({ className, ...d }: ComponentProps<typeof Tabs.Content>) {
  return <Tabs.Content className={sinif('pt-4 outline-none', className)} {...d} />;
}
