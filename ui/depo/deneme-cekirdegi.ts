// Test-only: small core dataset files made for one case each, with the rows a case names.
import { mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { cagir } from '../kopru/cagri';
import { istemciYap, type Istemci, type SqlDegeri, type Yurutucu } from '../kopru/veritabani';
import { ekle } from './deneme-kasasi';
import { semayiOlustur } from './sema';

export type Satirlar = Record<string, SqlDegeri>[];
export type CekirdekVerisi = Partial<Record<string, Satirlar>>;

let sayac = 0;

// Row makers stamped with one core version.
export function surumlu(surum: number) {
  const koken = { kaynak: 'cekirdek', cekirdek_surum: surum };
  return {
    t: (id: string, ad: string, ek: Record<string, SqlDegeri> = {}) => ({ id, eksen: id.split('-')[1], ad, ...koken, ...ek }),
    e: (id: string, baslik: string, ek: Record<string, SqlDegeri> = {}) => ({ id, baslik, yayin_yili: 1900, ...koken, ...ek }),
    k: (id: string, ad: string, ek: Record<string, SqlDegeri> = {}) => ({ id, ad, ...koken, ...ek }),
  };
}

export interface CekirdekSecenekleri {
  // Runs after the tables are made and before the rows go in (drop a table, add a column…).
  hazirlik?: (y: Yurutucu) => Promise<void>;
  // Where the file goes; by default a new file in the test host's folder.
  yol?: string;
  tarih?: string;
  // Further meta rows of the core.
  meta?: Record<string, string>;
}

// Builds a core file of `surum` with `veri` (table → rows) and leaves it open on the test host.
export async function cekirdekYap(surum: number, veri: CekirdekVerisi, secenekler: CekirdekSecenekleri = {}): Promise<Istemci> {
  const ad = `cekirdek-deneme-${++sayac}`;
  const yol = secenekler.yol ?? join(testSunucusu().dizin, `${ad}.db`);
  mkdirSync(dirname(yol), { recursive: true });
  await cagir('db_ac', { ad, yol, secenekler: { journalKipi: 'delete' } });
  const c = istemciYap(ad);
  await c.islem(async (y) => {
    await y.calistir('PRAGMA defer_foreign_keys = ON');
    await semayiOlustur(y, { katalog: true, gorunumler: false });
    if (secenekler.hazirlik) await secenekler.hazirlik(y);
    const meta = { cekirdek_surum: String(surum), cekirdek_tarih: secenekler.tarih ?? '2025-03-01', ...secenekler.meta };
    await ekle(y, 'meta', ...Object.entries(meta).map(([anahtar, deger]) => ({ anahtar, deger })));
    for (const [tablo, satirlar] of Object.entries(veri)) if (satirlar) await ekle(y, tablo, ...satirlar);
  });
  return c;
}
