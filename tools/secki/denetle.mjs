#!/usr/bin/env node
// Checks the core dataset source before anything is built from it. Every finding names
// the file and the entry, so a reviewer can fix the source without reading this code.
//
//   node tools/secki/denetle.mjs [kaynak-klasörü]     (default: resources/secki)
//
// Exit status 1 when any error (hata) is found; warnings (uyari) are printed only.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { kimlikGecerli, kisiKimligi, eserKimligi, terimKimligi } from './slug.mjs';
import {
  seckiyiYukle, EKSENLER, TERIM_ALANLARI, KISI_ALANLARI, ESER_ALANLARI, ILISKI_ALANLARI,
  KISI_TERIM_ALANLARI, ESER_TERIM_ALANLARI,
} from './yukle.mjs';

export const YER_TURLERI = ['bolge', 'devlet', 'tarihi_devlet', 'sehir'];
export const BASLIK_KAYNAKLARI = ['ceviri', 'trwiki', 'wikidata', 'editor'];
export const TURKCE_CEVIRI = ['var', 'yok', 'bilinmiyor'];
export const ILISKI_TURLERI = ['onkosul', 'yanit_verir', 'devami', 'birlikte'];
export const PUAN_KAYNAKLARI = ['tahmin', 'dis', 'kullanici'];
const KAYNAK_KIMLIK_DESENI = /^(geonames|wikidata|loc):[^\s:]+$/;
const WIKIDATA_DESENI = /^Q\d+$/;

const tamSayi = (v) => typeof v === 'number' && Number.isInteger(v);
const metinMi = (v) => typeof v === 'string' && v.trim() !== '';

class Bulgular {
  constructor() { this.liste = []; }
  hata(dosya, kayit, mesaj) { this.liste.push({ sertlik: 'hata', dosya, kayit, mesaj }); }
  uyari(dosya, kayit, mesaj) { this.liste.push({ sertlik: 'uyari', dosya, kayit, mesaj }); }
}

function bilinmeyenAlanlar(b, ham, izinli, dosya, kayit) {
  for (const k of Object.keys(ham)) {
    if (!izinli.includes(k)) b.hata(dosya, kayit, `bilinmeyen alan '${k}'`);
  }
}

function yinelenenler(dizi) {
  const gorulen = new Set();
  const tekrar = new Set();
  for (const d of dizi) (gorulen.has(d) ? tekrar : gorulen).add(d);
  return [...tekrar];
}

// Follows primary parents; returns the chain, or the point where it loops or breaks.
function birincilZincir(id, birincilUst, terimler) {
  const yol = [id];
  const gorulen = new Set(yol);
  let su = id;
  while (birincilUst.has(su)) {
    su = birincilUst.get(su);
    if (!terimler.has(su)) return { yol, kirik: su };
    if (gorulen.has(su)) return { yol, dongu: su };
    gorulen.add(su);
    yol.push(su);
  }
  return { yol };
}

