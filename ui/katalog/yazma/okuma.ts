// Writing readings: no approval and no duplicate scan, but a reading that names an edition may only
// list works that edition contains.
import type { Istemci, SqlDegeri, Yurutucu } from '../../kopru/veritabani';
import { hataVarMi, type Bulgu } from '../bulgu';
import { okumaDogrula } from '../dogrulama';
import type { OkumaKaydi } from '../kayitlar';
import { okumaKimligi } from '../kimlik';
import { sonrakiOkumaKimligi } from '../kimlik-ayirma';
import { girdiNesnesi, metin } from '../normallestirme';
import { okumaYukle } from '../yukleme';
import { referansTanisi } from './referans-tanisi';
import { farkHesapla, idBulunamadiBulgusu, ret, yabanciAnahtarHatasiMi, type YazmaSonucu } from './sonuc';

const SUTUNLAR = [
  'id', 'baski_id', 'durum', 'baslangic', 'bitis', 'birakma_sayfasi', 'algilanan_zorluk', 'puan', 'tempo', 'odak', 'notlar',
] as const;

const satirDegerleri = (k: OkumaKaydi): SqlDegeri[] => [
  k.id, k.baski, k.durum, k.baslangic, k.bitis, k.birakma_sayfasi, k.algilanan_zorluk, k.puan, k.tempo, k.odak, k.notlar,
];

const EKLE = `INSERT INTO okuma (${SUTUNLAR.join(', ')}) VALUES (${SUTUNLAR.map(() => '?').join(', ')})`;
const UPSERT = `${EKLE} ON CONFLICT(id) DO UPDATE SET ${SUTUNLAR.filter((s) => s !== 'id')
  .map((s) => `${s} = excluded.${s}`)
  .join(', ')}`;

// The listed works that the edition does not contain; none when the reading names no edition.
export async function baskiKapsamiDisi(y: Yurutucu, baskiId: string | null, eserler: readonly string[]): Promise<string[]> {
  if (baskiId === null || eserler.length === 0) return [];
  const icerdekiler = await y.sorgula<{ eser_id: string }>(
    `SELECT eser_id FROM baski_eser WHERE baski_id = ? AND eser_id IN (${eserler.map(() => '?').join(', ')})`,
    [baskiId, ...eserler],
  );
  const icerde = new Set(icerdekiler.map((s) => s.eser_id));
  return eserler.filter((e) => !icerde.has(e));
}

export function kapsamBulgusu(kayitId: string | null, disarida: readonly string[]): Bulgu {
  return {
    sertlik: 'hata',
    kod: 'okuma-eser-baski-disi',
    mesaj: `Seçilen baskı bu eseri kapsamıyor (${disarida.join(', ')}); baskı seçildiyse o eseri içermeli; künye bilinmiyorsa "Baskı belirtilmemiş"i seçin.`,
    ...(kayitId ? { kayitId } : {}),
    alan: 'baski',
  };
}

async function baglariYaz(y: Yurutucu, k: OkumaKaydi): Promise<void> {
  await y.calistir('DELETE FROM okuma_eser WHERE okuma_id = ?', [k.id]);
  if (k.eserler.length > 0) {
    await y.calistirCoklu('INSERT INTO okuma_eser (okuma_id, eser_id) VALUES (?, ?)', k.eserler.map((e) => [k.id, e]));
  }
  await y.calistir('DELETE FROM okuma_ruh_hali WHERE okuma_id = ?', [k.id]);
  if (k.ruh_hali.length > 0) {
    await y.calistirCoklu('INSERT INTO okuma_ruh_hali (okuma_id, deger) VALUES (?, ?)', k.ruh_hali.map((r) => [k.id, r]));
  }
}

// Inside the caller's transaction, under the reading's own identifier.
export async function okumaGuncelle(y: Yurutucu, kayit: OkumaKaydi): Promise<YazmaSonucu<OkumaKaydi>> {
  await y.calistir('PRAGMA defer_foreign_keys = ON');
  const onceki = await okumaYukle(y, kayit.id);
  const fark = farkHesapla('okuma', onceki, kayit);
  await y.calistir(UPSERT, satirDegerleri(kayit));
  await baglariYaz(y, kayit);
  return { durum: onceki === null ? 'olusturuldu' : 'guncellendi', id: kayit.id, kayit, fark, bulgular: [] };
}

