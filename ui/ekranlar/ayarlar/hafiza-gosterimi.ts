// What the memory page says about a note and about a text being typed.
import { boslukDaralt, kodNoktasi, NOT_SINIRI, type HafizaNotu } from '../../asistan/hafiza';
import { AYLAR } from '../../depo/yedek-adi';

// "Siz · 5 Ocak 2026": who wrote or last edited it, and that day on the user's clock.
export function notSatiri(n: Pick<HafizaNotu, 'yazan' | 'guncelleme'>): string {
  const an = new Date(n.guncelleme);
  const kim = n.yazan === 'elle' ? 'Siz' : 'Yapay zekâ';
  return `${kim} · ${an.getDate()} ${AYLAR[an.getMonth()]} ${an.getFullYear()}`;
}

// The length the note would have once stored, and whether it could be stored at all.
export function taslakDurumu(metin: string): { uzunluk: number; gecerli: boolean } {
  const uzunluk = kodNoktasi(boslukDaralt(metin));
  return { uzunluk, gecerli: uzunluk > 0 && uzunluk <= NOT_SINIRI };
}