function terimleriDenetle(b, secki, terimler) {
  const adlar = new Map();
  const kaynakKimlikleri = new Map();
  for (const t of secki.terimler) {
    const { kaynakDosya: dosya, ham } = t;
    const kayit = t.id ?? t.ad ?? JSON.stringify(ham);
    bilinmeyenAlanlar(b, ham, TERIM_ALANLARI, dosya, kayit);
    if (!metinMi(t.ad)) { b.hata(dosya, kayit, '`ad` zorunlu ve metin olmalı'); continue; }
    const beklenen = terimKimligi(t.eksen, t.ad);
    if (!kimlikGecerli(t.id)) b.hata(dosya, kayit, `kimlik '${t.id}' küçük harfli bir slug değil`);
    else if (t.id !== beklenen) b.hata(dosya, kayit, `kimlik '${t.id}' addan yapılmalı: '${beklenen}'`);
    if (terimler.has(t.id) && terimler.get(t.id) !== t) {
      b.hata(dosya, kayit, `yinelenen terim kimliği (önce ${terimler.get(t.id).kaynakDosya})`);
    }
    const adAnahtari = `${t.eksen}\u0000${t.ad}`;
    if (adlar.has(adAnahtari)) b.hata(dosya, kayit, `'${t.ad}' adı ${t.eksen} ekseninde yineleniyor`);
    adlar.set(adAnahtari, t);

    if (t.ingilizce !== null && !metinMi(t.ingilizce)) b.hata(dosya, kayit, '`ingilizce` metin olmalı');
    if (t.eksen === 'yer') {
      if (!YER_TURLERI.includes(t.yer_turu)) b.hata(dosya, kayit, `\`yer_turu\` şunlardan biri olmalı: ${YER_TURLERI.join(', ')}`);
    } else if (t.yer_turu !== null) {
      b.hata(dosya, kayit, '`yer_turu` yalnız yer ekseninde kullanılır');
    }
    if (t.eksen === 'donem') {
      if (!tamSayi(t.yil_baslangic)) b.hata(dosya, kayit, 'dönemin `yil_baslangic` değeri tam sayı olmalı');
      if (t.yil_bitis !== null && !tamSayi(t.yil_bitis)) b.hata(dosya, kayit, '`yil_bitis` tam sayı olmalı');
      if (tamSayi(t.yil_baslangic) && tamSayi(t.yil_bitis) && t.yil_bitis <= t.yil_baslangic) {
        b.hata(dosya, kayit, '`yil_bitis` `yil_baslangic`tan büyük olmalı (bitiş yılı dönemin dışında)');
      }
      if (t.disiplin_id && t.gelenek_id) b.hata(dosya, kayit, 'dönem ya bir disiplinin ya bir geleneğin tablosunda olur, ikisinde birden değil');
    } else {
      for (const alan of ['yil_baslangic', 'yil_bitis', 'disiplin_id', 'gelenek_id']) {
        if (t[alan] !== null) b.hata(dosya, kayit, `\`${alan}\` yalnız dönem ekseninde kullanılır`);
      }
    }
    if (t.oncelik !== null && !(tamSayi(t.oncelik) && t.oncelik >= 0 && t.oncelik <= 3)) {
      b.hata(dosya, kayit, '`oncelik` 0 ile 3 arasında bir tam sayı olmalı');
    }
    if (t.wikidata !== null && !WIKIDATA_DESENI.test(String(t.wikidata))) b.hata(dosya, kayit, `'${t.wikidata}' geçerli bir Wikidata kimliği değil`);
    if (t.philpapers !== null && !metinMi(t.philpapers)) b.hata(dosya, kayit, '`philpapers` metin olmalı');
    if (t.kaynak_kimlik !== null) {
      if (!KAYNAK_KIMLIK_DESENI.test(String(t.kaynak_kimlik))) {
        b.hata(dosya, kayit, `\`kaynak_kimlik\` '${t.kaynak_kimlik}' '<geonames|wikidata|loc>:<kimlik>' biçiminde olmalı`);
      } else if (kaynakKimlikleri.has(t.kaynak_kimlik)) {
        b.hata(dosya, kayit, `\`kaynak_kimlik\` '${t.kaynak_kimlik}' başka bir terimde de var (${kaynakKimlikleri.get(t.kaynak_kimlik)})`);
      } else {
        kaynakKimlikleri.set(t.kaynak_kimlik, t.id);
      }
    }
    for (const es of yinelenenler(t.es)) b.hata(dosya, kayit, `eş anlamlı '${es}' yineleniyor`);
    for (const es of t.es) if (!metinMi(es)) b.hata(dosya, kayit, 'eş anlamlılar boş olmayan metin olmalı');
  }

  // Links, once every term is known.
  const birincilUst = new Map();
  for (const t of secki.terimler) {
    const { kaynakDosya: dosya } = t;
    const kayit = t.id;
    for (const u of yinelenenler(t.ust)) b.hata(dosya, kayit, `üst terim '${u}' yineleniyor`);
    t.ust.forEach((u, i) => {
      const ust = terimler.get(u);
      if (u === t.id) b.hata(dosya, kayit, 'terim kendi üst terimi olamaz');
      else if (!ust) b.hata(dosya, kayit, `üst terim '${u}' yok`);
      else if (ust.eksen !== t.eksen) b.hata(dosya, kayit, `üst terim '${u}' ${ust.eksen} ekseninde; üst terim aynı eksende olmalı`);
      else if (i === 0) birincilUst.set(t.id, u);
    });
    for (const h of t.ilgili) if (!terimler.has(h)) b.hata(dosya, kayit, `ilgili terim '${h}' yok`);
    for (const y of yinelenenler(t.yerler)) b.hata(dosya, kayit, `yer '${y}' yineleniyor`);
    for (const y of t.yerler) {
      const yer = terimler.get(y);
      if (!yer) b.hata(dosya, kayit, `yer '${y}' yok`);
      else if (yer.eksen !== 'yer') b.hata(dosya, kayit, `'${y}' yer ekseninde değil`);
    }
    for (const [alan, eksen] of [['disiplin_id', 'disiplin'], ['gelenek_id', 'gelenek']]) {
      if (t[alan] === null) continue;
      const hedef = terimler.get(t[alan]);
      if (!hedef) b.hata(dosya, kayit, `\`${alan}\` '${t[alan]}' yok`);
      else if (hedef.eksen !== eksen) b.hata(dosya, kayit, `\`${alan}\` '${t[alan]}' ${eksen} ekseninde olmalı`);
      else if (alan === 'disiplin_id' && hedef.ust.length) b.hata(dosya, kayit, `dönem tabloları kök disiplinlere bağlanır; '${t[alan]}' bir kök değil`);
    }
  }
  for (const t of secki.terimler) {
    if (!terimler.has(t.id) || terimler.get(t.id) !== t) continue;
    const z = birincilZincir(t.id, birincilUst, terimler);
    if (z.dongu) b.hata(t.kaynakDosya, t.id, `birincil üst zinciri döngüye giriyor: ${[...z.yol, z.dongu].join(' → ')}`);
  }

  // Periods of one table must not overlap, or a work would get two computed periods.
  const tablolar = new Map();
  for (const t of secki.terimler) {
    if (t.eksen !== 'donem' || !tamSayi(t.yil_baslangic)) continue;
    const tablo = t.gelenek_id ?? t.disiplin_id;
    if (!tablo) continue;
    if (!tablolar.has(tablo)) tablolar.set(tablo, []);
    tablolar.get(tablo).push(t);
  }
  for (const [tablo, donemler] of tablolar) {
    donemler.sort((a, c) => a.yil_baslangic - c.yil_baslangic);
    for (let i = 1; i < donemler.length; i++) {
      const onceki = donemler[i - 1];
      if (onceki.yil_bitis === null || onceki.yil_bitis > donemler[i].yil_baslangic) {
        b.hata(donemler[i].kaynakDosya, donemler[i].id, `'${tablo}' dönem tablosunda '${onceki.id}' ile örtüşüyor`);
      }
    }
  }
  return birincilUst;
}

