// The start screen: one short section per part of the application. Until the vault summary can be
// read the counts are left out and the sentences take their general form.
import { Kart } from '../bilesenler';
import { EKRAN_ETIKETLERI, yol, type Bolum } from '../kabuk';
import { useKabuk, useSekme } from './baglam';
import { EKRANI_OLAN_BOLUMLER } from './ekranlar';

export interface BaslangicBolumu {
  bolum: Bolum;
  cumle: string;
  baglanti: string;
}

export const BASLANGIC_BOLUMLERI: readonly BaslangicBolumu[] = [
  { bolum: 'katalog', cumle: 'Seçkinin eserleri, disiplinlere ve kanon katmanlarına göre.', baglanti: "Katalog'u aç" },
  { bolum: 'okumalar', cumle: 'Okuduklarınız, okumakta olduklarınız ve sıradakiler.', baglanti: "Okumalar'ı aç" },
  { bolum: 'kisiler', cumle: 'Yazarlar ve düşünürler, eserleri ve yaşadıkları dönemle.', baglanti: "Kişiler'i aç" },
  { bolum: 'harita', cumle: 'Eserler, yazarlar ve kavramlar arasındaki bağlar.', baglanti: 'Haritayı aç' },
  { bolum: 'zaman', cumle: 'Eserler yazıldıkları çağa, okumalarınız tarihlerine göre dizilir.', baglanti: 'Zaman çizgisini aç' },
  { bolum: 'sohbet', cumle: 'Seçkiyi ve okumalarınızı bilen bir yardımcıya konu konu sorun.', baglanti: 'Sohbetleri aç' },
  { bolum: 'onay', cumle: 'Yapay zekânın açtığı kayıtlar onayınızı bekler.', baglanti: 'Onay kuyruğunu aç' },
];

export function Baslangic() {
  const { sekmeler } = useKabuk();
  const sekme = useSekme();
  return (
    <div className="mx-auto w-full max-w-4xl px-8 py-10">
      <h1 className="font-serif text-3xl font-semibold tracking-tight">Tomril</h1>
      <p className="mt-2 text-muted-foreground">Kasanızda neler olduğuna buradan bakın.</p>
      <div className="mt-8 grid gap-3 sm:grid-cols-2" data-baslangic-bolumleri>
        {BASLANGIC_BOLUMLERI.map((b) => (
          <Kart key={b.bolum} className="gap-1.5 px-5 py-4" data-baslangic-bolumu={b.bolum}>
            <h2 className="text-base font-semibold">{EKRAN_ETIKETLERI[b.bolum]}</h2>
            <p className="text-sm text-muted-foreground">{b.cumle}</p>
            {/* Only sections that have their screen offer the way there. */}
            {EKRANI_OLAN_BOLUMLER.has(b.bolum) && (
              <button
                type="button"
                className="mt-1 w-fit text-sm font-medium text-primary underline-offset-4 hover:underline focus-visible:underline focus-visible:outline-none"
                onClick={() => sekmeler.git(yol(b.bolum), sekme.id)}
              >
                {b.baglanti} →
              </button>
            )}
          </Kart>
        ))}
      </div>
    </div>
  );
}
