// Turns a checked source into table rows named after the vault's tables and columns, in a stable
// order, so the database builder only has to insert them. Works and persons come from the records
// the domain validators produced; only call this with a source the checker found free of errors.
import { ESER_KISI_ALANLARI, ESER_TERIM_ALANLARI, KISI_TERIM_ALANLARI } from '../../ui/katalog/depolama';
import type { EserKaydi, KisiKaydi } from '../../ui/katalog/kayitlar';
import type { DenetimSonucu } from './denetle';
import type { Secki } from './yukle';

export type SatirDegeri = string | number | null;
export type Satir = Record<string, SatirDegeri>;

// The tables the core file holds, in the order they are written.
export const CEKIRDEK_TABLOLARI = [
  'meta', 'terim', 'terim_es_anlamli', 'terim_ust', 'terim_ilgili', 'terim_yer',
  'kisi', 'kisi_terim', 'kisi_baska_ad', 'eser', 'eser_kisi', 'eser_terim', 'eser_baska_ad', 'eser_eser', 'kanon',
] as const;
export type CekirdekTablosu = (typeof CEKIRDEK_TABLOLARI)[number];
export type Tablolar = Record<CekirdekTablosu, Satir[]>;

export interface SurumBilgisi {
  surum: number;
  tarih: string;
}

const bayrak = (v: boolean) => (v ? 1 : 0);
const karsilastir = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);
const degerler = <T>(m: Map<string, T>) => [...m.keys()].sort(karsilastir).map((k) => m.get(k)!);
const deger = (v: unknown): SatirDegeri => (v === undefined ? null : (v as SatirDegeri));

export function tabloSatirlari(secki: Secki, denetim: DenetimSonucu, { surum, tarih }: SurumBilgisi): Tablolar {
  if (!Number.isInteger(surum) || surum < 1) throw new Error('çekirdek sürümü 1 ya da daha büyük bir tam sayı olmalı');
  // Every row is the core's, stamped, approved and never retired: core records are curated and are
  // read-only in the application, so they never wait in the approval queue.
  const koken = { dogrulandi: 1, kaynak: 'cekirdek', cekirdek_surum: surum, kullanim_disi: 0, yerine: null };
  const t = Object.fromEntries(CEKIRDEK_TABLOLARI.map((ad) => [ad, [] as Satir[]])) as Tablolar;

  t.meta.push({ anahtar: 'cekirdek_surum', deger: String(surum) }, { anahtar: 'cekirdek_tarih', deger: tarih });

  for (const x of [...secki.terimler].sort((a, b) => karsilastir(a.id!, b.id!))) {
    t.terim.push({
      id: x.id!, eksen: x.eksen, ad: deger(x.ad), ingilizce: deger(x.ingilizce), yer_turu: deger(x.yer_turu),
      yil_baslangic: deger(x.yil_baslangic), yil_bitis: deger(x.yil_bitis), disiplin_id: x.disiplin_id, gelenek_id: x.gelenek_id,
      oncelik: deger(x.oncelik), oncelik_yerel: null, philpapers: deger(x.philpapers), wikidata: deger(x.wikidata),
      kaynak_kimlik: deger(x.kaynak_kimlik), ...koken,
    });
    for (const es of x.es) t.terim_es_anlamli.push({ terim_id: x.id!, deger: deger(es) });
    x.ust.forEach((ust_id, sira) => t.terim_ust.push({ terim_id: x.id!, ust_id, sira }));
    for (const hedef_id of x.ilgili) t.terim_ilgili.push({ terim_id: x.id!, hedef_id });
    x.yerler.forEach((yer_id, sira) => t.terim_yer.push({ terim_id: x.id!, yer_id, sira }));
  }

  const kaynaklar = new Map(secki.kisiler.concat(secki.eserler).map((g) => [g.id, g] as const));
  const baskaAdlar = (id: string) => [...new Set(kaynaklar.get(id)!.baska_ad.map(String))].sort(karsilastir);

  for (const k of degerler(denetim.kisiler)) {
    t.kisi.push({
      id: k.id, ad: k.ad, ozgun_ad: k.ozgun_ad, dogum_yili: k.dogum_yili, dogum_yili_yaklasik: bayrak(k.dogum_yili_yaklasik),
      olum_yili: k.olum_yili, olum_yili_yaklasik: bayrak(k.olum_yili_yaklasik), kanon_kaynak: k.kanon_kaynak,
      wikidata: k.wikidata, ...koken,
    });
    for (const [alan, eksen] of KISI_TERIM_ALANLARI) {
      (k[alan as keyof KisiKaydi] as string[]).forEach((terim_id, sira) =>
        t.kisi_terim.push({ kisi_id: k.id, terim_id, eksen, alan, sira }),
      );
    }
    for (const d of baskaAdlar(k.id)) t.kisi_baska_ad.push({ kisi_id: k.id, deger: d });
  }

  for (const e of degerler(denetim.eserler)) {
    const ham = kaynaklar.get(e.id)!.ham;
    t.eser.push({
      id: e.id, baslik: e.baslik, ozgun_baslik: e.ozgun_baslik, yayin_yili: e.yayin_yili,
      yayin_yili_yaklasik: bayrak(e.yayin_yili_yaklasik),
      z_soyutluk: e.z_soyutluk, z_soyutluk_kaynak: e.z_soyutluk_kaynak, z_yapi: e.z_yapi, z_yapi_kaynak: e.z_yapi_kaynak,
      z_on_bilgi: e.z_on_bilgi, z_on_bilgi_kaynak: e.z_on_bilgi_kaynak,
      wikidata: e.wikidata, baslik_kaynak: deger(ham.baslik_kaynak ?? null), turkce_ceviri: deger(ham.turkce_ceviri ?? null),
      ...koken,
    });
    for (const rol of ESER_KISI_ALANLARI) e[rol].forEach((kisi_id, sira) => t.eser_kisi.push({ eser_id: e.id, kisi_id, rol, sira }));
    for (const [alan, eksen] of ESER_TERIM_ALANLARI) {
      (e[alan as keyof EserKaydi] as string[]).forEach((terim_id, sira) => t.eser_terim.push({ eser_id: e.id, terim_id, eksen, sira }));
    }
    for (const d of baskaAdlar(e.id)) t.eser_baska_ad.push({ eser_id: e.id, deger: d });
  }

  // Relations and canons keep the source's order: a work's relation lists and a person's canon layers
  // are read back in insertion order.
  for (const r of secki.iliskiler) {
    t.eser_eser.push({ kaynak_id: r.kaynak_id!, hedef_id: r.hedef_id!, tur: deger(r.tur), gerekce: deger(r.gerekce) });
  }
  for (const k of secki.kanonlar) {
    // Canon placements are the core's estimate; a person's rows carry the person's `kanon_kaynak`.
    t.kanon.push({ baglam_turu: k.baglam_turu, baglam_id: k.baglam_id, eser_id: k.eser_id, katman: k.katman, kaynak: 'tahmin', gerekce: k.gerekce });
  }
  return t;
}