function terimListesiniDenetle(b, terimler, dosya, kayit, alan, eksen, degerler) {
  for (const y of yinelenenler(degerler)) b.hata(dosya, kayit, `\`${alan}\` listesinde '${y}' yineleniyor`);
  for (const id of degerler) {
    const t = terimler.get(id);
    if (!t) b.hata(dosya, kayit, `\`${alan}\`: '${id}' diye bir terim yok`);
    else if (t.eksen !== eksen) b.hata(dosya, kayit, `\`${alan}\`: '${id}' ${t.eksen} ekseninde, ${eksen} olmalı`);
  }
}

function adlariDenetle(b, dosya, kayit, adlar) {
  for (const a of adlar) if (!metinMi(a)) b.hata(dosya, kayit, '`baska_ad` öğeleri boş olmayan metin olmalı');
  for (const y of yinelenenler(adlar)) b.hata(dosya, kayit, `başka ad '${y}' yineleniyor`);
}

function yilDenetle(b, dosya, kayit, alan, deger, zorunlu) {
  if (deger === null || deger === undefined) {
    if (zorunlu) b.hata(dosya, kayit, `\`${alan}\` zorunlu ve tam sayı olmalı`);
    return false;
  }
  if (!tamSayi(deger)) { b.hata(dosya, kayit, `\`${alan}\` tam sayı olmalı`); return false; }
  if (deger === 0) { b.hata(dosya, kayit, `\`${alan}\` 0 olamaz (MÖ 1'den sonra MS 1 gelir)`); return false; }
  return true;
}

