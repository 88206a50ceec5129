// From read rows and the user's decisions to what would be written: which rows meet an existing work,
// which make new persons, works and editions, which readings are new and which the vault already
// holds. The same planner gives the preview's counts and, run again inside the write's transaction
// over what the vault holds then, the write itself, so a second import of one file finds everything
// it wrote the first time.
import { hataVarMi, type Bulgu } from '../bulgu';
import { baskiDogrula, eserDogrula, kisiDogrula, okumaDogrula } from '../dogrulama';
import type { BaskiKaydi, EserKaydi, KisiKaydi, OkumaKaydi } from '../kayitlar';
import { slug } from '../slug';
import { eslestir, kisiBul, type Eslesme, type KasaDizini, type VarOkuma } from './eslestirme';
import type { AktarimSatiri } from './satir';

// What the user chose for a row whose work was not certain.
export type Karar = { tur: 'eser'; id: string } | { tur: 'yeni' } | { tur: 'atla' };

// The classification every new work gets; the export says nothing about it.
export interface YeniEserVarsayilanlari {
  ozgunDil: string;
  disiplin: string;
  bicim: string;
}

export interface OkunamayanSatir {
  sira: number;
  baslik: string;
  nedenler: string[];
}

export interface YeniKisi {
  anahtar: string;
  kayit: KisiKaydi; // `id` is provisional until the write allocates one
}

export interface YeniEser {
  anahtar: string;
  kayit: EserKaydi; // `yazar` names persons by their key (`kisi:<slug>`) or their vault identifier
}

export interface YeniBaski {
  anahtar: string;
  kayit: BaskiKaydi; // `eserler` may name new works by their key (`eser:<…>`)
}

export interface YeniOkuma {
  sira: number;
  kayit: OkumaKaydi; // `eserler`/`baski` may hold keys of new records
  yil: number;
}

export interface Plan {
  eslesen: number;
  yeniEserli: number;
  atlanan: number;
  bekleyen: number;
  okunamayan: OkunamayanSatir[];
  zatenVar: number;
  // Readings an earlier row of the same file already stands for (one work listed twice).
  dosyadaVar: number;
  kisiler: YeniKisi[];
  eserler: YeniEser[];
  baskilar: YeniBaski[];
  okumalar: YeniOkuma[];
  kutuphane: { eser: string; tarih: string }[];
}

// Registration groups whose publishers print in one language; other ISBNs say nothing certain.
const ISBN_DILLERI: readonly [string, string][] = [
  ['978975', 'terim-dil-turkce'],
  ['978605', 'terim-dil-turkce'],
  ['9789944', 'terim-dil-turkce'],
];

export function isbnDili(isbn: string): string | null {
  for (const [onek, dil] of ISBN_DILLERI) if (isbn.startsWith(onek)) return dil;
  return null;
}

const GECICI_OKUMA = 'okuma-2000-000';
const mesajlar = (b: readonly Bulgu[]) => b.filter((x) => x.sertlik === 'hata').map((x) => x.mesaj);

export function eslesmeler(d: KasaDizini, satirlar: readonly AktarimSatiri[]): Map<number, Eslesme> {
  return new Map(satirlar.map((s) => [s.sira, eslestir(d, s)]));
}

