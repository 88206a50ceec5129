// What a work's row shows beside its title and at its end, the same in the works list and among a
// person's works.
import { Rozet, ZorlukCubugu } from '../../bilesenler';
import type { EserListeSatiri } from '../../katalog/eser-listesi';
import { etiket, ILISKI_ETIKETLERI, KAYNAK_ROZETI, yayinYiliMetni } from '../../katalog/gosterim';

export function EserRozetleri({ eser }: { eser: Pick<EserListeSatiri, 'kaynak' | 'turkce_ceviri'> }) {
  return (
    <>
      <Rozet tur={eser.kaynak === 'yerel' ? 'birincil' : 'notr'} className="self-center">
        {KAYNAK_ROZETI[eser.kaynak]}
      </Rozet>
      {eser.turkce_ceviri === 'yok' && (
        <Rozet tur="cerceve" className="self-center">
          Türkçesi yok
        </Rozet>
      )}
    </>
  );
}

export function EserSutunlari({ eser }: { eser: Pick<EserListeSatiri, 'yayin_yili' | 'yayin_yili_yaklasik' | 'z_genel' | 'iliski'> }) {
  return (
    <>
      <span className="min-w-16 shrink-0 whitespace-nowrap text-right text-sm tabular-nums" title="Yayın yılı">
        {yayinYiliMetni(eser.yayin_yili, !!eser.yayin_yili_yaklasik)}
      </span>
      <ZorlukCubugu deger={eser.z_genel} className="shrink-0" />
      <span className="w-20 shrink-0 truncate text-xs text-muted-foreground" title="Okuma ilişkisi">
        {etiket(ILISKI_ETIKETLERI, eser.iliski) ?? '—'}
      </span>
    </>
  );
}
