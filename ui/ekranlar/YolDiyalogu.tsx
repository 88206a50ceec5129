// Where the host's file or folder panel cannot open (browser mode on a machine without a window
// system), this dialog asks for the path instead. One request at a time, as with the panels.
import { useEffect, useId, useState } from 'react';
import { Diyalog, DiyalogAciklamasi, DiyalogAlti, DiyalogBasligi, DiyalogIcerigi, DiyalogUstu, Dugme, Etiket, Girdi, HataSatiri } from '../bilesenler';
import { yolSorucusuKur, type PanelTuru } from '../kopru';

interface Istek {
  tur: PanelTuru;
  baslik: string;
  bitir: (yol: string | null) => void;
}

export function YolDiyalogu() {
  const [istek, setIstek] = useState<Istek | null>(null);
  const [yol, setYol] = useState('');
  const [hata, setHata] = useState<string | null>(null);
  const k = useId();

  useEffect(
    () =>
      yolSorucusuKur(
        ({ tur, baslik }) =>
          new Promise((coz) => {
            setYol('');
            setHata(null);
            setIstek({ tur, baslik, bitir: coz });
          }),
      ),
    [],
  );

  const bitir = (sonuc: string | null) => {
    istek?.bitir(sonuc);
    setIstek(null);
  };
  const sec = () => {
    const y = yol.trim();
    // The host resolves no home folder or working folder for the page: only a whole path is taken.
    if (!y.startsWith('/')) setHata('Tam yolu yazın: “/” ile başlamalı.');
    else bitir(y);
  };

  return (
    <Diyalog open={istek !== null} onOpenChange={(acik) => !acik && bitir(null)}>
      {istek && (
        <DiyalogIcerigi data-yol-diyalogu={istek.tur}>
          <DiyalogUstu>
            <DiyalogBasligi>{istek.baslik}</DiyalogBasligi>
            <DiyalogAciklamasi>Bu bilgisayarda pencere sistemi olmadığı için seçim paneli açılamadı. Yolu elle yazın.</DiyalogAciklamasi>
          </DiyalogUstu>
          <form
            noValidate
            className="flex flex-col gap-1.5"
            onSubmit={(e) => {
              e.preventDefault();
              sec();
            }}
          >
            <Etiket htmlFor={k}>{istek.tur === 'klasor' ? 'Klasörün yolu' : 'Dosyanın yolu'}</Etiket>
            <Girdi
              id={k}
              autoFocus
              spellCheck={false}
              className="font-mono"
              placeholder={istek.tur === 'klasor' ? '/home/ad/Belgeler' : '/home/ad/Belgeler/kasa.db'}
              value={yol}
              onChange={(e) => {
                setYol(e.target.value);
                setHata(null);
              }}
              aria-invalid={hata !== null || undefined}
            />
            <HataSatiri>{hata}</HataSatiri>
            <DiyalogAlti>
              <Dugme tur="cerceve" onClick={() => bitir(null)}>
                Vazgeç
              </Dugme>
              <Dugme type="submit">Seç</Dugme>
            </DiyalogAlti>
          </form>
        </DiyalogIcerigi>
      )}
    </Diyalog>
  );
}
