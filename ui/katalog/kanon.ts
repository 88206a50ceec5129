// Canon, the user's relation to works and coverage: the reads that show a context's canon lists and
// how far the user has come in them.
import type { SqlDegeri, Yurutucu } from '../kopru/veritabani';
import type { OkumaDurumu } from './degerler';
import { katlaSql } from './katlama';
import { ALT_AGAC_IN, sayfalamaSql, yazarlarSql } from './liste-ortak';
import { parcaParca } from './parca-parca';

// The user's relation to a work: its latest reading's state, or `aday` without readings.
export type Iliski = OkumaDurumu | 'aday';

export type Katman = 1 | 2 | 3;

export interface KapsamaSatiri {
  katman: Katman;
  toplam: number;
  okunan: number;
}

export interface EserKanonSatiri {
  baglam_turu: 'terim' | 'kisi';
  baglam_id: string;
  baglam_ad: string | null;
  katman: Katman;
  kaynak: string | null;
  gerekce: string | null;
}

export interface KisiKanonSatiri {
  eser_id: string;
  baslik: string;
  ozgun_baslik: string | null;
  katman: Katman;
  gerekce: string | null;
}

export interface TerimKanonSatiri {
  katman: Katman;
  eser_id: string;
  baslik: string;
  yazarlar: string | null;
  yayin_yili: number;
  gerekce: string | null;
  iliski: Iliski;
  dugum_id: string;
  dugum_ad: string;
}

export interface TerimKanonu {
  satirlar: TerimKanonSatiri[];
  toplam: number;
}

export interface KanonSecenekleri {
  // The whole subtree of the term instead of its own list.
  altAgac?: boolean;
  // Highest layer listed, 1–3; anything else means 3.
  enCok?: number;
  limit?: number;
  atla?: number;
}

export interface TerimOzeti {
  id: string;
  ad: string;
}

export interface TerimBaglami {
  terim: TerimOzeti & { eksen: string };
  ust: TerimOzeti[];
  alt: (TerimOzeti & { kapsama: KapsamaSatiri[] })[];
  kapsama: KapsamaSatiri[];
  kendi_kanon: { katman: Katman; toplam: number }[];
}

// Every asked work gets a relation; one without a row reads as `aday`.
export async function eserIliskileri(y: Yurutucu, kimlikler: readonly string[]): Promise<Map<string, Iliski>> {
  const satirlar = await parcaParca(kimlikler, (parca, yt) =>
    y.sorgula<{ eser_id: string; iliski: Iliski }>(
      `SELECT eser_id, iliski FROM v_eser_iliski WHERE eser_id IN (${yt})`,
      parca,
    ),
  );
  const harita = new Map<string, Iliski>(kimlikler.map((id) => [id, 'aday']));
  for (const s of satirlar) harita.set(s.eser_id, s.iliski);
  return harita;
}

// Every asked term gets a list, empty when it has no canon.
export async function terimKapsamalari(y: Yurutucu, kimlikler: readonly string[]): Promise<Map<string, KapsamaSatiri[]>> {
  const satirlar = await parcaParca(kimlikler, (parca, yt) =>
    y.sorgula<KapsamaSatiri & { baglam_id: string }>(
      "SELECT baglam_id, katman, toplam, okunan FROM v_kapsama WHERE baglam_turu = 'terim' " +
        `AND baglam_id IN (${yt}) ORDER BY baglam_id, katman`,
      parca,
    ),
  );
  const harita = new Map<string, KapsamaSatiri[]>(kimlikler.map((id) => [id, []]));
  for (const { baglam_id, katman, toplam, okunan } of satirlar) harita.get(baglam_id)!.push({ katman, toplam, okunan });
  return harita;
}

export function eserKanonu(y: Yurutucu, eserId: string): Promise<EserKanonSatiri[]> {
  return y.sorgula<EserKanonSatiri>(
    'SELECT kn.baglam_turu AS baglam_turu, kn.baglam_id AS baglam_id, COALESCE(t.ad, p.ad) AS baglam_ad, ' +
      'kn.katman AS katman, kn.kaynak AS kaynak, kn.gerekce AS gerekce FROM kanon kn ' +
      'LEFT JOIN terim t ON t.id = kn.baglam_terim_id LEFT JOIN kisi p ON p.id = kn.baglam_kisi_id ' +
      'WHERE kn.eser_id = ? ORDER BY kn.katman, kn.baglam_turu, kn.baglam_id',
    [eserId],
  );
}

// Retired works leave a person's canon as they leave every other canon list.
export function kisiKanonu(y: Yurutucu, kisiId: string): Promise<KisiKanonSatiri[]> {
  return y.sorgula<KisiKanonSatiri>(
    'SELECT kn.eser_id AS eser_id, e.baslik AS baslik, e.ozgun_baslik AS ozgun_baslik, kn.katman AS katman, kn.gerekce AS gerekce ' +
      'FROM kanon kn JOIN eser e ON e.id = kn.eser_id AND e.kullanim_disi = 0 ' +
      "WHERE kn.baglam_turu = 'kisi' AND kn.baglam_id = ? ORDER BY kn.katman, e.id",
    [kisiId],
  );
}

