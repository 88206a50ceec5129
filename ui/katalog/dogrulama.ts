// The four record validators. They check shape only, normalise values and never read the vault or
// throw: whether a term is on the right axis or a reference exists is settled by the write.
import type { Bulgu } from './bulgu';
import { BASKI_FORMATLARI, ODAKLAR, OKUMA_DURUMLARI, PUAN_KAYNAKLARI, SAHIPLIK_DEGERLERI, TEMPOLAR } from './degerler';
import type { BaskiKaydi, EserKaydi, KisiKaydi, OkumaKaydi } from './kayitlar';
import { kimlikGecerliMi } from './kimlik';
import { Denetim, girdiNesnesi, metin, puanMi, tamSayiMi, varMi } from './normallestirme';

export interface DogrulamaSonucu<T> {
  kayit: T | null; // present only when no finding is an error
  bulgular: Bulgu[];
}

const zorunlu = (alan: string) => `\`${alan}\` alanı zorunludur.`;
const bosOlamaz = (alan: string) => `\`${alan}\` alanı zorunludur ve boş olamaz.`;

// Reads the identifier first so that every later finding can carry it.
function basla(girdi: unknown): { d: Denetim; id: string | null } {
  const d = new Denetim(girdiNesnesi(girdi));
  const id = d.metin('id');
  if (id === null) d.hata('id-eksik', zorunlu('id'), 'id');
  else d.kayitId = id;
  return { d, id };
}

function sonuc<T>(d: Denetim, kayit: () => T): DogrulamaSonucu<T> {
  return { kayit: d.hataVar ? null : kayit(), bulgular: d.bulgular };
}

function yilOku(d: Denetim, alan: string): number | null {
  const v = d.girdi[alan];
  if (!varMi(v)) return null;
  if (tamSayiMi(v)) return v;
  d.hata('yil-gecersiz', `\`${alan}\` tam sayı olmalı.`, alan);
  return null;
}

function yayinYili(d: Denetim): number | null {
  const v = d.girdi.yayin_yili;
  if (tamSayiMi(v)) return v;
  d.hata('yayin-yili-eksik', '`yayin_yili` alanı zorunludur ve tam sayı olmalı.', 'yayin_yili');
  return null;
}

const dogru = (v: unknown) => v === true;

export function kisiDogrula(girdi: unknown): DogrulamaSonucu<KisiKaydi> {
  const { d, id } = basla(girdi);
  const ad = d.metin('ad');
  if (ad === null) d.hata('ad-eksik', zorunlu('ad'), 'ad');
  if (id !== null && !(kimlikGecerliMi(id) && id.startsWith('kisi-'))) {
    d.hata('id-bicimi', `'${id}' geçerli bir kişi id'si değil: 'kisi-<slug>' biçiminde olmalı.`, 'id');
  }

  const dogumYili = yilOku(d, 'dogum_yili');
  const olumYili = yilOku(d, 'olum_yili');
  if (dogumYili !== null && olumYili !== null && dogumYili > olumYili) {
    d.hata('yil-sirasi', "`dogum_yili` `olum_yili`'ndan büyük olamaz.", 'dogum_yili');
  }

  const listeler = {
    dogum_yeri: d.liste('dogum_yeri'),
    vatandaslik: d.liste('vatandaslik'),
    yazi_dili: d.liste('yazi_dili'),
    gelenek: d.liste('gelenek'),
    akim: d.liste('akim'),
    roller: d.liste('roller'),
    disiplin: d.liste('disiplin'),
    katman_1: d.liste('katman_1'),
    katman_2: d.liste('katman_2'),
    katman_3: d.liste('katman_3'),
  };
  if (listeler.roller.length === 0) d.hata('roller-eksik', bosOlamaz('roller'), 'roller');

  const kanonKaynak = d.secenek('kanon_kaynak', PUAN_KAYNAKLARI, 'kanon-kaynak-gecersiz');
  const wikidata = wikidataOku(d);

  return sonuc(d, () => ({
    id: id!,
    ad: ad!,
    ozgun_ad: d.metin('ozgun_ad'),
    dogum_yili: dogumYili,
    dogum_yili_yaklasik: dogru(d.girdi.dogum_yili_yaklasik),
    olum_yili: olumYili,
    olum_yili_yaklasik: dogru(d.girdi.olum_yili_yaklasik),
    ...listeler,
    kanon_kaynak: kanonKaynak,
    wikidata,
    dogrulandi: dogru(d.girdi.dogrulandi),
  }));
}

// Only a person's Wikidata identifier is checked. A value that is not text is refused, not dropped.
function wikidataOku(d: Denetim): string | null {
  const v = d.girdi.wikidata;
  if (!varMi(v)) return null;
  const t = metin(v);
  if (t !== undefined && /^Q\d+$/.test(t)) return t;
  d.hata('wikidata-bicimi', `'${t ?? String(v)}' geçerli bir Wikidata kimliği değil: 'Q<rakam>'.`, 'wikidata');
  return null;
}

