import { describe, expect, it } from 'vitest';
import { baskiDogrula, eserDogrula, kisiDogrula, okumaDogrula } from './dogrulama';

const KISI = { id: 'kisi-y-ayse', ad: 'Ayşe', roller: ['terim-rol-romanci'] };
const ESER = {
  id: 'eser-y-ayse-sessiz-ev',
  baslik: 'Sessiz Ev',
  yazar: ['kisi-y-ayse'],
  yayin_yili: 1983,
  ozgun_dil: ['terim-dil-turkce'],
  disiplin: ['terim-disiplin-edebiyat'],
  bicim: ['terim-bicim-roman'],
};
const BASKI = {
  id: 'baski-y-ayse-sessiz-ev-iletisim-2020',
  eserler: ['eser-y-ayse-sessiz-ev'],
  baslik: 'Sessiz Ev',
  dil: 'terim-dil-turkce',
  yayinevi: 'İletişim',
  yayin_yili: 2020,
  format: 'basili',
};
const OKUMA = { id: 'okuma-2025-001', eserler: ['eser-y-ayse-sessiz-ev'], durum: 'okundu' };

const DOGRULAYICILAR = { kisi: kisiDogrula, eser: eserDogrula, baski: baskiDogrula, okuma: okumaDogrula };
const TABANLAR = { kisi: KISI, eser: ESER, baski: BASKI, okuma: OKUMA };
type Tur = keyof typeof DOGRULAYICILAR;

