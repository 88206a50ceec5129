// The export section of the vault page: one button that asks for a folder and writes the whole
// catalogue into a new folder there, with the step it is on and how many records are written. The
// export's state outlives the mounted page, so leaving the page and coming back shows it still running.
import { useId, useSyncExternalStore } from 'react';
import { Dugme, DurumSatiri, HataSatiri, IletiSatiri, Kart, KartAciklamasi, KartBasligi, KartIcerigi, KartUst } from '../../bilesenler';
import { hataMetni } from '../../depo/hazirla';
import { evKisalt } from '../../katalog/disa-aktarim/bicim';
import { disaAktar, type DisaAktarimAdimi, type DisaAktarimIlerlemesi } from '../../katalog/disa-aktarim/disa-aktar';
import { sayiMetni } from '../../katalog/gosterim';
import type { Yurutucu } from '../../kopru/veritabani';
import { useKabuk } from '../baglam';
import { kasaGoreviYurut, useKasaGorevi } from './kasa-gorevi';

const ADIMLAR: Readonly<Record<DisaAktarimAdimi, string>> = {
  okuma: 'Kasa okunuyor',
  yazma: 'Dosyalar yazılıyor',
  kopya: 'Kasanın tam kopyası alınıyor',
};

interface Durum {
  ilerleme: DisaAktarimIlerlemesi | null;
  sonuc: { tur: 'tamam'; yol: string } | { tur: 'hata'; metin: string } | null;
}

let durum: Durum = { ilerleme: null, sonuc: null };
const dinleyiciler = new Set<() => void>();
const koy = (d: Partial<Durum>) => {
  durum = { ...durum, ...d };
  for (const f of [...dinleyiciler]) f();
};
const abone = (f: () => void) => {
  dinleyiciler.add(f);
  return () => {
    dinleyiciler.delete(f);
  };
};

const aktar = (kasa: Yurutucu) =>
  kasaGoreviYurut(async () => {
    koy({ sonuc: null });
    try {
      const yol = await disaAktar(kasa, (ilerleme) => koy({ ilerleme }));
      if (yol !== null) koy({ sonuc: { tur: 'tamam', yol } });
    } catch (e) {
      koy({ sonuc: { tur: 'hata', metin: hataMetni(e) } });
    } finally {
      koy({ ilerleme: null });
    }
  });

export function DisaAktarim() {
  const { kasa } = useKabuk();
  const gorev = useKasaGorevi();
  const baslikId = useId();
  const { ilerleme, sonuc } = useSyncExternalStore(abone, () => durum);

  const oran = ilerleme && ilerleme.toplam > 0 ? Math.min(1, ilerleme.yazilan / ilerleme.toplam) : 0;
  return (
    <Kart role="region" aria-labelledby={baslikId}>
      <KartUst>
        <KartBasligi id={baslikId}>Dışa aktarım</KartBasligi>
        <KartAciklamasi>
          Seçtiğiniz klasöre yeni bir klasör kurulur. İçinde kasanızın tam kopyası (kasa.db), okumalar ve kütüphane için iki CSV
          dosyası, kayıt başına Markdown dosyaları ve bir açıklama dosyası olur. Bu klasör eşitlenen bir yere (iCloud, Dropbox)
          konabilir.
        </KartAciklamasi>
      </KartUst>
      <KartIcerigi className="flex flex-col gap-3">
        <Dugme tur="cerceve" className="w-fit" disabled={gorev.mesgul} onClick={() => void aktar(kasa.kasa)}>
          Dışa aktar…
        </Dugme>
        {ilerleme && (
          <div className="flex flex-col gap-2" data-disa-aktarim-ilerlemesi>
            <DurumSatiri mesgul>Dışa aktarılıyor…</DurumSatiri>
            <div
              role="progressbar"
              aria-label={ADIMLAR[ilerleme.adim]}
              aria-valuemin={0}
              aria-valuemax={ilerleme.toplam}
              aria-valuenow={ilerleme.yazilan}
              className="h-1.5 w-full max-w-md overflow-hidden rounded-full bg-muted"
            >
              <div className="h-full rounded-full bg-primary transition-[width]" style={{ width: `${oran * 100}%` }} />
            </div>
            <p className="text-xs text-muted-foreground tabular-nums" data-adim={ilerleme.adim}>
              {`${ADIMLAR[ilerleme.adim]} · ${sayiMetni(ilerleme.yazilan)} / ${sayiMetni(ilerleme.toplam)} kayıt yazıldı`}
            </p>
          </div>
        )}
        {sonuc?.tur === 'tamam' && <IletiSatiri data-disa-aktarim-sonucu>{`Dışa aktarıldı: ${evKisalt(sonuc.yol)}`}</IletiSatiri>}
        {sonuc?.tur === 'hata' && <HataSatiri>{sonuc.metin}</HataSatiri>}
      </KartIcerigi>
    </Kart>
  );
}