function bayrakDenetle(b, ham, alanlar, dosya, kayit) {
  for (const a of alanlar) {
    if (ham[a] !== undefined && ham[a] !== null && typeof ham[a] !== 'boolean') b.hata(dosya, kayit, `\`${a}\` true ya da false olmalı`);
  }
}

function kisileriDenetle(b, secki, terimler, kisiler) {
  for (const k of secki.kisiler) {
    const { kaynakDosya: dosya, ham } = k;
    const kayit = k.id ?? k.ad ?? JSON.stringify(ham);
    bilinmeyenAlanlar(b, ham, KISI_ALANLARI, dosya, kayit);
    if (!metinMi(k.ad)) { b.hata(dosya, kayit, '`ad` zorunlu ve metin olmalı'); continue; }
    if (!kimlikGecerli(k.id) || !k.id.startsWith('kisi-')) {
      b.hata(dosya, kayit, `'${k.id}' geçerli bir kişi kimliği değil: 'kisi-<slug>' biçiminde olmalı`);
    } else if (k.id.startsWith('kisi-y-')) {
      b.hata(dosya, kayit, "'kisi-y-' öneki uygulamanın yerel kayıtlarına ayrılmıştır");
    } else {
      const taban = kisiKimligi(k.ad);
      if (k.id !== taban && !k.id.startsWith(`${taban}-`)) b.hata(dosya, kayit, `kimlik addan yapılmalı: '${taban}' (ayırmak için '${taban}-…')`);
    }
    if (kisiler.get(k.id) !== k) b.hata(dosya, kayit, `yinelenen kişi kimliği (önce ${kisiler.get(k.id)?.kaynakDosya})`);
    if (k.ozgun_ad !== null && !metinMi(k.ozgun_ad)) b.hata(dosya, kayit, '`ozgun_ad` metin olmalı');
    const d = yilDenetle(b, dosya, kayit, 'dogum_yili', k.dogum_yili, false);
    const o = yilDenetle(b, dosya, kayit, 'olum_yili', k.olum_yili, false);
    if (d && o && k.dogum_yili > k.olum_yili) b.hata(dosya, kayit, '`dogum_yili` `olum_yili`ndan büyük olamaz');
    if (d && o && k.olum_yili - k.dogum_yili > 110) b.uyari(dosya, kayit, `ömür ${k.olum_yili - k.dogum_yili} yıl; yılları gözden geçir`);
    bayrakDenetle(b, ham, ['dogum_yili_yaklasik', 'olum_yili_yaklasik'], dosya, kayit);
    for (const [alan, eksen] of Object.entries(KISI_TERIM_ALANLARI)) {
      terimListesiniDenetle(b, terimler, dosya, kayit, alan, eksen, k[alan]);
    }
    if (!k.roller.length) b.hata(dosya, kayit, '`roller` zorunludur ve boş olamaz');
    if (k.wikidata !== null && !WIKIDATA_DESENI.test(String(k.wikidata))) {
      b.hata(dosya, kayit, `'${k.wikidata}' geçerli bir Wikidata kimliği değil: 'Q<rakam>'`);
    }
    adlariDenetle(b, dosya, kayit, k.baska_ad);
  }
}

