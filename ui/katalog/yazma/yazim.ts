// Writing a person, work or edition, from the screens (`elle`) or from the assistant (`yapay_zeka`):
// resolve or make the identifier, create new persons, validate, refuse cycles, then write everything
// in one transaction and explain a refusal at commit field by field.
import type { Istemci, Yurutucu } from '../../kopru/veritabani';
import { hataVarMi } from '../bulgu';
import { baskiDogrula, eserDogrula, kisiDogrula, type DogrulamaSonucu } from '../dogrulama';
import { esTaramasi } from '../esler';
import { KayitYazmaHatasi } from '../kayit-hatasi';
import type { BaskiKaydi, EserKaydi, KisiKaydi } from '../kayitlar';
import { baskiKimligi, eserKimligi, kisiKimligi } from '../kimlik';
import { yerelKimlikAyir } from '../kimlik-ayirma';
import { cekirdekSaltOkunurDenetle, kayitHatasiBulgusu } from '../kaynak';
import { girdiNesnesi, metin, tamSayiMi, type Girdi } from '../normallestirme';
import type { Yazan } from '../onay';
import { donguBulgulari } from './dongu';
import { referansTanisi } from './referans-tanisi';
import { idBulunamadiBulgusu, ret, yabanciAnahtarHatasiMi, type YazmaSonucu } from './sonuc';
import { kayitUpsert, type YazilanKayit, type YazilanTur } from './upsert';
import { yeniKisileriCoz } from './yeni-kisiler';

const DOGRULAYICI: Readonly<Record<YazilanTur, (girdi: unknown) => DogrulamaSonucu<YazilanKayit>>> = {
  kisi: kisiDogrula,
  eser: eserDogrula,
  baski: baskiDogrula,
};

// The person fields whose temporary identifiers new persons stand behind.
const KISI_ALANLARI: Readonly<Record<YazilanTur, readonly string[]>> = {
  kisi: [],
  eser: ['yazar', 'editor'],
  baski: ['cevirmen'],
};

// The first usable element of a list field (a single value counts as a list of one), trimmed.
export function ilkOge(v: unknown): string | null {
  for (const oge of Array.isArray(v) ? v : [v]) {
    const t = metin(oge);
    if (t !== undefined) return t;
  }
  return null;
}

// The identifier the data would produce before any allocation; none when the name, title or first
// work is missing.
export function kimlikTabani(tur: YazilanTur, girdi: Girdi): string | null {
  if (tur === 'kisi') {
    const ad = metin(girdi.ad);
    return ad === undefined ? null : kisiKimligi(ad);
  }
  if (tur === 'eser') {
    const baslik = metin(girdi.baslik);
    return baslik === undefined ? null : eserKimligi(ilkOge(girdi.yazar), baslik);
  }
  const eser = ilkOge(girdi.eserler);
  if (eser === null) return null;
  const yil = tamSayiMi(girdi.yayin_yili) ? girdi.yayin_yili : null;
  return baskiKimligi(eser, metin(girdi.yayinevi) ?? null, yil);
}

async function kimlikYap(y: Yurutucu, tur: YazilanTur, girdi: Girdi): Promise<string | null> {
  const taban = kimlikTabani(tur, girdi);
  if (taban === null) return null;
  if (tur !== 'baski') return yerelKimlikAyir(y, tur, taban);
  for (let n = 1; ; n++) {
    const aday = n === 1 ? taban : `${taban}-${n}`;
    if ((await y.sorgula('SELECT 1 FROM baski WHERE id = ?', [aday])).length === 0) return aday;
  }
}

// Table names come from this fixed map, never from the caller's text.
const TABLO: Readonly<Record<YazilanTur | 'okuma', string>> = { kisi: 'kisi', eser: 'eser', baski: 'baski', okuma: 'okuma' };

export async function kayitVarMi(y: Yurutucu, tur: YazilanTur | 'okuma', id: string): Promise<boolean> {
  if (!Object.hasOwn(TABLO, tur)) throw new Error(`gecersiz-tur: '${String(tur)}'`);
  return (await y.sorgula(`SELECT 1 FROM ${TABLO[tur]} WHERE id = ?`, [id])).length > 0;
}

export async function kayitYaz<T extends YazilanKayit>(
  istemci: Istemci,
  tur: YazilanTur,
  hamGirdi: unknown,
  yazan: Yazan,
): Promise<YazmaSonucu<T>> {
  if (!Object.hasOwn(DOGRULAYICI, tur)) throw new Error(`gecersiz-tur: '${String(tur)}'`);
  const dogrula = DOGRULAYICI[tur];
  let girdi: Girdi = { ...girdiNesnesi(hamGirdi) };

  // 1. An identifier is never invented by the caller: an update needs one that exists.
  let id = typeof girdi.id === 'string' ? (metin(girdi.id) ?? null) : null;
  if (id !== null) {
    if (!(await kayitVarMi(istemci, tur, id))) return ret('id', id, [idBulunamadiBulgusu(id)]);
    if (tur !== 'baski') {
      try {
        await cekirdekSaltOkunurDenetle(istemci, tur, id);
      } catch (e) {
        if (e instanceof KayitYazmaHatasi) return ret('salt-okunur', id, [kayitHatasiBulgusu(e)]);
        throw e;
      }
    }
  }

  // 2. New persons, so that the work's identifier can come from a new first author.
  const yeni = await yeniKisileriCoz(istemci, girdi, KISI_ALANLARI[tur]);
  if (!yeni.tamam) return ret('dogrulama', id, yeni.bulgular);
  girdi = yeni.girdi;

  // 3. Without an identifier the validator reports `id-eksik` next to the missing name.
  if (id === null) id = await kimlikYap(istemci, tur, girdi);
  if (id === null) delete girdi.id;
  else girdi.id = id;

  // 4.
  const { kayit, bulgular } = dogrula(girdi);
  if (kayit === null || hataVarMi(bulgular)) return ret('dogrulama', id, bulgular);

  // 5.
  if (tur === 'eser') {
    const dongu = await donguBulgulari(istemci, kayit as EserKaydi);
    if (dongu.length > 0) return ret('dongu', kayit.id, dongu);
  }

  // 6.
  try {
    const sonuc = await istemci.islem(async (y) => {
      for (const k of yeni.kisiler) await kayitUpsert(y, 'kisi', k, yazan);
      const s = await kayitUpsert(y, tur, kayit as T, yazan);
      for (const k of yeni.kisiler) await esTaramasi(y, { tur: 'kisi', id: k.id });
      if (tur !== 'baski') await esTaramasi(y, { tur, id: s.id });
      return s;
    });
    // 8.
    return { ...sonuc, bulgular };
  } catch (e) {
    // 7.
    if (e instanceof KayitYazmaHatasi) return ret('salt-okunur', kayit.id, [kayitHatasiBulgusu(e)]);
    if (yabanciAnahtarHatasiMi(e)) {
      return ret('referans', kayit.id, await referansTanisi(istemci, tur, kayit, yeni.yapilanlar));
    }
    throw e;
  }
}

export const kisiYaz = (istemci: Istemci, girdi: unknown, yazan: Yazan) =>
  kayitYaz<KisiKaydi>(istemci, 'kisi', girdi, yazan);

export const eserYaz = (istemci: Istemci, girdi: unknown, yazan: Yazan) =>
  kayitYaz<EserKaydi>(istemci, 'eser', girdi, yazan);

export const baskiYaz = (istemci: Istemci, girdi: unknown, yazan: Yazan) =>
  kayitYaz<BaskiKaydi>(istemci, 'baski', girdi, yazan);
