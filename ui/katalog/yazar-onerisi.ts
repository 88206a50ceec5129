// What a work form offers for "Özgün dil" and "Disiplin" once an author is chosen: that author's
// first writing language and first discipline, retired terms left out.
import type { Yurutucu } from '../kopru/veritabani';

export interface OnerilenTerim {
  id: string;
  ad: string;
}

export interface YazarOnerisi {
  dil: OnerilenTerim | null;
  disiplin: OnerilenTerim | null;
}

// Persons typed into the form do not exist yet, so the first stored author is the one asked.
export function oneriYazari(yazarlar: readonly string[]): string | null {
  return yazarlar.find((k) => k.startsWith('kisi-')) ?? null;
}

export async function yazarOnerisi(y: Yurutucu, kisiId: string): Promise<YazarOnerisi> {
  const ilk = async (alan: string) => {
    const [t] = await y.sorgula<OnerilenTerim>(
      'SELECT t.id AS id, t.ad AS ad FROM kisi_terim kt JOIN terim t ON t.id = kt.terim_id ' +
        'WHERE kt.kisi_id = ? AND kt.alan = ? AND t.kullanim_disi = 0 ORDER BY kt.sira LIMIT 1',
      [kisiId, alan],
    );
    return t ?? null;
  };
  const [dil, disiplin] = await Promise.all([ilk('yazi_dili'), ilk('disiplin')]);
  return { dil, disiplin };
}
