// One save at a time: a write runs, its refusal's findings are placed under the form's fields and
// any other failure becomes an error text; the form and its input stay as they were.
import { useRef, useState } from 'react';
import type { YazmaSonucu } from '../../katalog/yazma/sonuc';
import { ekranYazimi } from '../../katalog/yazma/ekran';
import { BULGU_YOK, bulgulariYerlestir, type FormBilgisi, type YerlesikBulgular } from './bulgu-yerlesimi';

export interface Kaydetme {
  kaydediyor: boolean;
  bulgular: YerlesikBulgular;
  hata: string | null;
  // `yazildi` runs after a successful write with the record's identifier.
  kaydet: (yaz: () => Promise<YazmaSonucu<unknown>>, form: FormBilgisi, yazildi: (id: string) => void) => Promise<void>;
}

export function useKaydetme(): Kaydetme {
  const [kaydediyor, setKaydediyor] = useState(false);
  const [bulgular, setBulgular] = useState<YerlesikBulgular>(BULGU_YOK);
  const [hata, setHata] = useState<string | null>(null);
  // A ref, not the state: two clicks within one render must not both write.
  const suruyor = useRef(false);

  const kaydet: Kaydetme['kaydet'] = async (yaz, form, yazildi) => {
    if (suruyor.current) return;
    suruyor.current = true;
    setKaydediyor(true);
    try {
      const s = await ekranYazimi(yaz);
      if (s.tur === 'yazildi') {
        setBulgular(BULGU_YOK);
        setHata(null);
        yazildi(s.id);
      } else if (s.tur === 'gecersiz') {
        setBulgular(bulgulariYerlestir([...s.genel, ...Object.values(s.alanlar).flat()], form));
        setHata(null);
      } else {
        setBulgular(BULGU_YOK);
        setHata(s.metin);
      }
    } finally {
      suruyor.current = false;
      setKaydediyor(false);
    }
  };

  return { kaydediyor, bulgular, hata, kaydet };
}
