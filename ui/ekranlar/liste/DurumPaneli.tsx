// What a list shows in place of rows: loading, a read error, no match, an empty vault.
import type { ReactNode } from 'react';
import { DurumSatiri, HataSatiri } from '../../bilesenler';

export function YukleniyorPaneli({ metin }: { metin: string }) {
  return (
    <div className="px-6 py-10">
      <DurumSatiri mesgul>{metin}</DurumSatiri>
    </div>
  );
}

export function BilgiPaneli({
  baslik,
  hata,
  children,
  ...d
}: {
  baslik: string;
  hata?: string;
  children?: ReactNode;
  [veri: `data-${string}`]: string | boolean | undefined;
}) {
  return (
    <section className="mx-auto flex max-w-xl flex-col gap-2 px-6 py-12 text-sm" aria-label={baslik} {...d}>
      <h2 className="text-base font-semibold">{baslik}</h2>
      {hata !== undefined && <HataSatiri>{hata}</HataSatiri>}
      {children}
    </section>
  );
}
