import { AlertDialog, Dialog } from 'radix-ui';
import { X } from 'lucide-react';
import type { ComponentProps, HTMLAttributes, ReactNode } from 'react';
import { Dugme, dugmeSinifi } from './Dugme';
import { sinif } from './sinif';

export const Diyalog = Dialog.Root;
export const DiyalogTetigi = Dialog.Trigger;
export const DiyalogKapat = Dialog.Close;

const ORTU = 'fixed inset-0 z-50 bg-overlay data-[state=open]:animate-belir';
const PENCERE =
  'fixed top-1/2 left-1/2 z-50 flex max-h-[calc(100vh-4rem)] w-[min(32rem,calc(100vw-2rem))] -translate-x-1/2 -translate-y-1/2 flex-col gap-4 overflow-y-auto rounded-xl border bg-popover p-6 text-popover-foreground shadow-xl outline-none data-[state=open]:animate-yuksel';

export interface DiyalogIcerigiOzellikleri extends ComponentProps<typeof Dialog.Content> {
  // The corner close button; a dialog whose footer decides may leave it out.
  kapatDugmesi?: boolean;
}

export function DiyalogIcerigi({ className, children, kapatDugmesi = true, ...d }: DiyalogIcerigiOzellikleri) {
  return (
    <Dialog.Portal>
      <Dialog.Overlay className={ORTU} />
      <Dialog.Content className={sinif(PENCERE, className)} {...d}>
        {children}
        {kapatDugmesi && (
          <Dialog.Close asChild>
            <Dugme tur="hayalet" boyut="simge" aria-label="Kapat" className="absolute top-3 right-3 text-muted-foreground">
              <X />
            </Dugme>
          </Dialog.Close>
        )}
      </Dialog.Content>
    </Dialog.Portal>
  );
}

export function DiyalogUstu({ className, ...d }: HTMLAttributes<HTMLDivElement>) {
  return <div className={sinif('flex flex-col gap-1.5 pr-8', className)} {...d} />;
}

export function DiyalogBasligi({ className, ...d }: ComponentProps<typeof Dialog.Title>) {
  return <Dialog.Title className={sinif('text-lg leading-snug font-semibold tracking-tight', className)} {...d} />;
}

export function DiyalogAciklamasi({ className, ...d }: ComponentProps<typeof Dialog.Description>) {
  return <Dialog.Description className={sinif('text-sm text-muted-foreground', className)} {...d} />;
}

export function DiyalogAlti({ className, ...d }: HTMLAttributes<HTMLDivElement>) {
  return <div className={sinif('mt-2 flex flex-wrap justify-end gap-2', className)} {...d} />;
}

export interface OnayDiyaloguOzellikleri {
  acik?: boolean;
  acikDegisti?: (acik: boolean) => void;
  // The control that opens the dialog; left out when the caller drives `acik` itself.
  tetik?: ReactNode;
  baslik: ReactNode;
  aciklama?: ReactNode;
  onayMetni: string;
  vazgecMetni?: string;
  // Irreversible actions confirm with the destructive button.
  yikici?: boolean;
  onayla: () => void;
  children?: ReactNode;
}

// A question that must be answered: no outside click dismisses it, Escape and "Vazgeç" cancel, and
// the cancel button has the focus first so that Enter never confirms by accident.
export function OnayDiyalogu({
  acik,
  acikDegisti,
  tetik,
  baslik,
  aciklama,
  onayMetni,
  vazgecMetni = 'Vazgeç',
  yikici = false,
  onayla,
  children,
}: OnayDiyaloguOzellikleri) {
  return (
    <AlertDialog.Root open={acik} onOpenChange={acikDegisti}>
      {tetik && <AlertDialog.Trigger asChild>{tetik}</AlertDialog.Trigger>}
      <AlertDialog.Portal>
        <AlertDialog.Overlay className={ORTU} />
        <AlertDialog.Content className={PENCERE}>
          <div className="flex flex-col gap-1.5">
            <AlertDialog.Title className="text-lg leading-snug font-semibold tracking-tight">{baslik}</AlertDialog.Title>
            {aciklama ? (
              <AlertDialog.Description className="text-sm text-muted-foreground">{aciklama}</AlertDialog.Description>
            ) : (
              <AlertDialog.Description className="sr-only">{baslik}</AlertDialog.Description>
            )}
          </div>
          {children}
          <DiyalogAlti>
            <AlertDialog.Cancel className={dugmeSinifi('cerceve')}>{vazgecMetni}</AlertDialog.Cancel>
            <AlertDialog.Action className={dugmeSinifi(yikici ? 'yikici' : 'birincil')} onClick={onayla}>
              {onayMetni}
            </AlertDialog.Action>
          </DiyalogAlti>
        </AlertDialog.Content>
      </AlertDialog.Portal>
    </AlertDialog.Root>
  );
}
