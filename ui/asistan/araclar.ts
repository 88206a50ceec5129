// The nineteen tools through which the assistant reads and edits the vault: their names, the
// descriptions and input schemas the model is given, and thin runners over the catalogue operations.
// One list, free of screens, shared by the chat and any other front door.
import type { Istemci } from '../kopru/veritabani';
import { ALAN_SOZLUGU, type AlanTanimi } from '../katalog/alanlar';
import { KAYIT_TURLERI, kayitTuruMu, OKUMA_DURUMLARI, type KayitTuru } from '../katalog/degerler';
import { asistanEseri, asistanKisisi } from '../katalog/detay-asistan';
import { EKSENLER } from '../katalog/eksenler';
import { eserListesi, type EserSuzgeci } from '../katalog/eser-listesi';
import { baglamGetir } from '../katalog/kanon-asistan';
import { kasaOzeti } from '../katalog/kasa-ozeti';
import { mukerrerDenetimi } from '../katalog/kayit-arama';
import { kisiListesi } from '../katalog/kisi-listesi';
import { doluMetin, terimListesi } from '../katalog/liste-ortak';
import { asistanOkumaListesi } from '../katalog/okuma-gunlugu';
import { sayfayiOku, sayfaZarfi, type Sayfa } from '../katalog/sayfalama';
import { terimAraOnerili } from '../katalog/terimler';
import { asistanBaskiYaz, asistanEserYaz, asistanKisiYaz, asistanOkumaYaz } from '../katalog/yazma/asistan';
import { kutuphanedenCikar, kutuphaneyeEkle } from '../katalog/yazma/kutuphane';
import {
  HafizaHatasi,
  type HafizaHataTuru,
  hafizaAcikMi,
  NOT_SAYISI_SINIRI,
  notEkle,
  notGuncelle,
  notlariListele,
  notSil,
} from './hafiza';
import type { SeriKuyruk } from './kuyruk';
import type { AracCagrisi, AracSonucu } from './sohbetler';

export type JsonSemasi = Record<string, unknown>;
export type AracGirdisi = Record<string, unknown>;

export interface AracTanimi {
  ad: string;
  aciklama: string;
  girdiSemasi: JsonSemasi;
  calistir(istemci: Istemci, girdi: AracGirdisi): Promise<unknown>;
}

export const HAFIZA_ARACLARI: readonly string[] = ['hafiza_oku', 'hafizaya_yaz', 'hafizadan_sil'];

// ---- schemas ----

const metin = (description?: string) => (description === undefined ? { type: 'string' } : { type: 'string', description });
const tamSayi = (description: string) => ({ type: 'integer', description });
const mantiksal = (description: string) => ({ type: 'boolean', description });
const katman = { type: 'integer', enum: [1, 2, 3], description: 'Bu katmana kadar (varsayılan 3).' };
const SAYFALAMA = {
  sinir: { type: 'integer', minimum: 1, maximum: 100, description: 'Kaç satır (varsayılan 25, en çok 100).' },
  atla: { type: 'integer', minimum: 0, description: 'Baştan kaç satır atlanacak (sayfalama).' },
};

// Read, library and memory tools refuse unknown keys in their schema; the others leave it open.
function sema(ozellikler: Record<string, unknown>, zorunlu: string[] = [], kapali = true): JsonSemasi {
  const s: JsonSemasi = { type: 'object', properties: ozellikler };
  if (zorunlu.length > 0) s.required = zorunlu;
  if (kapali) s.additionalProperties = false;
  return s;
}

const TIPLER = { metin: 'string', tam_sayi: 'integer', ondalikli: 'number', mantiksal: 'boolean', tarih: 'string' } as const;

function alanSemasi(a: AlanTanimi): JsonSemasi {
  const oge: JsonSemasi = { type: TIPLER[a.tip] };
  if (a.tip === 'tarih') oge.format = 'date';
  if (a.degerler) oge.enum = [...a.degerler];
  const s: JsonSemasi = a.liste ? { type: 'array', items: oge } : oge;
  const aciklama = [
    a.aciklama,
    a.eksen && `Kontrollü alan: önce \`sozluk_ara\` ile '${a.eksen}' ekseninde ara, dönen id'yi kullan; serbest metin kabul edilmez.`,
    a.referans && `Var olan bir '${a.referans}' kaydının id'sine işaret etmeli.`,
  ].filter((p): p is string => typeof p === 'string' && p !== '');
  if (aciklama.length > 0) s.description = aciklama.join(' ');
  return s;
}

