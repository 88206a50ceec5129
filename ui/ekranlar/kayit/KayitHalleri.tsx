// What a record page shows before it has a record: loading, a record that is not there, a failed read.
import type { ReactNode } from 'react';
import { DurumSatiri, HataSatiri } from '../../bilesenler';

type KayitTuruAdi = 'Eser' | 'Kişi';

function KatalogaDon() {
  return (
    <a href="/" className="text-sm font-medium text-primary underline-offset-4 hover:underline">
      Kataloğa dön
    </a>
  );
}

function Cerceve({ children, durum }: { children: ReactNode; durum: string }) {
  return (
    <div className="mx-auto flex w-full max-w-3xl flex-col items-start gap-3 px-8 py-10" data-kayit-durumu={durum}>
      {children}
    </div>
  );
}

export function KayitYukleniyor() {
  return (
    <Cerceve durum="yukleniyor">
      <DurumSatiri mesgul>Kayıt yükleniyor…</DurumSatiri>
    </Cerceve>
  );
}

export function KayitBulunamadi({ tur, id }: { tur: KayitTuruAdi; id: string }) {
  return (
    <Cerceve durum="bulunamadi">
      <h1 className="text-2xl font-semibold tracking-tight">Kayıt bulunamadı</h1>
      <p className="max-w-prose text-sm text-muted-foreground">
        {`${tur} bulunamadı: '${id}' kasada yok. Bağlantı eski olabilir ya da kayıt silinmiş olabilir.`}
      </p>
      <KatalogaDon />
    </Cerceve>
  );
}

export function KayitOkunamadi({ metin }: { metin: string }) {
  return (
    <Cerceve durum="hata">
      <h1 className="text-2xl font-semibold tracking-tight">Kayıt okunamadı</h1>
      <HataSatiri>{metin}</HataSatiri>
      <KatalogaDon />
    </Cerceve>
  );
}
