// "Üçüncü taraf yazılımlar": the outside software the application carries, read from the notices file
// the build writes, with a search over names and licences and each licence text on demand.
import { ChevronRight } from 'lucide-react';
import { useEffect, useId, useMemo, useState } from 'react';
import { DurumSatiri, Girdi, sinif } from '../../bilesenler';
import { eksikMetin, LISTE_YOK, lisanslariSuz, lisanslariYukle, lisansSatiri, ozetSatiri, type Lisanslar, type LisansKaydi } from './lisanslar';
import { Bolum } from './ortak';

type Durum = { tur: 'yukleniyor' } | { tur: 'yok' } | { tur: 'hazir'; lisanslar: Lisanslar };

function LisansOgesi({ paket, metin }: { paket: LisansKaydi; metin: string | null }) {
  const [acik, setAcik] = useState(false);
  const kimlik = useId();
  return (
    <li data-lisans-paketi={`${paket.ad}@${paket.surum}`}>
      <button
        type="button"
        aria-expanded={acik}
        aria-controls={kimlik}
        onClick={() => setAcik((a) => !a)}
        className="flex w-full items-start gap-2 px-3 py-1.5 text-left outline-none hover:bg-muted/60 focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-inset"
      >
        <ChevronRight className={sinif('mt-0.5 size-4 shrink-0 text-muted-foreground transition-transform', acik && 'rotate-90')} aria-hidden />
        <span className="flex min-w-0 flex-col">
          <span className="text-sm font-medium break-all">
            {paket.ad}@{paket.surum}
          </span>
          <span className="text-xs text-muted-foreground">{lisansSatiri(paket)}</span>
        </span>
      </button>
      {/* Texts run to hundreds of kilobytes; only an opened entry puts its text in the page. */}
      {acik && (
        <div id={kimlik} className="px-3 pb-3 pl-9">
          {metin === null ? (
            <p className="text-sm text-muted-foreground">{eksikMetin(paket)}</p>
          ) : (
            <pre className="max-h-80 overflow-auto rounded-md border border-border bg-muted/40 p-3 font-mono text-xs leading-relaxed whitespace-pre-wrap break-words">
              {metin}
            </pre>
          )}
        </div>
      )}
    </li>
  );
}

export function UcuncuTarafYazilimlar() {
  const [durum, setDurum] = useState<Durum>({ tur: 'yukleniyor' });
  const [arama, setArama] = useState('');

  useEffect(() => {
    let gecerli = true;
    lisanslariYukle().then(
      (lisanslar) => gecerli && setDurum({ tur: 'hazir', lisanslar }),
      () => gecerli && setDurum({ tur: 'yok' }),
    );
    return () => {
      gecerli = false;
    };
  }, []);

  const paketler = useMemo(() => (durum.tur === 'hazir' ? lisanslariSuz(durum.lisanslar.paketler, arama) : []), [durum, arama]);

  return (
    <Bolum baslik="Üçüncü taraf yazılımlar">
      {durum.tur === 'yukleniyor' && <DurumSatiri mesgul>Okunuyor…</DurumSatiri>}
      {durum.tur === 'yok' && <p className="max-w-prose text-sm text-muted-foreground">{LISTE_YOK}</p>}
      {durum.tur === 'hazir' && (
        <div className="flex flex-col gap-3">
          <Girdi
            type="search"
            className="max-w-xs"
            aria-label="Üçüncü taraf yazılımlarda ara"
            placeholder="Paket ya da lisans"
            value={arama}
            onChange={(e) => setArama(e.target.value)}
          />
          <p className="text-sm text-muted-foreground tabular-nums" data-lisans-ozeti aria-live="polite">
            {ozetSatiri(paketler)}
          </p>
          {paketler.length > 0 && (
            <ul aria-label="Üçüncü taraf yazılımlar" className="divide-y divide-border/70 rounded-md border border-border">
              {paketler.map((p) => (
                <LisansOgesi key={`${p.ad}@${p.surum}`} paket={p} metin={p.metin === null ? null : durum.lisanslar.metinler[p.metin]} />
              ))}
            </ul>
          )}
        </div>
      )}
    </Bolum>
  );
}