export function yazmaSemasi(tur: KayitTuru): JsonSemasi {
  const alanlar = ALAN_SOZLUGU[tur].alanlar;
  return sema(
    Object.fromEntries(alanlar.map((a) => [a.ad, alanSemasi(a)])),
    alanlar.filter((a) => a.zorunlu).map((a) => a.ad),
    false,
  );
}

// ---- runners ----

const sayfaOku = (g: AracGirdisi): Sayfa => sayfayiOku(g.sinir, g.atla);
const bosZarf = (oneri: string) => sayfaZarfi(0, [], 0, oneri);

const ESER_YOK_ONERISI =
  'Sonuç yok. Yazarla (yazar alanı), özgün başlıkla ya da daha kısa bir metinle yeniden dene; süzgeçleri gevşet. Yazar için önce kisi_ara.';
const KISI_YOK_ONERISI =
  "Sonuç yok. Soyadıyla ya da adın başka yazımıyla (Gazâlî/Gazzâlî) dene; rol ve gelenek süzgeçleri sozluk_ara'nın kimliklerini ister.";

type YazarCozumu = { tur: 'kisi'; id: string } | { tur: 'yanit'; yanit: unknown };

async function yazariCoz(istemci: Istemci, yazar: string): Promise<YazarCozumu> {
  if (yazar.startsWith('kisi-')) {
    const var_ = await istemci.sorgula('SELECT 1 FROM kisi WHERE id = ?', [yazar]);
    if (var_.length > 0) return { tur: 'kisi', id: yazar };
    return { tur: 'yanit', yanit: bosZarf(`'${yazar}' kimlikli kişi yok; kisi_ara ile adını ara.`) };
  }
  const { satirlar } = await kisiListesi(istemci, { metin: yazar, limit: 10 });
  if (satirlar.length === 0) {
    return {
      tur: 'yanit',
      yanit: bosZarf(`'${yazar}' adlı kişi bulunamadı; adın başka yazımını, soyadını ya da eser_ara'nın metin alanını dene.`),
    };
  }
  if (satirlar.length === 1) return { tur: 'kisi', id: satirlar[0].id };
  return {
    tur: 'yanit',
    yanit: {
      yazar_adaylari: satirlar.map((k) => ({ id: k.id, ad: k.ad, dogum_yili: k.dogum_yili })),
      oneri: 'Birden çok kişi eşleşti; doğru kişinin kimliğini yazar alanına ver.',
    },
  };
}

async function eserAra(istemci: Istemci, g: AracGirdisi): Promise<unknown> {
  const sayfa = sayfaOku(g);
  const s: EserSuzgeci = { limit: sayfa.sinir, atla: sayfa.atla };
  const m = doluMetin(g.metin);
  if (m !== null) s.metin = m;
  const yazar = doluMetin(g.yazar);
  if (yazar !== null) {
    const c = await yazariCoz(istemci, yazar);
    if (c.tur === 'yanit') return c.yanit;
    s.kisi = c.id;
  }
  const terimler = terimListesi(g.terimler);
  if (terimler.length > 0) s.terimler = terimler;
  const kanon = typeof g.kanon === 'object' && g.kanon !== null && !Array.isArray(g.kanon) ? (g.kanon as AracGirdisi) : null;
  const baglam = doluMetin(kanon?.baglam);
  if (baglam !== null) {
    const k = kanon!.en_cok_katman;
    s.kanon = { baglam_id: baglam, enCok: k === 1 || k === 2 || k === 3 ? k : 3 };
  }
  for (const a of ['okunmus', 'kutuphane', 'turkce'] as const) if (typeof g[a] === 'boolean') s[a] = g[a] as boolean;
  if (g.siralama === 'yil' || g.siralama === 'baslik') s.siralama = g.siralama;

  const { satirlar, toplam } = await eserListesi(istemci, s);
  const kanonla = s.kanon !== undefined;
  return sayfaZarfi(
    toplam,
    satirlar.map((r) => ({
      id: r.id,
      baslik: r.baslik,
      yazarlar: r.yazarlar,
      yayin_yili: r.yayin_yili,
      turkce: r.turkce_ceviri,
      iliski: r.iliski,
      ...(kanonla ? { kanon_katman: r.kanon_katman } : {}),
      ...(r.kaynak === 'yerel' ? { kaynak: 'yerel' } : {}),
    })),
    sayfa.atla,
    ESER_YOK_ONERISI,
  );
}

