// A retired record lives on as the record it was merged into: its page turns into that one's, which
// then says which of the user's records went into it.
import { X } from 'lucide-react';
import { useEffect } from 'react';
import { Dugme } from '../../bilesenler';
import { gecerliYol, yol } from '../../kabuk';
import { useKabuk, useSekme } from '../baglam';

// Replaces the tab's location (no history entry) with the replacing record, carrying the old name.
export function useYerineGec(ekran: 'eser' | 'kisi', yerine: string | null, eskiAd: string): void {
  const { sekmeler } = useKabuk();
  const sekme = useSekme();
  useEffect(() => {
    if (yerine !== null) sekmeler.yerindeGuncelle(sekme.id, yol(ekran, { id: yerine, birlesti: eskiAd }));
  }, [sekmeler, sekme.id, ekran, yerine, eskiAd]);
}

export function BirlesmeNotu() {
  const { sekmeler } = useKabuk();
  const sekme = useSekme();
  const konum = gecerliYol(sekme);
  const ad = konum.parametreler.birlesti;
  if (!ad) return null;
  const kapat = () => {
    const kalan = Object.fromEntries(Object.entries(konum.parametreler).filter(([k]) => k !== 'birlesti'));
    sekmeler.yerindeGuncelle(sekme.id, yol(konum.ekran, kalan));
  };
  return (
    <div
      role="status"
      data-birlesme-notu
      className="flex items-center gap-3 rounded-lg border border-accent/40 bg-accent/10 py-2 pr-2 pl-4 text-sm text-foreground"
    >
      <p className="min-w-0 flex-1">{`'${ad}' (sizin kaydınız) bu kayıtla birleştirildi.`}</p>
      <Dugme tur="hayalet" boyut="kucukSimge" aria-label="Bildirimi kapat" title="Kapat" onClick={kapat}>
        <X className="size-3.5" aria-hidden />
      </Dugme>
    </div>
  );
}
