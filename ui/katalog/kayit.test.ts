import { beforeAll, describe, expect, it } from 'vitest';
import { denemeKasasi, ekle, terim } from '../depo/deneme-kasasi';
import type { Istemci } from '../kopru/veritabani';
import { KayitYazmaHatasi } from './kayit-hatasi';
import { sonrakiOkumaKimligi, yerelKimlikAyir } from './kimlik-ayirma';
import { baskaAdlar, cekirdekSaltOkunurDenetle, kayitHatasiBulgusu, kaynakOku, yerineKimligi } from './kaynak';
import { baskiYukle, eserYukle, kisiYukle, okumaYukle } from './yukleme';

let k: Istemci;

beforeAll(async () => {
  k = await denemeKasasi();
  await ekle(
    k,
    'terim',
    ...[
      ['terim-yer-atina', 'Atina'], ['terim-yer-makedonya', 'Makedonya'], ['terim-dil-yunanca', 'Yunanca'],
      ['terim-rol-filozof', 'Filozof'], ['terim-rol-hoca', 'Hoca'], ['terim-disiplin-felsefe', 'Felsefe'],
      ['terim-disiplin-mantik', 'Mantık'], ['terim-bicim-diyalog', 'Diyalog'], ['terim-dil-turkce', 'Türkçe'],
    ].map(([id, ad]) => terim(id, ad)),
  );
  await ekle(
    k,
    'kisi',
    { id: 'kisi-aristoteles', ad: 'Aristoteles', ozgun_ad: 'Ἀριστοτέλης', dogum_yili: -384, dogum_yili_yaklasik: 1, olum_yili: -322, kanon_kaynak: 'dis', wikidata: 'Q868', dogrulandi: 1, kaynak: 'cekirdek', cekirdek_surum: 2 },
    { id: 'kisi-y-ayse', ad: 'Ayşe' },
    { id: 'kisi-y-eski', ad: 'Aristo', kullanim_disi: 1, yerine: 'kisi-aristoteles' },
  );
  await ekle(
    k,
    'eser',
    { id: 'eser-aristoteles-metafizik', baslik: 'Metafizik', yayin_yili: -350, yayin_yili_yaklasik: 1, z_yapi: 8, z_yapi_kaynak: 'tahmin', kaynak: 'cekirdek', cekirdek_surum: 2 },
    { id: 'eser-aristoteles-organon', baslik: 'Organon', yayin_yili: -350, kaynak: 'cekirdek', cekirdek_surum: 2 },
    { id: 'eser-aristoteles-poetika', baslik: 'Poetika', yayin_yili: -335, kaynak: 'cekirdek', cekirdek_surum: 2 },
    { id: 'eser-y-ayse-notlar', baslik: 'Notlar', yayin_yili: 2020 },
  );
});

describe('kimlik ayirma', () => {
  it('yerel kimlik ilk bos ekle ayrilir', async () => {
    const taban = 'eser-ayse-ornek-sessiz-ev';
    expect(await yerelKimlikAyir(k, 'eser', taban)).toBe('eser-y-ayse-ornek-sessiz-ev');
    await ekle(k, 'eser', { id: 'eser-y-ayse-ornek-sessiz-ev', baslik: 'Sessiz Ev', yayin_yili: 1983 });
    expect(await yerelKimlikAyir(k, 'eser', taban)).toBe('eser-y-ayse-ornek-sessiz-ev-2');
    await ekle(k, 'eser', { id: 'eser-y-ayse-ornek-sessiz-ev-2', baslik: 'Sessiz Ev', yayin_yili: 1983 });
    expect(await yerelKimlikAyir(k, 'eser', 'eser-y-ayse-ornek-sessiz-ev')).toBe('eser-y-ayse-ornek-sessiz-ev-3');
    expect(await yerelKimlikAyir(k, 'kisi', 'kisi-aristoteles')).toBe('kisi-y-aristoteles');
    expect(await yerelKimlikAyir(k, 'kisi', 'kisi-y-ayse')).toBe('kisi-y-ayse-2');
    await expect(yerelKimlikAyir(k, 'okuma' as 'eser', 'x')).rejects.toThrow(/gecersiz-tur/);
  });

  it('sonraki okuma kimligi o yilin en buyuk sirasindan bir fazla', async () => {
    expect(await sonrakiOkumaKimligi(k, 2025)).toBe('okuma-2025-001');
    for (const id of ['okuma-2025-007', 'okuma-2025-012', 'okuma-2024-050', 'okuma-20250-999']) {
      await ekle(k, 'okuma', { id, durum: 'planlandi' });
    }
    expect(await sonrakiOkumaKimligi(k, 2025)).toBe('okuma-2025-013');
    expect(await sonrakiOkumaKimligi(k, 2024)).toBe('okuma-2024-051');
    // Inside the transaction that inserts the reading, the serial just taken is seen.
    const ikinci = await k.islem(async (y) => {
      await ekle(y, 'okuma', { id: await sonrakiOkumaKimligi(y, 2025), durum: 'planlandi' });
      return sonrakiOkumaKimligi(y, 2025);
    });
    expect(ikinci).toBe('okuma-2025-014');
    await k.calistir("DELETE FROM okuma WHERE id LIKE 'okuma-2025-%' OR id LIKE 'okuma-2024-%' OR id LIKE 'okuma-20250-%'");
  });
});