async function kisiAra(istemci: Istemci, g: AracGirdisi): Promise<unknown> {
  const sayfa = sayfaOku(g);
  const roller = terimListesi(g.roller);
  const { satirlar, toplam } = await kisiListesi(istemci, {
    metin: doluMetin(g.metin) ?? undefined,
    roller: roller.length > 0 ? roller : undefined,
    gelenek: doluMetin(g.gelenek) ?? undefined,
    yer: doluMetin(g.yer) ?? undefined,
    limit: sayfa.sinir,
    atla: sayfa.atla,
  });
  return sayfaZarfi(
    toplam,
    satirlar.map((k) => ({
      id: k.id,
      ad: k.ad,
      dogum_yili: k.dogum_yili,
      olum_yili: k.olum_yili,
      roller: k.roller,
      gelenek: k.gelenek_adi,
      eser_sayisi: k.eser_sayisi,
      okunan_sayisi: k.okunan_sayisi,
    })),
    sayfa.atla,
    KISI_YOK_ONERISI,
  );
}

function semaGetir(g: AracGirdisi): unknown {
  if (!kayitTuruMu(g.tur)) {
    return {
      hata: `Bilinmeyen kayıt türü: "${String(g.tur)}". Geçerli türlerden birini kullan.`,
      gecerli_turler: [...KAYIT_TURLERI],
    };
  }
  return ALAN_SOZLUGU[g.tur];
}

// ---- library ----

const eserMetni = (g: AracGirdisi) => (typeof g.eser === 'string' ? g.eser : '');
const eserYok = (eser: string) => ({ hata: `'${eser}' kimlikli eser yok.`, oneri: 'eser_ara ile kimliği bul.' });

function kutuphaneyeEkleAraci(istemci: Istemci, g: AracGirdisi): Promise<unknown> {
  const eser = eserMetni(g);
  return istemci.islem(async (y) => {
    const [e] = await y.sorgula<{ baslik: string; kullanim_disi: number }>('SELECT baslik, kullanim_disi FROM eser WHERE id = ?', [eser]);
    if (e === undefined) return eserYok(eser);
    if (e.kullanim_disi) {
      return { hata: `'${eser}' emekli (başka bir kayıtla birleştirildi).`, oneri: 'eser_getir ile yerine geçen eseri bul.' };
    }
    const eklendi = await kutuphaneyeEkle(y, eser);
    return { durum: eklendi ? 'eklendi' : 'zaten_vardi', eser, baslik: e.baslik };
  });
}

function kutuphanedenCikarAraci(istemci: Istemci, g: AracGirdisi): Promise<unknown> {
  const eser = eserMetni(g);
  return istemci.islem(async (y) => {
    const [e] = await y.sorgula<{ baslik: string }>('SELECT baslik FROM eser WHERE id = ?', [eser]);
    if (e === undefined) return eserYok(eser);
    const cikarildi = await kutuphanedenCikar(y, eser);
    const yanit: Record<string, unknown> = { durum: cikarildi ? 'cikarildi' : 'isaret_yoktu', eser, baslik: e.baslik };
    if ((await y.sorgula('SELECT 1 FROM v_kutuphane WHERE eser_id = ?', [eser])).length > 0) {
      yanit.not = 'Eser yerel ya da okuması olduğu için kütüphanede görünmeye devam eder.';
    }
    return yanit;
  });
}

