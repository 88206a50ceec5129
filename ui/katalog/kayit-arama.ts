// Record search: the duplicate check before a write and the map's search. All candidates of a kind are
// read and ranked in memory, as the term lookup ranks terms.
import type { Yurutucu } from '../kopru/veritabani';
import { KAYIT_TURLERI, kayitTuruMu, type KayitTuru } from './degerler';
import { slug } from './slug';
import { yazarlarSql } from './liste-ortak';

export interface KayitAdayi {
  id: string;
  etiket: string;
}

interface Aday extends KayitAdayi {
  metinler: string[]; // slugs
}

const turkce = new Intl.Collator('tr');
// Lists come as JSON arrays: names may hold any character, so no separator is safe.
const parcala = (dizi: string) => JSON.parse(dizi) as string[];

const YAZARLAR = yazarlarSql();

async function kisiAdaylari(y: Yurutucu): Promise<Aday[]> {
  const satirlar = await y.sorgula<{ id: string; ad: string; baska: string }>(
    'SELECT k.id AS id, k.ad AS ad, (SELECT json_group_array(deger) FROM kisi_baska_ad kb WHERE kb.kisi_id = k.id) AS baska ' +
      'FROM kisi k WHERE k.kullanim_disi = 0',
  );
  return satirlar.map((s) => ({ id: s.id, etiket: s.ad, metinler: [s.ad, ...parcala(s.baska)].map(slug) }));
}

async function eserAdaylari(y: Yurutucu): Promise<Aday[]> {
  const satirlar = await y.sorgula<{
    id: string;
    baslik: string;
    ozgun_baslik: string | null;
    yil: number;
    yazarlar: string | null;
    baska: string;
  }>(
    `SELECT e.id AS id, e.baslik AS baslik, e.ozgun_baslik AS ozgun_baslik, e.yayin_yili AS yil, ${YAZARLAR} AS yazarlar, ` +
      '(SELECT json_group_array(deger) FROM eser_baska_ad eb WHERE eb.eser_id = e.id) AS baska ' +
      'FROM eser e WHERE e.kullanim_disi = 0',
  );
  return satirlar.map((s) => ({
    id: s.id,
    etiket: s.yazarlar === null ? `${s.baslik} (${s.yil})` : `${s.baslik} — ${s.yazarlar} (${s.yil})`,
    metinler: [s.baslik, ...(s.ozgun_baslik ? [s.ozgun_baslik] : []), ...parcala(s.baska)].map(slug),
  }));
}

async function baskiAdaylari(y: Yurutucu): Promise<Aday[]> {
  const satirlar = await y.sorgula<{ id: string; baslik: string; yayinevi: string; yil: number }>(
    'SELECT id, baslik, yayinevi, yayin_yili AS yil FROM baski',
  );
  return satirlar.map((s) => ({ id: s.id, etiket: `${s.baslik} — ${s.yayinevi} (${s.yil})`, metinler: [slug(s.baslik)] }));
}

// A reading is found by its edition's title, or without an edition by its first work's (by identifier).
async function okumaAdaylari(y: Yurutucu): Promise<Aday[]> {
  const satirlar = await y.sorgula<{
    id: string;
    baski_baslik: string | null;
    yayinevi: string | null;
    yil: number | null;
    eser_baslik: string | null;
  }>(
    'SELECT o.id AS id, b.baslik AS baski_baslik, b.yayinevi AS yayinevi, b.yayin_yili AS yil, ' +
      '(SELECT e.baslik FROM okuma_eser oe JOIN eser e ON e.id = oe.eser_id WHERE oe.okuma_id = o.id ORDER BY oe.eser_id LIMIT 1) AS eser_baslik ' +
      'FROM okuma o LEFT JOIN baski b ON b.id = o.baski_id',
  );
  return satirlar.map((s) =>
    s.baski_baslik !== null
      ? { id: s.id, etiket: `${s.baski_baslik} — ${s.yayinevi} (${s.yil})`, metinler: [slug(s.baski_baslik)] }
      : {
          id: s.id,
          etiket: `${s.eser_baslik ?? s.id} — baskı belirtilmemiş`,
          metinler: s.eser_baslik === null ? [] : [slug(s.eser_baslik)],
        },
  );
}

const OKUYUCULAR: Record<KayitTuru, (y: Yurutucu) => Promise<Aday[]>> = {
  kisi: kisiAdaylari,
  eser: eserAdaylari,
  baski: baskiAdaylari,
  okuma: okumaAdaylari,
};

// 0 exact, 1 prefix, 2 whole hyphen-separated word, 3 elsewhere (best text counts); null: no match.
function derece(metinler: readonly string[], q: string): number | null {
  let en: number | null = null;
  for (const m of metinler) {
    if (!m.includes(q)) continue;
    const d = m === q ? 0 : m.startsWith(q) ? 1 : m.split('-').includes(q) ? 2 : 3;
    if (en === null || d < en) en = d;
  }
  return en;
}

export async function kayitAra(y: Yurutucu, tur: KayitTuru, sorgu: string, limit = 10): Promise<KayitAdayi[]> {
  const q = slug(typeof sorgu === 'string' ? sorgu : '');
  const okuyucu = OKUYUCULAR[tur];
  if (okuyucu === undefined) throw new Error(`gecersiz-tur: '${String(tur)}'`);
  const eslesen: { a: Aday; d: number }[] = [];
  for (const a of await okuyucu(y)) {
    const d = derece(a.metinler, q);
    if (d !== null) eslesen.push({ a, d });
  }
  eslesen.sort((x, z) => x.d - z.d || turkce.compare(x.a.etiket, z.a.etiket) || (x.a.id < z.a.id ? -1 : 1));
  return eslesen.slice(0, limit).map(({ a }) => ({ id: a.id, etiket: a.etiket }));
}

export type MukerrerYaniti =
  | { adaylar: KayitAdayi[]; mesaj: string }
  | { hata: string; gecerli_turler: KayitTuru[] };

// The assistant's last check before opening a new record.
export async function mukerrerDenetimi(y: Yurutucu, tur: unknown, sorgu: unknown): Promise<MukerrerYaniti> {
  if (!kayitTuruMu(tur)) {
    return {
      hata: `Bilinmeyen kayıt türü: "${String(tur)}". Geçerli türlerden birini kullan.`,
      gecerli_turler: [...KAYIT_TURLERI],
    };
  }
  const adaylar = await kayitAra(y, tur, typeof sorgu === 'string' ? sorgu : '');
  return {
    adaylar,
    mesaj:
      adaylar.length > 0
        ? `${adaylar.length} olası mükerrer bulundu; biri bu kayda karşılık geliyorsa onun id'sini kullan, yoksa yeni kayıt açabilirsin.`
        : 'Eşleşen kayıt bulunamadı; yeni kayıt açabilirsin.',
  };
}
