// The chosen values of a picker as chips, in order: each can be removed and, where the order
// matters, brought to the front (the first is the primary one) or sent to the end.
import { ArrowLeftToLine, ArrowRightToLine, X } from 'lucide-react';
import { Dugme } from '../../bilesenler';

export interface Cip {
  anahtar: string;
  // The name the buttons speak of.
  ad: string;
  // What the chip shows; the name when left out.
  etiket?: string;
}

export interface CiplerOzellikleri {
  etiket: string;
  cipler: readonly Cip[];
  kaldir: (anahtar: string) => void;
  // Given in multi-value fields.
  tasi?: (anahtar: string, yer: 'on' | 'son') => void;
}

export function Cipler({ etiket, cipler, kaldir, tasi }: CiplerOzellikleri) {
  if (cipler.length === 0) return null;
  return (
    <ul aria-label={`${etiket}: seçilenler`} className="flex flex-wrap gap-1.5">
      {cipler.map((c, i) => (
        <li
          key={c.anahtar}
          className="inline-flex h-7 max-w-full items-center gap-0.5 rounded-md border border-border bg-secondary pr-0.5 pl-2 text-sm text-secondary-foreground"
        >
          <span className="truncate">{c.etiket ?? c.ad}</span>
          {tasi && i > 0 && (
            <Dugme tur="hayalet" boyut="kucukSimge" aria-label={`${c.ad}: öne al`} title="Öne al" onClick={() => tasi(c.anahtar, 'on')}>
              <ArrowLeftToLine className="size-3.5" />
            </Dugme>
          )}
          {tasi && i < cipler.length - 1 && (
            <Dugme tur="hayalet" boyut="kucukSimge" aria-label={`${c.ad}: sona al`} title="Sona al" onClick={() => tasi(c.anahtar, 'son')}>
              <ArrowRightToLine className="size-3.5" />
            </Dugme>
          )}
          <Dugme tur="hayalet" boyut="kucukSimge" aria-label={`${c.ad}: kaldır`} title="Kaldır" onClick={() => kaldir(c.anahtar)}>
            <X className="size-3.5" />
          </Dugme>
        </li>
      ))}
    </ul>
  );
}

// The list with one element moved to the front or the end.
export function yerDegistir<T>(liste: readonly T[], oge: T, yer: 'on' | 'son'): T[] {
  const kalan = liste.filter((x) => x !== oge);
  return yer === 'on' ? [oge, ...kalan] : [...kalan, oge];
}
