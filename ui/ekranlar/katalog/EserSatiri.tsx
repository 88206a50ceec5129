// One row of the works list. The title's link covers the whole row, so a click anywhere opens the work.
import type { BaslikSirasi, Yogunluk } from '../../ayarlar';
import type { EserListeSatiri } from '../../katalog/eser-listesi';
import { basliklar, okumaIfadesi, yilMetni } from '../../katalog/gosterim';
import { EserRozetleri, EserSutunlari } from '../liste/EserOzeti';

export interface EserSatiriOzellikleri {
  satir: EserListeSatiri;
  baslikSirasi: BaslikSirasi;
  yogunluk: Yogunluk;
  donemAdi: string | null;
  bugun: string;
}

const birlestir = (parcalar: readonly (string | null | undefined)[]) => parcalar.filter((p): p is string => !!p).join(' · ');

function ilkBaski(yayinevi: string | null, yil: number | null): string | null {
  const parcalar = [yayinevi, yil === null ? null : yilMetni(yil)].filter((p): p is string => !!p);
  return parcalar.length > 0 ? parcalar.join(', ') : null;
}

export function EserSatiri({ satir: e, baslikSirasi, yogunluk, donemAdi, bugun }: EserSatiriOzellikleri) {
  const { ana, ikincil } = basliklar(e.baslik, e.ozgun_baslik, baslikSirasi);
  const ikinciSatir = birlestir([
    e.yazarlar ?? 'Yazarı yazılmamış',
    e.disiplin_adi,
    donemAdi,
    e.kanon_katman === null ? null : `katman ${e.kanon_katman}`,
  ]);
  const ucuncuSatir = birlestir([e.bicim_adi, ilkBaski(e.baski_yayinevi, e.baski_yili), okumaIfadesi(e.iliski, e.son_okuma, bugun)]);
  return (
    <div className="group relative flex h-full items-center gap-4 border-b border-border/70 px-5 hover:bg-muted/60" data-eser={e.id}>
      <div className="flex min-w-0 flex-1 flex-col justify-center gap-0.5">
        <div className="flex min-w-0 items-baseline gap-2">
          <a
            href={`/eser/${encodeURIComponent(e.id)}`}
            className="min-w-0 shrink truncate font-serif text-[15px] font-medium outline-none after:absolute after:inset-0 group-hover:text-primary focus-visible:underline"
          >
            {ana}
          </a>
          {ikincil && <span className="min-w-0 shrink-[2] truncate text-xs text-muted-foreground">{ikincil}</span>}
          <EserRozetleri eser={e} />
        </div>
        <p className="truncate text-xs text-muted-foreground">{ikinciSatir}</p>
        {yogunluk === 'rahat' && ucuncuSatir && <p className="truncate text-xs text-muted-foreground/80">{ucuncuSatir}</p>}
      </div>
      <EserSutunlari eser={e} />
    </div>
  );
}
