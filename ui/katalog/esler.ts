// The duplicate scan: local works and persons compared with the core ones that look like the same
// record. Pairs are only proposed here; the user decides each (birlestirme.ts).
import type { SqlDegeri, Yurutucu } from '../kopru/veritabani';
import { sluglarBenzer } from './benzerlik';
import { slug } from './slug';

export type EsTuru = 'eser' | 'kisi';
export type EsNedeni = 'wikidata' | 'benzerlik';

// Works and persons further apart in years than this are never the same record by similarity.
const YIL_PAYI = 2;

// `ad` is the slug that must be similar: a work's title, a person's name.
interface EserAdayi {
  id: string;
  ad: string;
  yil: number;
  wikidata: string | null;
  yazarlar: string[]; // slugs of the authors' names
}

interface KisiAdayi {
  id: string;
  ad: string;
  yil: number | null;
  wikidata: string | null;
}

type Cift = [yerel: string, cekirdek: string, tur: EsTuru, neden: EsNedeni];

// Compared as stored, as the narrowing in SQL compares them; an empty text is no identifier.
const wikidataDegeri = (w: unknown) => (typeof w === 'string' && w !== '' ? w : null);

const ESER_SUTUNLARI =
  'SELECT e.id AS id, e.baslik AS baslik, e.yayin_yili AS yil, e.wikidata AS wikidata, ' +
  "(SELECT json_group_array(ad) FROM (SELECT k.ad AS ad FROM eser_kisi ek JOIN kisi k ON k.id = ek.kisi_id WHERE ek.eser_id = e.id AND ek.rol = 'yazar' ORDER BY ek.sira, k.id)) AS yazarlar " +
  'FROM eser e WHERE e.kaynak = ? AND e.kullanim_disi = 0';

async function eserleriOku(y: Yurutucu, kosul: string, parametreler: SqlDegeri[]): Promise<EserAdayi[]> {
  const satirlar = await y.sorgula<{ id: string; baslik: string; yil: number; wikidata: string | null; yazarlar: string }>(
    ESER_SUTUNLARI + kosul,
    parametreler,
  );
  return satirlar.map((s) => ({
    id: s.id,
    ad: slug(s.baslik),
    yil: s.yil,
    wikidata: wikidataDegeri(s.wikidata),
    yazarlar: (JSON.parse(s.yazarlar) as string[]).map(slug),
  }));
}

const KISI_SUTUNLARI =
  'SELECT k.id AS id, k.ad AS ad, k.dogum_yili AS yil, k.wikidata AS wikidata FROM kisi k WHERE k.kaynak = ? AND k.kullanim_disi = 0';

async function kisileriOku(y: Yurutucu, kosul: string, parametreler: SqlDegeri[]): Promise<KisiAdayi[]> {
  const satirlar = await y.sorgula<KisiAdayi>(KISI_SUTUNLARI + kosul, parametreler);
  return satirlar.map((s) => ({ id: s.id, ad: slug(s.ad), yil: s.yil, wikidata: wikidataDegeri(s.wikidata) }));
}

function eserNedeni(yerel: EserAdayi, cekirdek: EserAdayi): EsNedeni | null {
  if (yerel.wikidata !== null && yerel.wikidata === cekirdek.wikidata) return 'wikidata';
  if (Math.abs(yerel.yil - cekirdek.yil) > YIL_PAYI) return null;
  // Both must hold; the single title comparison goes first. A work without authors never pairs.
  if (!sluglarBenzer(yerel.ad, cekirdek.ad)) return null;
  return yerel.yazarlar.some((a) => cekirdek.yazarlar.some((b) => sluglarBenzer(a, b))) ? 'benzerlik' : null;
}

function kisiNedeni(yerel: KisiAdayi, cekirdek: KisiAdayi): EsNedeni | null {
  if (yerel.wikidata !== null && yerel.wikidata === cekirdek.wikidata) return 'wikidata';
  if (yerel.yil !== null && cekirdek.yil !== null && Math.abs(yerel.yil - cekirdek.yil) > YIL_PAYI) return null;
  return sluglarBenzer(yerel.ad, cekirdek.ad) ? 'benzerlik' : null;
}

// The lengths a slug of length `n` can be similar to: similarity allows one edit per ten letters of the
// longer slug (at least one), and each edit changes the length by one at most.
function benzerUzunluklar(n: number): [number, number] {
  let ust = n;
  while (ust + 1 - n <= Math.max(1, Math.floor((ust + 1) / 10))) ust++;
  return [n - Math.max(1, Math.floor(n / 10)), ust];
}

type Aday = { id: string; ad: string; yil: number | null; wikidata: string | null };

