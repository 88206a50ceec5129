// Writing one person, work or edition inside the caller's transaction: the row by upsert, then every
// link row it owns rewritten in dictionary order, then its approval state and pending changes.
import type { SqlDegeri, Yurutucu } from '../../kopru/veritabani';
import {
  ESER_ILISKI_ALANLARI,
  ESER_KISI_ALANLARI,
  ESER_TERIM_ALANLARI,
  KISI_KATMAN_ALANLARI,
  KISI_TERIM_ALANLARI,
} from '../depolama';
import type { BaskiKaydi, EserKaydi, KisiKaydi } from '../kayitlar';
import { cekirdekSaltOkunurDenetle } from '../kaynak';
import { farkiKaydet, type FarkGirdisi, type Yazan } from '../onay';
import { baskiYukle, eserYukle, kisiYukle } from '../yukleme';
import { farkHesapla } from './sonuc';

export type YazilanTur = 'kisi' | 'eser' | 'baski';
export type YazilanKayit = KisiKaydi | EserKaydi | BaskiKaydi;

export interface UpsertSonucu<T> {
  durum: 'olusturuldu' | 'guncellendi';
  id: string;
  kayit: T;
  fark: FarkGirdisi[];
}

// Only these columns are written; `kaynak`, `cekirdek_surum`, `kullanim_disi`, `yerine`, `baslik_kaynak`
// and `turkce_ceviri` are never named, so a new row is local and a core merge's columns stay.
const SUTUNLAR: Readonly<Record<YazilanTur, readonly string[]>> = {
  kisi: ['id', 'ad', 'ozgun_ad', 'dogum_yili', 'dogum_yili_yaklasik', 'olum_yili', 'olum_yili_yaklasik', 'kanon_kaynak', 'wikidata', 'dogrulandi'],
  eser: [
    'id', 'baslik', 'ozgun_baslik', 'yayin_yili', 'yayin_yili_yaklasik', 'z_soyutluk', 'z_soyutluk_kaynak', 'z_yapi',
    'z_yapi_kaynak', 'z_on_bilgi', 'z_on_bilgi_kaynak', 'wikidata', 'dogrulandi',
  ],
  baski: [
    'id', 'baslik', 'yayinevi', 'yayin_yili', 'isbn', 'sayfa', 'format', 'z_dil', 'z_dil_kaynak', 'sahiplik',
    'edinme_tarihi', 'fiyat', 'wikidata', 'dogrulandi',
  ],
};

const YUKLEYICI = { kisi: kisiYukle, eser: eserYukle, baski: baskiYukle } as const;

function sqlDegeri(v: unknown): SqlDegeri {
  if (typeof v === 'boolean') return v ? 1 : 0;
  if (v === undefined) return null;
  return v as SqlDegeri;
}

const doluMu = (v: unknown) => v !== null && v !== undefined;
const puanKaynagi = (puan: unknown) => (doluMu(puan) ? 'tahmin' : null);

// The assistant never sets sources, outside identifiers or an ISBN: they are derived or kept.
function asistanAlanlari(tur: YazilanTur, kayit: YazilanKayit, onceki: YazilanKayit | null): YazilanKayit {
  if (tur === 'kisi') {
    const k = kayit as KisiKaydi;
    const katmanVar = k.katman_1.length > 0 || k.katman_2.length > 0 || k.katman_3.length > 0;
    return { ...k, kanon_kaynak: katmanVar ? 'tahmin' : null, wikidata: onceki?.wikidata ?? null };
  }
  if (tur === 'eser') {
    const e = kayit as EserKaydi;
    return {
      ...e,
      z_soyutluk_kaynak: puanKaynagi(e.z_soyutluk),
      z_yapi_kaynak: puanKaynagi(e.z_yapi),
      z_on_bilgi_kaynak: puanKaynagi(e.z_on_bilgi),
      wikidata: onceki?.wikidata ?? null,
    };
  }
  const b = kayit as BaskiKaydi;
  return {
    ...b,
    z_dil_kaynak: puanKaynagi(b.z_dil),
    isbn: (onceki as BaskiKaydi | null)?.isbn ?? null,
    wikidata: onceki?.wikidata ?? null,
  };
}

async function topluEkle(y: Yurutucu, sql: string, satirlar: SqlDegeri[][]): Promise<void> {
  if (satirlar.length > 0) await y.calistirCoklu(sql, satirlar);
}

async function kisiBaglari(y: Yurutucu, k: KisiKaydi): Promise<void> {
  await y.calistir('DELETE FROM kisi_terim WHERE kisi_id = ?', [k.id]);
  await topluEkle(
    y,
    'INSERT INTO kisi_terim (kisi_id, terim_id, eksen, alan, sira) VALUES (?, ?, ?, ?, ?)',
    KISI_TERIM_ALANLARI.flatMap(([alan, eksen]) =>
      (k[alan as keyof KisiKaydi] as string[]).map((t, i) => [k.id, t, eksen, alan, i]),
    ),
  );
  await y.calistir('DELETE FROM kanon WHERE baglam_id = ? AND baglam_turu = ?', [k.id, 'kisi']);
  await topluEkle(
    y,
    "INSERT INTO kanon (baglam_turu, baglam_id, eser_id, katman, kaynak) VALUES ('kisi', ?, ?, ?, ?)",
    KISI_KATMAN_ALANLARI.flatMap(([alan, katman]) =>
      (k[alan as keyof KisiKaydi] as string[]).map((e) => [k.id, e, katman, k.kanon_kaynak]),
    ),
  );
}