export function eserDogrula(girdi: unknown): DogrulamaSonucu<EserKaydi> {
  const { d, id } = basla(girdi);
  const baslik = d.metin('baslik');
  if (baslik === null) d.hata('baslik-eksik', zorunlu('baslik'), 'baslik');
  if (id !== null && !(kimlikGecerliMi(id) && id.startsWith('eser-'))) {
    d.hata('id-bicimi', `'${id}' geçerli bir eser id'si değil: 'eser-<yazar>-<slug>' biçiminde olmalı.`, 'id');
  }
  // An anonymous work says so with an empty list; leaving the field out is a mistake.
  if (d.girdi.yazar === undefined) {
    d.hata('yazar-eksik', '`yazar` alanı zorunludur; anonim eser için `[]` yazılmalı.', 'yazar');
  }
  const yil = yayinYili(d);

  const listeler = {
    yazar: d.liste('yazar'),
    editor: d.liste('editor'),
    ozgun_dil: d.liste('ozgun_dil'),
    disiplin: d.liste('disiplin'),
    akim: d.liste('akim'),
    gelenek: d.liste('gelenek'),
    bicim: d.liste('bicim'),
    yer: d.liste('yer'),
    donem_elle: d.liste('donem_elle'),
    onkosul: d.liste('onkosul'),
    yanit_verir: d.liste('yanit_verir'),
    devami: d.liste('devami'),
    birlikte: d.liste('birlikte'),
  };
  if (listeler.ozgun_dil.length === 0) d.hata('ozgun-dil-eksik', bosOlamaz('ozgun_dil'), 'ozgun_dil');
  if (listeler.disiplin.length === 0) d.hata('disiplin-eksik', bosOlamaz('disiplin'), 'disiplin');
  else if (listeler.disiplin.length > 3) {
    d.hata(
      'disiplin-fazla',
      `\`disiplin\` en çok 3 öğe taşıyabilir (PhilPapers kuralı); ${listeler.disiplin.length} verildi.`,
      'disiplin',
    );
  }
  if (listeler.bicim.length === 0) d.hata('bicim-eksik', bosOlamaz('bicim'), 'bicim');

  const soyutluk = d.puanVeKaynak('z_soyutluk', 'da');
  const yapi = d.puanVeKaynak('z_yapi', 'da');
  const onBilgi = d.puanVeKaynak('z_on_bilgi', 'da');

  return sonuc(d, () => ({
    id: id!,
    baslik: baslik!,
    ozgun_baslik: d.metin('ozgun_baslik'),
    ...listeler,
    yayin_yili: yil!,
    yayin_yili_yaklasik: dogru(d.girdi.yayin_yili_yaklasik),
    z_soyutluk: soyutluk.puan,
    z_soyutluk_kaynak: soyutluk.kaynak,
    z_yapi: yapi.puan,
    z_yapi_kaynak: yapi.kaynak,
    z_on_bilgi: onBilgi.puan,
    z_on_bilgi_kaynak: onBilgi.kaynak,
    wikidata: d.metin('wikidata'),
    dogrulandi: dogru(d.girdi.dogrulandi),
  }));
}

