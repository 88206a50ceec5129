// Reads the readable source of the core dataset (resources/secki) into one in-memory
// model with every reference written out as a full identifier. The checker and the
// database builder both start from this model, so neither parses YAML on its own.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

// Loaded through require so that NODE_PATH can supply `yaml` when the repository's own
// node_modules does not have it yet (ESM imports ignore NODE_PATH).
const { parseDocument } = createRequire(import.meta.url)('yaml');
import { slug, terimKimligi, kisiKimligi, eserKimligi } from './slug.mjs';

export const EKSENLER = ['disiplin', 'akim', 'donem', 'gelenek', 'bicim', 'dil', 'yer', 'rol'];

// Allowed keys per source entry; anything else is a typo and is refused by the checker.
export const TERIM_ALANLARI = [
  'id', 'ad', 'ingilizce', 'ust', 'es', 'ilgili', 'yerler', 'yer_turu', 'yil_baslangic',
  'yil_bitis', 'disiplin_id', 'gelenek_id', 'oncelik', 'philpapers', 'wikidata', 'kaynak_kimlik',
];
export const KISI_ALANLARI = [
  'id', 'ad', 'ozgun_ad', 'dogum_yili', 'dogum_yili_yaklasik', 'olum_yili', 'olum_yili_yaklasik',
  'dogum_yeri', 'vatandaslik', 'yazi_dili', 'gelenek', 'akim', 'roller', 'disiplin', 'wikidata',
  'baska_ad',
];
export const ESER_ALANLARI = [
  'id', 'baslik', 'ozgun_baslik', 'yazar', 'editor', 'yayin_yili', 'yayin_yili_yaklasik',
  'ozgun_dil', 'disiplin', 'akim', 'gelenek', 'bicim', 'yer', 'donem_elle', 'wikidata',
  'baslik_kaynak', 'turkce_ceviri', 'baska_ad',
];
export const ILISKI_ALANLARI = ['kaynak', 'hedef', 'tur', 'gerekce'];

// Term-valued fields of records and the axis each points into.
export const KISI_TERIM_ALANLARI = {
  dogum_yeri: 'yer', vatandaslik: 'yer', yazi_dili: 'dil', gelenek: 'gelenek',
  akim: 'akim', roller: 'rol', disiplin: 'disiplin',
};
export const ESER_TERIM_ALANLARI = {
  ozgun_dil: 'dil', disiplin: 'disiplin', akim: 'akim', gelenek: 'gelenek',
  bicim: 'bicim', yer: 'yer', donem_elle: 'donem',
};

// A reference may be written in full ("terim-dil-latince") or short, as the name or slug
// within the expected kind ("Latince", "latince"); short forms are slugged and prefixed.
export function terimRef(eksen, deger) {
  const s = String(deger);
  return s.startsWith('terim-') ? s : terimKimligi(eksen, s);
}
export function kisiRef(deger) {
  const s = String(deger);
  return s.startsWith('kisi-') ? s : kisiKimligi(s);
}
export function eserRef(deger) {
  const s = String(deger);
  return s.startsWith('eser-') ? s : `eser-${slug(s)}`;
}

function liste(deger) {
  if (deger === undefined || deger === null) return [];
  return Array.isArray(deger) ? deger : [deger];
}

function yamlOku(dosya, hatalar) {
  let metin;
  try {
    metin = fs.readFileSync(dosya, 'utf8');
  } catch (e) {
    hatalar.push({ dosya, mesaj: `okunamadı: ${e.message}` });
    return undefined;
  }
  const belge = parseDocument(metin, { uniqueKeys: true, prettyErrors: true });
  if (belge.errors.length) {
    for (const e of belge.errors) hatalar.push({ dosya, mesaj: `YAML hatası: ${e.message}` });
    return undefined;
  }
  return belge.toJS();
}

function yamlDosyalari(klasor) {
  if (!fs.existsSync(klasor)) return [];
  const sonuc = [];
  for (const ad of fs.readdirSync(klasor).sort()) {
    const tam = path.join(klasor, ad);
    if (fs.statSync(tam).isDirectory()) sonuc.push(...yamlDosyalari(tam));
    else if (/\.ya?ml$/.test(ad)) sonuc.push(tam);
  }
  return sonuc;
}

