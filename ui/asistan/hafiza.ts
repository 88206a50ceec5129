// Memory notes: short facts about the user that the assistant reads with every chat and may write,
// and that the user manages in the settings. Every operation takes an executor, so callers decide the
// transaction (the settings page on the vault connection, the tools on the chat connection).
import type { Yurutucu } from '../kopru/veritabani';

export const NOT_SINIRI = 300;
export const NOT_SAYISI_SINIRI = 50;

export type Yazan = 'elle' | 'yapay_zeka';

export interface HafizaNotu {
  id: number;
  metin: string;
  yazan: Yazan;
  olusturma: string;
  guncelleme: string;
}

export type HafizaHataTuru = 'bos' | 'uzun' | 'dolu' | 'yok' | 'salt-okunur';

export const HAFIZA_HATA_MESAJLARI: Readonly<Record<HafizaHataTuru, string>> = {
  bos: 'Not boş olamaz.',
  uzun: 'Not en çok 300 karakter olabilir.',
  dolu: 'Hafıza dolu (en çok 50 not).',
  yok: 'Bu numarada bir not yok.',
  'salt-okunur': 'Bu notu kullanıcı yazdı; yapay zekâ değiştiremez.',
};

export class HafizaHatasi extends Error {
  constructor(readonly tur: HafizaHataTuru) {
    super(HAFIZA_HATA_MESAJLARI[tur]);
    this.name = 'HafizaHatasi';
  }
}

export interface NotSonucu {
  durum: 'eklendi' | 'guncellendi' | 'zaten_vardi';
  not: HafizaNotu;
}

// Runs of white space become one space; the ends are trimmed.
export const boslukDaralt = (metin: string) => metin.replace(/\s+/g, ' ').trim();

// Length in code points, as SQLite's length() counts text.
export const kodNoktasi = (metin: string) => [...metin].length;

export function notuNormallestir(metin: string): string {
  const n = boslukDaralt(metin);
  if (n === '') throw new HafizaHatasi('bos');
  if (kodNoktasi(n) > NOT_SINIRI) throw new HafizaHatasi('uzun');
  return n;
}

const SUTUNLAR = 'id, metin, yazan, olusturma, guncelleme';

export function notlariListele(y: Yurutucu): Promise<HafizaNotu[]> {
  return y.sorgula<HafizaNotu>(`SELECT ${SUTUNLAR} FROM hafiza ORDER BY olusturma, id`);
}

export async function notGetir(y: Yurutucu, id: number): Promise<HafizaNotu | null> {
  const [n] = await y.sorgula<HafizaNotu>(`SELECT ${SUTUNLAR} FROM hafiza WHERE id = ?`, [id]);
  return n ?? null;
}

export async function metinleNotBul(y: Yurutucu, metin: string): Promise<HafizaNotu | null> {
  const [n] = await y.sorgula<HafizaNotu>(`SELECT ${SUTUNLAR} FROM hafiza WHERE metin = ? ORDER BY id DESC LIMIT 1`, [metin]);
  return n ?? null;
}

export async function notEkle(y: Yurutucu, metin: string, yazan: Yazan, zaman: string): Promise<NotSonucu> {
  const n = notuNormallestir(metin);
  // An existing text answers before the limit is looked at: repeating a note never fails.
  const var_ = await metinleNotBul(y, n);
  if (var_ !== null) return { durum: 'zaten_vardi', not: var_ };
  const [{ sayi }] = await y.sorgula<{ sayi: number }>('SELECT COUNT(*) AS sayi FROM hafiza');
  if (sayi >= NOT_SAYISI_SINIRI) throw new HafizaHatasi('dolu');
  await y.calistir('INSERT INTO hafiza (metin, yazan, olusturma, guncelleme) VALUES (?, ?, ?, ?)', [n, yazan, zaman, zaman]);
  const yeni = await metinleNotBul(y, n);
  if (yeni === null) throw new Error('Hafıza notu yazıldı ama okunamadı.');
  return { durum: 'eklendi', not: yeni };
}

// The assistant may change only its own notes; the user may change any.
async function degistirilebilirNot(y: Yurutucu, id: number, yazan: Yazan): Promise<HafizaNotu> {
  const n = await notGetir(y, id);
  if (n === null) throw new HafizaHatasi('yok');
  if (yazan === 'yapay_zeka' && n.yazan === 'elle') throw new HafizaHatasi('salt-okunur');
  return n;
}

// The writer becomes the note's: a note the user edits is the user's from then on.
export async function notGuncelle(y: Yurutucu, id: number, metin: string, yazan: Yazan, zaman: string): Promise<NotSonucu> {
  const n = notuNormallestir(metin);
  const eski = await degistirilebilirNot(y, id, yazan);
  const ayni = await metinleNotBul(y, n);
  if (ayni !== null) return { durum: 'zaten_vardi', not: ayni };
  await y.calistir('UPDATE hafiza SET metin = ?, yazan = ?, guncelleme = ? WHERE id = ?', [n, yazan, zaman, id]);
  return { durum: 'guncellendi', not: { ...eski, metin: n, yazan, guncelleme: zaman } };
}

export async function notSil(y: Yurutucu, id: number, yazan: Yazan): Promise<HafizaNotu> {
  const n = await degistirilebilirNot(y, id, yazan);
  await y.calistir('DELETE FROM hafiza WHERE id = ?', [id]);
  return n;
}

// Brings a deleted note back under its old number, unless its text was written again meanwhile.
export async function notuGeriGetir(y: Yurutucu, n: HafizaNotu): Promise<void> {
  if ((await metinleNotBul(y, n.metin)) !== null) return;
  await y.calistir('INSERT OR IGNORE INTO hafiza (id, metin, yazan, olusturma, guncelleme) VALUES (?, ?, ?, ?, ?)', [
    n.id,
    n.metin,
    n.yazan,
    n.olusturma,
    n.guncelleme,
  ]);
}

export async function tumNotlariSil(y: Yurutucu): Promise<void> {
  await y.calistir('DELETE FROM hafiza');
}

export async function hafizaAcikMi(y: Yurutucu): Promise<boolean> {
  const [s] = await y.sorgula<{ deger: unknown }>("SELECT deger FROM meta WHERE anahtar = 'hafiza'");
  return s?.deger !== 'kapali';
}

export async function hafizayiAc(y: Yurutucu, acik: boolean): Promise<void> {
  if (acik) await y.calistir("DELETE FROM meta WHERE anahtar = 'hafiza'");
  else
    await y.calistir(
      "INSERT INTO meta (anahtar, deger) VALUES ('hafiza', 'kapali') ON CONFLICT(anahtar) DO UPDATE SET deger = excluded.deger",
    );
}

export interface HafizaDurumu {
  acik: boolean;
  notlar: HafizaNotu[];
}

export async function hafizaDurumu(y: Yurutucu): Promise<HafizaDurumu> {
  return { acik: await hafizaAcikMi(y), notlar: await notlariListele(y) };
}
