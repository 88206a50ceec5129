// Deleting a work or a person: the dialog first asks what blocks the deletion and what would go with
// the record, and offers to delete only when nothing blocks it.
import { useEffect, useState, type ReactNode } from 'react';
import {
  Diyalog,
  DiyalogAciklamasi,
  DiyalogAlti,
  DiyalogBasligi,
  DiyalogIcerigi,
  DiyalogKapat,
  DiyalogUstu,
  Dugme,
  DurumSatiri,
  HataSatiri,
  dugmeSinifi,
} from '../../bilesenler';
import { hataMetni } from '../../depo/hazirla';
import type { SilmeSonucu } from '../../katalog/yazma/silme';

export interface SilmeOnizlemeGosterimi {
  engeller: ReactNode[];
  birlikte: string[];
}

export interface SilmeDiyaloguOzellikleri {
  acik: boolean;
  acikDegisti(acik: boolean): void;
  ad: string;
  onizle(): Promise<SilmeOnizlemeGosterimi>;
  sil(): Promise<SilmeSonucu>;
  // After a deletion: the page is gone, so the caller moves the tab away.
  silindi(): void;
}

type Onizleme = { tur: 'bekliyor' } | { tur: 'hata'; metin: string } | { tur: 'hazir'; deger: SilmeOnizlemeGosterimi };

const Liste = ({ ogeler }: { ogeler: ReactNode[] }) => (
  <ul className="flex list-disc flex-col gap-1 pl-5 text-sm">
    {ogeler.map((o, i) => (
      <li key={i}>{o}</li>
    ))}
  </ul>
);

export function SilmeDiyalogu({ acik, acikDegisti, ad, onizle, sil, silindi }: SilmeDiyaloguOzellikleri) {
  const [onizleme, setOnizleme] = useState<Onizleme>({ tur: 'bekliyor' });
  const [siliniyor, setSiliniyor] = useState(false);
  const [hata, setHata] = useState<string[]>([]);

  useEffect(() => {
    if (!acik) return;
    let gecerli = true;
    setOnizleme({ tur: 'bekliyor' });
    setHata([]);
    onizle().then(
      (deger) => gecerli && setOnizleme({ tur: 'hazir', deger }),
      (e) => gecerli && setOnizleme({ tur: 'hata', metin: hataMetni(e) }),
    );
    return () => {
      gecerli = false;
    };
  }, [acik, onizle]);

  const silinebilir = onizleme.tur === 'hazir' && onizleme.deger.engeller.length === 0;

  const onayla = async () => {
    setSiliniyor(true);
    setHata([]);
    let sonuc: SilmeSonucu;
    try {
      sonuc = await sil();
    } catch (e) {
      setHata([hataMetni(e)]);
      setSiliniyor(false);
      return;
    }
    if (sonuc.durum === 'silindi') {
      acikDegisti(false);
      silindi();
      return;
    }
    setHata(sonuc.bulgular.map((b) => b.mesaj));
    setSiliniyor(false);
  };

  return (
    <Diyalog open={acik} onOpenChange={(a) => !siliniyor && acikDegisti(a)}>
      <DiyalogIcerigi data-silme-diyalogu>
        <DiyalogUstu>
          <DiyalogBasligi>{`"${ad}" silinsin mi?`}</DiyalogBasligi>
          <DiyalogAciklamasi className="sr-only">Silmeden önce bu kaydın neye bağlı olduğu denetlenir.</DiyalogAciklamasi>
        </DiyalogUstu>
        {onizleme.tur === 'bekliyor' && <DurumSatiri mesgul>Denetleniyor…</DurumSatiri>}
        {onizleme.tur === 'hata' && <HataSatiri>{onizleme.metin}</HataSatiri>}
        {onizleme.tur === 'hazir' &&
          (onizleme.deger.engeller.length > 0 ? (
            <div className="flex flex-col gap-2" data-engeller>
              <p className="text-sm font-medium">Bu kayıt şu yüzden silinemez:</p>
              <Liste ogeler={onizleme.deger.engeller} />
            </div>
          ) : (
            <div className="flex flex-col gap-3">
              <p className="text-sm">Bu işlem geri alınamaz.</p>
              {onizleme.deger.birlikte.length > 0 && (
                <div className="flex flex-col gap-2" data-birlikte>
                  <p className="text-sm font-medium">Birlikte silinecekler:</p>
                  <Liste ogeler={onizleme.deger.birlikte} />
                </div>
              )}
            </div>
          ))}
        {hata.map((m, i) => (
          <HataSatiri key={i}>{m}</HataSatiri>
        ))}
        <DiyalogAlti>
          <DiyalogKapat className={dugmeSinifi('cerceve')} disabled={siliniyor}>
            Vazgeç
          </DiyalogKapat>
          {silinebilir && (
            <Dugme tur="yikici" disabled={siliniyor} onClick={onayla}>
              Sil
            </Dugme>
          )}
        </DiyalogAlti>
      </DiyalogIcerigi>
    </Diyalog>
  );
}
