// The user's own difficulty scores of a work. They leave the approval state and pending changes alone.
import type { Yurutucu } from '../../kopru/veritabani';
import type { Bulgu } from '../bulgu';
import { KayitYazmaHatasi } from '../kayit-hatasi';
import { cekirdekSaltOkunurDenetle, kayitHatasiBulgusu } from '../kaynak';
import { puanMi } from '../normallestirme';

export const ZORLUK_ALANLARI = ['z_soyutluk', 'z_yapi', 'z_on_bilgi'] as const;
export type ZorlukAlani = (typeof ZORLUK_ALANLARI)[number];

export type ZorlukSonucu =
  | { durum: 'yazildi' }
  | { durum: 'gecersiz'; bulgu: Bulgu }
  | { durum: 'bulunamadi' };

// `deger` null clears the score and its source.
export async function zorlukPuaniYaz(
  y: Yurutucu,
  eserId: string,
  alan: ZorlukAlani,
  deger: number | null,
): Promise<ZorlukSonucu> {
  // The column names come from this list, never from the caller's text.
  if (!(ZORLUK_ALANLARI as readonly string[]).includes(alan)) throw new Error(`gecersiz-alan: '${String(alan)}'`);
  if (deger !== null && !puanMi(deger)) {
    return {
      durum: 'gecersiz',
      bulgu: { sertlik: 'hata', kod: 'puan-araligi', mesaj: `\`${alan}\` 1 ile 10 arasında bir tam sayı olmalı.`, kayitId: eserId, alan },
    };
  }
  if ((await y.sorgula('SELECT 1 FROM eser WHERE id = ?', [eserId])).length === 0) return { durum: 'bulunamadi' };
  try {
    await cekirdekSaltOkunurDenetle(y, 'eser', eserId);
  } catch (e) {
    if (e instanceof KayitYazmaHatasi) return { durum: 'gecersiz', bulgu: kayitHatasiBulgusu(e) };
    throw e;
  }
  await y.calistir(`UPDATE eser SET ${alan} = ?, ${alan}_kaynak = ? WHERE id = ?`, [
    deger,
    deger === null ? null : 'kullanici',
    eserId,
  ]);
  return { durum: 'yazildi' };
}

// What the screens show for a score that could not be written.
export function zorlukHataMetni(sonuc: ZorlukSonucu, eserId: string): string | null {
  if (sonuc.durum === 'bulunamadi') return `Eser bulunamadı: '${eserId}'. Başka bir yüzey silmiş olabilir.`;
  if (sonuc.durum === 'gecersiz') return `Puan yazılamadı: ${sonuc.bulgu.mesaj}`;
  return null;
}
