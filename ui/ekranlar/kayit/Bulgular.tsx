// Findings of a refused write under the field they concern: errors in the error style, warnings muted.
import type { Bulgu } from '../../katalog/bulgu';
import { sinif } from '../../bilesenler';

export function Bulgular({ bulgular, id, className }: { bulgular: readonly Bulgu[] | undefined; id?: string; className?: string }) {
  if (!bulgular || bulgular.length === 0) return null;
  return (
    <ul id={id} className={sinif('flex flex-col gap-0.5 text-xs', className)} data-bulgular>
      {bulgular.map((b, i) => (
        <li
          key={i}
          role={b.sertlik === 'hata' ? 'alert' : undefined}
          data-sertlik={b.sertlik}
          className={sinif('break-words', b.sertlik === 'hata' ? 'text-destructive' : 'text-muted-foreground')}
        >
          {b.mesaj}
        </li>
      ))}
    </ul>
  );
}
