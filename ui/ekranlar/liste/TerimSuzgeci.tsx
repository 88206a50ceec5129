// One term filter of a list: a searchable list of the axis's terms with their counts, and a button
// that removes the choice. Pointing at it or focusing it asks for the counts.
import { useMemo } from 'react';
import { AramaliSecici, sinif } from '../../bilesenler';
import { sayiMetni } from '../../katalog/gosterim';
import type { TerimSecenegi } from './useTerimSecenekleri';
import { ETKIN_YONGA, YongaKaldir } from './Yonga';

export interface TerimSuzgeciOzellikleri {
  etiket: string;
  secenekler: readonly TerimSecenegi[];
  sayildi: boolean;
  iste: () => void;
  // What is counted: "eser", "kişi".
  sayilan: string;
  deger: string | null;
  degisti: (id: string | null) => void;
}

export function TerimSuzgeci({ etiket, secenekler, sayildi, iste, sayilan, deger, degisti }: TerimSuzgeciOzellikleri) {
  const ogeler = useMemo(
    () =>
      secenekler.map((t) => ({ deger: t.id, etiket: t.ad, aciklama: t.sayi === null ? undefined : `${sayiMetni(t.sayi)} ${sayilan}` })),
    [secenekler, sayilan],
  );
  return (
    <div className="flex items-center" data-terim-suzgeci={etiket} onPointerEnter={iste} onFocus={iste}>
      <AramaliSecici
        secenekler={ogeler}
        deger={deger}
        degisti={degisti}
        etiket={etiket}
        yerTutucu={etiket}
        aramaYerTutucu={`${etiket} ara…`}
        bosMetin={sayildi ? 'Eşleşme yok' : 'Sayılıyor…'}
        // A vocabulary has some hundreds of terms on an axis: all of them, the search narrows.
        enFazla={2000}
        className={sinif('h-7 w-40 min-w-0 text-xs', deger && ETKIN_YONGA)}
      />
      {deger && <YongaKaldir etiket={etiket} kaldir={() => degisti(null)} />}
    </div>
  );
}