// [kind, what the case shows, input over the valid base (undefined removes a key), codes in order]
const DURUMLAR: [Tur, string, Record<string, unknown>, string[]][] = [
  ['kisi', 'gecerli kayit', {}, []],
  ['kisi', 'bos girdi', { id: undefined, ad: undefined, roller: undefined }, ['id-eksik', 'ad-eksik', 'roller-eksik']],
  ['kisi', 'buyuk harfli kimlik', { id: 'Kisi-ayse' }, ['id-bicimi']],
  ['kisi', 'baska turun kimligi', { id: 'eser-ayse' }, ['id-bicimi']],
  ['kisi', 'yil metin olarak', { dogum_yili: '1900', olum_yili: 1950.5 }, ['yil-gecersiz', 'yil-gecersiz']],
  ['kisi', 'dogum olumden sonra', { dogum_yili: 1900, olum_yili: 1850 }, ['yil-sirasi']],
  ['kisi', 'MO yillar', { dogum_yili: -428, olum_yili: -348 }, []],
  ['kisi', 'yinelenen roller', { roller: ['a', ' a ', 'b', 'a'] }, ['yinelenen-oge', 'yinelenen-oge']],
  ['kisi', 'yalniz bosluk roller', { roller: ['  ', 7] }, ['roller-eksik']],
  ['kisi', 'kanon kaynagi', { kanon_kaynak: 'wikipedia' }, ['kanon-kaynak-gecersiz']],
  ['kisi', 'kucuk q wikidata', { wikidata: 'q42' }, ['wikidata-bicimi']],
  ['kisi', 'sayi wikidata', { wikidata: 42 }, ['wikidata-bicimi']],
  ['kisi', 'buyuk Q wikidata', { wikidata: 'Q42' }, []],

  ['eser', 'gecerli kayit', {}, []],
  [
    'eser',
    'bos girdi',
    { id: undefined, baslik: undefined, yazar: undefined, yayin_yili: undefined, ozgun_dil: undefined, disiplin: undefined, bicim: undefined },
    ['id-eksik', 'baslik-eksik', 'yazar-eksik', 'yayin-yili-eksik', 'ozgun-dil-eksik', 'disiplin-eksik', 'bicim-eksik'],
  ],
  ['eser', 'anonim eser bos liste', { yazar: [] }, []],
  ['eser', 'yazar null da anonim', { yazar: null }, []],
  ['eser', 'yazar hic yok', { yazar: undefined }, ['yazar-eksik']],
  ['eser', 'kimlik baska turden', { id: 'kisi-y-ayse' }, ['id-bicimi']],
  ['eser', 'yil metin', { yayin_yili: '1983' }, ['yayin-yili-eksik']],
  ['eser', 'dort disiplin', { disiplin: ['a', 'b', 'c', 'd'] }, ['disiplin-fazla']],
  ['eser', 'yineleme sayimdan once atilir', { disiplin: ['a', 'b', 'a', 'c'] }, ['yinelenen-oge']],
  ['eser', 'puan kaynaksiz', { z_yapi: 7 }, ['kaynak-eksik']],
  ['eser', 'kaynak puansiz', { z_yapi_kaynak: 'kullanici' }, ['puan-eksik']],
  ['eser', 'puan araligi ve kaynak', { z_soyutluk: 11, z_soyutluk_kaynak: 'ben' }, ['puan-araligi', 'kaynak-gecersiz']],
  ['eser', 'gecerli puanlar', { z_on_bilgi: 10, z_on_bilgi_kaynak: 'tahmin', z_yapi: 1, z_yapi_kaynak: 'dis' }, []],
  ['eser', 'eser wikidatasi denetlenmez', { wikidata: 'q-bir' }, []],

  ['baski', 'gecerli kayit', {}, []],
  [
    'baski',
    'bos girdi',
    { id: undefined, eserler: undefined, baslik: undefined, dil: undefined, yayinevi: undefined, yayin_yili: undefined, format: undefined },
    ['id-eksik', 'baslik-eksik', 'dil-eksik', 'yayinevi-eksik', 'yayin-yili-eksik', 'eserler-eksik', 'format-eksik'],
  ],
  ['baski', 'isbn kimligi', { id: 'baski-9789750719387' }, []],
  ['baski', 'kimlik eser ile', { id: 'eser-x' }, ['id-bicimi']],
  ['baski', 'yil metin', { yayin_yili: '2020' }, ['yayin-yili-eksik']],
  ['baski', 'tireli isbn', { isbn: '978-975-07-1938-7' }, ['isbn-bicimi']],
  ['baski', 'tiresiz isbn', { isbn: '9789750719387' }, []],
  ['baski', 'on haneli isbn', { isbn: '9750719387' }, ['isbn-bicimi']],
  ['baski', 'bilinmeyen format', { format: 'ciltli' }, ['format-gecersiz']],
  ['baski', 'sayfa ve fiyat', { sayfa: 0, fiyat: '45' }, ['sayfa-gecersiz', 'fiyat-gecersiz']],
  ['baski', 'ondalik sayfa', { sayfa: 12.5, fiyat: 12.5 }, ['sayfa-gecersiz']],
  ['baski', '30 subat', { edinme_tarihi: '2023-02-30' }, ['tarih-bicimi']],
  ['baski', 'artik yil 29 subat', { edinme_tarihi: '2024-02-29' }, []],
  ['baski', 'artik olmayan 29 subat', { edinme_tarihi: '2023-02-29' }, ['tarih-bicimi']],
  ['baski', 'tarih bicimi', { edinme_tarihi: '2023-2-1' }, ['tarih-bicimi']],
  ['baski', 'sahiplik', { sahiplik: 'emanet' }, ['sahiplik-gecersiz']],
  ['baski', 'dil puani kaynaksiz', { z_dil: 4 }, ['kaynak-eksik']],
  ['baski', 'dil kaynagi puansiz', { z_dil_kaynak: 'dis' }, ['puan-eksik']],
  ['baski', 'sira: tarih sahiplikten once', { sahiplik: 'x', edinme_tarihi: 'dun', isbn: '1' }, ['isbn-bicimi', 'tarih-bicimi', 'sahiplik-gecersiz']],

  ['okuma', 'gecerli kayit', {}, []],
  ['okuma', 'bos girdi', { id: undefined, eserler: undefined, durum: undefined }, ['id-eksik', 'eserler-eksik', 'durum-eksik']],
  ['okuma', 'dort haneli sira', { id: 'okuma-2025-1000' }, ['id-bicimi']],
  ['okuma', 'bilinmeyen durum', { durum: 'bitti' }, ['durum-gecersiz']],
  ['okuma', 'okundu ile birakma sayfasi', { birakma_sayfasi: 120 }, ['birakma-sayfasi-gecersiz']],
  ['okuma', 'birakildi ile birakma sayfasi', { durum: 'birakildi', birakma_sayfasi: 120 }, []],
  ['okuma', 'birakma sayfasi metin', { durum: 'birakildi', birakma_sayfasi: '120' }, ['birakma-sayfasi-gecersiz']],
  ['okuma', 'bitis once', { baslangic: '2025-03-02', bitis: '2025-03-01' }, ['tarih-sirasi']],
  ['okuma', 'ayni gun', { baslangic: '2025-03-02', bitis: '2025-03-02' }, []],
  ['okuma', 'gecersiz tarih sira denetlenmez', { baslangic: '2025-13-01', bitis: '2025-03-01' }, ['tarih-bicimi']],
  ['okuma', 'puanlar', { algilanan_zorluk: 0, puan: 11 }, ['puan-araligi', 'puan-araligi']],
  ['okuma', 'tempo ve odak', { tempo: 'cok', odak: 'dil' }, ['tempo-gecersiz', 'odak-gecersiz']],
];

