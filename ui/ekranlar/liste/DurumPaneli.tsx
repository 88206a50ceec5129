// What a list shows in place of rows: loading, a read error, no match, an empty vault.
import type { ReactNode } from 'react';
import { DurumSatiri, HataSatiri } from '../../bilesenler';
import type { GorunurDurum } from './liste-durumu';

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

export interface ListeDurumuOzellikleri {
  durum: Exclude<GorunurDurum, 'liste'>;
  hata: string | null;
  // What the list holds, as in "Süzgece uyan eser yok".
  ad: string;
  yukleniyor: string;
  okunamadi: string;
  bosBaslik: string;
  // What to do on an empty vault.
  bos: ReactNode;
}

export function ListeDurumu({ durum, hata, ad, yukleniyor, okunamadi, bosBaslik, bos }: ListeDurumuOzellikleri) {
  switch (durum) {
    case 'yukleniyor':
      return <YukleniyorPaneli metin={yukleniyor} />;
    case 'hata':
      return <BilgiPaneli baslik={okunamadi} hata={hata ?? ''} />;
    case 'eslesme-yok':
      return (
        <BilgiPaneli baslik={`Süzgece uyan ${ad} yok`} data-durum="eslesme-yok">
          <p className="text-muted-foreground">
            {`Kasada ${ad} var ama hiçbiri bu süzgece uymuyor. Yongalardan birini kaldırın ya da süzgeci temizleyin.`}
          </p>
        </BilgiPaneli>
      );
    case 'bos-kasa':
      return (
        <BilgiPaneli baslik={bosBaslik} data-durum="bos-kasa">
          {bos}
        </BilgiPaneli>
      );
  }
}