// ---- memory ----

export const HAFIZA_ONERILERI: Readonly<Record<HafizaHataTuru, string>> = {
  bos: 'Tek bir olgu yaz.',
  uzun: '300 karakteri aşmayan tek bir olgu yaz.',
  dolu: "Var olan bir notu güncelle (id ile) ya da kullanıcıdan Ayarlar → Hafıza'da eski notları silmesini iste.",
  yok: 'hafiza_oku ile numaraları gör.',
  'salt-okunur': "Değiştirmek için kullanıcıya Ayarlar → Hafıza'yı öner.",
};

const HAFIZA_KAPALI = { hata: 'Kullanıcı hafızayı kapattı; not yazma.' };
const ID_TAM_SAYI = { hata: 'id bir tam sayı olmalı.', oneri: HAFIZA_ONERILERI.yok };

// A memory error is a reported problem with its hint; anything else is thrown to the caller.
async function hafizaIslemi(istemci: Istemci, is: Parameters<Istemci['islem']>[0]): Promise<unknown> {
  try {
    return await istemci.islem(is);
  } catch (e) {
    if (e instanceof HafizaHatasi) return { hata: e.message, oneri: HAFIZA_ONERILERI[e.tur] };
    throw e;
  }
}

const simdi = () => new Date().toISOString();

function hafizaOku(istemci: Istemci): Promise<unknown> {
  return istemci.islem(async (y) => {
    if (!(await hafizaAcikMi(y))) return { acik: false, notlar: [], not: 'Kullanıcı hafızayı kapattı.' };
    const notlar = (await notlariListele(y)).map(({ id, metin, yazan, guncelleme }) => ({ id, metin, yazan, guncelleme }));
    return { acik: true, notlar, sinir: NOT_SAYISI_SINIRI };
  });
}

function hafizayaYaz(istemci: Istemci, g: AracGirdisi): Promise<unknown> {
  if (typeof g.metin !== 'string') return Promise.resolve({ hata: 'metin bir metin olmalı.', oneri: HAFIZA_ONERILERI.bos });
  if (g.id !== undefined && g.id !== null && !Number.isInteger(g.id)) return Promise.resolve(ID_TAM_SAYI);
  const metin = g.metin;
  const id = typeof g.id === 'number' ? g.id : null;
  return hafizaIslemi(istemci, async (y) => {
    if (!(await hafizaAcikMi(y))) return HAFIZA_KAPALI;
    const s = id === null ? await notEkle(y, metin, 'yapay_zeka', simdi()) : await notGuncelle(y, id, metin, 'yapay_zeka', simdi());
    return { durum: s.durum, id: s.not.id, metin: s.not.metin };
  });
}

function hafizadanSil(istemci: Istemci, g: AracGirdisi): Promise<unknown> {
  if (!Number.isInteger(g.id)) return Promise.resolve(ID_TAM_SAYI);
  const id = g.id as number;
  return hafizaIslemi(istemci, async (y) => {
    if (!(await hafizaAcikMi(y))) return HAFIZA_KAPALI;
    const n = await notSil(y, id, 'yapay_zeka');
    return { durum: 'silindi', id: n.id, metin: n.metin };
  });
}

// ---- the list ----

