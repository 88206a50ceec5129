// Finding the vault's work for an export row: an edition with the same ISBN first, then the folded
// title together with an author, the way the new-work screen's fuzzy candidates and the duplicate
// scan compare names. Everything the comparison needs is read from the vault once, so ten thousand
// rows cost ten thousand lookups in memory, not ten thousand queries.
import type { Yurutucu } from '../../kopru/veritabani';
import { sluglarBenzer, uzaklikEnFazla } from '../benzerlik';
import { bulanikEsik } from '../bulanik';
import { slug } from '../slug';
import type { AktarimSatiri } from './satir';

export interface EserBilgisi {
  id: string;
  baslik: string;
  yil: number;
  kaynak: string;
  yazarAdlari: string; // for showing
  metinler: string[]; // slugs of the title, the original title and other names
  yazarlar: string[][]; // per author, the slugs of the name and other names
}

export interface KisiBilgisi {
  id: string;
  ad: string;
  metinler: string[];
}

export interface VarOkuma {
  id: string;
  durum: string;
  baslangic: string | null;
  bitis: string | null;
  eserler: string[];
}

export interface KasaDizini {
  eserler: Map<string, EserBilgisi>;
  baslikla: Map<string, Set<string>>; // a title slug → works
  soyadla: Map<string, Set<string>>; // the last word of an author's name → works
  kisiAdla: Map<string, Set<string>>; // a name slug → persons
  kisiSoyadla: Map<string, Set<KisiBilgisi>>; // the last word of a name → persons
  isbnle: Map<string, { baskiId: string; eserler: string[] }>;
  okumalar: Map<string, VarOkuma[]>; // a work → readings that list it
  kutuphane: Set<string>;
  sonSiralar: Map<number, number>; // a year → the largest reading serial it has used
}

const json = <T>(s: unknown): T[] => (typeof s === 'string' ? (JSON.parse(s) as T[]) : []).filter((x) => x !== null);

const soyad = (s: string) => {
  const parcalar = s.split('-');
  return parcalar[parcalar.length - 1];
};

function ekle<K, V>(m: Map<K, Set<V>>, k: K, v: V) {
  (m.get(k) ?? m.set(k, new Set()).get(k)!).add(v);
}

