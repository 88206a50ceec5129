// Deciding a candidate pair: "same" merges the local record into the core one and retires it,
// "different" is remembered so that the pair is not proposed again.
import type { Yurutucu } from '../kopru/veritabani';
import { KayitYazmaHatasi } from './kayit-hatasi';

import type { EsTuru } from './esler';
export type { EsTuru };

// The user's links that move to the core record: table, column and the rows they are limited to.
// Relations and authorship are moved only where a local work holds them; the core's own rows stay.
const YENIDEN_BAGLANACAKLAR: Record<EsTuru, readonly (readonly [tablo: string, sutun: string, kisit: string])[]> = {
  eser: [
    ['okuma_eser', 'eser_id', ''],
    ['baski_eser', 'eser_id', ''],
    ['kanon', 'eser_id', ''],
    ['eser_eser', 'hedef_id', " AND kaynak_id IN (SELECT id FROM eser WHERE kaynak = 'yerel')"],
  ],
  kisi: [
    ['eser_kisi', 'kisi_id', " AND eser_id IN (SELECT id FROM eser WHERE kaynak = 'yerel')"],
    ['baski_kisi', 'kisi_id', ''],
    ['kanon', 'baglam_id', " AND baglam_turu = 'kisi'"],
  ],
};

function tablosu(tur: EsTuru): EsTuru {
  if (tur !== 'eser' && tur !== 'kisi') throw new Error(`gecersiz-tur: '${String(tur)}'`);
  return tur;
}

export interface Birlestirme {
  tur: EsTuru;
  yerelId: string;
  cekirdekId: string;
  bugun: string; // today's local date, YYYY-MM-DD
}

// Runs inside the caller's transaction; a refused check throws and the caller rolls back.
export async function birlestir(y: Yurutucu, { tur, yerelId, cekirdekId, bugun }: Birlestirme): Promise<void> {
  const tablo = tablosu(tur);
  const [yerel] = await y.sorgula<{ kaynak: string; kullanim_disi: number }>(
    `SELECT kaynak, kullanim_disi FROM ${tablo} WHERE id = ?`,
    [yerelId],
  );
  if (yerel === undefined || yerel.kaynak !== 'yerel') {
    throw new KayitYazmaHatasi('yerel-kayit-degil', yerelId, `'${yerelId}' kullanıcının eklediği bir kayıt değil.`);
  }
  if (yerel.kullanim_disi === 1) {
    throw new KayitYazmaHatasi('zaten-emekli', yerelId, `'${yerelId}' daha önce birleştirilmiş.`);
  }
  const [hedef] = await y.sorgula<{ kaynak: string }>(`SELECT kaynak FROM ${tablo} WHERE id = ?`, [cekirdekId]);
  if (hedef === undefined || hedef.kaynak !== 'cekirdek') {
    throw new KayitYazmaHatasi('secki-kaydi-degil', cekirdekId, `'${cekirdekId}' seçkiden gelen bir kayıt değil.`);
  }

  // A link the core record already has is dropped instead of duplicated.
  for (const [t, sutun, kisit] of YENIDEN_BAGLANACAKLAR[tablo]) {
    await y.calistir(`UPDATE OR IGNORE ${t} SET ${sutun} = ? WHERE ${sutun} = ?${kisit}`, [cekirdekId, yerelId]);
    await y.calistir(`DELETE FROM ${t} WHERE ${sutun} = ?${kisit}`, [yerelId]);
  }
  if (tablo === 'eser') {
    // A local work is always in the library, so the core work takes its place there.
    await y.calistir('INSERT OR IGNORE INTO kutuphane (eser_id, eklenme) VALUES (?, ?)', [cekirdekId, bugun]);
    await y.calistir('DELETE FROM kutuphane WHERE eser_id = ?', [yerelId]);
  }
  await y.calistir(`UPDATE ${tablo} SET kullanim_disi = 1, yerine = ? WHERE id = ?`, [cekirdekId, yerelId]);
  await y.calistir(
    "INSERT INTO olasi_es (yerel_id, cekirdek_id, tur, neden, karar) VALUES (?, ?, ?, 'benzerlik', 'ayni') " +
      "ON CONFLICT (yerel_id, cekirdek_id) DO UPDATE SET karar = 'ayni'",
    [yerelId, cekirdekId, tablo],
  );
}

// True when such a pair was stored (and is now marked).
export async function farkliIsaretle(y: Yurutucu, yerelId: string, cekirdekId: string): Promise<boolean> {
  const degisen = await y.calistir("UPDATE olasi_es SET karar = 'farkli' WHERE yerel_id = ? AND cekirdek_id = ?", [
    yerelId,
    cekirdekId,
  ]);
  return degisen > 0;
}
