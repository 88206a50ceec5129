// Deleting works, persons and editions: refused while readings, links or core provenance hold the
// record, and never partial. The previews tell the deletion dialog what blocks and what goes along.
import type { Istemci, Yurutucu } from '../../kopru/veritabani';
import type { Bulgu } from '../bulgu';
import { KayitYazmaHatasi } from '../kayit-hatasi';
import { cekirdekSaltOkunurDenetle, kayitHatasiBulgusu, kaynakOku } from '../kaynak';

export type SilmeSonucu = { durum: 'silindi' } | { durum: 'reddedildi'; bulgular: Bulgu[] };

const reddet = (bulgu: Bulgu): SilmeSonucu => ({ durum: 'reddedildi', bulgular: [bulgu] });

// Editions whose only work is this one: they go with the work.
const TEK_ESERLI_BASKILAR = `SELECT b.id AS id, b.baslik AS baslik FROM baski b
  WHERE EXISTS (SELECT 1 FROM baski_eser be WHERE be.baski_id = b.id AND be.eser_id = ?)
    AND (SELECT COUNT(*) FROM baski_eser be2 WHERE be2.baski_id = b.id) = 1
  ORDER BY b.id`;

// Readings that list the work, or read one of its single-work editions.
const ESER_OKUMA_SAYISI = `SELECT COUNT(*) AS n FROM okuma o
  WHERE EXISTS (SELECT 1 FROM okuma_eser oe WHERE oe.okuma_id = o.id AND oe.eser_id = ?)
     OR o.baski_id IN (
       SELECT be.baski_id FROM baski_eser be WHERE be.eser_id = ?
         AND (SELECT COUNT(*) FROM baski_eser be2 WHERE be2.baski_id = be.baski_id) = 1)`;

async function sayi(y: Yurutucu, sql: string, parametreler: (string | number)[]): Promise<number> {
  const [s] = await y.sorgula<{ n: number }>(sql, parametreler);
  return s?.n ?? 0;
}

async function cekirdekBulgusu(y: Yurutucu, tur: 'eser' | 'kisi', id: string): Promise<Bulgu | null> {
  try {
    await cekirdekSaltOkunurDenetle(y, tur, id);
    return null;
  } catch (e) {
    if (e instanceof KayitYazmaHatasi) return kayitHatasiBulgusu(e);
    throw e;
  }
}

const eserOkumaSayisi = (y: Yurutucu, id: string) => sayi(y, ESER_OKUMA_SAYISI, [id, id]);

// In the caller's transaction.
export async function eserSil(y: Yurutucu, id: string): Promise<SilmeSonucu> {
  const cekirdek = await cekirdekBulgusu(y, 'eser', id);
  if (cekirdek) return reddet(cekirdek);
  const n = await eserOkumaSayisi(y, id);
  if (n > 0) {
    return reddet({
      sertlik: 'hata',
      kod: 'eser-okumali',
      mesaj: `Bu eserin ${n} okuması var; önce okumaları silin. Okuma geçmişi eserle birlikte silinmez.`,
      kayitId: id,
    });
  }
  for (const b of await y.sorgula<{ id: string }>(TEK_ESERLI_BASKILAR, [id])) {
    await y.calistir('DELETE FROM baski WHERE id = ?', [b.id]);
    await y.calistir("DELETE FROM onay_farki WHERE tur = 'baski' AND kayit_id = ?", [b.id]);
  }
  // The work leaves the editions it shares with others; those stay.
  await y.calistir('DELETE FROM baski_eser WHERE eser_id = ?', [id]);
  await y.calistir('DELETE FROM eser_eser WHERE hedef_id = ?', [id]);
  await y.calistir('DELETE FROM olasi_es WHERE yerel_id = ? OR cekirdek_id = ?', [id, id]);
  await y.calistir("DELETE FROM onay_farki WHERE tur = 'eser' AND kayit_id = ?", [id]);
  // Terms, persons, outgoing relations, canon rows, the library mark and other names go by cascade.
  await y.calistir('DELETE FROM eser WHERE id = ?', [id]);
  return { durum: 'silindi' };
}

// A work merged into a core one is retired but keeps its own links, its authors among them. The
// reader can no longer open or edit it, so such a link neither blocks deleting the person nor is
// named in the preview; it goes with the person.
const ACIK_ESER = 'eser_id IN (SELECT id FROM eser WHERE kullanim_disi = 0)';

async function kisiBaglantilari(y: Yurutucu, id: string): Promise<{ eser: number; baski: number }> {
  const [eser, baski] = await Promise.all([
    sayi(y, `SELECT COUNT(*) AS n FROM eser_kisi WHERE kisi_id = ? AND ${ACIK_ESER}`, [id]),
    sayi(y, 'SELECT COUNT(DISTINCT baski_id) AS n FROM baski_kisi WHERE kisi_id = ?', [id]),
  ]);
  return { eser, baski };
}

// In the caller's transaction.
export async function kisiSil(y: Yurutucu, id: string): Promise<SilmeSonucu> {
  const cekirdek = await cekirdekBulgusu(y, 'kisi', id);
  if (cekirdek) return reddet(cekirdek);
  const b = await kisiBaglantilari(y, id);
  if (b.eser > 0 || b.baski > 0) {
    return reddet({
      sertlik: 'hata',
      kod: 'kisi-kullanimda',
      mesaj: `Bu kişi ${b.eser} eserde ve ${b.baski} baskıda geçiyor; önce oralardan çıkarın.`,
      kayitId: id,
    });
  }
  await y.calistir(`DELETE FROM eser_kisi WHERE kisi_id = ? AND NOT ${ACIK_ESER}`, [id]);
  await y.calistir("DELETE FROM kanon WHERE baglam_turu = 'kisi' AND baglam_id = ?", [id]);
  await y.calistir('DELETE FROM olasi_es WHERE yerel_id = ? OR cekirdek_id = ?', [id, id]);
  await y.calistir("DELETE FROM onay_farki WHERE tur = 'kisi' AND kayit_id = ?", [id]);
  await y.calistir('DELETE FROM kisi WHERE id = ?', [id]);
  return { durum: 'silindi' };
}