// A record file is either a list of entries or { ortak: {...}, kayitlar: [...] }, where
// `ortak` holds values shared by every entry of the file (an entry's own key wins, even null).
function kayitlariAc(veri, dosya, hatalar) {
  if (Array.isArray(veri)) return veri.map((k) => ({ ...k }));
  if (veri && typeof veri === 'object' && Array.isArray(veri.kayitlar)) {
    const fazla = Object.keys(veri).filter((k) => k !== 'ortak' && k !== 'kayitlar');
    if (fazla.length) hatalar.push({ dosya, mesaj: `bilinmeyen üst düzey anahtar: ${fazla.join(', ')}` });
    const ortak = veri.ortak ?? {};
    return veri.kayitlar.map((k) => (k && typeof k === 'object' ? { ...ortak, ...k } : k));
  }
  if (veri === null || veri === undefined) return [];
  hatalar.push({ dosya, mesaj: 'dosya bir liste ya da { ortak, kayitlar } olmalı' });
  return [];
}

function goreli(kok, dosya) {
  return path.relative(kok, dosya) || dosya;
}

function terimOku(ham, eksen, dosya) {
  const t = {
    kaynakDosya: dosya,
    ham,
    eksen,
    ad: ham.ad,
    id: ham.id ?? (typeof ham.ad === 'string' ? terimKimligi(eksen, ham.ad) : undefined),
    ingilizce: ham.ingilizce ?? null,
    yer_turu: ham.yer_turu ?? null,
    yil_baslangic: ham.yil_baslangic ?? null,
    yil_bitis: ham.yil_bitis ?? null,
    disiplin_id: ham.disiplin_id == null ? null : terimRef('disiplin', ham.disiplin_id),
    gelenek_id: ham.gelenek_id == null ? null : terimRef('gelenek', ham.gelenek_id),
    oncelik: ham.oncelik ?? null,
    philpapers: ham.philpapers ?? null,
    wikidata: ham.wikidata ?? null,
    kaynak_kimlik: ham.kaynak_kimlik ?? null,
    // Broader terms stay on the term's own axis unless written out in full.
    ust: liste(ham.ust).map((u) => terimRef(eksen, u)),
    es: liste(ham.es).map(String),
    ilgili: liste(ham.ilgili).map((u) => terimRef(eksen, u)),
    yerler: liste(ham.yerler).map((u) => terimRef('yer', u)),
  };
  return t;
}

function kisiOku(ham, dosya) {
  const k = {
    kaynakDosya: dosya,
    ham,
    id: ham.id ?? (typeof ham.ad === 'string' ? kisiKimligi(ham.ad) : undefined),
    ad: ham.ad,
    ozgun_ad: ham.ozgun_ad ?? null,
    dogum_yili: ham.dogum_yili ?? null,
    dogum_yili_yaklasik: ham.dogum_yili_yaklasik === true,
    olum_yili: ham.olum_yili ?? null,
    olum_yili_yaklasik: ham.olum_yili_yaklasik === true,
    wikidata: ham.wikidata ?? null,
    baska_ad: liste(ham.baska_ad).map(String),
  };
  for (const [alan, eksen] of Object.entries(KISI_TERIM_ALANLARI)) {
    k[alan] = liste(ham[alan]).map((v) => terimRef(eksen, v));
  }
  return k;
}

function eserOku(ham, dosya) {
  const yazar = liste(ham.yazar).map(kisiRef);
  const e = {
    kaynakDosya: dosya,
    ham,
    id: ham.id ?? (typeof ham.baslik === 'string' ? eserKimligi(yazar[0], ham.baslik) : undefined),
    baslik: ham.baslik,
    ozgun_baslik: ham.ozgun_baslik ?? null,
    yazar,
    yazarVar: Object.prototype.hasOwnProperty.call(ham, 'yazar'),
    editor: liste(ham.editor).map(kisiRef),
    yayin_yili: ham.yayin_yili,
    yayin_yili_yaklasik: ham.yayin_yili_yaklasik === true,
    wikidata: ham.wikidata ?? null,
    baslik_kaynak: ham.baslik_kaynak ?? null,
    turkce_ceviri: ham.turkce_ceviri ?? null,
    baska_ad: liste(ham.baska_ad).map(String),
  };
  for (const [alan, eksen] of Object.entries(ESER_TERIM_ALANLARI)) {
    e[alan] = liste(ham[alan]).map((v) => terimRef(eksen, v));
  }
  return e;
}

