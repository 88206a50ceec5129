// The line between the filters and the rows: how many records the list holds, and the way back to
// the unfiltered list.
import { Dugme } from '../../bilesenler';
import { sayiMetni } from '../../katalog/gosterim';

export function SayimSatiri({
  toplam,
  sayilan,
  suzgecBos,
  ekrandakiSuzgecBos,
  temizle,
  goster,
}: {
  toplam: number;
  sayilan: string;
  suzgecBos: boolean;
  // The filter that chose the rows on screen; the count speaks of those until the new answer lands.
  ekrandakiSuzgecBos: boolean;
  temizle: () => void;
  // Until the first answer there is no count to give.
  goster: boolean;
}) {
  return (
    <div className="flex h-9 shrink-0 items-center gap-3 border-b border-border px-5 text-xs text-muted-foreground">
      <span role="status" data-sayim className="tabular-nums">
        {goster && `${sayiMetni(toplam)} ${sayilan}${ekrandakiSuzgecBos ? '' : ' (süzgece uyan)'}`}
      </span>
      {!suzgecBos && (
        <Dugme tur="baglanti" boyut="kucuk" onClick={temizle}>
          Süzgeci temizle
        </Dugme>
      )}
    </div>
  );
}