describe('yukleyiciler', () => {
  it('kisi: listeler sira duzeninde, katmanlar eklenis sirasinda, mantiksallar mantiksal', async () => {
    await ekle(
      k,
      'kisi_terim',
      { kisi_id: 'kisi-aristoteles', terim_id: 'terim-rol-hoca', eksen: 'rol', alan: 'roller', sira: 1 },
      { kisi_id: 'kisi-aristoteles', terim_id: 'terim-rol-filozof', eksen: 'rol', alan: 'roller', sira: 0 },
      { kisi_id: 'kisi-aristoteles', terim_id: 'terim-yer-atina', eksen: 'yer', alan: 'vatandaslik', sira: 1 },
      { kisi_id: 'kisi-aristoteles', terim_id: 'terim-yer-makedonya', eksen: 'yer', alan: 'vatandaslik', sira: 0 },
      { kisi_id: 'kisi-aristoteles', terim_id: 'terim-yer-makedonya', eksen: 'yer', alan: 'dogum_yeri', sira: 0 },
      { kisi_id: 'kisi-aristoteles', terim_id: 'terim-dil-yunanca', eksen: 'dil', alan: 'yazi_dili', sira: 0 },
    );
    await ekle(
      k,
      'kanon',
      { baglam_turu: 'kisi', baglam_id: 'kisi-aristoteles', eser_id: 'eser-aristoteles-poetika', katman: 2 },
      { baglam_turu: 'kisi', baglam_id: 'kisi-aristoteles', eser_id: 'eser-aristoteles-organon', katman: 1 },
      { baglam_turu: 'kisi', baglam_id: 'kisi-aristoteles', eser_id: 'eser-aristoteles-metafizik', katman: 1 },
      { baglam_turu: 'terim', baglam_id: 'terim-disiplin-felsefe', eser_id: 'eser-aristoteles-poetika', katman: 3 },
    );
    expect(await kisiYukle(k, 'kisi-aristoteles')).toEqual({
      id: 'kisi-aristoteles',
      ad: 'Aristoteles',
      ozgun_ad: 'Ἀριστοτέλης',
      dogum_yili: -384,
      dogum_yili_yaklasik: true,
      olum_yili: -322,
      olum_yili_yaklasik: false,
      dogum_yeri: ['terim-yer-makedonya'],
      vatandaslik: ['terim-yer-makedonya', 'terim-yer-atina'],
      yazi_dili: ['terim-dil-yunanca'],
      gelenek: [],
      akim: [],
      roller: ['terim-rol-filozof', 'terim-rol-hoca'],
      disiplin: [],
      katman_1: ['eser-aristoteles-organon', 'eser-aristoteles-metafizik'],
      katman_2: ['eser-aristoteles-poetika'],
      katman_3: [],
      kanon_kaynak: 'dis',
      wikidata: 'Q868',
      dogrulandi: true,
    });
    expect(await kisiYukle(k, 'kisi-yok')).toBeNull();
  });

  it('eser: terim alanlari eksenle, kisiler rolle, iliskiler eklenis sirasinda', async () => {
    const id = 'eser-aristoteles-metafizik';
    await ekle(
      k,
      'eser_terim',
      { eser_id: id, terim_id: 'terim-disiplin-mantik', eksen: 'disiplin', sira: 1 },
      { eser_id: id, terim_id: 'terim-disiplin-felsefe', eksen: 'disiplin', sira: 0 },
      { eser_id: id, terim_id: 'terim-dil-yunanca', eksen: 'dil', sira: 0 },
    );
    await ekle(
      k,
      'eser_kisi',
      { eser_id: id, kisi_id: 'kisi-y-ayse', rol: 'editor', sira: 0 },
      { eser_id: id, kisi_id: 'kisi-aristoteles', rol: 'yazar', sira: 0 },
    );
    await ekle(
      k,
      'eser_eser',
      { kaynak_id: id, hedef_id: 'eser-aristoteles-poetika', tur: 'birlikte' },
      { kaynak_id: id, hedef_id: 'eser-aristoteles-organon', tur: 'onkosul' },
      { kaynak_id: id, hedef_id: 'eser-aristoteles-metafizik', tur: 'birlikte' },
    );
    const eser = await eserYukle(k, id);
    expect(eser).toMatchObject({
      baslik: 'Metafizik',
      ozgun_baslik: null,
      yazar: ['kisi-aristoteles'],
      editor: ['kisi-y-ayse'],
      yayin_yili: -350,
      yayin_yili_yaklasik: true,
      ozgun_dil: ['terim-dil-yunanca'],
      disiplin: ['terim-disiplin-felsefe', 'terim-disiplin-mantik'],
      bicim: [],
      donem_elle: [],
      z_yapi: 8,
      z_yapi_kaynak: 'tahmin',
      z_soyutluk: null,
      onkosul: ['eser-aristoteles-organon'],
      birlikte: ['eser-aristoteles-poetika', 'eser-aristoteles-metafizik'],
      yanit_verir: [],
      dogrulandi: false,
    });
    expect(Object.keys(eser!)).toHaveLength(26);
    expect(await eserYukle(k, 'eser-yok')).toBeNull();
  });

  it('baski ve okuma', async () => {
    await ekle(k, 'baski', { id: 'baski-metafizik-sentez-2019', baslik: 'Metafizik', yayinevi: 'Sentez', yayin_yili: 2019, format: 'basili', fiyat: 145.5, sahiplik: 'var', dogrulandi: 1 });
    await ekle(
      k,
      'baski_eser',
      { baski_id: 'baski-metafizik-sentez-2019', eser_id: 'eser-aristoteles-organon', sira: 1 },
      { baski_id: 'baski-metafizik-sentez-2019', eser_id: 'eser-aristoteles-metafizik', sira: 0 },
    );
    await ekle(k, 'baski_kisi', { baski_id: 'baski-metafizik-sentez-2019', kisi_id: 'kisi-y-ayse', rol: 'cevirmen', sira: 0 });
    expect(await baskiYukle(k, 'baski-metafizik-sentez-2019')).toMatchObject({
      eserler: ['eser-aristoteles-metafizik', 'eser-aristoteles-organon'],
      dil: null,
      cevirmen: ['kisi-y-ayse'],
      sayfa: null,
      fiyat: 145.5,
      sahiplik: 'var',
      isbn: null,
      dogrulandi: true,
    });
    await ekle(k, 'baski_dil', { baski_id: 'baski-metafizik-sentez-2019', terim_id: 'terim-dil-turkce' });
    expect((await baskiYukle(k, 'baski-metafizik-sentez-2019'))!.dil).toBe('terim-dil-turkce');

    await ekle(k, 'okuma', { id: 'okuma-2025-001', baski_id: 'baski-metafizik-sentez-2019', durum: 'birakildi', baslangic: '2025-01-02', birakma_sayfasi: 80, puan: 6 });
    await ekle(
      k,
      'okuma_eser',
      { okuma_id: 'okuma-2025-001', eser_id: 'eser-aristoteles-organon' },
      { okuma_id: 'okuma-2025-001', eser_id: 'eser-aristoteles-metafizik' },
    );
    await ekle(k, 'okuma_ruh_hali', { okuma_id: 'okuma-2025-001', deger: 'yorgun' }, { okuma_id: 'okuma-2025-001', deger: 'meraklı' });
    expect(await okumaYukle(k, 'okuma-2025-001')).toEqual({
      id: 'okuma-2025-001',
      baski: 'baski-metafizik-sentez-2019',
      eserler: ['eser-aristoteles-organon', 'eser-aristoteles-metafizik'],
      durum: 'birakildi',
      baslangic: '2025-01-02',
      bitis: null,
      birakma_sayfasi: 80,
      algilanan_zorluk: null,
      puan: 6,
      tempo: null,
      ruh_hali: ['yorgun', 'meraklı'],
      odak: null,
      notlar: null,
    });
    expect(await baskiYukle(k, 'baski-yok')).toBeNull();
    expect(await okumaYukle(k, 'okuma-1999-001')).toBeNull();
  });
});

