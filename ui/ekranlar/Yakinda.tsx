// A section whose screen arrives in a later version: its title and one plain line, nothing to press.
import { EKRAN_ETIKETLERI, type Ekran } from '../kabuk';

export function Yakinda({ ekran }: { ekran: Ekran }) {
  return (
    <div className="mx-auto w-full max-w-3xl px-8 py-10">
      <h1 className="text-2xl font-semibold tracking-tight">{EKRAN_ETIKETLERI[ekran]}</h1>
      <p className="mt-3 text-sm text-muted-foreground" data-yakinda={ekran}>
        Bu ekran bu sürümde henüz yok.
      </p>
    </div>
  );
}