// Canon files map a context (full term or person id) to layers 1–3, each a map of
// work → one-line reason (null allowed for person canons).
function kanonlariOku(veri, dosya, hatalar) {
  const satirlar = [];
  if (!veri || typeof veri !== 'object' || Array.isArray(veri)) {
    if (veri != null) hatalar.push({ dosya, mesaj: 'kanon dosyası bağlam → katman eşlemi olmalı' });
    return satirlar;
  }
  for (const [baglam, katmanlar] of Object.entries(veri)) {
    const baglam_turu = baglam.startsWith('kisi-') ? 'kisi' : baglam.startsWith('terim-') ? 'terim' : null;
    if (!katmanlar || typeof katmanlar !== 'object' || Array.isArray(katmanlar)) {
      hatalar.push({ dosya, kayit: baglam, mesaj: 'katmanlar 1, 2, 3 anahtarlı bir eşlem olmalı' });
      continue;
    }
    for (const [katmanAnahtari, eserler] of Object.entries(katmanlar)) {
      const katman = Number(katmanAnahtari);
      const girdiler = Array.isArray(eserler)
        ? eserler.map((e) => [e, null])
        : Object.entries(eserler ?? {});
      for (const [eser, gerekce] of girdiler) {
        satirlar.push({
          kaynakDosya: dosya,
          baglam_turu,
          baglam_id: baglam,
          eser_id: eserRef(eser),
          katman,
          kaynak: 'tahmin',
          gerekce: gerekce == null ? null : String(gerekce),
        });
      }
    }
  }
  return satirlar;
}

export function seckiyiYukle(kok) {
  const hatalar = [];
  const secki = { kok, terimler: [], kisiler: [], eserler: [], kanonlar: [], iliskiler: [], hatalar };

  const terimKlasoru = path.join(kok, 'terimler');
  for (const dosya of yamlDosyalari(terimKlasoru)) {
    const rel = goreli(kok, dosya);
    const eksen = path.relative(terimKlasoru, dosya).split(path.sep)[0].replace(/\.ya?ml$/, '');
    if (!EKSENLER.includes(eksen)) {
      hatalar.push({ dosya: rel, mesaj: `bilinmeyen eksen '${eksen}': dosya terimler/<eksen>.yaml ya da terimler/<eksen>/ altında olmalı` });
      continue;
    }
    const veri = yamlOku(dosya, hatalar);
    if (veri === undefined) continue;
    if (veri !== null && !Array.isArray(veri)) {
      hatalar.push({ dosya: rel, mesaj: 'terim dosyası bir liste olmalı' });
      continue;
    }
    for (const ham of veri ?? []) {
      if (!ham || typeof ham !== 'object') {
        hatalar.push({ dosya: rel, mesaj: `terim girdisi bir eşlem olmalı: ${JSON.stringify(ham)}` });
        continue;
      }
      secki.terimler.push(terimOku(ham, eksen, rel));
    }
  }

  for (const [klasor, hedef, oku] of [
    ['kisiler', secki.kisiler, kisiOku],
    ['eserler', secki.eserler, eserOku],
  ]) {
    for (const dosya of yamlDosyalari(path.join(kok, klasor))) {
      const rel = goreli(kok, dosya);
      const veri = yamlOku(dosya, hatalar);
      if (veri === undefined) continue;
      for (const ham of kayitlariAc(veri, rel, hatalar)) {
        if (!ham || typeof ham !== 'object') {
          hatalar.push({ dosya: rel, mesaj: `kayıt bir eşlem olmalı: ${JSON.stringify(ham)}` });
          continue;
        }
        hedef.push(oku(ham, rel));
      }
    }
  }

  for (const dosya of yamlDosyalari(path.join(kok, 'kanonlar'))) {
    const rel = goreli(kok, dosya);
    const veri = yamlOku(dosya, hatalar);
    if (veri === undefined) continue;
    secki.kanonlar.push(...kanonlariOku(veri, rel, hatalar));
  }

  for (const dosya of yamlDosyalari(path.join(kok, 'iliskiler'))) {
    const rel = goreli(kok, dosya);
    const veri = yamlOku(dosya, hatalar);
    if (veri === undefined) continue;
    if (veri !== null && !Array.isArray(veri)) {
      hatalar.push({ dosya: rel, mesaj: 'ilişki dosyası bir liste olmalı' });
      continue;
    }
    for (const ham of veri ?? []) {
      if (!ham || typeof ham !== 'object') {
        hatalar.push({ dosya: rel, mesaj: `ilişki girdisi bir eşlem olmalı: ${JSON.stringify(ham)}` });
        continue;
      }
      secki.iliskiler.push({
        kaynakDosya: rel,
        ham,
        kaynak_id: ham.kaynak == null ? undefined : eserRef(ham.kaynak),
        hedef_id: ham.hedef == null ? undefined : eserRef(ham.hedef),
        tur: ham.tur,
        gerekce: ham.gerekce ?? null,
      });
    }
  }
  return secki;
}
