// One row of the persons list; the name's link covers the whole row.
import { Rozet, ZorlukCubugu } from '../../bilesenler';
import { KAYNAK_ROZETI, sayiMetni, yasamAraligi } from '../../katalog/gosterim';
import type { KisiListeSatiri } from '../../katalog/kisi-listesi';

export function KisiSatiri({ satir: k }: { satir: KisiListeSatiri }) {
  const bilgi = [yasamAraligi(k), k.roller, k.gelenek_adi].filter((p): p is string => !!p).join(' · ');
  return (
    <div className="group relative flex h-full items-center gap-4 border-b border-border/70 px-5 hover:bg-muted/60" data-kisi={k.id}>
      <div className="flex min-w-0 flex-1 flex-col justify-center gap-0.5">
        <div className="flex min-w-0 items-baseline gap-2">
          <a
            href={`/kisi/${encodeURIComponent(k.id)}`}
            className="min-w-0 truncate text-sm font-medium outline-none after:absolute after:inset-0 group-hover:text-primary focus-visible:underline"
          >
            {k.ad}
          </a>
          <Rozet tur={k.kaynak === 'yerel' ? 'birincil' : 'notr'} className="self-center">
            {KAYNAK_ROZETI[k.kaynak]}
          </Rozet>
        </div>
        {bilgi && (
          <p className="truncate text-xs text-muted-foreground" title="y. = yaklaşık">
            {bilgi}
          </p>
        )}
      </div>
      <span className="w-16 shrink-0 text-right text-xs tabular-nums text-muted-foreground" title="Eser sayısı">
        {sayiMetni(k.eser_sayisi)} eser
      </span>
      <span className="w-20 shrink-0 text-right text-xs tabular-nums text-muted-foreground" title="Okunan eser sayısı">
        {sayiMetni(k.okunan_sayisi)} okundu
      </span>
      <ZorlukCubugu deger={k.z_yazar} etiket="Yazar zorluğu" className="shrink-0" />
    </div>
  );
}