export function planla(
  d: KasaDizini,
  satirlar: readonly AktarimSatiri[],
  es: ReadonlyMap<number, Eslesme>,
  kararlar: ReadonlyMap<number, Karar>,
  v: YeniEserVarsayilanlari,
  bugun: string,
  okunamayan: readonly OkunamayanSatir[] = [],
): Plan {
  const p: Plan = {
    eslesen: 0, yeniEserli: 0, atlanan: 0, bekleyen: 0, okunamayan: [...okunamayan], zatenVar: 0, dosyadaVar: 0,
    kisiler: [], eserler: [], baskilar: [], okumalar: [], kutuphane: [],
  };
  const kisiAnahtarlari = new Map<string, string>(); // name slug → key or vault id
  const eserAnahtarlari = new Map<string, string>();
  const baskiAnahtarlari = new Map<string, string>();
  // Readings as the vault holds them, plus those this import adds, so a row repeated in the file
  // is also written once.
  const okumalar = new Map<string, VarOkuma[]>([...d.okumalar].map(([k, v]) => [k, [...v]]));
  const isaretli = new Set(d.kutuphane);
  const buYil = Number(bugun.slice(0, 4));
  // Reading identifiers hold three digits of serial per year; a row that would need a thousandth
  // reading in one year is refused here rather than failing the whole write.
  const siralar = new Map(d.sonSiralar);

  for (const s of satirlar) {
    const e = es.get(s.sira) ?? { tur: 'yok' as const };
    let hedef: { eserler: string[]; baski: string | null } | null = null;
    const nedenler: string[] = [];
    const karar = kararlar.get(s.sira);

    if (e.tur === 'eser') hedef = { eserler: e.eserler, baski: e.baskiId };
    else if (e.tur === 'belirsiz' && karar === undefined) {
      p.bekleyen++;
      continue;
    } else if (karar?.tur === 'atla') {
      p.atlanan++;
      continue;
    } else if (karar?.tur === 'eser' && d.eserler.has(karar.id)) hedef = { eserler: [karar.id], baski: null };

    // Persons, work and edition this row would create; nothing is kept unless the row is whole.
    const yeniKisiler: YeniKisi[] = [];
    let yeniEser: YeniEser | null = null;
    let yeniBaski: YeniBaski | null = null;
    if (hedef === null) {
      const baslik = s.basliklar[1] ?? s.basliklar[0];
      const yil = s.ozgunYil ?? s.baskiYili;
      const yazarlar: string[] = [];
      for (const ad of s.yazarlar) {
        const anahtar = slug(ad);
        if (anahtar === '') continue;
        let kim = kisiAnahtarlari.get(anahtar) ?? kisiBul(d, ad);
        if (kim === null) {
          kim = `kisi:${anahtar}`;
          const { kayit, bulgular } = kisiDogrula({ id: `kisi-y-${anahtar}`, ad, roller: ['terim-rol-yazar'] });
          if (kayit === null || hataVarMi(bulgular)) nedenler.push(...mesajlar(bulgular));
          else yeniKisiler.push({ anahtar: kim, kayit });
        }
        if (!yazarlar.includes(kim)) yazarlar.push(kim);
      }
      const eserAnahtari = `eser:${yazarlar[0] ?? ''}|${slug(baslik)}`;
      const onceki = eserAnahtarlari.get(eserAnahtari);
      if (onceki !== undefined) hedef = { eserler: [onceki], baski: null };
      else if (yil === null) nedenler.push('İlk yayın yılı bilinmiyor; yeni eser oluşturulamaz. Eseri elle ekleyip yeniden içe aktarabilirsiniz.');
      else {
        const { kayit, bulgular } = eserDogrula({
          id: 'eser-y-gecici', baslik, yazar: yazarlar.map((k) => (k.startsWith('kisi:') ? 'kisi-y-gecici' : k)),
          yayin_yili: yil, ozgun_dil: [v.ozgunDil], disiplin: [v.disiplin], bicim: [v.bicim],
        });
        if (kayit === null || hataVarMi(bulgular)) nedenler.push(...mesajlar(bulgular));
        else {
          yeniEser = { anahtar: eserAnahtari, kayit: { ...kayit, yazar: yazarlar } };
          hedef = { eserler: [eserAnahtari], baski: null };
        }
      }
    }

    // An edition only when its language is certain: the ISBN's registration group tells it.
    if (hedef !== null && hedef.baski === null && s.isbn13 !== null) {
      const var_ = d.isbnle.get(s.isbn13);
      const dil = isbnDili(s.isbn13);
      if (var_ !== undefined && hedef.eserler.every((x) => var_.eserler.includes(x))) hedef.baski = var_.baskiId;
      else if (var_ === undefined && baskiAnahtarlari.has(s.isbn13)) hedef.baski = baskiAnahtarlari.get(s.isbn13)!;
      else if (var_ === undefined && dil !== null && s.yayinevi !== null && s.baskiYili !== null) {
        const { kayit, bulgular } = baskiDogrula({
          id: 'baski-gecici', eserler: hedef.eserler.map((x) => (x.startsWith('eser:') ? 'eser-y-gecici' : x)), baslik: s.basliklar[1] ?? s.baslik,
          dil, yayinevi: s.yayinevi, yayin_yili: s.baskiYili, sayfa: s.sayfa, format: s.format ?? 'basili', isbn: s.isbn13,
          ...(s.sahip ? { sahiplik: 'var' } : {}),
        });
        // A faulty edition is left out; the reading still has its work.
        if (kayit !== null && !hataVarMi(bulgular)) {
          yeniBaski = { anahtar: `baski:${s.isbn13}`, kayit: { ...kayit, eserler: hedef.eserler } };
          hedef.baski = yeniBaski.anahtar;
        }
      }
    }

    // Readings: the rating, review, moods and pace belong to the last finished or dropped one.
    const yeniOkumalar: YeniOkuma[] = [];
    let zatenVar = 0;
    let dosyadaVar = 0;
    if (hedef !== null) {
      const anaIndis = (() => {
        for (let i = s.okumalar.length - 1; i >= 0; i--) if (s.okumalar[i].durum === 'okundu' || s.okumalar[i].durum === 'birakildi') return i;
        return s.okumalar.length - 1;
      })();
      const mevcut = okumalar.get(hedef.eserler[0]) ?? [];
      const kullanilan = new Set<VarOkuma>();
      s.okumalar.forEach((o, i) => {
        const ayni = mevcut.find(
          (m) => !kullanilan.has(m) && (o.durum === 'planlandi' ? true : m.durum === o.durum && m.baslangic === o.baslangic && m.bitis === o.bitis),
        );
        if (ayni) {
          kullanilan.add(ayni);
          // Readings planned by earlier rows have no identifier yet.
          if (ayni.id === '') dosyadaVar++;
          else zatenVar++;
          return;
        }
        const ana = i === anaIndis;
        const { kayit, bulgular } = okumaDogrula({
          id: GECICI_OKUMA, baski: hedef!.baski, eserler: hedef!.eserler, durum: o.durum, baslangic: o.baslangic, bitis: o.bitis,
          ...(ana ? { puan: s.puan, notlar: s.notlar, ruh_hali: s.ruhHali, tempo: s.tempo, odak: s.odak } : {}),
        });
        if (kayit === null || hataVarMi(bulgular)) nedenler.push(...mesajlar(bulgular));
        else {
          const tarih = o.bitis ?? o.baslangic;
          yeniOkumalar.push({ sira: s.sira, kayit: { ...kayit, eserler: hedef!.eserler, baski: hedef!.baski }, yil: tarih ? Number(tarih.slice(0, 4)) : buYil });
        }
      });
    }

    const yillar = new Map<number, number>();
    for (const o of yeniOkumalar) yillar.set(o.yil, (yillar.get(o.yil) ?? 0) + 1);
    for (const [yil, n] of yillar) {
      if ((siralar.get(yil) ?? 0) + n > 999) nedenler.push(`${yil} yılı için okuma kimliği kalmadı: bir yıla en çok 999 okuma yazılabilir.`);
    }
    if (nedenler.length > 0 || hedef === null) {
      p.okunamayan.push({ sira: s.sira, baslik: s.baslik, nedenler: [...new Set(nedenler)] });
      continue;
    }
    // The row is whole: keep what it makes.
    for (const k of yeniKisiler) {
      kisiAnahtarlari.set(k.anahtar.slice('kisi:'.length), k.anahtar);
      p.kisiler.push(k);
    }
    for (const ad of s.yazarlar) {
      const kim = kisiBul(d, ad);
      if (kim !== null) kisiAnahtarlari.set(slug(ad), kim);
    }
    if (yeniEser) {
      eserAnahtarlari.set(yeniEser.anahtar, yeniEser.anahtar);
      p.eserler.push(yeniEser);
    }
    if (yeniBaski) {
      baskiAnahtarlari.set(s.isbn13!, yeniBaski.anahtar);
      p.baskilar.push(yeniBaski);
    }
    for (const o of yeniOkumalar) {
      p.okumalar.push(o);
      for (const eser of o.kayit.eserler) {
        (okumalar.get(eser) ?? okumalar.set(eser, []).get(eser)!).push({
          id: '', durum: o.kayit.durum, baslangic: o.kayit.baslangic, bitis: o.kayit.bitis, eserler: o.kayit.eserler,
        });
      }
    }
    for (const [yil, n] of yillar) siralar.set(yil, (siralar.get(yil) ?? 0) + n);
    p.zatenVar += zatenVar;
    p.dosyadaVar += dosyadaVar;
    if (s.sahip) {
      for (const eser of hedef.eserler) {
        if (!isaretli.has(eser)) {
          isaretli.add(eser);
          p.kutuphane.push({ eser, tarih: s.eklenme ?? bugun });
        }
      }
    }
    if (yeniEser || hedef.eserler.some((x) => x.startsWith('eser:'))) p.yeniEserli++;
    else p.eslesen++;
  }
  return p;
}