export const enCokKatman = (deger: unknown): Katman => (deger === 1 || deger === 2 || deger === 3 ? deger : 3);

const YAZARLAR = yazarlarSql();

// Per work one canon row among the contexts: the smallest layer, then the asked term's own row before
// a narrower term's, then the context identifier; it counts only up to the highest layer.
export async function terimKanonu(y: Yurutucu, terimId: string, s: KanonSecenekleri = {}): Promise<TerimKanonu> {
  const baglamlar = s.altAgac === true ? `IN ${ALT_AGAC_IN}` : '= ?';
  const secilen =
    'WITH ic AS (SELECT k.eser_id AS eser_id, k.katman AS katman, k.gerekce AS gerekce, ' +
    'k.baglam_id AS dugum_id, t.ad AS dugum_ad, ' +
    'ROW_NUMBER() OVER (PARTITION BY k.eser_id ORDER BY k.katman, CASE WHEN k.baglam_id = ? THEN 0 ELSE 1 END, k.baglam_id) AS sira_no ' +
    'FROM kanon k JOIN terim t ON t.id = k.baglam_id JOIN eser e ON e.id = k.eser_id AND e.kullanim_disi = 0 ' +
    `WHERE k.baglam_turu = 'terim' AND k.baglam_id ${baglamlar}), ` +
    's AS (SELECT * FROM ic WHERE sira_no = 1 AND katman <= ?) ';
  const parametreler: SqlDegeri[] = [terimId, terimId, enCokKatman(s.enCok)];
  const sayfa = sayfalamaSql(s.limit, s.atla);
  const [satirlar, [sayim]] = await Promise.all([
    y.sorgula<TerimKanonSatiri>(
      `${secilen}SELECT s.katman AS katman, s.eser_id AS eser_id, e.baslik AS baslik, ${YAZARLAR} AS yazarlar, ` +
        "e.yayin_yili AS yayin_yili, s.gerekce AS gerekce, COALESCE(i.iliski, 'aday') AS iliski, " +
        's.dugum_id AS dugum_id, s.dugum_ad AS dugum_ad ' +
        'FROM s JOIN eser e ON e.id = s.eser_id LEFT JOIN v_eser_iliski i ON i.eser_id = s.eser_id ' +
        `ORDER BY s.katman, e.yayin_yili NULLS LAST, e.id${sayfa.sql}`,
      [...parametreler, ...sayfa.parametreler],
    ),
    y.sorgula<{ toplam: number }>(`${secilen}SELECT COUNT(*) AS toplam FROM s`, parametreler),
  ]);
  return { satirlar, toplam: sayim.toplam };
}

// None when the term is missing or retired.
export async function terimBaglami(y: Yurutucu, terimId: string): Promise<TerimBaglami | null> {
  const [terim] = await y.sorgula<TerimBaglami['terim']>(
    'SELECT id, ad, eksen FROM terim WHERE id = ? AND kullanim_disi = 0',
    [terimId],
  );
  if (!terim) return null;
  const [ust, alt, kendiKanon] = await Promise.all([
    y.sorgula<TerimOzeti>(
      'SELECT t.id AS id, t.ad AS ad FROM terim_ust u JOIN terim t ON t.id = u.ust_id AND t.kullanim_disi = 0 ' +
        'WHERE u.terim_id = ? ORDER BY u.sira, t.id',
      [terimId],
    ),
    y.sorgula<TerimOzeti>(
      'SELECT t.id AS id, t.ad AS ad FROM terim_ust u JOIN terim t ON t.id = u.terim_id AND t.kullanim_disi = 0 AND t.eksen = ? ' +
        `WHERE u.ust_id = ? ORDER BY ${katlaSql('t.ad')}, t.id`,
      [terim.eksen, terimId],
    ),
    y.sorgula<{ katman: Katman; toplam: number }>(
      'SELECT k.katman AS katman, COUNT(*) AS toplam FROM kanon k JOIN eser e ON e.id = k.eser_id AND e.kullanim_disi = 0 ' +
        "WHERE k.baglam_turu = 'terim' AND k.baglam_id = ? GROUP BY k.katman ORDER BY k.katman",
      [terimId],
    ),
  ]);
  const kapsamalar = await terimKapsamalari(y, [terimId, ...alt.map((t) => t.id)]);
  return {
    terim,
    ust,
    alt: alt.map((t) => ({ ...t, kapsama: kapsamalar.get(t.id)! })),
    kapsama: kapsamalar.get(terimId)!,
    kendi_kanon: kendiKanon,
  };
}