function eserleriDenetle(b, secki, terimler, kisiler, eserler) {
  for (const e of secki.eserler) {
    const { kaynakDosya: dosya, ham } = e;
    const kayit = e.id ?? e.baslik ?? JSON.stringify(ham);
    bilinmeyenAlanlar(b, ham, ESER_ALANLARI, dosya, kayit);
    if (!metinMi(e.baslik)) { b.hata(dosya, kayit, '`baslik` zorunlu ve metin olmalı'); continue; }
    if (!kimlikGecerli(e.id) || !e.id.startsWith('eser-')) {
      b.hata(dosya, kayit, `'${e.id}' geçerli bir eser kimliği değil: 'eser-<yazar>-<slug>' biçiminde olmalı`);
    } else if (e.id.startsWith('eser-y-')) {
      b.hata(dosya, kayit, "'eser-y-' öneki uygulamanın yerel kayıtlarına ayrılmıştır");
    } else {
      const taban = eserKimligi(e.yazar[0], e.baslik);
      if (e.id !== taban && !e.id.startsWith(`${taban}-`)) b.hata(dosya, kayit, `kimlik ilk yazardan ve başlıktan yapılmalı: '${taban}'`);
    }
    if (eserler.get(e.id) !== e) b.hata(dosya, kayit, `yinelenen eser kimliği (önce ${eserler.get(e.id)?.kaynakDosya})`);
    if (e.ozgun_baslik !== null && !metinMi(e.ozgun_baslik)) b.hata(dosya, kayit, '`ozgun_baslik` metin olmalı');
    if (!e.yazarVar) b.hata(dosya, kayit, '`yazar` alanı zorunludur; anonim eser için `[]` yazılmalı');
    yilDenetle(b, dosya, kayit, 'yayin_yili', e.yayin_yili, true);
    bayrakDenetle(b, ham, ['yayin_yili_yaklasik'], dosya, kayit);
    for (const alan of ['yazar', 'editor']) {
      for (const y of yinelenenler(e[alan])) b.hata(dosya, kayit, `\`${alan}\` listesinde '${y}' yineleniyor`);
      for (const id of e[alan]) if (!kisiler.has(id)) b.hata(dosya, kayit, `\`${alan}\`: '${id}' diye bir kişi yok`);
    }
    for (const [alan, eksen] of Object.entries(ESER_TERIM_ALANLARI)) {
      terimListesiniDenetle(b, terimler, dosya, kayit, alan, eksen, e[alan]);
    }
    if (!e.ozgun_dil.length) b.hata(dosya, kayit, '`ozgun_dil` zorunludur ve boş olamaz');
    if (!e.disiplin.length) b.hata(dosya, kayit, '`disiplin` zorunludur ve boş olamaz');
    if (e.disiplin.length > 3) b.hata(dosya, kayit, `\`disiplin\` en çok 3 öğe taşıyabilir; ${e.disiplin.length} verildi`);
    if (!e.bicim.length) b.hata(dosya, kayit, '`bicim` zorunludur ve boş olamaz');
    if (e.baslik_kaynak !== null && !BASLIK_KAYNAKLARI.includes(e.baslik_kaynak)) {
      b.hata(dosya, kayit, `\`baslik_kaynak\` şunlardan biri olmalı: ${BASLIK_KAYNAKLARI.join(', ')}`);
    }
    if (e.turkce_ceviri !== null && !TURKCE_CEVIRI.includes(e.turkce_ceviri)) {
      b.hata(dosya, kayit, `\`turkce_ceviri\` şunlardan biri olmalı: ${TURKCE_CEVIRI.join(', ')}`);
    }
    if (e.wikidata !== null && !WIKIDATA_DESENI.test(String(e.wikidata))) b.hata(dosya, kayit, `'${e.wikidata}' geçerli bir Wikidata kimliği değil`);
    adlariDenetle(b, dosya, kayit, e.baska_ad);
    // A work dated before its author could write is almost always a typo in a year.
    const ilk = kisiler.get(e.yazar[0]);
    if (ilk && tamSayi(ilk.dogum_yili) && tamSayi(e.yayin_yili) && e.yayin_yili < ilk.dogum_yili + 10) {
      b.uyari(dosya, kayit, `yayın yılı ${e.yayin_yili}, yazar ${ilk.dogum_yili} doğumlu`);
    }
  }
}

