// The gate in front of the whole application: it opens the vault and shows the application only
// once the vault is ready. A failed opening shows why and no data.
import { createContext, useContext, useEffect, useState, type ReactNode } from 'react';
import { Dugme, DurumSatiri, HataSatiri, Kart, KartAciklamasi, KartAlti, KartBasligi, KartIcerigi, KartUst } from '../bilesenler';
import { cagir } from '../kopru/cagri';
import { birKezAc, unut, type AcilisSonucu, type HataliAcilis, type HazirAcilis } from '../depo/ac';
import { gunlukYedegiZamanla } from '../depo/yedek';
import { hataMetni } from '../depo/hazirla';

const AcikKasa = createContext<HazirAcilis | null>(null);

// The open vault for any screen below the gate.
export function useAcikKasa(): HazirAcilis {
  const acik = useContext(AcikKasa);
  if (acik === null) throw new Error('useAcikKasa yalniz kasa kapisinin icinde kullanilir');
  return acik;
}

// Headings for which the user can do something here: the vault's disk may come back, or the vault
// may be opened (or created) in the default place.
const DENENEBILIR = new Set(['Kasa bulunamadı', 'Kasanın yer işareti bozuk']);

export interface KasaKapisiOzellikleri {
  children: (hazir: HazirAcilis) => ReactNode;
}

export function KasaKapisi({ children }: KasaKapisiOzellikleri) {
  const [sonuc, setSonuc] = useState<AcilisSonucu | null>(null);
  const [deneme, setDeneme] = useState(0);

  useEffect(() => {
    let gecerli = true;
    birKezAc().then((s) => {
      // The daily automatic backup: once per page load, a few seconds after a successful opening.
      if (s.durum === 'hazir') gunlukYedegiZamanla(s.kasa);
      if (gecerli) setSonuc(s);
    });
    return () => {
      gecerli = false;
    };
  }, [deneme]);

  const yenidenAc = () => {
    unut();
    setSonuc(null);
    setDeneme((d) => d + 1);
  };

  if (sonuc === null) {
    return (
      <div className="flex h-full items-center justify-center bg-background">
        <DurumSatiri mesgul>Kasa açılıyor…</DurumSatiri>
      </div>
    );
  }
  if (sonuc.durum === 'hata') return <AcilisHatasi hata={sonuc} yenidenAc={yenidenAc} />;
  return <AcikKasa.Provider value={sonuc}>{children(sonuc)}</AcikKasa.Provider>;
}

function AcilisHatasi({ hata, yenidenAc }: { hata: HataliAcilis; yenidenAc: () => void }) {
  const [dugmeHatasi, setDugmeHatasi] = useState('');
  const [mesgul, setMesgul] = useState(false);
  const denenebilir = DENENEBILIR.has(hata.baslik);

  const yenidenDene = () => {
    setDugmeHatasi('');
    yenidenAc();
  };

  const varsayilandaAc = async () => {
    setDugmeHatasi('');
    setMesgul(true);
    try {
      await cagir('kasa_isaretini_kaldir');
    } catch (e) {
      setDugmeHatasi(hataMetni(e));
      setMesgul(false);
      return;
    }
    yenidenAc();
  };

  return (
    <div className="flex h-full items-center justify-center overflow-auto bg-background p-6">
      <Kart tur="yikici" className="w-full max-w-xl" data-acilis-hatasi>
        <KartUst>
          <KartBasligi>{hata.baslik}</KartBasligi>
          <KartAciklamasi>Kasa açılamadı; uygulama veri göstermiyor.</KartAciklamasi>
        </KartUst>
        <KartIcerigi>
          <p className="font-mono text-xs break-words whitespace-pre-wrap text-foreground/80">{hata.ayrinti}</p>
        </KartIcerigi>
        {denenebilir && (
          <>
            <KartIcerigi>
              <p className="text-muted-foreground">
                Kasa çıkarılabilir bir diskteyse diski takıp yeniden deneyin. Varsayılan yerde açarsanız orada kasa yoksa
                yeni bir kasa kurulur; sonra Ayarlar → Kasa ve veri'den bir yedeğe dönebilirsiniz.
              </p>
            </KartIcerigi>
            <KartAlti>
              <Dugme onClick={yenidenDene} disabled={mesgul}>
                Yeniden dene
              </Dugme>
              <Dugme tur="cerceve" onClick={varsayilandaAc} disabled={mesgul}>
                Varsayılan yerde aç
              </Dugme>
            </KartAlti>
            <HataSatiri>{dugmeHatasi}</HataSatiri>
          </>
        )}
      </Kart>
    </div>
  );
}
