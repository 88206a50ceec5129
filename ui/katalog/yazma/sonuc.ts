// What every record write answers, and the diff between a stored record and the one being written.
import type { Bulgu } from '../bulgu';
import { ALAN_SOZLUGU } from '../alanlar';
import type { KayitTuru } from '../degerler';
import type { FarkGirdisi } from '../onay';

export type RetNedeni = 'id' | 'salt-okunur' | 'dogrulama' | 'dongu' | 'referans';

export interface YazmaSonucu<T> {
  durum: 'olusturuldu' | 'guncellendi' | 'reddedildi';
  id: string | null;
  kayit: T | null; // the record as written, with its final approval state
  fark: FarkGirdisi[];
  bulgular: Bulgu[];
  neden?: RetNedeni;
}

export function ret<T>(neden: RetNedeni, id: string | null, bulgular: Bulgu[]): YazmaSonucu<T> {
  return { durum: 'reddedildi', id, kayit: null, fark: [], bulgular, neden };
}

export function idBulunamadiBulgusu(id: string): Bulgu {
  return {
    sertlik: 'hata',
    kod: 'id-bulunamadi',
    mesaj: `'${id}' id'siyle var olan bir kayıt yok; sunucunun üretmediği bir id kabul edilmez.`,
    kayitId: id,
    alan: 'id',
  };
}

// Lists are equal element by element in order; anything else only when identical.
export function degerlerEsit(a: unknown, b: unknown): boolean {
  if (Array.isArray(a) && Array.isArray(b)) return a.length === b.length && a.every((x, i) => x === b[i]);
  return a === b;
}

// Dictionary fields first, then the stored fields outside the dictionary, in the record's order.
function farkAlanlari(tur: KayitTuru, kayit: object): string[] {
  const sozluk = ALAN_SOZLUGU[tur].alanlar.map((a) => a.ad).filter((a) => a in kayit);
  const digerleri = Object.keys(kayit).filter((a) => !sozluk.includes(a));
  return [...sozluk, ...digerleri];
}

// Every field whose value differs, except the identifier and (for records that have it) the approval.
export function farkHesapla(tur: KayitTuru, onceki: object | null, yeni: object): FarkGirdisi[] {
  if (onceki === null) return [];
  const o = onceki as Record<string, unknown>;
  const n = yeni as Record<string, unknown>;
  const fark: FarkGirdisi[] = [];
  for (const alan of farkAlanlari(tur, yeni)) {
    if (alan === 'id' || alan === 'dogrulandi') continue;
    const eski = o[alan] ?? null;
    const simdi = n[alan] ?? null;
    if (!degerlerEsit(eski, simdi)) fark.push({ alan, eski, yeni: simdi });
  }
  return fark;
}

// The error of a write refused at commit by a foreign key, whichever way the host reported it.
export function yabanciAnahtarHatasiMi(hata: unknown): boolean {
  if (typeof hata === 'object' && hata !== null && (hata as { kod?: unknown }).kod === 'SQLITE_CONSTRAINT_FOREIGNKEY') {
    return true;
  }
  const metin = hata instanceof Error ? hata.message : String(hata);
  return /foreign key/i.test(metin);
}
