// A difficulty score with its source as a form holds it: the number as typed and the chosen source.
// The source goes to the write only with a score, so the preset source of an empty score is no error.
import type { PuanKaynagi } from '../../katalog/degerler';
import { girilenSayi } from '../../katalog/girilen-sayi';
import { sayiAlani } from './alan-degerleri';

export interface PuanDurumu {
  deger: string;
  kaynak: PuanKaynagi;
}

export const VARSAYILAN_PUAN_KAYNAGI: PuanKaynagi = 'kullanici';

export function puanDurumu(deger: number | null | undefined, kaynak: PuanKaynagi | null | undefined): PuanDurumu {
  return { deger: sayiAlani(deger), kaynak: kaynak ?? VARSAYILAN_PUAN_KAYNAGI };
}

export function puanGirdisi(p: PuanDurumu): { deger: number | string | null; kaynak: PuanKaynagi | null } {
  const deger = girilenSayi(p.deger);
  return { deger, kaynak: deger === null ? null : p.kaynak };
}
