// Identifiers that depend on what the vault already holds.
import type { Yurutucu } from '../kopru/veritabani';
import { okumaKimligi, yerelKimlikTabani } from './kimlik';

// Table names come from this fixed map, never from the caller's text.
const TABLO = { eser: 'eser', kisi: 'kisi' } as const;

// The first free one of `<kind>-y-<rest>`, `<kind>-y-<rest>-2`, `-3`, …
export async function yerelKimlikAyir(y: Yurutucu, tur: 'eser' | 'kisi', taban: string): Promise<string> {
  const tablo = TABLO[tur];
  if (!tablo) throw new Error(`gecersiz-tur: '${String(tur)}'`);
  const kok = yerelKimlikTabani(tur, taban);
  for (let n = 1; ; n++) {
    const aday = n === 1 ? kok : `${kok}-${n}`;
    const satirlar = await y.sorgula(`SELECT 1 FROM ${tablo} WHERE id = ?`, [aday]);
    if (satirlar.length === 0) return aday;
  }
}

// One more than the largest serial of that year. Run it inside the transaction that inserts the
// reading, or two writers may take the same serial.
export async function sonrakiOkumaKimligi(y: Yurutucu, yil: number): Promise<string> {
  const onek = `okuma-${yil}-`;
  const [satir] = await y.sorgula<{ en_buyuk: number | null }>(
    'SELECT MAX(CAST(substr(id, ?) AS INTEGER)) AS en_buyuk FROM okuma WHERE id LIKE ?',
    [onek.length + 1, `${onek}%`],
  );
  return okumaKimligi(yil, (satir?.en_buyuk ?? 0) + 1);
}
