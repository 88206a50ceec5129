// A filter in use reads as a chip: its control in the primary colour, joined to a button that
// removes it ("{etiket} süzgecini kaldır").
import { X } from 'lucide-react';
import { Dugme } from '../../bilesenler';

export const ETKIN_YONGA = 'rounded-r-none border-primary/50 bg-primary/8 text-primary dark:bg-primary/12';

export function YongaKaldir({ etiket, kaldir }: { etiket: string; kaldir: () => void }) {
  const ad = `${etiket} süzgecini kaldır`;
  return (
    <Dugme
      tur="cerceve"
      boyut="kucukSimge"
      aria-label={ad}
      title={ad}
      onClick={kaldir}
      className="size-7 rounded-l-none border-l-0 border-primary/50 text-primary"
    >
      <X className="size-3.5" aria-hidden />
    </Dugme>
  );
}