function kanonlariDenetle(b, secki, terimler, kisiler, eserler) {
  const gorulen = new Map();
  for (const k of secki.kanonlar) {
    const { kaynakDosya: dosya } = k;
    const kayit = `${k.baglam_id} › ${k.eser_id}`;
    if (!k.baglam_turu) { b.hata(dosya, kayit, 'bağlam bir terim ya da kişi kimliği olmalı'); continue; }
    if (k.baglam_turu === 'terim' && !terimler.has(k.baglam_id)) b.hata(dosya, kayit, `bağlam terimi '${k.baglam_id}' yok`);
    if (k.baglam_turu === 'kisi' && !kisiler.has(k.baglam_id)) b.hata(dosya, kayit, `bağlam kişisi '${k.baglam_id}' yok`);
    if (![1, 2, 3].includes(k.katman)) b.hata(dosya, kayit, 'katman 1, 2 ya da 3 olmalı');
    if (!eserler.has(k.eser_id)) b.hata(dosya, kayit, `eser '${k.eser_id}' yok`);
    if (k.baglam_turu === 'terim' && !metinMi(k.gerekce)) b.hata(dosya, kayit, 'terim kanonunda tek satırlık bir `gerekce` zorunlu');
    if (k.gerekce !== null && /\n/.test(k.gerekce)) b.hata(dosya, kayit, '`gerekce` tek satır olmalı');
    const anahtar = `${k.baglam_id}\u0000${k.eser_id}`;
    if (gorulen.has(anahtar)) b.hata(dosya, kayit, `eser bu bağlamda iki kez yer alıyor (katman ${gorulen.get(anahtar).katman} ve ${k.katman})`);
    else gorulen.set(anahtar, k);
  }
  // Coverage climbs to every broader term, so listing a work under a node and also under
  // one of its ancestors only duplicates it; the core keeps it at the most specific node.
  const ustler = (id) => {
    const sonuc = new Set();
    const yigin = [id];
    while (yigin.length) {
      const t = terimler.get(yigin.pop());
      for (const u of t?.ust ?? []) {
        if (!sonuc.has(u) && terimler.get(u)?.eksen === t.eksen) { sonuc.add(u); yigin.push(u); }
      }
    }
    return sonuc;
  };
  for (const k of secki.kanonlar) {
    if (k.baglam_turu !== 'terim' || !terimler.has(k.baglam_id)) continue;
    for (const u of ustler(k.baglam_id)) {
      const ust = gorulen.get(`${u}\u0000${k.eser_id}`);
      if (ust) b.hata(ust.kaynakDosya, `${u} › ${k.eser_id}`, `eser daha özgül düğüm '${k.baglam_id}' kanonunda da var; yalnız en özgül düğümde tutulmalı`);
    }
  }
}

// onkosul(A, B): B is read before A; devami(A, B): A is read before B. Both are turned
// into "before" edges, so a pair that agrees (A devami B, B onkosul A) is no cycle.
export function okumaSirasiDongusu(iliskiler) {
  const kenar = new Map();
  const ekle = (once, sonra) => {
    if (!kenar.has(once)) kenar.set(once, new Set());
    kenar.get(once).add(sonra);
  };
  for (const r of iliskiler) {
    if (r.tur === 'onkosul') ekle(r.hedef_id, r.kaynak_id);
    else if (r.tur === 'devami') ekle(r.kaynak_id, r.hedef_id);
  }
  const durum = new Map(); // 1: on the path, 2: done
  const yol = [];
  const gez = (d) => {
    durum.set(d, 1);
    yol.push(d);
    for (const s of kenar.get(d) ?? []) {
      if (durum.get(s) === 1) return [...yol.slice(yol.indexOf(s)), s];
      if (!durum.has(s)) {
        const bulunan = gez(s);
        if (bulunan) return bulunan;
      }
    }
    yol.pop();
    durum.set(d, 2);
    return null;
  };
  for (const d of [...kenar.keys()].sort()) {
    if (!durum.has(d)) {
      const bulunan = gez(d);
      if (bulunan) return bulunan;
    }
  }
  return null;
}

