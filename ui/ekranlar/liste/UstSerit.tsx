// The strip above a list: its title, the search field, the sort order with its direction, and the
// button that opens a new record's screen.
import { ArrowDownWideNarrow, ArrowUpNarrowWide, Plus, Search } from 'lucide-react';
import { useId } from 'react';
import { Dugme, Girdi, Secim, type Secenek } from '../../bilesenler';
import type { Yon } from '../../katalog/liste-ortak';

export interface UstSeritOzellikleri<T extends string> {
  baslik: string;
  metin: string;
  metinDegisti: (metin: string) => void;
  aramaYerTutucu: string;
  siralama: T;
  siralamalar: readonly Secenek<T>[];
  siralamaDegisti: (siralama: T) => void;
  yon: Yon;
  yonDegisti: (yon: Yon) => void;
  yeniEtiketi: string;
  yeniAc: () => void;
}

export function UstSerit<T extends string>(o: UstSeritOzellikleri<T>) {
  const siralamaKimligi = useId();
  const yonEtiketi = o.yon === 'artan' ? 'Artan sırada; azalana geç' : 'Azalan sırada; artana geç';
  const YonSimgesi = o.yon === 'artan' ? ArrowUpNarrowWide : ArrowDownWideNarrow;
  return (
    <div className="flex flex-wrap items-center gap-x-3 gap-y-2 border-b border-border px-5 py-3">
      <h1 className="mr-2 font-serif text-xl font-semibold tracking-tight">{o.baslik}</h1>
      <div className="relative min-w-48 flex-1 basis-56">
        <Search className="pointer-events-none absolute top-1/2 left-2.5 size-4 -translate-y-1/2 text-muted-foreground" aria-hidden />
        <Girdi
          type="search"
          aria-label="Ara"
          placeholder={o.aramaYerTutucu}
          value={o.metin}
          onChange={(e) => o.metinDegisti(e.target.value)}
          className="pl-8"
        />
      </div>
      <div className="flex items-center gap-1.5">
        <label htmlFor={siralamaKimligi} className="text-sm text-muted-foreground">
          Sırala
        </label>
        <Secim id={siralamaKimligi} deger={o.siralama} degisti={o.siralamaDegisti} secenekler={o.siralamalar} className="min-w-32" />
        <Dugme
          tur="cerceve"
          boyut="simge"
          aria-label={yonEtiketi}
          title={yonEtiketi}
          onClick={() => o.yonDegisti(o.yon === 'artan' ? 'azalan' : 'artan')}
        >
          <YonSimgesi className="size-4" aria-hidden />
        </Dugme>
      </div>
      <Dugme onClick={o.yeniAc}>
        <Plus aria-hidden />
        {o.yeniEtiketi}
      </Dugme>
    </div>
  );
}