// Only the core records a local one could pair with are compared: the same Wikidata identifier, or a
// year inside the window (a missing year on either side matches every year) and a name of a length that
// can be similar. After a core merge thousands of local records meet the whole core, so the rest is
// never looked at.
function eslestir<T extends Aday>(
  tur: EsTuru,
  yereller: readonly T[],
  cekirdekler: readonly T[],
  neden: (yerel: T, cekirdek: T) => EsNedeni | null,
): Cift[] {
  const yillara = new Map<number | null, Map<number, T[]>>();
  const wikidatalara = new Map<string, T[]>();
  for (const c of cekirdekler) {
    if (c.wikidata !== null) (wikidatalara.get(c.wikidata) ?? wikidatalara.set(c.wikidata, []).get(c.wikidata)!).push(c);
    if (c.ad === '') continue; // resembles nothing
    const uzunluklar = yillara.get(c.yil) ?? yillara.set(c.yil, new Map()).get(c.yil)!;
    (uzunluklar.get(c.ad.length) ?? uzunluklar.set(c.ad.length, []).get(c.ad.length)!).push(c);
  }
  const ciftler: Cift[] = [];
  for (const yerel of yereller) {
    const dene = (c: T) => {
      const n = neden(yerel, c);
      if (n !== null) ciftler.push([yerel.id, c.id, tur, n]);
    };
    if (yerel.wikidata !== null) for (const c of wikidatalara.get(yerel.wikidata) ?? []) dene(c);
    if (yerel.ad === '') continue;
    const yillar: (number | null)[] = [];
    if (yerel.yil === null) for (const yil of yillara.keys()) yillar.push(yil);
    else for (let yil = yerel.yil - YIL_PAYI; yil <= yerel.yil + YIL_PAYI; yil++) yillar.push(yil);
    if (yerel.yil !== null) yillar.push(null);
    const [alt, ust] = benzerUzunluklar(yerel.ad.length);
    for (const yil of yillar) {
      const uzunluklar = yillara.get(yil);
      if (uzunluklar === undefined) continue;
      for (let n = alt; n <= ust; n++) {
        // A record with the same Wikidata identifier was compared above.
        for (const c of uzunluklar.get(n) ?? []) if (yerel.wikidata === null || c.wikidata !== yerel.wikidata) dene(c);
      }
    }
  }
  return ciftler;
}

async function eserTaramasi(y: Yurutucu, id?: string): Promise<Cift[]> {
  const yereller = await eserleriOku(y, id === undefined ? '' : ' AND e.id = ?', id === undefined ? ['yerel'] : ['yerel', id]);
  if (yereller.length === 0) return [];
  let cekirdekler: EserAdayi[];
  if (yereller.length === 1) {
    // One record after a write: let SQL drop the core works outside its year window.
    const [t] = yereller;
    cekirdekler = await eserleriOku(y, ' AND (e.yayin_yili BETWEEN ? AND ? OR e.wikidata = ?)', [
      'cekirdek',
      t.yil - YIL_PAYI,
      t.yil + YIL_PAYI,
      t.wikidata,
    ]);
  } else {
    cekirdekler = await eserleriOku(y, '', ['cekirdek']);
  }
  return eslestir('eser', yereller, cekirdekler, eserNedeni);
}

async function kisiTaramasi(y: Yurutucu, id?: string): Promise<Cift[]> {
  const yereller = await kisileriOku(y, id === undefined ? '' : ' AND k.id = ?', id === undefined ? ['yerel'] : ['yerel', id]);
  if (yereller.length === 0) return [];
  let cekirdekler: KisiAdayi[];
  const [t] = yereller;
  if (yereller.length === 1 && t.yil !== null) {
    cekirdekler = await kisileriOku(
      y,
      ' AND (k.dogum_yili IS NULL OR k.dogum_yili BETWEEN ? AND ? OR k.wikidata = ?)',
      ['cekirdek', t.yil - YIL_PAYI, t.yil + YIL_PAYI, t.wikidata],
    );
  } else {
    cekirdekler = await kisileriOku(y, '', ['cekirdek']);
  }
  return eslestir('kisi', yereller, cekirdekler, kisiNedeni);
}

// Without `kayit` every local work and person is compared with every core one (after a core merge);
// with it only that local record (after a write). A core, retired or unknown record finds nothing.
// Returns the number of pairs found; a pair already stored keeps its row, so a decided pair is never
// proposed again and an open one keeps its first reason.
export async function esTaramasi(y: Yurutucu, kayit?: { tur: 'eser' | 'kisi'; id: string }): Promise<number> {
  let ciftler: Cift[] = [];
  if (kayit === undefined || kayit.tur === 'eser') ciftler = ciftler.concat(await eserTaramasi(y, kayit?.id));
  if (kayit === undefined || kayit.tur === 'kisi') ciftler = ciftler.concat(await kisiTaramasi(y, kayit?.id));
  if (ciftler.length > 0) {
    await y.calistirCoklu('INSERT OR IGNORE INTO olasi_es (yerel_id, cekirdek_id, tur, neden) VALUES (?, ?, ?, ?)', ciftler);
  }
  return ciftler.length;
}
