// Reading the controlled vocabulary: lookup with ranking, suggestions for near misses, paths along
// primary parents, the most used terms and names. The application never writes a term.
import type { Yurutucu } from '../kopru/veritabani';
import { EKSENLER, eksenMi, type Eksen } from './eksenler';
import { levenshtein } from './levenshtein';
import { slug } from './slug';

export interface TerimSonucu {
  id: string;
  ad: string;
  eksen: string;
  yol: string[]; // names from the root down to the term itself, along primary parents
  kullanim_disi: boolean;
  yerine: string | null;
}

export interface AramaSecenekleri {
  eksen?: string | null;
  sinir?: number;
  oneriKipi?: boolean;
}

interface TerimSatiri {
  id: string;
  eksen: string;
  ad: string;
  ingilizce: string | null;
  kullanim_disi: number;
  yerine: string | null;
}

interface Sozluk {
  terimler: TerimSatiri[];
  metinler: Map<string, string[]>; // slugs of name, English name and synonyms
  adlar: Map<string, string>;
  birincilUst: Map<string, string>;
}

const turkce = new Intl.Collator('tr');

// The vocabulary is some hundreds of terms: read it whole and match in memory.
async function sozluguOku(y: Yurutucu): Promise<Sozluk> {
  const [terimler, esler, ustler] = await Promise.all([
    y.sorgula<TerimSatiri>('SELECT id, eksen, ad, ingilizce, kullanim_disi, yerine FROM terim'),
    y.sorgula<{ terim_id: string; deger: string }>('SELECT terim_id, deger FROM terim_es_anlamli'),
    y.sorgula<{ terim_id: string; ust_id: string }>('SELECT terim_id, ust_id FROM terim_ust WHERE sira = 0'),
  ]);
  const metinler = new Map<string, string[]>();
  for (const t of terimler) metinler.set(t.id, [slug(t.ad), slug(t.ingilizce ?? '')]);
  for (const e of esler) metinler.get(e.terim_id)?.push(slug(e.deger));
  return {
    terimler,
    metinler,
    adlar: new Map(terimler.map((t) => [t.id, t.ad])),
    birincilUst: new Map(ustler.map((u) => [u.terim_id, u.ust_id])),
  };
}

// Root first; a term met twice ends the walk, so a loop in the data cannot hang it.
function yolKur(s: Sozluk, id: string): string[] {
  const yol = [s.adlar.get(id) ?? id];
  const gorulen = new Set([id]);
  for (let ust = s.birincilUst.get(id); ust !== undefined && !gorulen.has(ust); ust = s.birincilUst.get(ust)) {
    gorulen.add(ust);
    yol.unshift(s.adlar.get(ust) ?? ust);
  }
  return yol;
}

function sonucYap(s: Sozluk, t: TerimSatiri): TerimSonucu {
  return {
    id: t.id,
    ad: t.ad,
    eksen: t.eksen,
    yol: yolKur(s, t.id),
    kullanim_disi: t.kullanim_disi === 1,
    yerine: t.yerine ?? null,
  };
}

// 0 exact, 1 prefix, 2 whole hyphen-separated word, 3 elsewhere; null when no text contains q.
// Empty texts (a term without an English name) take no part, so an empty query ranks all alike.
function derece(metinler: readonly string[], q: string): number | null {
  if (q === '') return 1;
  let en: number | null = null;
  for (const m of metinler) {
    if (m === '' || !m.includes(q)) continue;
    const d = m === q ? 0 : m.startsWith(q) ? 1 : m.split('-').includes(q) ? 2 : 3;
    if (en === null || d < en) en = d;
  }
  return en;
}

function eslestir(s: Sozluk, q: string, eksen: string | null): TerimSatiri[] {
  const eslesen: { t: TerimSatiri; d: number }[] = [];
  for (const t of s.terimler) {
    if (eksen !== null && t.eksen !== eksen) continue;
    const d = derece(s.metinler.get(t.id)!, q);
    if (d !== null) eslesen.push({ t, d });
  }
  eslesen.sort((a, b) => a.d - b.d || turkce.compare(a.t.ad, b.t.ad) || (a.t.id < b.t.id ? -1 : 1));
  return eslesen.map((e) => e.t);
}

export function oneriEsigi(q: string): number {
  return Math.max(2, Math.floor(q.length / 3));
}

// Near misses: the identifier the query would have on the axis, compared with real identifiers.
function oner(s: Sozluk, q: string, eksen: string | null): TerimSatiri[] {
  let adaylar = s.terimler.filter((t) => t.kullanim_disi !== 1);
  if (eksen !== null) {
    const eksendekiler = adaylar.filter((t) => t.eksen === eksen);
    if (eksendekiler.length > 0) adaylar = eksendekiler;
  }
  const hedef = slug(eksen !== null ? `terim-${eksen}-${q}` : q);
  const esik = oneriEsigi(q);
  return adaylar
    .map((t) => ({ t, m: levenshtein(hedef, slug(t.id)) }))
    .filter((a) => a.m <= esik)
    .sort((a, b) => a.m - b.m || turkce.compare(a.t.id, b.t.id))
    .slice(0, 3)
    .map((a) => a.t);
}

// A lookup never fails on odd input: a query that is not text searches for nothing in particular.
const sorguKatla = (sorgu: unknown) => slug(typeof sorgu === 'string' ? sorgu : '');
const eksenDegeri = (eksen: unknown) => (eksen === undefined || eksen === null ? null : String(eksen));