async function eserBaglari(y: Yurutucu, e: EserKaydi): Promise<void> {
  await y.calistir('DELETE FROM eser_terim WHERE eser_id = ?', [e.id]);
  await topluEkle(
    y,
    'INSERT INTO eser_terim (eser_id, terim_id, eksen, sira) VALUES (?, ?, ?, ?)',
    ESER_TERIM_ALANLARI.flatMap(([alan, eksen]) =>
      (e[alan as keyof EserKaydi] as string[]).map((t, i) => [e.id, t, eksen, i]),
    ),
  );
  await y.calistir('DELETE FROM eser_kisi WHERE eser_id = ?', [e.id]);
  await topluEkle(
    y,
    'INSERT INTO eser_kisi (eser_id, kisi_id, rol, sira) VALUES (?, ?, ?, ?)',
    ESER_KISI_ALANLARI.flatMap((rol) => e[rol].map((k, i) => [e.id, k, rol, i])),
  );
  // Only the work's outgoing relations are its own; incoming ones belong to the other works.
  await y.calistir('DELETE FROM eser_eser WHERE kaynak_id = ?', [e.id]);
  await topluEkle(
    y,
    'INSERT INTO eser_eser (kaynak_id, hedef_id, tur) VALUES (?, ?, ?)',
    ESER_ILISKI_ALANLARI.flatMap((tur) => e[tur].map((h) => [e.id, h, tur])),
  );
}

async function baskiBaglari(y: Yurutucu, b: BaskiKaydi): Promise<void> {
  await y.calistir('DELETE FROM baski_eser WHERE baski_id = ?', [b.id]);
  await topluEkle(
    y,
    'INSERT INTO baski_eser (baski_id, eser_id, sira) VALUES (?, ?, ?)',
    b.eserler.map((e, i) => [b.id, e, i]),
  );
  await y.calistir('DELETE FROM baski_kisi WHERE baski_id = ?', [b.id]);
  await topluEkle(
    y,
    "INSERT INTO baski_kisi (baski_id, kisi_id, rol, sira) VALUES (?, ?, 'cevirmen', ?)",
    b.cevirmen.map((k, i) => [b.id, k, i]),
  );
  await y.calistir('DELETE FROM baski_dil WHERE baski_id = ?', [b.id]);
  if (b.dil !== null) await y.calistir('INSERT INTO baski_dil (baski_id, terim_id) VALUES (?, ?)', [b.id, b.dil]);
}

export async function kayitUpsert<T extends YazilanKayit>(
  y: Yurutucu,
  tur: YazilanTur,
  girdi: T,
  yazan: Yazan,
): Promise<UpsertSonucu<T>> {
  if (!Object.hasOwn(SUTUNLAR, tur)) throw new Error(`gecersiz-tur: '${String(tur)}'`);
  const sutunlar = SUTUNLAR[tur];
  // Link rows are checked against their targets only at commit, after all of them are in place.
  await y.calistir('PRAGMA defer_foreign_keys = ON');
  if (tur !== 'baski') await cekirdekSaltOkunurDenetle(y, tur, girdi.id);

  const onceki = (await YUKLEYICI[tur](y, girdi.id)) as YazilanKayit | null;
  const yazilacak = yazan === 'yapay_zeka' ? asistanAlanlari(tur, girdi, onceki) : girdi;
  const fark = farkHesapla(tur, onceki, yazilacak);
  // The user's save approves; the assistant's unapproves only when it changed something.
  const dogrulandi = yazan === 'elle' ? true : fark.length > 0 ? false : (onceki?.dogrulandi ?? false);
  const kayit = { ...yazilacak, dogrulandi } as T;

  const satir = kayit as unknown as Record<string, unknown>;
  await y.calistir(
    `INSERT INTO ${tur} (${sutunlar.join(', ')}) VALUES (${sutunlar.map(() => '?').join(', ')}) ` +
      `ON CONFLICT(id) DO UPDATE SET ${sutunlar
        .filter((s) => s !== 'id')
        .map((s) => `${s} = excluded.${s}`)
        .join(', ')}`,
    sutunlar.map((s) => sqlDegeri(satir[s])),
  );
  if (tur === 'kisi') await kisiBaglari(y, kayit as KisiKaydi);
  else if (tur === 'eser') await eserBaglari(y, kayit as EserKaydi);
  else await baskiBaglari(y, kayit as BaskiKaydi);

  await farkiKaydet(y, tur, kayit.id, yazan, onceki === null ? undefined : onceki.dogrulandi, fark);
  return { durum: onceki === null ? 'olusturuldu' : 'guncellendi', id: kayit.id, kayit, fark };
}
