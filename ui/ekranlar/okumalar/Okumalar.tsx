// The readings screen: four sub-tabs by state, the year strip over the finished readings, and the
// one-step actions inline on each row. Sub-tab and year live in the route, changed in place.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useTercihler, yerelTarih } from '../../ayarlar';
import {
  AltSekmeIcerigi,
  AltSekmeler,
  AltSekmeListesi,
  AltSekmeTetigi,
  DurumSatiri,
  HataSatiri,
  IletiSatiri,
  Rozet,
  sinif,
} from '../../bilesenler';
import type { OkumaDurumu } from '../../katalog/degerler';
import type { Gecis, OkumaSatiri } from '../../katalog/okuma-gunlugu';
import { gecerliYol } from '../../kabuk';
import { oklarBosMu } from '../alt-sekme-oklari';
import { useKabuk, useKasaSurumu, useSekme } from '../baglam';
import { GecisFormu } from './GecisFormu';
import { komsuObek, obekCoz, OBEKLER, okumalarYolu } from './obekler';
import { OkumaOgesi } from './OkumaOgesi';
import { useOkumaGunlugu, type OkumaGunlugu } from './useOkumaGunlugu';
import { YilSeridi } from './YilSeridi';

const BAYAT = 'Bu okuma başka bir yerde değişmiş; liste tazelendi.';

function sayilar(g: OkumaGunlugu): Record<OkumaDurumu, number> {
  return {
    okunuyor: g.okunuyor.length,
    planlandi: g.planlandi.length,
    birakildi: g.birakildi.length,
    okundu: g.yillar.reduce((t, y) => t + y.sayi, 0),
  };
}

export function Okumalar() {
  const { kasa, sekmeler, tercihler, izleyici } = useKabuk();
  const sekme = useSekme();
  const kasaSurumu = useKasaSurumu();
  const { okumaAlanlari, baslikSirasi } = useTercihler(tercihler);
  const { parametreler } = gecerliYol(sekme);
  const obek = obekCoz(parametreler.obek);
  const rotaYili = parametreler.yil;

  const [tazele, setTazele] = useState(0);
  const durum = useOkumaGunlugu(kasa.kasa, rotaYili, `${kasaSurumu}:${tazele}`);
  const [acik, setAcik] = useState<{ okumaId: string; gecis: Gecis } | null>(null);
  const [bayat, setBayat] = useState(false);
  const kok = useRef<HTMLDivElement>(null);
  const bugun = yerelTarih();

  const obekSec = useCallback(
    (d: OkumaDurumu) => {
      setAcik(null);
      setBayat(false);
      sekmeler.yerindeGuncelle(sekme.id, okumalarYolu(d, rotaYili));
    },
    [sekmeler, sekme.id, rotaYili],
  );
  const yilSec = (yil: number) => {
    setAcik(null);
    sekmeler.yerindeGuncelle(sekme.id, okumalarYolu(obek, yil));
  };

  useEffect(() => {
    const tus = (e: KeyboardEvent) => {
      if ((e.key !== 'ArrowLeft' && e.key !== 'ArrowRight') || !oklarBosMu(e, kok.current)) return;
      e.preventDefault();
      obekSec(komsuObek(obek, e.key === 'ArrowLeft' ? -1 : 1));
    };
    window.addEventListener('keydown', tus);
    return () => window.removeEventListener('keydown', tus);
  }, [obek, obekSec]);

  const gunluk = durum.tur === 'hazir' ? durum.gunluk : null;
  const adetler = gunluk ? sayilar(gunluk) : null;

  const liste = (satirlar: OkumaSatiri[], bos: string) =>
    satirlar.length === 0 ? (
      <p className="py-6 text-sm text-muted-foreground" data-bos>
        {bos}
      </p>
    ) : (
      <ul className="flex flex-col">
        {satirlar.map((s) => {
          const acikGecis = acik?.okumaId === s.okuma_id ? acik.gecis : null;
          return (
            <OkumaOgesi
              key={s.okuma_id}
              satir={s}
              bugun={bugun}
              alanlar={okumaAlanlari}
              baslikSirasi={baslikSirasi}
              acikGecis={acikGecis}
              onGecis={(gecis) => {
                setBayat(false);
                setAcik({ okumaId: s.okuma_id, gecis });
              }}
              form={
                acikGecis && (
                  <GecisFormu
                    key={acikGecis}
                    kasa={kasa.kasa}
                    satir={s}
                    gecis={acikGecis}
                    alanlar={okumaAlanlari}
                    bugun={bugun}
                    onVazgec={() => setAcik(null)}
                    onBayat={() => {
                      setAcik(null);
                      setBayat(true);
                      setTazele((n) => n + 1);
                    }}
                    onYazildi={() => {
                      setAcik(null);
                      // The announcement also moves this screen's own reload key.
                      izleyici.duyur();
                    }}
                  />
                )
              }
            />
          );
        })}
      </ul>
    );

  return (
    <div ref={kok} className="mx-auto w-full max-w-4xl px-8 py-8">
      <h1 className="text-2xl font-semibold tracking-tight">Okumalar</h1>
      <AltSekmeler value={obek} onValueChange={(d) => obekSec(obekCoz(d))} className="mt-5">
        <AltSekmeListesi aria-label="Okuma öbekleri" className="border-border">
          {OBEKLER.map((o) => (
            <AltSekmeTetigi key={o.durum} value={o.durum} data-obek={o.durum}>
              {o.etiket}
              {adetler && (
                <Rozet tur={o.durum === obek ? 'birincil' : 'notr'} className="tabular-nums" data-adet>
                  {adetler[o.durum]}
                </Rozet>
              )}
            </AltSekmeTetigi>
          ))}
        </AltSekmeListesi>
        <IletiSatiri className={sinif('min-h-0', bayat && 'pt-3')}>{bayat ? BAYAT : null}</IletiSatiri>
        {OBEKLER.map((o) => (
          <AltSekmeIcerigi key={o.durum} value={o.durum}>
            {durum.tur === 'yukleniyor' && <DurumSatiri mesgul>Okumalar yükleniyor…</DurumSatiri>}
            {durum.tur === 'hata' && (
              <div className="flex flex-col gap-2">
                <p className="text-sm font-medium">Okumalar okunamadı</p>
                <HataSatiri>{durum.metin}</HataSatiri>
              </div>
            )}
            {gunluk && o.durum !== 'okundu' && liste(gunluk[o.durum], o.bos)}
            {gunluk && o.durum === 'okundu' && (
              <div className="flex flex-col gap-3">
                <YilSeridi yillar={gunluk.yillar} secili={gunluk.secili} buYil={new Date().getFullYear()} onSec={yilSec} />
                {liste(gunluk.okundu, o.bos)}
              </div>
            )}
          </AltSekmeIcerigi>
        ))}
      </AltSekmeler>
    </div>
  );
}