// A plain insert under an identifier allocated in the same transaction.
export async function okumaEkle(y: Yurutucu, kayit: OkumaKaydi): Promise<YazmaSonucu<OkumaKaydi>> {
  await y.calistir('PRAGMA defer_foreign_keys = ON');
  await y.calistir(EKLE, satirDegerleri(kayit));
  await baglariYaz(y, kayit);
  return { durum: 'olusturuldu', id: kayit.id, kayit, fark: [], bulgular: [] };
}

// Many new readings under identifiers the caller allocated (an import): the rows of `okumaEkle`, sent
// as one bulk statement per table instead of several calls per reading.
export async function okumalariEkle(y: Yurutucu, kayitlar: readonly OkumaKaydi[]): Promise<void> {
  if (kayitlar.length === 0) return;
  await y.calistir('PRAGMA defer_foreign_keys = ON');
  await y.calistirCoklu(EKLE, kayitlar.map(satirDegerleri));
  const eserler = kayitlar.flatMap((k) => k.eserler.map((e) => [k.id, e]));
  if (eserler.length > 0) await y.calistirCoklu('INSERT INTO okuma_eser (okuma_id, eser_id) VALUES (?, ?)', eserler);
  const ruh = kayitlar.flatMap((k) => k.ruh_hali.map((r) => [k.id, r]));
  if (ruh.length > 0) await y.calistirCoklu('INSERT INTO okuma_ruh_hali (okuma_id, deger) VALUES (?, ?)', ruh);
}

// Inside the caller's transaction, so that the serial allocated here is the one inserted.
export async function okumaOlustur(y: Yurutucu, kayit: OkumaKaydi, yil: number): Promise<YazmaSonucu<OkumaKaydi>> {
  return okumaEkle(y, { ...kayit, id: await sonrakiOkumaKimligi(y, yil) });
}

// Its work and mood rows go with it by cascade.
export async function okumaSil(y: Yurutucu, id: string): Promise<boolean> {
  return (await y.calistir('DELETE FROM okuma WHERE id = ?', [id])) > 0;
}

// The screens' save: a new reading is validated under a provisional identifier of the current year and
// created with an allocated one; an existing one is updated under its own. One transaction each, with
// the edition check inside it.
export async function okumaKaydet(istemci: Istemci, hamGirdi: unknown, simdi = new Date()): Promise<YazmaSonucu<OkumaKaydi>> {
  const girdi = { ...girdiNesnesi(hamGirdi) };
  const id = typeof girdi.id === 'string' ? (metin(girdi.id) ?? null) : null;
  const yil = simdi.getFullYear();
  if (id !== null && (await istemci.sorgula('SELECT id FROM okuma WHERE id = ?', [id])).length === 0) {
    return ret('id', id, [idBulunamadiBulgusu(id)]);
  }
  const { kayit, bulgular } = okumaDogrula({ ...girdi, id: id ?? okumaKimligi(yil, 0) });
  if (kayit === null || hataVarMi(bulgular)) return ret('dogrulama', id, bulgular);

  try {
    const sonuc = await istemci.islem(async (y) => {
      const disarida = await baskiKapsamiDisi(y, kayit.baski, kayit.eserler);
      if (disarida.length > 0) return ret<OkumaKaydi>('dogrulama', id, [kapsamBulgusu(id, disarida)]);
      return id === null ? okumaOlustur(y, kayit, yil) : okumaGuncelle(y, kayit);
    });
    return sonuc.durum === 'reddedildi' ? sonuc : { ...sonuc, bulgular };
  } catch (e) {
    if (yabanciAnahtarHatasiMi(e)) return ret('referans', id, await referansTanisi(istemci, 'okuma', kayit));
    throw e;
  }
}
