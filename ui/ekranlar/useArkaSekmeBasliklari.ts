// Titles for the work and person tabs that are not on screen (restored at start-up, opened in the
// background): read from the vault once per location, so the strip tells such tabs apart. The tab on
// screen titles itself from its page.
import { useEffect, useRef } from 'react';
import { useTercihler } from '../ayarlar/kanca';
import { gecerliYol, useSekmeKumesi } from '../kabuk';
import { kayitSekmeBasligi } from '../katalog/sekme-basligi';
import { useKabuk } from './baglam';

export function useArkaSekmeBasliklari(): void {
  const { kasa, sekmeler, tercihler } = useKabuk();
  const { baslikSirasi } = useTercihler(tercihler);
  const kume = useSekmeKumesi(sekmeler);
  const okunan = useRef(new Set<string>());

  useEffect(() => {
    for (const s of kume.sekmeler) {
      if (s.baslik !== null || s.id === kume.etkin) continue;
      const { ekran, parametreler } = gecerliYol(s);
      const id = parametreler.id;
      if ((ekran !== 'eser' && ekran !== 'kisi') || !id) continue;
      const anahtar = `${s.id} ${ekran} ${id}`;
      if (okunan.current.has(anahtar)) continue;
      okunan.current.add(anahtar);
      kayitSekmeBasligi(kasa.kasa, ekran, id, baslikSirasi).then(
        (b) => {
          // The tab may have moved on or titled itself meanwhile.
          const simdi = sekmeler.sekme(s.id);
          if (!b || !simdi || simdi.baslik !== null) return;
          const yer = gecerliYol(simdi);
          if (yer.ekran === ekran && yer.parametreler.id === id) sekmeler.basligiKoy(s.id, b.baslik, b.baglam);
        },
        () => undefined,
      );
    }
  }, [kume, kasa, sekmeler, baslikSirasi]);
}
