// Works by quarter century of publication as small bars, read ones drawn inside; only the starts of
// centuries are labelled.
import { cubukIpucu, cubukOrani, type ZamanCubugu } from '../../katalog/baslangic';
import { sayiMetni } from '../../katalog/gosterim';
import { sinif } from '../../bilesenler';

const YUKSEKLIK = 64;
// The leading bar holds everything before 1500 and carries a word, not a year: it keeps room for it.
const ONCE_GENISLIGI = 'mr-1 w-7 shrink-0';

export function ZamanCubuklari({ cubuklar }: { cubuklar: readonly ZamanCubugu[] }) {
  const enBuyuk = Math.max(1, ...cubuklar.map((c) => c.eser));
  const ilkKova = cubuklar.find((c) => c.baslangic !== null)?.baslangic ?? null;
  return (
    <div className="flex flex-col gap-1" data-zaman-cubuklari>
      <div className="flex items-end gap-px" style={{ height: YUKSEKLIK }}>
        {cubuklar.map((c) => {
          const ipucu = cubukIpucu(c, ilkKova, sayiMetni);
          return (
            <div
              key={c.baslangic ?? 'once'}
              title={ipucu}
              aria-label={ipucu}
              role="img"
              data-kova={c.baslangic ?? 'once'}
              className={sinif('relative rounded-t-[2px] bg-foreground/15', c.baslangic === null ? ONCE_GENISLIGI : 'min-w-[3px] flex-1')}
              style={{ height: `${cubukOrani(c.eser, enBuyuk) * 100}%` }}
            >
              {c.okunan > 0 && (
                <div
                  className="absolute inset-x-0 bottom-0 rounded-t-[2px] bg-primary"
                  style={{ height: `${(cubukOrani(c.okunan, enBuyuk) / Math.max(cubukOrani(c.eser, enBuyuk), 1e-9)) * 100}%` }}
                />
              )}
            </div>
          );
        })}
      </div>
      <div className="flex gap-px text-[10px] leading-none text-muted-foreground" aria-hidden>
        {cubuklar.map((c) => (
          <span key={c.baslangic ?? 'once'} className={sinif('relative whitespace-nowrap', c.baslangic === null ? ONCE_GENISLIGI : 'min-w-[3px] flex-1')}>
            {c.baslangic === null ? 'önce' : c.baslangic % 100 === 0 ? c.baslangic : ''}
          </span>
        ))}
      </div>
    </div>
  );
}