export async function kasaDizini(y: Yurutucu): Promise<KasaDizini> {
  const kisiSatirlari = await y.sorgula<{ id: string; ad: string; ozgun_ad: string | null; baska: string }>(
    'SELECT k.id AS id, k.ad AS ad, k.ozgun_ad AS ozgun_ad, ' +
      '(SELECT json_group_array(deger) FROM kisi_baska_ad kb WHERE kb.kisi_id = k.id) AS baska ' +
      'FROM kisi k WHERE k.kullanim_disi = 0',
  );
  const kisiMetinleri = new Map<string, string[]>();
  const kisiAdla = new Map<string, Set<string>>();
  const kisiSoyadla = new Map<string, Set<KisiBilgisi>>();
  for (const k of kisiSatirlari) {
    const metinler = [...new Set([k.ad, k.ozgun_ad ?? '', ...json<string>(k.baska)].map(slug).filter((m) => m !== ''))];
    const kisi = { id: k.id, ad: k.ad, metinler };
    kisiMetinleri.set(k.id, metinler);
    for (const m of metinler) {
      ekle(kisiAdla, m, k.id);
      ekle(kisiSoyadla, soyad(m), kisi);
    }
  }

  const eserSatirlari = await y.sorgula<{ id: string; baslik: string; ozgun_baslik: string | null; yil: number; kaynak: string; baska: string; yazarlar: string; adlar: string | null }>(
    'SELECT e.id AS id, e.baslik AS baslik, e.ozgun_baslik AS ozgun_baslik, e.yayin_yili AS yil, e.kaynak AS kaynak, ' +
      '(SELECT json_group_array(deger) FROM eser_baska_ad eb WHERE eb.eser_id = e.id) AS baska, ' +
      "(SELECT json_group_array(kisi_id) FROM (SELECT ek.kisi_id FROM eser_kisi ek WHERE ek.eser_id = e.id AND ek.rol = 'yazar' ORDER BY ek.sira)) AS yazarlar, " +
      "(SELECT group_concat(ad, ', ') FROM (SELECT k.ad AS ad FROM eser_kisi ek JOIN kisi k ON k.id = ek.kisi_id WHERE ek.eser_id = e.id AND ek.rol = 'yazar' ORDER BY ek.sira, k.id)) AS adlar " +
      'FROM eser e WHERE e.kullanim_disi = 0',
  );
  const eserler = new Map<string, EserBilgisi>();
  const baslikla = new Map<string, Set<string>>();
  const soyadla = new Map<string, Set<string>>();
  for (const e of eserSatirlari) {
    const metinler = [...new Set([e.baslik, e.ozgun_baslik ?? '', ...json<string>(e.baska)].map(slug).filter((m) => m !== ''))];
    const yazarlar = json<string>(e.yazarlar).map((id) => kisiMetinleri.get(id) ?? []);
    eserler.set(e.id, { id: e.id, baslik: e.baslik, yil: e.yil, kaynak: e.kaynak, yazarAdlari: e.adlar ?? '', metinler, yazarlar });
    for (const m of metinler) ekle(baslikla, m, e.id);
    for (const a of yazarlar) for (const m of a) ekle(soyadla, soyad(m), e.id);
  }

  const isbnle = new Map<string, { baskiId: string; eserler: string[] }>();
  for (const b of await y.sorgula<{ id: string; isbn: string | null; eserler: string }>(
    'SELECT b.id AS id, b.isbn AS isbn, (SELECT json_group_array(eser_id) FROM (SELECT eser_id FROM baski_eser be WHERE be.baski_id = b.id ORDER BY be.sira)) AS eserler FROM baski b',
  )) {
    if (b.isbn) isbnle.set(b.isbn, { baskiId: b.id, eserler: json<string>(b.eserler) });
  }

  const okumalar = new Map<string, VarOkuma[]>();
  for (const o of await y.sorgula<{ id: string; durum: string; baslangic: string | null; bitis: string | null; eserler: string }>(
    'SELECT o.id AS id, o.durum AS durum, o.baslangic AS baslangic, o.bitis AS bitis, (SELECT json_group_array(eser_id) FROM okuma_eser oe WHERE oe.okuma_id = o.id) AS eserler FROM okuma o',
  )) {
    const v: VarOkuma = { ...o, eserler: json<string>(o.eserler) };
    for (const e of v.eserler) (okumalar.get(e) ?? okumalar.set(e, []).get(e)!).push(v);
  }
  const kutuphane = new Set((await y.sorgula<{ eser_id: string }>('SELECT eser_id FROM kutuphane')).map((s) => s.eser_id));
  const sonSiralar = new Map(
    (await y.sorgula<{ yil: number; sira: number }>(
      "SELECT CAST(substr(id, 7, 4) AS INTEGER) AS yil, MAX(CAST(substr(id, 12) AS INTEGER)) AS sira FROM okuma WHERE id GLOB 'okuma-[0-9][0-9][0-9][0-9]-*' GROUP BY 1",
    )).map((s) => [s.yil, s.sira]),
  );
  return { eserler, baslikla, soyadla, kisiAdla, kisiSoyadla, isbnle, okumalar, kutuphane, sonSiralar };
}

// A name is the same person's when the folded names are alike, or when both have a first and a last
// name and the last names agree along with the first letter (Fyodor M. Dostoyevski, F. Dostoyevski).
export function yazarUyar(satirYazari: string, kisiMetinleri: readonly string[]): boolean {
  const parcalar = satirYazari.split('-');
  for (const m of kisiMetinleri) {
    if (sluglarBenzer(satirYazari, m)) return true;
    const o = m.split('-');
    if (parcalar.length > 1 && o.length > 1 && soyad(m) === soyad(satirYazari) && soyad(m).length >= 3 && o[0][0] === parcalar[0][0]) return true;
    // An other-name that is a last name alone ("Dostoevsky").
    if (o.length === 1 && m.length >= 4 && soyad(satirYazari) === m) return true;
  }
  return false;
}

