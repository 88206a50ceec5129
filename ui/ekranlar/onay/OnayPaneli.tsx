// The side panel of the focused queue item: what it is, whether it is new or a changed approved
// record, and for a changed one each pending field with its approved value struck through.
import { X } from 'lucide-react';
import { useEffect, useId, useState } from 'react';
import { Dugme, DurumSatiri, HataSatiri } from '../../bilesenler';
import { hataMetni } from '../../depo/hazirla';
import { alanEtiketi, bekleyenDegisiklikler, type BekleyenDegisiklik } from '../../katalog/onay';
import { bekleyenDegerMetni, bekleyenKimlikleri, kimlikAdlari } from '../../katalog/onay-gosterim';
import { kuyrukOzetSatiri, type KuyrukOgesi } from '../../katalog/onay-kuyrugu';
import { useKabuk, useKasaSurumu } from '../baglam';
import { TUR_ETIKETLERI } from './rota';

type Degisenler =
  | { tur: 'yukleniyor' }
  | { tur: 'hata'; metin: string }
  | { tur: 'hazir'; satirlar: BekleyenDegisiklik[]; adlar: ReadonlyMap<string, string> };

// Re-read when the vault changes, so a second assistant write shows at once.
function useDegisenler(oge: KuyrukOgesi): Degisenler {
  const { kasa } = useKabuk();
  const surum = useKasaSurumu();
  const [hal, setHal] = useState<Degisenler>({ tur: 'yukleniyor' });
  useEffect(() => {
    let gecerli = true;
    (async () => {
      const satirlar = await bekleyenDegisiklikler(kasa.kasa, oge.tur, oge.id);
      const adlar = await kimlikAdlari(kasa.kasa, bekleyenKimlikleri(satirlar));
      return { satirlar, adlar };
    })().then(
      (d) => gecerli && setHal({ tur: 'hazir', ...d }),
      (e) => gecerli && setHal({ tur: 'hata', metin: hataMetni(e) }),
    );
    return () => {
      gecerli = false;
    };
  }, [kasa, oge.tur, oge.id, surum]);
  return hal;
}

export interface OnayPaneliOzellikleri {
  oge: KuyrukOgesi;
  mesgul: boolean;
  kapat: () => void;
  onayla: () => void;
  ac: () => void;
}

export function OnayPaneli({ oge, mesgul, kapat, onayla, ac }: OnayPaneliOzellikleri) {
  const degisenler = useDegisenler(oge);
  const ozet = kuyrukOzetSatiri(oge);
  const degisti = oge.durum === 'degisti';
  const kimlik = useId();
  return (
    <aside
      aria-label="Onay paneli"
      className="flex w-96 shrink-0 flex-col gap-4 overflow-y-auto border-l border-border bg-card p-5 text-card-foreground"
    >
      <section className="flex flex-col gap-1.5" aria-labelledby={`${kimlik}-b`}>
        <div className="flex items-center justify-between gap-2">
          <h2 id={`${kimlik}-b`} className="text-xs font-medium tracking-wide text-muted-foreground uppercase">
            {TUR_ETIKETLERI[oge.tur]}
          </h2>
          <Dugme tur="hayalet" boyut="kucukSimge" aria-label="Paneli kapat" title="Kapat" onClick={kapat}>
            <X className="size-3.5" aria-hidden />
          </Dugme>
        </div>
        <p className="font-serif text-lg leading-snug font-semibold" data-panel-adi>
          {oge.ad}
        </p>
        {ozet && <p className="text-sm text-muted-foreground">{ozet}</p>}
        <p className="text-sm" data-panel-durumu>
          {degisti ? 'Onaylı bir kayıttı; yapay zekâ değiştirdi.' : 'Yapay zekânın açtığı yeni kayıt.'}
        </p>
      </section>
      {degisti && (
        <section className="flex flex-col gap-2" aria-labelledby={`${kimlik}-d`} data-degisenler>
          <h3 id={`${kimlik}-d`} className="border-b border-border pb-1.5 text-sm font-semibold">
            Değişenler
          </h3>
          {degisenler.tur === 'yukleniyor' && <DurumSatiri mesgul>Değişenler okunuyor…</DurumSatiri>}
          {degisenler.tur === 'hata' && <HataSatiri>{degisenler.metin}</HataSatiri>}
          {degisenler.tur === 'hazir' && (
            <dl className="flex flex-col gap-2.5 text-sm">
              {degisenler.satirlar.map((d) => (
                <div key={d.alan} className="flex flex-col gap-0.5" data-alan={d.alan}>
                  <dt className="text-xs text-muted-foreground">{alanEtiketi(d.alan)}</dt>
                  <dd className="break-words">
                    <del className="text-muted-foreground decoration-destructive/60">{bekleyenDegerMetni(d.alan, d.eski, degisenler.adlar)}</del>
                    <span className="font-medium">{` → ${bekleyenDegerMetni(d.alan, d.yeni, degisenler.adlar)}`}</span>
                  </dd>
                </div>
              ))}
            </dl>
          )}
        </section>
      )}
      <div className="flex flex-wrap gap-2 border-t border-border pt-4">
        <Dugme disabled={mesgul} onClick={onayla}>
          Onayla
        </Dugme>
        {oge.tur !== 'baski' && (
          <Dugme tur="cerceve" onClick={ac}>
            Kaydı aç
          </Dugme>
        )}
      </div>
    </aside>
  );
}
