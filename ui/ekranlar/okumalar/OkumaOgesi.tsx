// One reading in a list: the first work's title as a link, the further works, authors and edition,
// the status line, and the buttons of the actions its state allows.
import type { ReactNode } from 'react';
import type { OkumaAlanlari } from '../../ayarlar';
import { Dugme, Rozet } from '../../bilesenler';
import { basliklar, type BaslikSirasi } from '../../katalog/gosterim';
import { durumSatiri, GECIS_TANIMLARI, izinliGecisler, type Gecis, type OkumaSatiri } from '../../katalog/okuma-gunlugu';

function baskiMetni(s: OkumaSatiri): string {
  if (s.baski_id === null) return 'baskı belirtilmemiş';
  return [s.baski_yayinevi, s.baski_yili].filter((p) => p !== null).join(', ') || s.baski_id;
}

export interface OkumaOgesiOzellikleri {
  satir: OkumaSatiri;
  bugun: string;
  alanlar: OkumaAlanlari;
  baslikSirasi: BaslikSirasi;
  acikGecis: Gecis | null;
  onGecis(gecis: Gecis): void;
  // The open action's form, placed under the row.
  form: ReactNode;
}

export function OkumaOgesi({ satir, bugun, alanlar, baslikSirasi, acikGecis, onGecis, form }: OkumaOgesiOzellikleri) {
  // "Puanla" is for a finished reading that has no score yet, and only while scores are shown.
  const gecisler = izinliGecisler(satir.durum).filter((g) => g !== 'puanla' || (satir.puan === null && alanlar.puan));
  const baslik = satir.baslik === null ? null : basliklar(satir.baslik, satir.ozgun_baslik, baslikSirasi).ana;
  const durum = durumSatiri(satir, bugun, alanlar);
  const kunye = [satir.yazarlar, baskiMetni(satir)].filter(Boolean).join(' · ');

  return (
    <li className="border-b border-border py-3 last:border-b-0" data-okuma={satir.okuma_id}>
      <div className="flex items-start gap-4">
        <div className="min-w-0 flex-1">
          <div className="flex flex-wrap items-baseline gap-x-2 gap-y-1">
            {satir.eser_id !== null && baslik !== null ? (
              <a
                href={`/eser/${encodeURIComponent(satir.eser_id)}`}
                className="font-medium text-foreground underline-offset-4 hover:underline focus-visible:underline focus-visible:outline-none"
              >
                {baslik}
              </a>
            ) : (
              <span className="font-medium">{satir.okuma_id}</span>
            )}
            {satir.eser_sayisi > 1 && <Rozet tur="cerceve">+{satir.eser_sayisi - 1} eser</Rozet>}
          </div>
          <p className="mt-0.5 truncate text-sm text-muted-foreground" title={kunye}>
            {kunye}
          </p>
          {durum && (
            <p className="mt-1 text-xs text-muted-foreground tabular-nums" data-durum-satiri>
              {durum}
            </p>
          )}
        </div>
        {gecisler.length > 0 && (
          <div className="flex shrink-0 items-center gap-2">
            {gecisler.map((g) => (
              <Dugme
                key={g}
                tur={acikGecis === g ? 'ikincil' : 'cerceve'}
                boyut="kucuk"
                aria-expanded={acikGecis === g}
                onClick={() => onGecis(g)}
              >
                {GECIS_TANIMLARI[g].etiket}
              </Dugme>
            ))}
          </div>
        )}
      </div>
      {form}
    </li>
  );
}
