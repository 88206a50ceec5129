// Changes awaiting approval: what the assistant changed in an approved record, kept field by field with
// the last approved value, and approving records one by one or in a batch.
import type { Yurutucu } from '../kopru/veritabani';
import { cekirdekSaltOkunurDenetle } from './kaynak';

export type OnayTuru = 'eser' | 'kisi' | 'baski';
export type Yazan = 'elle' | 'yapay_zeka';

export interface FarkGirdisi {
  alan: string;
  eski: unknown;
  yeni: unknown;
}

export interface BekleyenDegisiklik {
  alan: string;
  eski: unknown;
  yeni: unknown;
}

// Table names come from this fixed map, never from the caller's text.
const TABLO: Readonly<Record<OnayTuru, string>> = { eser: 'eser', kisi: 'kisi', baski: 'baski' };

function tablo(tur: OnayTuru): string {
  const t = Object.hasOwn(TABLO, tur) ? TABLO[tur] : undefined;
  if (!t) throw new Error(`gecersiz-tur: '${String(tur)}'`);
  return t;
}

// A missing value is the JSON null; the comparison is of these texts, so list order matters and a
// number differs from the same digits as text.
const jsonMetni = (deger: unknown) => JSON.stringify(deger === undefined ? null : deger);

export async function bekleyenleriTemizle(y: Yurutucu, tur: OnayTuru, id: string): Promise<void> {
  await y.calistir('DELETE FROM onay_farki WHERE tur = ? AND kayit_id = ?', [tur, id]);
}

// `onceki` is the approval state stored before the write, undefined for a new record.
export async function farkiKaydet(
  y: Yurutucu,
  tur: OnayTuru,
  id: string,
  yazan: Yazan,
  onceki: boolean | undefined,
  fark: readonly FarkGirdisi[],
): Promise<void> {
  tablo(tur);
  // The user's save is itself the approval.
  if (yazan === 'elle') {
    await bekleyenleriTemizle(y, tur, id);
    return;
  }
  const satirlar = await y.sorgula<{ alan: string; eski: string | null }>(
    'SELECT alan, eski FROM onay_farki WHERE tur = ? AND kayit_id = ?',
    [tur, id],
  );
  // A record never approved and without rows is wholly new to the user: no rows are kept for it.
  if (onceki !== true && satirlar.length === 0) return;
  const tabanlar = new Map(satirlar.map((s) => [s.alan, s.eski ?? 'null']));
  for (const g of fark) {
    const yeni = jsonMetni(g.yeni);
    // The first approved value stays the base across several assistant writes.
    const taban = tabanlar.has(g.alan) ? tabanlar.get(g.alan)! : jsonMetni(g.eski);
    if (taban === yeni) {
      await y.calistir('DELETE FROM onay_farki WHERE tur = ? AND kayit_id = ? AND alan = ?', [tur, id, g.alan]);
    } else {
      await y.calistir(
        'INSERT INTO onay_farki (tur, kayit_id, alan, eski, yeni) VALUES (?, ?, ?, ?, ?) ' +
          'ON CONFLICT (tur, kayit_id, alan) DO UPDATE SET yeni = excluded.yeni',
        [tur, id, g.alan, taban, yeni],
      );
    }
  }
}

// Core works and persons are refused with the record write error before anything changes.
export async function onayla(y: Yurutucu, tur: OnayTuru, id: string): Promise<void> {
  const t = tablo(tur);
  if (tur === 'eser' || tur === 'kisi') await cekirdekSaltOkunurDenetle(y, tur, id);
  await y.calistir(`UPDATE ${t} SET dogrulandi = 1 WHERE id = ?`, [id]);
  await bekleyenleriTemizle(y, tur, id);
}

// In order; the caller runs it in one transaction so that a failure approves none.
export async function cokluOnayla(y: Yurutucu, liste: readonly { tur: OnayTuru; id: string }[]): Promise<void> {
  for (const { tur, id } of liste) await onayla(y, tur, id);
}

const cozumle = (metin: string | null): unknown => (metin === null ? null : JSON.parse(metin));

export async function bekleyenDegisiklikler(y: Yurutucu, tur: OnayTuru, id: string): Promise<BekleyenDegisiklik[]> {
  const satirlar = await y.sorgula<{ alan: string; eski: string | null; yeni: string | null }>(
    'SELECT alan, eski, yeni FROM onay_farki WHERE tur = ? AND kayit_id = ? ORDER BY alan',
    [tur, id],
  );
  return satirlar.map((s) => ({ alan: s.alan, eski: cozumle(s.eski), yeni: cozumle(s.yeni) }));
}

export const ALAN_ETIKETLERI: Readonly<Record<string, string>> = {
  baslik: 'Başlık',
  ozgun_baslik: 'Özgün başlık',
  yazar: 'Yazarlar',
  editor: 'Editörler',
  yayin_yili: 'Yayın yılı',
  yayin_yili_yaklasik: 'Yayın yılı yaklaşık',
  ozgun_dil: 'Özgün dil',
  disiplin: 'Disiplin',
  akim: 'Akım',
  gelenek: 'Gelenek',
  bicim: 'Biçim',
  yer: 'Yer',
  donem_elle: 'Dönem',
  z_soyutluk: 'Soyutluk',
  z_yapi: 'Yapı',
  z_on_bilgi: 'Ön bilgi',
  z_soyutluk_kaynak: 'Soyutluk kaynağı',
  z_yapi_kaynak: 'Yapı kaynağı',
  z_on_bilgi_kaynak: 'Ön bilgi kaynağı',
  onkosul: 'Ön koşulu',
  devami: 'Devamı',
  yanit_verir: 'Yanıt verdiği',
  birlikte: 'Birlikte okunur',
  ad: 'Ad',
  ozgun_ad: 'Özgün ad',
  dogum_yili: 'Doğum yılı',
  olum_yili: 'Ölüm yılı',
  dogum_yili_yaklasik: 'Doğum yılı yaklaşık',
  olum_yili_yaklasik: 'Ölüm yılı yaklaşık',
  roller: 'Roller',
  yazi_dili: 'Yazı dili',
  dogum_yeri: 'Doğum yeri',
  vatandaslik: 'Vatandaşlık',
  katman_1: 'Kanon 1',
  katman_2: 'Kanon 2',
  katman_3: 'Kanon 3',
  eserler: 'Eserler',
  dil: 'Dil',
  cevirmen: 'Çevirmen',
  yayinevi: 'Yayınevi',
  sayfa: 'Sayfa',
  format: 'Biçim',
  z_dil: 'Dil zorluğu',
  z_dil_kaynak: 'Dil zorluğu kaynağı',
  sahiplik: 'Sahiplik',
  edinme_tarihi: 'Edinme tarihi',
  fiyat: 'Fiyat',
};

// Any other field shows its own name.
export function alanEtiketi(alan: string): string {
  return Object.hasOwn(ALAN_ETIKETLERI, alan) ? ALAN_ETIKETLERI[alan] : alan;
}