// In a transaction of its own.
export async function baskiSil(istemci: Istemci, id: string): Promise<SilmeSonucu> {
  return istemci.islem(async (y) => {
    const n = await sayi(y, 'SELECT COUNT(*) AS n FROM okuma WHERE baski_id = ?', [id]);
    if (n > 0) {
      return reddet({
        sertlik: 'hata',
        kod: 'baski-okumali',
        mesaj: `Bu baskının ${n} okuması var; önce okumaları silin ya da başka baskıya taşıyın.`,
        kayitId: id,
      });
    }
    await y.calistir('DELETE FROM baski WHERE id = ?', [id]);
    await y.calistir("DELETE FROM onay_farki WHERE tur = 'baski' AND kayit_id = ?", [id]);
    return { durum: 'silindi' } as const;
  });
}

export interface SilmeOnizlemesi {
  engeller: string[]; // the record may be deleted only when this is empty
  birlikte: string[]; // what goes with it
  silinebilir: boolean;
}

export interface EserSilmeOnizlemesi extends SilmeOnizlemesi {
  baskilar: { id: string; baslik: string }[];
  okumaSayisi: number;
  iliskiSayisi: number;
  kanonSayisi: number;
}

export async function eserSilmeOnizlemesi(y: Yurutucu, id: string): Promise<EserSilmeOnizlemesi> {
  const [kaynak, baskilar, okumaSayisi, iliskiSayisi, kanonSayisi] = await Promise.all([
    kaynakOku(y, 'eser', id),
    y.sorgula<{ id: string; baslik: string }>(TEK_ESERLI_BASKILAR, [id]),
    eserOkumaSayisi(y, id),
    sayi(y, 'SELECT COUNT(*) AS n FROM eser_eser WHERE kaynak_id = ? OR hedef_id = ?', [id, id]),
    sayi(y, 'SELECT COUNT(*) AS n FROM kanon WHERE eser_id = ?', [id]),
  ]);
  const engeller: string[] = [];
  if (kaynak === 'cekirdek') engeller.push('Seçki kaydı silinmez; kütüphanenizden çıkarabilirsiniz.');
  if (okumaSayisi > 0) engeller.push(`Önce ${okumaSayisi} okumayı silin; okuma geçmişi eserle birlikte silinmez.`);
  const birlikte: string[] = [];
  if (baskilar.length > 0) birlikte.push(`${baskilar.length} baskı: ${baskilar.map((b) => b.baslik).join(', ')}`);
  if (iliskiSayisi > 0) birlikte.push(`${iliskiSayisi} eser ilişkisi`);
  if (kanonSayisi > 0) birlikte.push(`${kanonSayisi} kanon satırı`);
  return { engeller, birlikte, silinebilir: engeller.length === 0, baskilar, okumaSayisi, iliskiSayisi, kanonSayisi };
}

export interface KisiSilmeOnizlemesi extends SilmeOnizlemesi {
  eserler: { id: string; baslik: string; rol: string }[];
  baskilar: { id: string; baslik: string }[];
  kanonSayisi: number;
}

const ROL_EKI: Readonly<Record<string, string>> = { yazar: 'yazarı', editor: 'editörü', cevirmen: 'çevirmeni' };

export async function kisiSilmeOnizlemesi(y: Yurutucu, id: string): Promise<KisiSilmeOnizlemesi> {
  const [kaynak, eserler, baskilar, kanonSayisi] = await Promise.all([
    kaynakOku(y, 'kisi', id),
    y.sorgula<{ id: string; baslik: string; rol: string }>(
      'SELECT e.id AS id, e.baslik AS baslik, ek.rol AS rol FROM eser_kisi ek JOIN eser e ON e.id = ek.eser_id WHERE ek.kisi_id = ? AND e.kullanim_disi = 0 ORDER BY e.baslik, e.id, ek.rol',
      [id],
    ),
    y.sorgula<{ id: string; baslik: string }>(
      "SELECT DISTINCT b.id AS id, b.baslik AS baslik FROM baski_kisi bk JOIN baski b ON b.id = bk.baski_id WHERE bk.kisi_id = ? AND bk.rol = 'cevirmen' ORDER BY b.baslik, b.id",
      [id],
    ),
    sayi(y, "SELECT COUNT(*) AS n FROM kanon WHERE baglam_turu = 'kisi' AND baglam_id = ?", [id]),
  ]);
  const engeller: string[] = [];
  if (kaynak === 'cekirdek') engeller.push('Seçki kaydı silinmez.');
  for (const e of eserler) engeller.push(`"${e.baslik}" eserinin ${ROL_EKI[e.rol] ?? e.rol}`);
  for (const b of baskilar) engeller.push(`"${b.baslik}" baskısının çevirmeni`);
  const birlikte = kanonSayisi > 0 ? [`${kanonSayisi} kanon satırı`] : [];
  return { engeller, birlikte, silinebilir: engeller.length === 0, eserler, baskilar, kanonSayisi };
}
