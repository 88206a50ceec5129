import { Popover } from 'radix-ui';
import type { ComponentProps } from 'react';
import { sinif } from './sinif';

export const AcilirPanel = Popover.Root;
export const AcilirPanelTetigi = Popover.Trigger;
export const AcilirPanelCapasi = Popover.Anchor;
export const AcilirPanelKapat = Popover.Close;

export function AcilirPanelIcerigi({ className, sideOffset = 6, align = 'start', ...d }: ComponentProps<typeof Popover.Content>) {
  return (
    <Popover.Portal>
      <Popover.Content
        sideOffset={sideOffset}
        align={align}
        className={sinif(
          'z-50 w-72 rounded-lg border bg-popover p-3 text-sm text-popover-foreground shadow-lg outline-none data-[state=open]:animate-belir',
          className,
        )}
        {...d}
      />
    </Popover.Portal>
  );
}
