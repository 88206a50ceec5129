// The approval section: records the assistant wrote that await the user's approval, and candidate
// duplicates of core records. Sub-tab and kind filter live in the route, changed in place.
import { useCallback, useEffect, useRef, useState } from 'react';
import { AltSekmeIcerigi, AltSekmeler, AltSekmeListesi, AltSekmeTetigi, Rozet } from '../../bilesenler';
import { acikEsler } from '../../katalog/acik-esler';
import { sayiMetni } from '../../katalog/gosterim';
import { onayKuyrugu } from '../../katalog/onay-kuyrugu';
import type { Istemci } from '../../kopru/veritabani';
import { gecerliYol } from '../../kabuk';
import { oklarBosMu } from '../alt-sekme-oklari';
import { useKabuk, useKasaSurumu, useSekme } from '../baglam';
import { useSekmeBasligi } from '../liste/useSekmeBasligi';
import { OlasiEsler } from './OlasiEsler';
import { OnayBekleyen } from './OnayBekleyen';
import { ONAY_SEKMELERI, onayRotasiniOku, onayYolu, oburSekme, type OnayRotasi, type OnaySekmesi } from './rota';

type Toplamlar = Record<OnaySekmesi, number>;

// Both totals, re-read whenever the vault changes; a failed read keeps the last ones.
function useToplamlar(kasa: Istemci, surum: number): Toplamlar | null {
  const [toplamlar, setToplamlar] = useState<Toplamlar | null>(null);
  useEffect(() => {
    let gecerli = true;
    Promise.all([onayKuyrugu(kasa, { sinir: 0 }), acikEsler(kasa, { limit: 0 })]).then(
      ([k, e]) => gecerli && setToplamlar({ bekleyen: k.toplam, esler: e.toplam }),
      () => undefined,
    );
    return () => {
      gecerli = false;
    };
  }, [kasa, surum]);
  return toplamlar;
}

export function OnayKuyrugu() {
  const { kasa, sekmeler } = useKabuk();
  const sekme = useSekme();
  const surum = useKasaSurumu();
  const rota = onayRotasiniOku(gecerliYol(sekme).parametreler);
  const toplamlar = useToplamlar(kasa.kasa, surum);
  const kok = useRef<HTMLDivElement>(null);

  useSekmeBasligi('Onay kuyruğu', rota.sekme === 'esler' ? 'Olası eşler' : null);

  const git = useCallback((r: OnayRotasi) => sekmeler.yerindeGuncelle(sekme.id, onayYolu(r)), [sekmeler, sekme.id]);

  useEffect(() => {
    const tus = (e: KeyboardEvent) => {
      if ((e.key !== 'ArrowLeft' && e.key !== 'ArrowRight') || !oklarBosMu(e, kok.current)) return;
      e.preventDefault();
      git({ ...rota, sekme: oburSekme(rota.sekme) });
    };
    window.addEventListener('keydown', tus);
    return () => window.removeEventListener('keydown', tus);
  }, [rota, git]);

  return (
    <AltSekmeler
      ref={kok}
      value={rota.sekme}
      onValueChange={(d) => git({ ...rota, sekme: d === 'esler' ? 'esler' : 'bekleyen' })}
      className="flex h-full min-h-0 flex-col"
      data-onay-kuyrugu
    >
      <div className="border-b border-border px-5 pt-3">
        <h1 className="font-serif text-xl font-semibold tracking-tight">Onay kuyruğu</h1>
        <AltSekmeListesi aria-label="Onay kuyruğu" className="mt-2 border-b-0">
          {ONAY_SEKMELERI.map((s) => (
            <AltSekmeTetigi key={s.deger} value={s.deger} data-alt-sekme={s.deger}>
              {s.etiket}
              {toplamlar && (
                <Rozet tur={s.deger === rota.sekme ? 'birincil' : 'notr'} className="tabular-nums" data-toplam>
                  {sayiMetni(toplamlar[s.deger])}
                </Rozet>
              )}
            </AltSekmeTetigi>
          ))}
        </AltSekmeListesi>
      </div>
      <AltSekmeIcerigi value="bekleyen" className="flex min-h-0 flex-1 flex-col pt-0">
        <OnayBekleyen tur={rota.tur} turDegisti={(tur) => git({ ...rota, tur })} />
      </AltSekmeIcerigi>
      <AltSekmeIcerigi value="esler" className="flex min-h-0 flex-1 flex-col pt-0">
        <OlasiEsler />
      </AltSekmeIcerigi>
    </AltSekmeler>
  );
}
