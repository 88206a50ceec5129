// Provenance of works and persons: where a row came from and what that allows.
import type { Yurutucu } from '../kopru/veritabani';
import type { Bulgu } from './bulgu';
import type { Kaynak, KokenliTur } from './degerler';
import { cekirdekSaltOkunurHatasi, KayitYazmaHatasi } from './kayit-hatasi';

// Table and column names come from this fixed map, never from the caller's text.
const TABLOLAR = {
  eser: { tablo: 'eser', baskaAd: 'eser_baska_ad', sutun: 'eser_id' },
  kisi: { tablo: 'kisi', baskaAd: 'kisi_baska_ad', sutun: 'kisi_id' },
} as const;

function tablolar(tur: KokenliTur) {
  const t = TABLOLAR[tur];
  if (!t) throw new Error(`gecersiz-tur: '${String(tur)}'`);
  return t;
}

// A missing row counts as local.
export async function kaynakOku(y: Yurutucu, tur: KokenliTur, id: string): Promise<Kaynak> {
  const [satir] = await y.sorgula<{ kaynak: string }>(`SELECT kaynak FROM ${tablolar(tur).tablo} WHERE id = ?`, [id]);
  return satir?.kaynak === 'cekirdek' ? 'cekirdek' : 'yerel';
}

// Core rows are read-only in the application: no save, approval, rating or deletion may change one.
export async function cekirdekSaltOkunurDenetle(y: Yurutucu, tur: KokenliTur, id: string): Promise<void> {
  if ((await kaynakOku(y, tur, id)) === 'cekirdek') throw cekirdekSaltOkunurHatasi(id);
}

// The finding a caller reports instead of letting the error escape.
export function kayitHatasiBulgusu(hata: KayitYazmaHatasi): Bulgu {
  return { sertlik: 'hata', kod: hata.kod, mesaj: hata.message, kayitId: hata.id };
}

export async function baskaAdlar(y: Yurutucu, tur: KokenliTur, id: string): Promise<string[]> {
  const t = tablolar(tur);
  const satirlar = await y.sorgula<{ deger: string }>(
    `SELECT deger FROM ${t.baskaAd} WHERE ${t.sutun} = ? ORDER BY deger`,
    [id],
  );
  return satirlar.map((s) => s.deger);
}

// The record a retired one was merged into, or null when the row is not retired.
export async function yerineKimligi(y: Yurutucu, tur: KokenliTur, id: string): Promise<string | null> {
  const [satir] = await y.sorgula<{ yerine: string | null }>(
    `SELECT yerine FROM ${tablolar(tur).tablo} WHERE id = ? AND kullanim_disi = 1`,
    [id],
  );
  return satir?.yerine ?? null;
}
