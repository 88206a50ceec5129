// The user's library marks. A local work, or one with a reading, is in the library whatever its mark;
// a core work may be marked without any copy of it being made.
import type { Yurutucu } from '../../kopru/veritabani';

// Today's date on the user's clock, `YYYY-MM-DD`.
export function yerelTarih(simdi = new Date()): string {
  const iki = (n: number) => String(n).padStart(2, '0');
  return `${String(simdi.getFullYear()).padStart(4, '0')}-${iki(simdi.getMonth() + 1)}-${iki(simdi.getDate())}`;
}

// Marking twice keeps the first date. Answers whether a mark was added.
export async function kutuphaneyeEkle(y: Yurutucu, eserId: string, simdi = new Date()): Promise<boolean> {
  return (await y.calistir('INSERT OR IGNORE INTO kutuphane (eser_id, eklenme) VALUES (?, ?)', [eserId, yerelTarih(simdi)])) > 0;
}

// Answers whether a mark was removed.
export async function kutuphanedenCikar(y: Yurutucu, eserId: string): Promise<boolean> {
  return (await y.calistir('DELETE FROM kutuphane WHERE eser_id = ?', [eserId])) > 0;
}
