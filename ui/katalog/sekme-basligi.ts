// What a tab on a work or person page is titled by, read without opening the page: tabs restored at
// start-up or opened in the background would otherwise all read "Eser" or "Kişi".
import type { Yurutucu } from '../kopru/veritabani';
import { basliklar, type BaslikSirasi } from './gosterim';
import { yazarlarSql } from './liste-ortak';

export interface SekmeBasligi {
  baslik: string;
  baglam: string | null;
}

// Null for a missing or retired record: its page turns into the replacement when it opens.
export async function kayitSekmeBasligi(y: Yurutucu, tur: 'eser' | 'kisi', id: string, sira: BaslikSirasi): Promise<SekmeBasligi | null> {
  if (tur === 'kisi') {
    const [k] = await y.sorgula<{ ad: string }>('SELECT ad FROM kisi WHERE id = ? AND kullanim_disi = 0', [id]);
    return k ? { baslik: k.ad, baglam: null } : null;
  }
  const [e] = await y.sorgula<{ baslik: string; ozgun_baslik: string | null; yazarlar: string | null }>(
    `SELECT e.baslik AS baslik, e.ozgun_baslik AS ozgun_baslik, ${yazarlarSql()} AS yazarlar FROM eser e WHERE e.id = ? AND e.kullanim_disi = 0`,
    [id],
  );
  return e ? { baslik: basliklar(e.baslik, e.ozgun_baslik, sira).ana, baglam: e.yazarlar } : null;
}
