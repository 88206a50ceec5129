// Loaders: one record read back from its row and its link tables. Lists come in `sira` order, or in
// insertion order where the link table has no order column.
import type { Satir, Yurutucu } from '../kopru/veritabani';
import type { BaskiKaydi, EserKaydi, KisiKaydi, OkumaKaydi } from './kayitlar';
import { ESER_ILISKI_ALANLARI, ESER_KISI_ALANLARI, ESER_TERIM_ALANLARI, KISI_KATMAN_ALANLARI, KISI_TERIM_ALANLARI } from './depolama';

type Deger = string | number | boolean | null;

const mantiksal = (v: Deger | undefined) => v === 1 || v === true;
const yaDaBos = <T>(v: Deger | undefined) => (v ?? null) as T | null;

// Groups (key, value) rows into lists per key, keeping the rows' order.
function grupla(satirlar: readonly Satir[], anahtar: string, deger: string): Map<string, string[]> {
  const gruplar = new Map<string, string[]>();
  for (const s of satirlar) {
    const k = String(s[anahtar]);
    let liste = gruplar.get(k);
    if (!liste) gruplar.set(k, (liste = []));
    liste.push(String(s[deger]));
  }
  return gruplar;
}

async function satirOku(y: Yurutucu, tablo: string, id: string): Promise<Satir | null> {
  const [satir] = await y.sorgula(`SELECT * FROM ${tablo} WHERE id = ?`, [id]);
  return satir ?? null;
}

export async function kisiYukle(y: Yurutucu, id: string): Promise<KisiKaydi | null> {
  const [satir, terimler, kanon] = await Promise.all([
    satirOku(y, 'kisi', id),
    y.sorgula('SELECT alan, terim_id FROM kisi_terim WHERE kisi_id = ? ORDER BY alan, sira', [id]),
    y.sorgula(
      "SELECT katman, eser_id FROM kanon WHERE baglam_turu = 'kisi' AND baglam_id = ? ORDER BY rowid",
      [id],
    ),
  ]);
  if (!satir) return null;
  const alanlar = grupla(terimler, 'alan', 'terim_id');
  const katmanlar = grupla(kanon, 'katman', 'eser_id');
  const kayit: Record<string, unknown> = {
    id: satir.id,
    ad: satir.ad,
    ozgun_ad: yaDaBos(satir.ozgun_ad),
    dogum_yili: yaDaBos(satir.dogum_yili),
    dogum_yili_yaklasik: mantiksal(satir.dogum_yili_yaklasik),
    olum_yili: yaDaBos(satir.olum_yili),
    olum_yili_yaklasik: mantiksal(satir.olum_yili_yaklasik),
  };
  for (const [alan] of KISI_TERIM_ALANLARI) kayit[alan] = alanlar.get(alan) ?? [];
  for (const [alan, katman] of KISI_KATMAN_ALANLARI) kayit[alan] = katmanlar.get(String(katman)) ?? [];
  kayit.kanon_kaynak = yaDaBos(satir.kanon_kaynak);
  kayit.wikidata = yaDaBos(satir.wikidata);
  kayit.dogrulandi = mantiksal(satir.dogrulandi);
  return kayit as unknown as KisiKaydi;
}