const ACIKLAMALAR = {
  tomril_ozet:
    "Kasanın özeti: seçkinin ve kullanıcının kayıtlarının sayıları (eser, kişi, kanon, kütüphane, okumalar durum durum), sözlüğün kökleri (disiplinler ve edebiyat gelenekleri) ve her kökteki eser sayısı, çekirdek ve şema sürümü. Konuşmanın başında ya da 'Tomril'de ne var' sorusunda çağır.",
  eser_ara:
    "Seçkinin ve kullanıcının eserlerini arar ve listeler. `metin` başlıkta, özgün başlıkta, yazar adında ve başka adlarda arar. `yazar` bir ad ya da kişi kimliği alır; bir yazarın eserlerini listelemenin yolu budur. `terimler` sozluk_ara'nın kimlikleriyle süzer. `kanon` bir terimin KENDİ kanonuyla süzer (alt alanların kanonu için baglam_getir). Satırdaki `iliski` kullanıcının eserle ilişkisidir (aday: okuma kaydı yok). Sayfalıdır: `toplam` ve `devami_var`a bak. Sonuç yoksa 'yok' deme: `oneri`deki yolu dene.",
  eser_getir:
    'Tek bir eserin ayrıntısı: künye, yazarlar, başka adlar, sınıflama, kanon satırları (bağlam, katman, gerekçe), öteki eserlerle ilişkileri, Türkçe çeviri durumu, baskılar, kullanıcının okumaları ve kütüphanede olup olmadığı. Kimliği eser_ara verir.',
  kisi_ara:
    "Kişi arar ve listeler (yazar, çevirmen, editör). `metin` adda ve başka adlarda arar. `roller` (meslek: terim kimlikleri), `gelenek` ve `yer` (vatandaşlık) sozluk_ara'nın kimliklerini alır. Satırda eser sayısı ve kullanıcının okuduğu eser sayısı var. Sayfalıdır.",
  kisi_getir:
    'Tek bir kişinin ayrıntısı: yaşam yılları, başka adlar, roller ve gelenekler, kişinin kanonu (katman, gerekçe ve kullanıcının okuma durumu) ve eserleri. Kimliği kisi_ara verir.',
  baglam_getir:
    "Bir alanın (disiplin, gelenek ya da akım terimi) kanonu ve kullanıcının oradaki ilerlemesi: katman katman sayılarıyla üst ve alt düğümler, `kapsama` (alt alanlar dahil; katman başına toplam ve okunan) ve gerekçeleri ve okuma durumlarıyla kanon listesi. Varsayılan olarak düğümün KENDİ listesini verir (alanın genel olmazsa olmazları); `alt_agac: true` bütün alt alanların kanonunu verir ve `kapsama` sayılarıyla örtüşür. Katman 1 olmazsa olmaz, 2 önemli, 3 derinleşmek isteyene. Terim kimliği sozluk_ara'dan ya da tomril_ozet'in köklerinden gelir. Sayfalıdır.",
  okumalarim:
    'Kullanıcının okuma kayıtları: eser, durum, tarihler, puan ve baskı (varsa; baskısız okumada null). `durum` verilmezse önce okunanlar, sonra planlananlar, okunmuşlar ve bırakılanlar. Sayfalıdır.',
  sozluk_ara:
    "Kontrollü bir alanı (disiplin, dil, bicim, gelenek, akim, rol, yer, donem_elle vb.) doldurmadan önce ZORUNLU adım: bu araçla terimi ara ve dönen `id`'yi kullan. Kontrollü alanlara serbest metin YAZILAMAZ — sözlükte olmayan bir değer `*_yaz` araçları tarafından reddedilir. Eşleşme yoksa öneri döner; öneri de yetmezse terimi uydurma, kullanıcıya sor.",
  sema_getir:
    'Bir kayıt türünün (kisi, eser, baski, okuma) alan sözlüğünü döner: hangi alanlar var, hangisi zorunlu, hangisi hangi eksende bir sözlük terimi (id) bekliyor. Bir kayıt yazmadan ÖNCE çağır — alan adı ya da tipini uydurmamak için ilk adım budur.',
  kayit_ara:
    "Yeni bir kayıt açmadan önceki mükerrer kontrolü. Katalog tarayıcısı değildir, yalnız yazmadan önceki son kontroldür. Eşleşme varsa o kaydın id'siyle güncelle; yoksa yeni kayıt açılabilir. Eserlerde başlığa, özgün başlığa ve başka adlara bakar; yazara göre aramak eser_ara'nın işidir.",
  kisi_yaz:
    "Bir kişiyi (yazar, çevirmen, editör) ekler ya da günceller. `id` verilmezse kimlik addan üretilir; `id` verilirse var olan kayıt güncellenir, bilinmeyen bir id reddedilir. Bu araçta `dogrulandi` alanı yoktur ve hiçbir yazma onu 1 yapmaz: onay yalnız kullanıcının arayüzden vereceği ayrı bir eylemdir, bu araç yalnız onay bekleyen taslak biriktirir. Kontrollü alanlar (`roller`, `disiplin`, `gelenek`, `akim`, `yazi_dili`, `dogum_yeri`, `vatandaslik`) için önce sozluk_ara ile terimi ara.",
  eser_yaz:
    "Bir eseri (soyut yaratım; çeviriden ve baskıdan bağımsız) ekler ya da günceller. `id` verilmezse kimlik ilk yazardan ve başlıktan üretilir; `id` verilirse var olan kayıt güncellenir, bilinmeyen bir id reddedilir. Bu araçta `dogrulandi` alanı yoktur ve hiçbir yazma onu 1 yapmaz; yazılan eser kullanıcının onayını bekler. Kontrollü alanlar (`disiplin`, `bicim`, `ozgun_dil`, `gelenek`, `akim`, `yer`, `donem_elle`) için önce sozluk_ara ile terimi ara. `yazar` ve `editor` var olan kişi kimliklerine, `onkosul`, `devami`, `birlikte` ve `yanit_verir` var olan eser kimliklerine işaret etmeli.",
  baski_yaz:
    "Bir baskıyı (somut kitap: dil + çeviri + yayınevi + yıl) ekler ya da günceller. `id` verilmezse kimlik ilk eserden, yayınevinden ve yıldan üretilir; `id` verilirse var olan kayıt güncellenir, bilinmeyen bir id reddedilir. Bu araçta `dogrulandi` alanı yoktur ve hiçbir yazma onu 1 yapmaz; yazılan baskı kullanıcının onayını bekler. `dil` için önce sozluk_ara ile terimi ara; `cevirmen` var olan kişi kimliklerine, `eserler` var olan eser kimliklerine işaret etmeli.",
  okuma_yaz:
    "Bir okumayı kaydeder ya da durumunu ilerletir (planlandi -> okunuyor -> okundu/birakildi): ilerletmek için aynı `id` ile yeniden çağır. BASKI GEREKMEZ: baskı verilmezse okuma `eserler` ile (en az bir eser) eserlere bağlanır; baskı verilirse `eserler` o baskının eserlerinin alt kümesi olmalı. Okumalarda `dogrulandi` yoktur ve onay kuyruğuna girmezler: kullanıcının kendi öznel verisidir, Okumalar ekranında hemen görünür.",
  kutuphaneye_ekle:
    "Bir eseri kullanıcının kütüphanesine ekler (ilgi işareti: 'okumak istiyorum, ilgileniyorum'). Onay beklemez ve geri alınabilir (kutuphaneden_cikar). Eserin kopyası yapılmaz; seçki eseri de eklenebilir.",
  kutuphaneden_cikar:
    'Kütüphane işaretini kaldırır. Okumalara dokunmaz; okuması olan ya da kullanıcının kendi eklediği eser kütüphanede görünmeye devam eder (yanıttaki not bunu söyler).',
  hafiza_oku:
    'Kullanıcının hafıza notlarını döner: önceki sohbetlerden kalan tercihleri, hedefleri ve bağlamı (numara, metin, kimin yazdığı). Öneri yapmadan ya da kullanıcıya özgü bir soruyu yanıtlamadan önce sohbet başına bir kez çağır. `yazan: elle` notu kullanıcı yazdı.',
  hafizaya_yaz:
    'Kısa bir not yazar ya da yapay zekânın kendi notunu `id` ile günceller. Kullanıcı bir şeyi hatırlamanı istediğinde ya da okumasıyla ilgili kalıcı bir tercih, hedef ya da bağlam söylediğinde kullan. Geçici ayrıntıyı, kayıtlarda zaten olanı ve kullanıcı istemedikçe sağlık gibi hassas bilgileri yazma. Not tek olgudur, en çok 300 karakter; hafıza en çok 50 not. Eskimiş bir not için yenisini ekleme, onu güncelle. Kullanıcının notları değiştirilemez. Onay beklemez; yazdığını kullanıcıya tek cümleyle söyle.',
  hafizadan_sil:
    "Hafızadaki bir notu numarasıyla siler; kullanıcı unutmanı isterse ya da not artık doğru değilse. Yalnız yapay zekânın yazdığı notlar silinebilir; kullanıcının notu için Ayarlar → Hafıza'yı öner.",
} as const;

