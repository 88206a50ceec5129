// The first step of a new work or person: look in the core and in one's own records before adding,
// so that a record the vault already holds is opened (or, for a core work, added to the library)
// instead of typed in twice.
import { useId, useState } from 'react';
import { Dugme, DurumSatiri, Girdi, HataSatiri } from '../../bilesenler';
import type { BulanikAday } from '../../katalog/bulanik';
import type { KokenliTur } from '../../katalog/degerler';
import { slug } from '../../katalog/slug';
import { kutuphaneyeEkle } from '../../katalog/yazma/kutuphane';
import { useKabuk, useKasaSurumu } from '../baglam';
import { adayAyrintisi, hataMetni, kaynakliAdaylar, sonSonuc, useGecikmeliArama } from '../secici';

export const ARAMA_ADIMI_SINIRI = 8;

const METINLER = {
  eser: {
    baslik: 'Yeni eser',
    aciklama: 'Önce seçkide ve kendi kayıtlarınızda arayın. Aradığınız eser yoksa yeni ekleyin.',
    etiket: 'Başlık',
    yerTutucu: 'Eserin başlığı',
    yeni: 'Seçkide yok — yeni eser olarak ekle',
  },
  kisi: {
    baslik: 'Yeni kişi',
    aciklama: 'Önce seçkide ve kendi kayıtlarınızda arayın. Aradığınız kişi yoksa yeni ekleyin.',
    etiket: 'Ad',
    yerTutucu: 'Kişinin adı',
    yeni: 'Seçkide yok — yeni kişi olarak ekle',
  },
} as const;

export interface AramaAdimiOzellikleri {
  tur: KokenliTur;
  metin: string;
  metinDegisti: (metin: string) => void;
  // Opens the form with the typed text as title or name.
  yeniEkle: () => void;
}

export function AramaAdimi({ tur, metin, metinDegisti, yeniEkle }: AramaAdimiOzellikleri) {
  const { kasa } = useKabuk();
  const surum = useKasaSurumu();
  const m = METINLER[tur];
  const alanKimligi = useId();
  const q = metin.trim();
  const arama = useGecikmeliArama(`${q}`, () => kaynakliAdaylar(kasa.kasa, tur, q, ARAMA_ADIMI_SINIRI), {
    bos: slug(q) === '',
    yenile: surum,
  });
  const adaylar = sonSonuc(arama);

  return (
    <div className="mx-auto flex w-full max-w-3xl flex-col gap-6 px-8 py-8">
      <header className="flex flex-col gap-2">
        <h1 className="text-2xl font-semibold tracking-tight">{m.baslik}</h1>
        <p className="text-sm text-muted-foreground">{m.aciklama}</p>
      </header>
      <form
        role="search"
        className="flex flex-col gap-1.5"
        onSubmit={(e) => {
          e.preventDefault();
          yeniEkle();
        }}
      >
        <label htmlFor={alanKimligi} className="text-sm font-medium">
          {m.etiket}
        </label>
        <Girdi id={alanKimligi} autoFocus placeholder={m.yerTutucu} value={metin} onChange={(e) => metinDegisti(e.target.value)} className="h-9 text-base" />
      </form>
      {arama.durum === 'hata' && <HataSatiri>{arama.metin}</HataSatiri>}
      {arama.durum === 'yukleniyor' && adaylar === null && <DurumSatiri mesgul>Aranıyor…</DurumSatiri>}
      {adaylar !== null && arama.durum !== 'bos' && (
        <div className="flex flex-col gap-5" aria-busy={arama.durum === 'yukleniyor' || undefined}>
          <AdayGrubu baslik="Seçkide" tur={tur} adaylar={adaylar.cekirdek} cekirdek />
          <AdayGrubu baslik="Kayıtlarınızda" tur={tur} adaylar={adaylar.yerel} />
        </div>
      )}
      <div>
        <Dugme tur="cerceve" onClick={yeniEkle}>
          {m.yeni}
        </Dugme>
      </div>
    </div>
  );
}

function AdayGrubu({ baslik, tur, adaylar, cekirdek = false }: { baslik: string; tur: KokenliTur; adaylar: readonly BulanikAday[]; cekirdek?: boolean }) {
  const kimlik = useId();
  return (
    <section aria-labelledby={kimlik} className="flex flex-col gap-2">
      <h2 id={kimlik} className="text-sm font-semibold text-muted-foreground">
        {baslik}
      </h2>
      {adaylar.length === 0 ? (
        <p className="text-sm text-muted-foreground">Benzer kayıt yok.</p>
      ) : (
        <ul className="flex flex-col divide-y divide-border rounded-lg border">
          {adaylar.map((a) => (
            <AdaySatiri key={a.id} tur={tur} aday={a} kutuphane={cekirdek && tur === 'eser'} />
          ))}
        </ul>
      )}
    </section>
  );
}

function AdaySatiri({ tur, aday, kutuphane }: { tur: KokenliTur; aday: BulanikAday; kutuphane: boolean }) {
  const { kasa, izleyici } = useKabuk();
  const [ekleniyor, setEkleniyor] = useState(false);
  const [hata, setHata] = useState<string | null>(null);
  const ayrinti = adayAyrintisi(aday);

  const ekle = async () => {
    setEkleniyor(true);
    setHata(null);
    try {
      await kasa.kasa.islem((y) => kutuphaneyeEkle(y, aday.id));
      izleyici.duyur();
    } catch (e) {
      setHata(hataMetni(e));
    } finally {
      setEkleniyor(false);
    }
  };

  return (
    <li className="flex flex-col gap-1 px-3 py-2.5">
      <div className="flex items-center gap-3">
        <div className="flex min-w-0 flex-1 flex-col">
          <span className="truncate text-sm font-medium">{aday.ad}</span>
          {ayrinti && <span className="truncate text-xs text-muted-foreground">{ayrinti}</span>}
        </div>
        {kutuphane &&
          (aday.kutuphanede ? (
            <span className="text-xs text-muted-foreground">Kütüphanede</span>
          ) : (
            <Dugme tur="hayalet" boyut="kucuk" disabled={ekleniyor} onClick={ekle}>
              Kütüphaneme ekle
            </Dugme>
          ))}
        <Dugme tur="cerceve" boyut="kucuk" asChild>
          <a href={`/${tur}/${encodeURIComponent(aday.id)}`} aria-label={`Aç: ${aday.ad}`}>
            Aç
          </a>
        </Dugme>
      </div>
      <HataSatiri>{hata}</HataSatiri>
    </li>
  );
}
