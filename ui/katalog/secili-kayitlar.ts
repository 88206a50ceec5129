// What the chips of a record picker show for the persons and works already chosen.
import type { Yurutucu } from '../kopru/veritabani';
import type { KisiListeSatiri } from './kisi-listesi';
import { yazarlarSql } from './liste-ortak';
import { parcaParca } from './parca-parca';

export type KisiOzeti = Pick<KisiListeSatiri, 'id' | 'ad' | 'dogum_yili' | 'dogum_yili_yaklasik' | 'olum_yili' | 'olum_yili_yaklasik'>;

export interface EserOzeti {
  id: string;
  ad: string;
  yil: number | null;
  yazarlar: string | null;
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