function iliskileriDenetle(b, secki, eserler) {
  const gorulen = new Set();
  for (const r of secki.iliskiler) {
    const { kaynakDosya: dosya, ham } = r;
    const kayit = `${r.kaynak_id} → ${r.hedef_id} (${r.tur})`;
    bilinmeyenAlanlar(b, ham, ILISKI_ALANLARI, dosya, kayit);
    if (!ILISKI_TURLERI.includes(r.tur)) b.hata(dosya, kayit, `\`tur\` şunlardan biri olmalı: ${ILISKI_TURLERI.join(', ')}`);
    for (const [alan, id] of [['kaynak', r.kaynak_id], ['hedef', r.hedef_id]]) {
      if (!id) b.hata(dosya, kayit, `\`${alan}\` zorunlu`);
      else if (!eserler.has(id)) b.hata(dosya, kayit, `\`${alan}\`: '${id}' diye bir eser yok`);
    }
    if (r.kaynak_id && r.kaynak_id === r.hedef_id) b.hata(dosya, kayit, 'eser kendisiyle ilişkilendirilemez');
    if (r.gerekce !== null && (!metinMi(r.gerekce) || /\n/.test(r.gerekce))) b.hata(dosya, kayit, '`gerekce` tek satırlık metin olmalı');
    const anahtar = `${r.kaynak_id}\u0000${r.hedef_id}\u0000${r.tur}`;
    if (gorulen.has(anahtar)) b.hata(dosya, kayit, 'ilişki yineleniyor');
    gorulen.add(anahtar);
  }
  const dongu = okumaSirasiDongusu(secki.iliskiler.filter((r) => eserler.has(r.kaynak_id) && eserler.has(r.hedef_id)));
  if (dongu) b.hata('iliskiler', dongu[0], `önkoşul/devamı ilişkileri döngü kuruyor (önce okunan → sonra okunan): ${dongu.join(' → ')}`);
}

function dizinle(kayitlar) {
  const m = new Map();
  for (const k of kayitlar) if (k.id !== undefined && !m.has(k.id)) m.set(k.id, k);
  return m;
}

// Checks a loaded source (see seckiyiYukle) and returns findings; never throws on bad data.
export function denetle(secki) {
  const b = new Bulgular();
  for (const h of secki.hatalar) b.hata(h.dosya, h.kayit ?? null, h.mesaj);
  const terimler = dizinle(secki.terimler);
  const kisiler = dizinle(secki.kisiler);
  const eserler = dizinle(secki.eserler);
  terimleriDenetle(b, secki, terimler);
  kisileriDenetle(b, secki, terimler, kisiler);
  eserleriDenetle(b, secki, terimler, kisiler, eserler);
  kanonlariDenetle(b, secki, terimler, kisiler, eserler);
  iliskileriDenetle(b, secki, eserler);
  return b.liste;
}

export function bulguyuYaz(f) {
  return `${f.sertlik}: ${f.dosya}${f.kayit ? ` › ${f.kayit}` : ''}: ${f.mesaj}`;
}

export function sayimlar(secki) {
  const eksenler = Object.fromEntries(EKSENLER.map((e) => [e, 0]));
  for (const t of secki.terimler) if (t.eksen in eksenler) eksenler[t.eksen] += 1;
  const yerTurleri = {};
  for (const t of secki.terimler) if (t.eksen === 'yer') yerTurleri[t.yer_turu] = (yerTurleri[t.yer_turu] ?? 0) + 1;
  const iliskiTurleri = {};
  for (const r of secki.iliskiler) iliskiTurleri[r.tur] = (iliskiTurleri[r.tur] ?? 0) + 1;
  return {
    terim: eksenler,
    yer_turu: yerTurleri,
    kisi: secki.kisiler.length,
    eser: secki.eserler.length,
    kanon: secki.kanonlar.length,
    kanon_baglami: new Set(secki.kanonlar.map((k) => k.baglam_id)).size,
    iliski: iliskiTurleri,
  };
}

function ana() {
  const burasi = path.dirname(fileURLToPath(import.meta.url));
  const kok = path.resolve(process.argv[2] ?? path.join(burasi, '..', '..', 'resources', 'secki'));
  const secki = seckiyiYukle(kok);
  const bulgular = denetle(secki);
  for (const f of bulgular) console.log(bulguyuYaz(f));
  const hata = bulgular.filter((f) => f.sertlik === 'hata').length;
  console.log(JSON.stringify(sayimlar(secki)));
  console.log(`${hata} hata, ${bulgular.length - hata} uyarı`);
  process.exitCode = hata ? 1 : 0;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) ana();