export async function terimAra(y: Yurutucu, sorgu: string, secenekler: AramaSecenekleri = {}): Promise<TerimSonucu[]> {
  const { sinir = 10, oneriKipi = false } = secenekler;
  const eksen = eksenDegeri(secenekler.eksen);
  const s = await sozluguOku(y);
  const q = sorguKatla(sorgu);
  const eslesen = eslestir(s, q, eksen);
  if (eslesen.length === 0 && oneriKipi) return oner(s, q, eksen).map((t) => sonucYap(s, t));
  return eslesen.slice(0, sinir).map((t) => sonucYap(s, t));
}

export type OneriliArama =
  | { hata: string; gecerli_eksenler: Eksen[] }
  | { bulundu: TerimSonucu[]; oneriler: TerimSonucu[]; mesaj: string };

// The assistant's vocabulary search: matches, or else near misses, with a message telling it what to do.
export async function terimAraOnerili(y: Yurutucu, sorgu: string, eksen?: string | null): Promise<OneriliArama> {
  const e = eksen === undefined || eksen === null || (typeof eksen === 'string' && eksen.trim() === '') ? null : String(eksen);
  if (e !== null && !eksenMi(e)) {
    return {
      hata: `Bilinmeyen eksen: "${e}". Geçerli eksenlerden birini kullan.`,
      gecerli_eksenler: [...EKSENLER],
    };
  }
  const s = await sozluguOku(y);
  const q = sorguKatla(sorgu);
  const bulundu = eslestir(s, q, e).slice(0, 10).map((t) => sonucYap(s, t));
  if (bulundu.length > 0) {
    const mesaj = bulundu.some((t) => t.kullanim_disi)
      ? 'Bulunan terimlerden en az biri kullanım dışı bırakılmış; onun yerine "yerine" alanındaki id\'yi kullan, kullanım dışı terime bağ yazma.'
      : `${bulundu.length} eşleşme bulundu; doğru terimi seç ve id'sini kullan.`;
    return { bulundu, oneriler: [], mesaj };
  }
  const oneriler = oner(s, q, e).map((t) => sonucYap(s, t));
  const mesaj =
    oneriler.length > 0
      ? `Eşleşme yok; en yakın ${oneriler.length} aday öneriliyor, doğru olanı seç ya da kullanıcıya sor.`
      : 'Eşleşme yok ve yeterince yakın bir aday da yok; terimi kullanıcıya sor ya da farklı bir yazımla tekrar ara.';
  return { bulundu: [], oneriler, mesaj };
}

// The path of one term, read parent by parent.
export async function terimYolu(y: Yurutucu, id: string, ad: string): Promise<string[]> {
  const yol = [ad];
  const gorulen = new Set([id]);
  let simdiki = id;
  for (;;) {
    const [ust] = await y.sorgula<{ ust_id: string; ust_ad: string }>(
      'SELECT tu.ust_id AS ust_id, t.ad AS ust_ad FROM terim_ust tu JOIN terim t ON t.id = tu.ust_id WHERE tu.terim_id = ? AND tu.sira = 0',
      [simdiki],
    );
    if (!ust || gorulen.has(ust.ust_id)) return yol;
    gorulen.add(ust.ust_id);
    yol.unshift(ust.ust_ad);
    simdiki = ust.ust_id;
  }
}

// What pickers show before anything is typed.
export async function enCokKullanilanlar(
  y: Yurutucu,
  eksen: string,
  sinir = 8,
): Promise<{ id: string; ad: string }[]> {
  return y.sorgula(
    `SELECT t.id AS id, t.ad AS ad FROM terim t WHERE t.eksen = ? AND t.kullanim_disi = 0
     ORDER BY (SELECT COUNT(*) FROM eser_terim et WHERE et.terim_id = t.id)
            + (SELECT COUNT(*) FROM kisi_terim kt WHERE kt.terim_id = t.id) DESC,
              t.ad COLLATE NOCASE, t.id
     LIMIT ?`,
    [eksen, sinir],
  );
}

// Stays well under SQLite's limit on parameters per statement.
const PARCA = 500;

export async function terimAdlari(y: Yurutucu, kimlikler: readonly string[]): Promise<Map<string, string>> {
  const adlar = new Map<string, string>();
  const tekil = [...new Set(kimlikler)];
  for (let i = 0; i < tekil.length; i += PARCA) {
    const parca = tekil.slice(i, i + PARCA);
    const satirlar = await y.sorgula<{ id: string; ad: string }>(
      `SELECT id, ad FROM terim WHERE id IN (${parca.map(() => '?').join(', ')})`,
      parca,
    );
    for (const s of satirlar) adlar.set(s.id, s.ad);
  }
  return adlar;
}

// Filled once per process on first use; a failed fill is forgotten so the next use tries again.
let donemOnbellegi: Promise<Map<string, string>> | null = null;
// The filled names, for a screen that can show them from its first render.
let doluDonemAdlari: Map<string, string> | null = null;

export function donemAdlari(y: Yurutucu): Promise<Map<string, string>> {
  if (donemOnbellegi === null) {
    const dolum = terimAra(y, '', { eksen: 'donem', sinir: 10000 }).then(
      (terimler) => new Map(terimler.map((t) => [t.id, t.ad])),
    );
    donemOnbellegi = dolum;
    dolum.then(
      (adlar) => {
        if (donemOnbellegi === dolum) doluDonemAdlari = adlar;
      },
      () => {
        if (donemOnbellegi === dolum) donemOnbellegi = null;
      },
    );
  }
  return donemOnbellegi;
}

export function hazirDonemAdlari(): Map<string, string> | null {
  return doluDonemAdlari;
}

// For a vault replaced under the page (a restore), whose periods may differ.
export function donemAdlariniUnut(): void {
  donemOnbellegi = null;
  doluDonemAdlari = null;
}
