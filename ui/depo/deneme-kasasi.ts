// Test-only: a fresh vault file on the test host, with the schema made by the real create operation.
import { join } from 'node:path';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { cagir } from '../kopru/cagri';
import { istemciYap, type Istemci, type SqlDegeri, type Yurutucu } from '../kopru/veritabani';
import { semayiGuvenceAl, semayiOlustur } from './sema';

let sayac = 0;

export async function bosKasa(): Promise<Istemci> {
  const ad = `deneme-${++sayac}`;
  await cagir('db_ac', { ad, yol: join(testSunucusu().dizin, `${ad}.db`) });
  return istemciYap(ad);
}

export async function denemeKasasi({ katalog = true, gorunumler = true } = {}): Promise<Istemci> {
  const k = await bosKasa();
  await k.islem((y) => semayiOlustur(y, { katalog, gorunumler }));
  if (katalog) await k.islem((y) => semayiGuvenceAl(y));
  return k;
}

// Inserts rows given as objects; the column names come from the test's own literals.
export async function ekle(y: Yurutucu, tablo: string, ...satirlar: Record<string, SqlDegeri>[]): Promise<void> {
  for (const s of satirlar) {
    const sutunlar = Object.keys(s);
    await y.calistir(
      `INSERT INTO ${tablo} (${sutunlar.join(', ')}) VALUES (${sutunlar.map(() => '?').join(', ')})`,
      Object.values(s),
    );
  }
}

// A term with the defaults a fixture rarely cares about.
export function terim(id: string, ad: string, ek: Record<string, SqlDegeri> = {}): Record<string, SqlDegeri> {
  const eksen = id.split('-')[1];
  return { id, eksen, ad, kaynak: 'cekirdek', cekirdek_surum: 1, ...ek };
}
