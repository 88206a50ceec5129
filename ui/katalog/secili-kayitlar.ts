// What the chips of a record picker show for the persons and works already chosen.
import type { Yurutucu } from '../kopru/veritabani';
import { yazarlarSql } from './liste-ortak';

export interface KisiOzeti {
  id: string;
  ad: string;
  dogum_yili: number | null;
  dogum_yili_yaklasik: boolean;
  olum_yili: number | null;
  olum_yili_yaklasik: boolean;
}

export interface EserOzeti {
  id: string;
  ad: string;
  yil: number | null;
  yazarlar: string | null;
}

// Stays well under SQLite's limit on parameters per statement.
const PARCA = 500;

async function parcaParca<T>(kimlikler: readonly string[], oku: (parca: string[], yerTutucular: string) => Promise<T[]>): Promise<T[]> {
  const tekil = [...new Set(kimlikler)];
  const sonuc: T[] = [];
  for (let i = 0; i < tekil.length; i += PARCA) {
    const parca = tekil.slice(i, i + PARCA);
    sonuc.push(...(await oku(parca, parca.map(() => '?').join(', '))));
  }
  return sonuc;
}

// An identifier that no longer exists is left out of the map.
export async function kisiOzetleri(y: Yurutucu, kimlikler: readonly string[]): Promise<Map<string, KisiOzeti>> {
  const satirlar = await parcaParca(kimlikler, (p, yt) =>
    y.sorgula<{ id: string; ad: string; dogum_yili: number | null; dy: number; olum_yili: number | null; oy: number }>(
      `SELECT id, ad, dogum_yili, dogum_yili_yaklasik AS dy, olum_yili, olum_yili_yaklasik AS oy FROM kisi WHERE id IN (${yt})`,
      p,
    ),
  );
  return new Map(
    satirlar.map((s) => [
      s.id,
      { id: s.id, ad: s.ad, dogum_yili: s.dogum_yili, dogum_yili_yaklasik: s.dy === 1, olum_yili: s.olum_yili, olum_yili_yaklasik: s.oy === 1 },
    ]),
  );
}

const YAZARLAR = yazarlarSql();

export async function eserOzetleri(y: Yurutucu, kimlikler: readonly string[]): Promise<Map<string, EserOzeti>> {
  const satirlar = await parcaParca(kimlikler, (p, yt) =>
    y.sorgula<EserOzeti>(`SELECT e.id AS id, e.baslik AS ad, e.yayin_yili AS yil, ${YAZARLAR} AS yazarlar FROM eser e WHERE e.id IN (${yt})`, p),
  );
  return new Map(satirlar.map((s) => [s.id, s]));
}