function girdi(tur: Tur, degisiklik: Record<string, unknown>): Record<string, unknown> {
  const g: Record<string, unknown> = { ...TABANLAR[tur], ...degisiklik };
  for (const [k, v] of Object.entries(degisiklik)) if (v === undefined) delete g[k];
  return g;
}

describe('kayit dogrulama', () => {
  it.each(DURUMLAR)('%s: %s', (tur, _ad, degisiklik, kodlar) => {
    const g = girdi(tur, degisiklik);
    const { kayit, bulgular } = DOGRULAYICILAR[tur](g);
    expect(bulgular.map((b) => b.kod)).toEqual(kodlar);
    expect(kayit === null).toBe(bulgular.some((b) => b.sertlik === 'hata'));
    for (const b of bulgular) {
      expect(b.kayitId).toBe(g.id); // absent exactly when the identifier is
      expect(b.alan).toBeDefined();
    }
  });

  it('nesne olmayan girdide atmaz', () => {
    for (const f of Object.values(DOGRULAYICILAR)) {
      for (const g of [null, undefined, 42, 'eser', [1, 2]]) {
        const s = f(g);
        expect(s.kayit).toBeNull();
        expect(s.bulgular[0].kod).toBe('id-eksik');
      }
    }
  });

  it('iletiler ve alanlar harfi harfine', () => {
    const mesaj = (tur: Tur, d: Record<string, unknown>) =>
      DOGRULAYICILAR[tur](girdi(tur, d)).bulgular.map((b) => [b.sertlik, b.kod, b.alan, b.mesaj]);
    expect(mesaj('kisi', { id: 'Kisi', roller: ['a', 'a'], dogum_yili: 2, olum_yili: 1, kanon_kaynak: 'x', wikidata: 'q1' })).toEqual([
      ['hata', 'id-bicimi', 'id', "'Kisi' geçerli bir kişi id'si değil: 'kisi-<slug>' biçiminde olmalı."],
      ['hata', 'yil-sirasi', 'dogum_yili', "`dogum_yili` `olum_yili`'ndan büyük olamaz."],
      ['uyari', 'yinelenen-oge', 'roller', "`roller` listesinde 'a' yineleniyor; atlandı."],
      ['hata', 'kanon-kaynak-gecersiz', 'kanon_kaynak', '`kanon_kaynak` şunlardan biri olmalı: tahmin, dis, kullanici.'],
      ['hata', 'wikidata-bicimi', 'wikidata', "'q1' geçerli bir Wikidata kimliği değil: 'Q<rakam>'."],
    ]);
    expect(mesaj('eser', { yazar: undefined, id: 'x', disiplin: ['a', 'b', 'c', 'd'], z_yapi: 7, z_on_bilgi_kaynak: 'dis' })).toEqual([
      ['hata', 'id-bicimi', 'id', "'x' geçerli bir eser id'si değil: 'eser-<yazar>-<slug>' biçiminde olmalı."],
      ['hata', 'yazar-eksik', 'yazar', '`yazar` alanı zorunludur; anonim eser için `[]` yazılmalı.'],
      ['hata', 'disiplin-fazla', 'disiplin', '`disiplin` en çok 3 öğe taşıyabilir (PhilPapers kuralı); 4 verildi.'],
      ['hata', 'kaynak-eksik', 'z_yapi_kaynak', '`z_yapi` doluysa `z_yapi_kaynak` da zorunludur.'],
      ['hata', 'puan-eksik', 'z_on_bilgi', '`z_on_bilgi_kaynak` doluysa `z_on_bilgi` da zorunludur.'],
    ]);
    expect(mesaj('eser', { ozgun_dil: [], z_soyutluk: 0, z_soyutluk_kaynak: 'dis' })).toEqual([
      ['hata', 'ozgun-dil-eksik', 'ozgun_dil', '`ozgun_dil` alanı zorunludur ve boş olamaz.'],
      ['hata', 'puan-araligi', 'z_soyutluk', '`z_soyutluk` 1 ile 10 arasında bir tam sayı olmalı.'],
    ]);
    expect(mesaj('baski', { id: 'b', format: 'x', isbn: '978-1', sayfa: -1, fiyat: 0, z_dil: 4 })).toEqual([
      [
        'hata',
        'id-bicimi',
        'id',
        "'b' geçerli bir baskı id'si değil: 'baski-<isbn13>' ya da 'baski-<eser>-<yayinevi>-<yil>' biçiminde olmalı.",
      ],
      ['hata', 'format-gecersiz', 'format', '`format` şunlardan biri olmalı: basili, e-kitap, sesli, pdf.'],
      ['hata', 'isbn-bicimi', 'isbn', "`isbn` tiresiz 13 hane olmalı; '978-1' değil."],
      ['hata', 'sayfa-gecersiz', 'sayfa', '`sayfa` pozitif bir tam sayı olmalı.'],
      ['hata', 'fiyat-gecersiz', 'fiyat', '`fiyat` pozitif bir sayı olmalı.'],
      ['hata', 'kaynak-eksik', 'z_dil_kaynak', '`z_dil` doluysa `z_dil_kaynak` da zorunludur.'],
    ]);
    expect(mesaj('baski', { z_dil_kaynak: 'dis', edinme_tarihi: '2023-02-30', yayinevi: ' ' })).toEqual([
      ['hata', 'yayinevi-eksik', 'yayinevi', '`yayinevi` alanı zorunludur.'],
      ['hata', 'tarih-bicimi', 'edinme_tarihi', "`edinme_tarihi` 'YYYY-AA-GG' biçiminde geçerli bir tarih olmalı."],
      ['hata', 'puan-eksik', 'z_dil', '`z_dil_kaynak` doluysa `z_dil` de zorunludur.'],
    ]);
    expect(
      mesaj('okuma', { id: 'okuma-25-1', durum: 'x', baslangic: '2025-01-02', bitis: '2025-01-01', birakma_sayfasi: 3, tempo: 'x' }),
    ).toEqual([
      ['hata', 'id-bicimi', 'id', "'okuma-25-1' geçerli bir okuma id'si değil: 'okuma-<yyyy>-<nnn>' olmalı."],
      ['hata', 'durum-gecersiz', 'durum', '`durum` şunlardan biri olmalı: planlandi, okunuyor, okundu, birakildi.'],
      ['hata', 'tarih-sirasi', 'bitis', "`bitis` `baslangic`'tan önce olamaz."],
      ['hata', 'birakma-sayfasi-gecersiz', 'birakma_sayfasi', '`birakma_sayfasi` yalnız `durum = birakildi` ise doldurulabilir.'],
      ['hata', 'tempo-gecersiz', 'tempo', '`tempo` şunlardan biri olmalı: yavas, orta, hizli.'],
    ]);
    expect(mesaj('okuma', { durum: 'birakildi', birakma_sayfasi: 1.5, bitis: '2025-1-1' })).toEqual([
      ['hata', 'tarih-bicimi', 'bitis', "`bitis` 'YYYY-AA-GG' biçiminde geçerli bir tarih olmalı."],
      ['hata', 'birakma-sayfasi-gecersiz', 'birakma_sayfasi', '`birakma_sayfasi` tam sayı olmalı.'],
    ]);
    expect(mesaj('kisi', { id: undefined, ad: undefined, dogum_yili: 'bin' })).toEqual([
      ['hata', 'id-eksik', 'id', '`id` alanı zorunludur.'],
      ['hata', 'ad-eksik', 'ad', '`ad` alanı zorunludur.'],
      ['hata', 'yil-gecersiz', 'dogum_yili', '`dogum_yili` tam sayı olmalı.'],
    ]);
  });

  it('normallestirilmis kayitlar', () => {
    expect(
      kisiDogrula({ ...KISI, id: ' kisi-y-ayse ', ad: ' Ayşe ', ozgun_ad: '  ', dogum_yili_yaklasik: 1, olum_yili_yaklasik: true, dogum_yeri: 'terim-yer-izmir', dogrulandi: 'true', fazla: 1 }).kayit,
    ).toEqual({
      id: 'kisi-y-ayse',
      ad: 'Ayşe',
      ozgun_ad: null,
      dogum_yili: null,
      dogum_yili_yaklasik: false,
      olum_yili: null,
      olum_yili_yaklasik: true,
      dogum_yeri: ['terim-yer-izmir'],
      vatandaslik: [],
      yazi_dili: [],
      gelenek: [],
      akim: [],
      roller: ['terim-rol-romanci'],
      disiplin: [],
      katman_1: [],
      katman_2: [],
      katman_3: [],
      kanon_kaynak: null,
      wikidata: null,
      dogrulandi: false,
    });
    const eser = eserDogrula({ ...ESER, z_yapi: 6, z_yapi_kaynak: 'kullanici', wikidata: ' Q7 ', dogrulandi: true }).kayit!;
    expect(eser).toMatchObject({ z_yapi: 6, z_yapi_kaynak: 'kullanici', z_soyutluk: null, wikidata: 'Q7', dogrulandi: true, editor: [], onkosul: [] });
    expect(Object.keys(eser)).toHaveLength(26);
    expect(baskiDogrula({ ...BASKI, fiyat: 120.5, sahiplik: 'odunc', isbn: ' 9789750719387 ' }).kayit).toMatchObject({
      fiyat: 120.5,
      sahiplik: 'odunc',
      isbn: '9789750719387',
      cevirmen: [],
      z_dil: null,
      dogrulandi: false,
    });
    expect(okumaDogrula({ ...OKUMA, ruh_hali: 'huzurlu', baski: ' ', notlar: ' not ' }).kayit).toEqual({
      id: 'okuma-2025-001',
      baski: null,
      eserler: ['eser-y-ayse-sessiz-ev'],
      durum: 'okundu',
      baslangic: null,
      bitis: null,
      birakma_sayfasi: null,
      algilanan_zorluk: null,
      puan: null,
      tempo: null,
      ruh_hali: ['huzurlu'],
      odak: null,
      notlar: 'not',
    });
  });
});