type AracAdi = keyof typeof ACIKLAMALAR;

const arac = (ad: AracAdi, girdiSemasi: JsonSemasi, calistir: AracTanimi['calistir']): AracTanimi => ({
  ad,
  aciklama: ACIKLAMALAR[ad],
  girdiSemasi,
  calistir,
});

const TURLER = { type: 'string', enum: [...KAYIT_TURLERI] };

function listeyiKur(): AracTanimi[] {
  return [
    arac('tomril_ozet', sema({}), (i) => kasaOzeti(i)),
    arac(
      'eser_ara',
      sema({
        metin: metin('Başlık, özgün başlık, yazar adı ya da başka ad.'),
        yazar: metin('Yazarın adı ya da kişi kimliği (kisi-…).'),
        terimler: { type: 'array', items: { type: 'string' }, description: "Terim kimlikleri (sozluk_ara'dan); hepsi birden, alt dallarıyla." },
        kanon: {
          type: 'object',
          properties: { baglam: metin("Terim kimliği (sozluk_ara'dan)."), en_cok_katman: katman },
          required: ['baglam'],
        },
        okunmus: mantiksal('true: okunmuşlar; false: okunmamışlar.'),
        kutuphane: mantiksal('true: yalnız kullanıcının kütüphanesindekiler.'),
        turkce: mantiksal('true: yalnız Türkçesi olanlar.'),
        siralama: { type: 'string', enum: ['baslik', 'yil'], description: 'Varsayılan baslik.' },
        ...SAYFALAMA,
      }),
      eserAra,
    ),
    arac('eser_getir', sema({ id: metin('Eser kimliği (eser-…).') }, ['id']), (i, g) => asistanEseri(i, g.id)),
    arac(
      'kisi_ara',
      sema({
        metin: metin('Ad ya da başka ad.'),
        roller: { type: 'array', items: { type: 'string' }, description: 'Rol terimi kimlikleri.' },
        gelenek: metin('Gelenek terimi kimliği.'),
        yer: metin('Vatandaşlık: yer terimi kimliği.'),
        ...SAYFALAMA,
      }),
      kisiAra,
    ),
    arac('kisi_getir', sema({ id: metin('Kişi kimliği (kisi-…).') }, ['id']), (i, g) => asistanKisisi(i, g.id)),
    arac(
      'baglam_getir',
      sema(
        {
          id: metin('Terim kimliği (terim-…).'),
          alt_agac: mantiksal('true: alt alanların kanonu da (varsayılan false).'),
          en_cok_katman: katman,
          ...SAYFALAMA,
        },
        ['id'],
      ),
      (i, g) => baglamGetir(i, g),
    ),
    arac(
      'okumalarim',
      sema({ durum: { type: 'string', enum: [...OKUMA_DURUMLARI], description: 'Yalnız bu durumdakiler.' }, ...SAYFALAMA }),
      (i, g) => asistanOkumaListesi(i, g.durum, sayfaOku(g)),
    ),
    arac(
      'sozluk_ara',
      sema(
        {
          sorgu: metin('Aranacak terimin adı ya da yakın bir yazımı.'),
          eksen: { type: 'string', enum: [...EKSENLER], description: 'Aramayı bu eksene daraltır; verilmezse tüm eksenlerde aranır.' },
        },
        ['sorgu'],
        false,
      ),
      (i, g) => terimAraOnerili(i, typeof g.sorgu === 'string' ? g.sorgu : String(g.sorgu), g.eksen as string | null | undefined),
    ),
    arac('sema_getir', sema({ tur: { ...TURLER, description: 'Alan sözlüğü istenen kayıt türü.' } }, ['tur'], false), async (_i, g) =>
      semaGetir(g),
    ),
    arac(
      'kayit_ara',
      sema(
        {
          tur: { ...TURLER, description: 'Mükerrer kontrolü yapılacak kayıt türü.' },
          sorgu: metin('Ad ya da başlık için arama metni.'),
        },
        ['tur', 'sorgu'],
        false,
      ),
      (i, g) => mukerrerDenetimi(i, g.tur, g.sorgu),
    ),
    arac('kisi_yaz', yazmaSemasi('kisi'), (i, g) => asistanKisiYaz(i, g)),
    arac('eser_yaz', yazmaSemasi('eser'), (i, g) => asistanEserYaz(i, g)),
    arac('baski_yaz', yazmaSemasi('baski'), (i, g) => asistanBaskiYaz(i, g)),
    arac('okuma_yaz', yazmaSemasi('okuma'), (i, g) => asistanOkumaYaz(i, g)),
    arac('kutuphaneye_ekle', sema({ eser: metin('Eser kimliği (eser-…).') }, ['eser']), kutuphaneyeEkleAraci),
    arac('kutuphaneden_cikar', sema({ eser: metin('Eser kimliği (eser-…).') }, ['eser']), kutuphanedenCikarAraci),
    arac('hafiza_oku', sema({}), (i) => hafizaOku(i)),
    arac(
      'hafizaya_yaz',
      sema(
        {
          metin: metin('Notun metni, en çok 300 karakter.'),
          id: { type: 'integer', description: 'Güncellenecek notun numarası (hafiza_oku); yeni not için verme.' },
        },
        ['metin'],
      ),
      hafizayaYaz,
    ),
    arac('hafizadan_sil', sema({ id: tamSayi('Silinecek notun numarası.') }, ['id']), hafizadanSil),
  ];
}