export interface Aday {
  id: string;
  baslik: string;
  yazarlar: string;
  yil: number;
  kaynak: string;
}

export type Eslesme =
  | { tur: 'eser'; eserler: string[]; baskiId: string | null; neden: 'isbn' | 'baslik' }
  | { tur: 'belirsiz'; adaylar: Aday[] }
  | { tur: 'yok' };

const adayi = (e: EserBilgisi): Aday => ({ id: e.id, baslik: e.baslik, yazarlar: e.yazarAdlari, yil: e.yil, kaynak: e.kaynak });

export function eslestir(d: KasaDizini, s: AktarimSatiri): Eslesme {
  if (s.isbn13) {
    const b = d.isbnle.get(s.isbn13);
    if (b && b.eserler.length > 0) return { tur: 'eser', eserler: b.eserler, baskiId: b.baskiId, neden: 'isbn' };
  }
  const basliklar = s.basliklar.map(slug).filter((b) => b !== '');
  const yazarlar = [...s.yazarlar, ...s.ekYazarlar].map(slug).filter((a) => a !== '');

  // Candidates: works with one of the row's titles, and works of an author with the row's last name.
  const adaylar = new Set<string>();
  for (const b of basliklar) for (const id of d.baslikla.get(b) ?? []) adaylar.add(id);
  for (const a of yazarlar) for (const id of d.soyadla.get(soyad(a)) ?? []) adaylar.add(id);
  // Persons matched by another name (a last name alone) reach their works through their slugs too.
  for (const a of yazarlar) for (const id of d.soyadla.get(a) ?? []) adaylar.add(id);

  const guclu: { e: EserBilgisi; tam: boolean }[] = [];
  const zayif: EserBilgisi[] = [];
  for (const id of adaylar) {
    const e = d.eserler.get(id)!;
    const tam = basliklar.some((b) => e.metinler.includes(b));
    const benzer = tam || basliklar.some((b) => e.metinler.some((m) => sluglarBenzer(b, m)));
    const yazarTutar = yazarlar.length === 0 ? e.yazarlar.length === 0 : e.yazarlar.some((kisi) => yazarlar.some((a) => yazarUyar(a, kisi)));
    if (benzer && yazarTutar) guclu.push({ e, tam });
    else if (tam && e.yazarlar.length === 0) zayif.push(e);
    else if (yazarTutar && basliklar.some((b) => e.metinler.some((m) => m.includes(b) || b.includes(m) || uzaklikEnFazla(b, m, bulanikEsik(b))))) zayif.push(e);
    else if (tam) zayif.push(e);
  }
  const tamlar = guclu.filter((g) => g.tam);
  if (guclu.length === 1) return { tur: 'eser', eserler: [guclu[0].e.id], baskiId: null, neden: 'baslik' };
  if (tamlar.length === 1) return { tur: 'eser', eserler: [tamlar[0].e.id], baskiId: null, neden: 'baslik' };
  const belirsiz = guclu.length > 0 ? guclu.map((g) => g.e) : zayif;
  if (belirsiz.length === 0) return { tur: 'yok' };
  return {
    tur: 'belirsiz',
    adaylar: belirsiz
      .sort((a, b) => Number(b.kaynak === 'cekirdek') - Number(a.kaynak === 'cekirdek') || a.baslik.localeCompare(b.baslik, 'tr') || (a.id < b.id ? -1 : 1))
      .slice(0, 6)
      .map(adayi),
  };
}

// The vault's person of this name: exactly one with the name itself, or else exactly one whose name is
// alike in the way authors are compared (another spelling, a middle name, a last name alone).
export function kisiBul(d: KasaDizini, ad: string): string | null {
  const s = slug(ad);
  const kimler = d.kisiAdla.get(s);
  if (kimler) return kimler.size === 1 ? [...kimler][0] : null;
  const benzerler = [...(d.kisiSoyadla.get(soyad(s)) ?? [])].filter((k) => yazarUyar(s, k.metinler));
  return benzerler.length === 1 ? benzerler[0].id : null;
}