describe('koken', () => {
  it('kaynak, cekirdek salt okunur denetimi ve bulgusu', async () => {
    expect(await kaynakOku(k, 'kisi', 'kisi-aristoteles')).toBe('cekirdek');
    expect(await kaynakOku(k, 'eser', 'eser-y-ayse-notlar')).toBe('yerel');
    expect(await kaynakOku(k, 'eser', 'eser-hic-yok')).toBe('yerel');
    await expect(cekirdekSaltOkunurDenetle(k, 'eser', 'eser-hic-yok')).resolves.toBeUndefined();
    await expect(cekirdekSaltOkunurDenetle(k, 'kisi', 'kisi-y-ayse')).resolves.toBeUndefined();

    const hata = await cekirdekSaltOkunurDenetle(k, 'eser', 'eser-aristoteles-poetika').then(
      () => null,
      (e: unknown) => e,
    );
    expect(hata).toBeInstanceOf(KayitYazmaHatasi);
    expect(hata).toMatchObject({
      name: 'KayitYazmaHatasi',
      kod: 'cekirdek-kaydi-salt-okunur',
      id: 'eser-aristoteles-poetika',
      message: "cekirdek-kaydi-salt-okunur: 'eser-aristoteles-poetika' seçkiden gelen bir kayıt; uygulamada değiştirilemez.",
    });
    expect(kayitHatasiBulgusu(hata as KayitYazmaHatasi)).toEqual({
      sertlik: 'hata',
      kod: 'cekirdek-kaydi-salt-okunur',
      mesaj: "cekirdek-kaydi-salt-okunur: 'eser-aristoteles-poetika' seçkiden gelen bir kayıt; uygulamada değiştirilemez.",
      kayitId: 'eser-aristoteles-poetika',
    });
    await expect(kaynakOku(k, 'terim' as 'eser', 'x')).rejects.toThrow(/gecersiz-tur/);
  });

  it('baska adlar sirali, yerine yalniz emekli kayitta', async () => {
    await ekle(k, 'kisi_baska_ad', { kisi_id: 'kisi-aristoteles', deger: 'Aristo' }, { kisi_id: 'kisi-aristoteles', deger: 'Aristotle' }, { kisi_id: 'kisi-aristoteles', deger: 'Arisṭū' });
    expect(await baskaAdlar(k, 'kisi', 'kisi-aristoteles')).toEqual(['Aristo', 'Aristotle', 'Arisṭū']);
    expect(await baskaAdlar(k, 'eser', 'eser-aristoteles-poetika')).toEqual([]);
    expect(await yerineKimligi(k, 'kisi', 'kisi-y-eski')).toBe('kisi-aristoteles');
    expect(await yerineKimligi(k, 'kisi', 'kisi-aristoteles')).toBeNull();
    expect(await yerineKimligi(k, 'eser', 'eser-yok')).toBeNull();
  });
});