let liste: AracTanimi[] | null = null;

// Built once, when first needed, and reused for the life of the UI.
export function araclar(): readonly AracTanimi[] {
  liste ??= listeyiKur();
  return liste;
}

// ---- running a call ----

export const CIKTI_SINIRI = 50000;

export function ciktiYaz(sonuc: unknown): string {
  const json = JSON.stringify(sonuc) ?? 'null';
  if (json.length <= CIKTI_SINIRI) return json;
  return `${json.slice(0, CIKTI_SINIRI)}\n…[kesildi: ${json.length} karakterin ilk ${CIKTI_SINIRI}'i]`;
}

const bosMu = (d: unknown) => d === undefined || d === null || (typeof d === 'string' && d.trim() === '');

const hataMesaji = (e: unknown) => (e instanceof Error ? e.message : String(e));

// Runs one call of the model. A reported problem (unknown id, refused write) is a successful call
// whose result says so; only an unknown tool, a missing argument or a thrown error is an error result.
export async function aracCalistir(
  liste: readonly AracTanimi[],
  istemci: Istemci,
  kuyruk: SeriKuyruk,
  cagri: Pick<AracCagrisi, 'kimlik' | 'ad' | 'girdi'>,
): Promise<AracSonucu> {
  const sonuc = (deger: unknown, hata: boolean): AracSonucu => ({
    tur: 'arac_sonucu',
    kimlik: cagri.kimlik,
    ad: cagri.ad,
    cikti: ciktiYaz(deger),
    hata,
  });
  const a = liste.find((t) => t.ad === cagri.ad);
  if (a === undefined) {
    return sonuc({ hata: `Bilinmeyen araç: '${cagri.ad}'.`, oneri: 'Araç listesindeki adlardan birini kullan.' }, true);
  }
  const girdi: AracGirdisi =
    typeof cagri.girdi === 'object' && cagri.girdi !== null && !Array.isArray(cagri.girdi) ? cagri.girdi : {};
  const zorunlu = (a.girdiSemasi.required as string[] | undefined) ?? [];
  const eksik = zorunlu.filter((ad) => bosMu(girdi[ad]));
  if (eksik.length > 0) {
    return sonuc({ hata: `Zorunlu girdi eksik: ${eksik.join(', ')}.`, eksik, oneri: `${a.ad} için bu alanları ver.` }, true);
  }
  try {
    return sonuc(await kuyruk.sirala(() => a.calistir(istemci, girdi)), false);
  } catch (e) {
    return sonuc({ hata: hataMesaji(e) }, true);
  }
}