export async function eserYukle(y: Yurutucu, id: string): Promise<EserKaydi | null> {
  const [satir, terimler, kisiler, iliskiler] = await Promise.all([
    satirOku(y, 'eser', id),
    y.sorgula('SELECT eksen, terim_id FROM eser_terim WHERE eser_id = ? ORDER BY eksen, sira', [id]),
    y.sorgula('SELECT rol, kisi_id FROM eser_kisi WHERE eser_id = ? ORDER BY rol, sira', [id]),
    y.sorgula('SELECT tur, hedef_id FROM eser_eser WHERE kaynak_id = ? ORDER BY rowid', [id]),
  ]);
  if (!satir) return null;
  const eksenler = grupla(terimler, 'eksen', 'terim_id');
  const roller = grupla(kisiler, 'rol', 'kisi_id');
  const turler = grupla(iliskiler, 'tur', 'hedef_id');
  const terimAlani = (alan: string) => {
    const eksen = ESER_TERIM_ALANLARI.find(([a]) => a === alan)![1];
    return eksenler.get(eksen) ?? [];
  };
  const [yazar, editor] = ESER_KISI_ALANLARI.map((rol) => roller.get(rol) ?? []);
  const kayit: EserKaydi = {
    id: String(satir.id),
    baslik: String(satir.baslik),
    ozgun_baslik: yaDaBos(satir.ozgun_baslik),
    yazar,
    editor,
    yayin_yili: Number(satir.yayin_yili),
    yayin_yili_yaklasik: mantiksal(satir.yayin_yili_yaklasik),
    ozgun_dil: terimAlani('ozgun_dil'),
    disiplin: terimAlani('disiplin'),
    akim: terimAlani('akim'),
    gelenek: terimAlani('gelenek'),
    bicim: terimAlani('bicim'),
    yer: terimAlani('yer'),
    donem_elle: terimAlani('donem_elle'),
    z_soyutluk: yaDaBos(satir.z_soyutluk),
    z_yapi: yaDaBos(satir.z_yapi),
    z_on_bilgi: yaDaBos(satir.z_on_bilgi),
    onkosul: [],
    yanit_verir: [],
    devami: [],
    birlikte: [],
    z_soyutluk_kaynak: yaDaBos(satir.z_soyutluk_kaynak),
    z_yapi_kaynak: yaDaBos(satir.z_yapi_kaynak),
    z_on_bilgi_kaynak: yaDaBos(satir.z_on_bilgi_kaynak),
    wikidata: yaDaBos(satir.wikidata),
    dogrulandi: mantiksal(satir.dogrulandi),
  };
  for (const tur of ESER_ILISKI_ALANLARI) kayit[tur] = turler.get(tur) ?? [];
  return kayit;
}

export async function baskiYukle(y: Yurutucu, id: string): Promise<BaskiKaydi | null> {
  const [satir, eserler, cevirmenler, diller] = await Promise.all([
    satirOku(y, 'baski', id),
    y.sorgula<{ eser_id: string }>('SELECT eser_id FROM baski_eser WHERE baski_id = ? ORDER BY sira', [id]),
    y.sorgula<{ kisi_id: string }>(
      "SELECT kisi_id FROM baski_kisi WHERE baski_id = ? AND rol = 'cevirmen' ORDER BY sira",
      [id],
    ),
    y.sorgula<{ terim_id: string }>('SELECT terim_id FROM baski_dil WHERE baski_id = ?', [id]),
  ]);
  if (!satir) return null;
  return {
    id: String(satir.id),
    eserler: eserler.map((s) => s.eser_id),
    baslik: String(satir.baslik),
    dil: diller[0]?.terim_id ?? null,
    cevirmen: cevirmenler.map((s) => s.kisi_id),
    yayinevi: String(satir.yayinevi),
    yayin_yili: Number(satir.yayin_yili),
    sayfa: yaDaBos(satir.sayfa),
    format: satir.format as BaskiKaydi['format'],
    z_dil: yaDaBos(satir.z_dil),
    sahiplik: yaDaBos(satir.sahiplik),
    edinme_tarihi: yaDaBos(satir.edinme_tarihi),
    fiyat: yaDaBos(satir.fiyat),
    isbn: yaDaBos(satir.isbn),
    z_dil_kaynak: yaDaBos(satir.z_dil_kaynak),
    wikidata: yaDaBos(satir.wikidata),
    dogrulandi: mantiksal(satir.dogrulandi),
  };
}

export async function okumaYukle(y: Yurutucu, id: string): Promise<OkumaKaydi | null> {
  const [satir, eserler, ruhHalleri] = await Promise.all([
    satirOku(y, 'okuma', id),
    y.sorgula<{ eser_id: string }>('SELECT eser_id FROM okuma_eser WHERE okuma_id = ? ORDER BY rowid', [id]),
    y.sorgula<{ deger: string }>('SELECT deger FROM okuma_ruh_hali WHERE okuma_id = ? ORDER BY rowid', [id]),
  ]);
  if (!satir) return null;
  return {
    id: String(satir.id),
    baski: yaDaBos(satir.baski_id),
    eserler: eserler.map((s) => s.eser_id),
    durum: satir.durum as OkumaKaydi['durum'],
    baslangic: yaDaBos(satir.baslangic),
    bitis: yaDaBos(satir.bitis),
    birakma_sayfasi: yaDaBos(satir.birakma_sayfasi),
    algilanan_zorluk: yaDaBos(satir.algilanan_zorluk),
    puan: yaDaBos(satir.puan),
    tempo: yaDaBos(satir.tempo),
    ruh_hali: ruhHalleri.map((s) => s.deger),
    odak: yaDaBos(satir.odak),
    notlar: yaDaBos(satir.notlar),
  };
}
