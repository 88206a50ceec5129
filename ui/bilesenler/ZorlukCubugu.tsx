import { sinif } from './sinif';

// A value is rounded and held to 1–10; anything that is not a finite number counts as unknown.
export function zorlukDerecesi(deger: number | null | undefined): number | null {
  if (typeof deger !== 'number' || !Number.isFinite(deger)) return null;
  return Math.min(10, Math.max(1, Math.round(deger)));
}

export interface ZorlukCubuguOzellikleri {
  deger: number | null | undefined;
  etiket?: string;
  className?: string;
  // Where the value is written beside the bar (as a dash when unknown), the bar leaves only its space.
  degerYaninda?: boolean;
}

// Ten small segments, as many filled as the rounded value; without a value a dash, since an empty bar
// reads as a broken widget.
export function ZorlukCubugu({ deger, etiket = 'Zorluk', className, degerYaninda = false }: ZorlukCubuguOzellikleri) {
  const derece = zorlukDerecesi(deger);
  if (derece === null) {
    const ad = `${etiket} bilinmiyor`;
    return (
      <span
        role="img"
        aria-label={ad}
        title={ad}
        data-deger=""
        className={sinif('inline-flex w-[68px] justify-center text-sm text-muted-foreground', className)}
      >
        {degerYaninda ? '' : '—'}
      </span>
    );
  }
  const ad = `${etiket} ${derece} / 10`;
  return (
    <span
      role="img"
      aria-label={ad}
      title={ad}
      data-deger={derece}
      className={sinif('inline-flex h-2.5 items-center gap-[2px]', className)}
    >
      {Array.from({ length: 10 }, (_, i) => (
        <span
          key={i}
          data-dolu={i < derece ? '' : undefined}
          className={sinif(
            'h-full w-[5px] rounded-[1.5px]',
            i < derece ? 'bg-primary' : 'bg-foreground/12',
          )}
        />
      ))}
    </span>
  );
}
