// The frame of the work and person forms: heading, the required-fields note, findings of no field,
// the sections, the "Künye" side panel and the save and cancel buttons.
import { useEffect, useRef, type ReactNode } from 'react';
import { Dugme, HataSatiri } from '../../bilesenler';
import type { Kaynak } from '../../katalog/degerler';
import type { YerlesikBulgular } from './bulgu-yerlesimi';
import { gorunureGetir } from '../secici/kaydir';
import { Bulgular } from '../kayit/Bulgular';
import { useYarimKalanlar, YarimKalanlarAlani } from '../secici';

// What the side panel says of the record: null for one not saved yet.
export interface KunyeBilgisi {
  kaynak: Kaynak;
  dogrulandi: boolean;
}

export function kunyeSatirlari(k: KunyeBilgisi | null): { kaynak: string; onay: string } {
  if (k === null) return { kaynak: 'Kaydedilmedi', onay: 'Kaydedilince onaylı' };
  return {
    kaynak: k.kaynak === 'cekirdek' ? 'Seçki (salt okunur)' : 'Sizin eklediğiniz',
    onay: k.dogrulandi ? 'Onaylandı' : 'Onay bekliyor; kaydedince onaylanır',
  };
}

export interface FormSayfasiOzellikleri {
  baslik: string;
  kunye: KunyeBilgisi | null;
  bulgular: YerlesikBulgular;
  hata: string | null;
  kaydediyor: boolean;
  kaydet: () => void;
  vazgec: () => void;
  children: ReactNode;
}

export function FormSayfasi({ baslik, kunye, bulgular, hata, kaydediyor, kaydet, vazgec, children }: FormSayfasiOzellikleri) {
  const satirlar = kunyeSatirlari(kunye);
  const form = useRef<HTMLFormElement>(null);
  const yarimKalanlar = useYarimKalanlar();
  // A refusal is read where it is: the first finding comes into view, wherever the user clicked.
  useEffect(() => {
    gorunureGetir(form.current?.querySelector('[data-sertlik="hata"]'), { ortala: true });
  }, [bulgular]);
  return (
    <form
      ref={form}
      noValidate
      aria-label={baslik}
      onSubmit={(e) => {
        e.preventDefault();
        if (!yarimKalanlar.bekleyenVar()) kaydet();
      }}
      className="mx-auto flex w-full max-w-5xl flex-col gap-6 px-8 pt-8"
    >
      <header className="flex flex-col gap-1">
        <h1 className="text-2xl font-semibold tracking-tight break-words">{baslik}</h1>
        <p className="text-sm text-muted-foreground">* işaretli alanlar zorunludur.</p>
      </header>
      {(bulgular.genel.length > 0 || hata) && (
        <div className="flex flex-col gap-1 rounded-lg border border-destructive/40 bg-destructive/5 px-4 py-3 dark:bg-destructive/10">
          <Bulgular bulgular={bulgular.genel} className="text-sm" />
          <HataSatiri>{hata}</HataSatiri>
        </div>
      )}
      <div className="flex flex-col gap-8 lg:flex-row lg:items-start">
        <div className="flex min-w-0 flex-1 flex-col gap-6">
          <YarimKalanlarAlani yarimKalanlar={yarimKalanlar}>{children}</YarimKalanlarAlani>
        </div>
        <aside aria-label="Künye" className="flex flex-col gap-2 rounded-xl border bg-card p-4 text-sm lg:sticky lg:top-4 lg:w-64">
          <h2 className="font-semibold">Künye</h2>
          <dl className="flex flex-col gap-2">
            <div>
              <dt className="text-xs text-muted-foreground">Kaynak</dt>
              <dd>{satirlar.kaynak}</dd>
            </div>
            <div>
              <dt className="text-xs text-muted-foreground">Onay</dt>
              <dd>{satirlar.onay}</dd>
            </div>
          </dl>
        </aside>
      </div>
      <div className="sticky bottom-0 z-20 -mx-8 flex gap-2 border-t border-border bg-background/95 px-8 py-3 backdrop-blur">
        <Dugme type="submit" disabled={kaydediyor}>
          Kaydet
        </Dugme>
        <Dugme tur="cerceve" onClick={vazgec}>
          Vazgeç
        </Dugme>
      </div>
    </form>
  );
}