export function baskiDogrula(girdi: unknown): DogrulamaSonucu<BaskiKaydi> {
  const { d, id } = basla(girdi);
  const baslik = d.metin('baslik');
  if (baslik === null) d.hata('baslik-eksik', zorunlu('baslik'), 'baslik');
  const dil = d.metin('dil');
  if (dil === null) d.hata('dil-eksik', zorunlu('dil'), 'dil');
  const yayinevi = d.metin('yayinevi');
  if (yayinevi === null) d.hata('yayinevi-eksik', zorunlu('yayinevi'), 'yayinevi');
  if (id !== null && !(kimlikGecerliMi(id) && id.startsWith('baski-'))) {
    d.hata(
      'id-bicimi',
      `'${id}' geçerli bir baskı id'si değil: 'baski-<isbn13>' ya da 'baski-<eser>-<yayinevi>-<yil>' biçiminde olmalı.`,
      'id',
    );
  }
  const yil = yayinYili(d);

  const eserler = d.liste('eserler');
  if (eserler.length === 0) d.hata('eserler-eksik', bosOlamaz('eserler'), 'eserler');
  const cevirmen = d.liste('cevirmen');

  let format: BaskiKaydi['format'] | null = null;
  if (!varMi(d.girdi.format)) d.hata('format-eksik', zorunlu('format'), 'format');
  else format = d.secenek('format', BASKI_FORMATLARI, 'format-gecersiz');

  let isbn: string | null = null;
  if (varMi(d.girdi.isbn)) {
    const t = metin(d.girdi.isbn);
    if (t !== undefined && /^\d{13}$/.test(t)) isbn = t;
    else d.hata('isbn-bicimi', `\`isbn\` tiresiz 13 hane olmalı; '${t ?? String(d.girdi.isbn)}' değil.`, 'isbn');
  }

  let sayfa: number | null = null;
  if (varMi(d.girdi.sayfa)) {
    if (tamSayiMi(d.girdi.sayfa) && d.girdi.sayfa > 0) sayfa = d.girdi.sayfa;
    else d.hata('sayfa-gecersiz', '`sayfa` pozitif bir tam sayı olmalı.', 'sayfa');
  }
  let fiyat: number | null = null;
  if (varMi(d.girdi.fiyat)) {
    const v = d.girdi.fiyat;
    if (typeof v === 'number' && Number.isFinite(v) && v > 0) fiyat = v;
    else d.hata('fiyat-gecersiz', '`fiyat` pozitif bir sayı olmalı.', 'fiyat');
  }

  const edinmeTarihi = d.tarih('edinme_tarihi');
  const sahiplik = d.secenek('sahiplik', SAHIPLIK_DEGERLERI, 'sahiplik-gecersiz');
  const zDil = d.puanVeKaynak('z_dil', 'de');

  return sonuc(d, () => ({
    id: id!,
    eserler,
    baslik: baslik!,
    dil: dil!,
    cevirmen,
    yayinevi: yayinevi!,
    yayin_yili: yil!,
    isbn,
    sayfa,
    format: format!,
    z_dil: zDil.puan,
    z_dil_kaynak: zDil.kaynak,
    sahiplik,
    edinme_tarihi: edinmeTarihi,
    fiyat,
    wikidata: d.metin('wikidata'),
    dogrulandi: dogru(d.girdi.dogrulandi),
  }));
}

export function okumaDogrula(girdi: unknown): DogrulamaSonucu<OkumaKaydi> {
  const { d, id } = basla(girdi);
  if (id !== null && !/^okuma-\d{4}-\d{3}$/.test(id)) {
    d.hata('id-bicimi', `'${id}' geçerli bir okuma id'si değil: 'okuma-<yyyy>-<nnn>' olmalı.`, 'id');
  }

  const eserler = d.liste('eserler');
  if (eserler.length === 0) d.hata('eserler-eksik', bosOlamaz('eserler'), 'eserler');
  const ruhHali = d.liste('ruh_hali');

  let durum: OkumaKaydi['durum'] | null = null;
  if (!varMi(d.girdi.durum)) d.hata('durum-eksik', zorunlu('durum'), 'durum');
  else durum = d.secenek('durum', OKUMA_DURUMLARI, 'durum-gecersiz');

  const baslangic = d.tarih('baslangic');
  const bitis = d.tarih('bitis');
  if (baslangic !== null && bitis !== null && bitis < baslangic) {
    d.hata('tarih-sirasi', "`bitis` `baslangic`'tan önce olamaz.", 'bitis');
  }

  let birakmaSayfasi: number | null = null;
  if (varMi(d.girdi.birakma_sayfasi)) {
    if (durum !== 'birakildi') {
      d.hata(
        'birakma-sayfasi-gecersiz',
        '`birakma_sayfasi` yalnız `durum = birakildi` ise doldurulabilir.',
        'birakma_sayfasi',
      );
    } else if (tamSayiMi(d.girdi.birakma_sayfasi)) birakmaSayfasi = d.girdi.birakma_sayfasi;
    else d.hata('birakma-sayfasi-gecersiz', '`birakma_sayfasi` tam sayı olmalı.', 'birakma_sayfasi');
  }

  const puanOku = (alan: string): number | null => {
    const v = d.girdi[alan];
    if (!varMi(v)) return null;
    if (puanMi(v)) return v;
    d.hata('puan-araligi', `\`${alan}\` 1 ile 10 arasında bir tam sayı olmalı.`, alan);
    return null;
  };
  const algilananZorluk = puanOku('algilanan_zorluk');
  const puan = puanOku('puan');

  const tempo = d.secenek('tempo', TEMPOLAR, 'tempo-gecersiz');
  const odak = d.secenek('odak', ODAKLAR, 'odak-gecersiz');

  return sonuc(d, () => ({
    id: id!,
    baski: d.metin('baski'),
    eserler,
    durum: durum!,
    baslangic,
    bitis,
    birakma_sayfasi: birakmaSayfasi,
    algilanan_zorluk: algilananZorluk,
    puan,
    tempo,
    ruh_hali: ruhHali,
    odak,
    notlar: d.metin('notlar'),
  }));
}
