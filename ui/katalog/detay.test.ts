import { beforeAll, describe, expect, it } from 'vitest';
import { denemeKasasi, ekle, terim } from '../depo/deneme-kasasi';
import type { Istemci } from '../kopru/veritabani';
import { eserDetayi, kisiDetayi } from './detay';
import { asistanEseri, asistanKisisi } from './detay-asistan';

let k: Istemci;

const cekirdek = { kaynak: 'cekirdek', cekirdek_surum: 1 };
const W = 'eser-ana';
const X = 'eser-komsu';
const EMEKLI = 'eser-y-emekli';

beforeAll(async () => {
  k = await denemeKasasi();
  await ekle(
    k,
    'terim',
    terim('terim-disiplin-felsefe', 'Felsefe'),
    terim('terim-disiplin-etik', 'Etik'),
    terim('terim-bicim-roman', 'Roman'),
    terim('terim-donem-yeni', 'Yeni Dönem'),
    terim('terim-rol-yazar', 'Yazar'),
    terim('terim-rol-sair', 'Şair'),
    terim('terim-gelenek-bati', 'Batı'),
  );
  await ekle(
    k,
    'kisi',
    { id: 'kisi-a', ad: 'Ayşe Ak', ...cekirdek },
    { id: 'kisi-b', ad: 'Bora Bal', ...cekirdek },
    { id: 'kisi-c', ad: 'Cem Can', ...cekirdek },
    { id: 'kisi-y-iki', ad: 'İki Rollü' },
    { id: 'kisi-y-eski', ad: 'Ayşe Ak', kullanim_disi: 1, yerine: 'kisi-a' },
    { id: 'kisi-y-tek', ad: 'Tek Eserli' },
    { id: 'kisi-y-dort', ad: 'Dört Eserli' },
  );
  const eser = (id: string, baslik: string, yayin_yili: number, ek = {}) => ({ id, baslik, yayin_yili, ...ek });
  const z = (s: number, y: number, o: number) => ({ z_soyutluk: s, z_yapi: y, z_on_bilgi: o });
  await ekle(
    k,
    'eser',
    eser(W, 'Ana Eser', 1900, { ...cekirdek, ...z(3, 6, 9), baslik_kaynak: 'ceviri', turkce_ceviri: 'var' }),
    eser(X, 'Komşu', 1950, cekirdek),
    eser('eser-baska', 'Başka', 1960, cekirdek),
    eser(EMEKLI, 'Ana Eser (eski)', 1900, { kullanim_disi: 1, yerine: W }),
    eser('eser-y-ortak', 'Ortak Kitap', 2001),
    eser('eser-y-zeytin', 'Zeytin', 1999),
    eser('eser-y-tekli', 'Tekli', 2000, z(4, 4, 4)),
    eser('eser-y-d1', 'D1', 2000, z(3, 3, 3)),
    eser('eser-y-d2', 'D2', 2000, z(10, 10, 10)),
    eser('eser-y-d3', 'D3', 2000, z(5, 5, 5)),
    eser('eser-y-d4', 'D4', 2000, z(9, 9, 9)),
    eser('eser-y-d5', 'D5 puansız', 2000, { z_soyutluk: 1 }),
  );
  const ek = (eser_id: string, kisi_id: string, rol: string, sira = 0) => ({ eser_id, kisi_id, rol, sira });
  await ekle(
    k,
    'eser_kisi',
    ek(W, 'kisi-c', 'editor'),
    ek(W, 'kisi-b', 'yazar', 1),
    ek(W, 'kisi-a', 'yazar', 0),
    ek(X, 'kisi-a', 'yazar'),
    ek(EMEKLI, 'kisi-y-iki', 'yazar'),
    ek('eser-y-ortak', 'kisi-y-iki', 'editor'),
    ek('eser-y-ortak', 'kisi-y-iki', 'yazar'),
    ek('eser-y-zeytin', 'kisi-y-iki', 'editor'),
    ek('eser-y-tekli', 'kisi-y-tek', 'yazar'),
    ...['eser-y-d1', 'eser-y-d2', 'eser-y-d3', 'eser-y-d4', 'eser-y-d5'].map((e) => ek(e, 'kisi-y-dort', 'yazar')),
    ek('eser-y-tekli', 'kisi-y-dort', 'editor'), // an edited work does not count for author difficulty
  );
  const et = (eser_id: string, terim_id: string, sira = 0) => ({ eser_id, terim_id, eksen: terim_id.split('-')[1], sira });
  await ekle(
    k,
    'eser_terim',
    et(W, 'terim-disiplin-etik', 1),
    et(W, 'terim-disiplin-felsefe', 0),
    et(W, 'terim-bicim-roman'),
    et(W, 'terim-donem-yeni'),
  );
  const kt = (kisi_id: string, alan: string, terim_id: string, sira: number) => ({ kisi_id, alan, terim_id, eksen: terim_id.split('-')[1], sira });
  await ekle(
    k,
    'kisi_terim',
    kt('kisi-a', 'roller', 'terim-rol-yazar', 1),
    kt('kisi-a', 'roller', 'terim-rol-sair', 0),
    kt('kisi-a', 'gelenek', 'terim-gelenek-bati', 0),
  );
  await ekle(k, 'eser_baska_ad', { eser_id: W, deger: 'Zeta' }, { eser_id: W, deger: 'Alfa' });
  await ekle(k, 'kisi_baska_ad', { kisi_id: 'kisi-a', deger: 'A. Ak' });
  const ee = (kaynak_id: string, hedef_id: string, tur: string, gerekce: string | null = null) => ({ kaynak_id, hedef_id, tur, gerekce });
  await ekle(
    k,
    'eser_eser',
    ee(X, W, 'yanit_verir', 'cevap'),
    ee(W, X, 'onkosul', 'önce bu'),
    ee(W, 'eser-baska', 'birlikte'),
    ee(W, X, 'birlikte'),
    ee(W, EMEKLI, 'devami'), // relations to and from a retired work stay hidden
    ee(EMEKLI, W, 'onkosul'),
    ee('eser-baska', W, 'devami'),
  );
  const baski = (id: string, yayin_yili: number, ek = {}) => ({ id, baslik: `Baskı ${id}`, yayinevi: 'Yky', yayin_yili, format: 'basili', ...ek });
  await ekle(
    k,
    'baski',
    baski('baski-b', 1990, { sahiplik: 'var', sayfa: 320, z_dil: 4, dogrulandi: 1 }),
    baski('baski-a', 1990),
    baski('baski-c', 1980),
  );
  await ekle(
    k,
    'baski_eser',
    { baski_id: 'baski-b', eser_id: W, sira: 0 },
    { baski_id: 'baski-a', eser_id: W, sira: 0 },
    { baski_id: 'baski-c', eser_id: W, sira: 1 },
    { baski_id: 'baski-c', eser_id: X, sira: 0 },
  );
  await ekle(
    k,
    'baski_kisi',
    { baski_id: 'baski-b', kisi_id: 'kisi-c', rol: 'cevirmen', sira: 1 },
    { baski_id: 'baski-b', kisi_id: 'kisi-b', rol: 'cevirmen', sira: 0 },
  );
  await ekle(
    k,
    'okuma',
    { id: 'okuma-2019-001', durum: 'planlandi' },
    { id: 'okuma-2020-001', durum: 'okundu', baslangic: '2020-01-01', bitis: '2020-02-01', puan: 8 },
    { id: 'okuma-2021-001', durum: 'birakildi', baslangic: '2021-05-01' },
  );
  await ekle(
    k,
    'okuma_eser',
    { okuma_id: 'okuma-2019-001', eser_id: W },
    { okuma_id: 'okuma-2020-001', eser_id: W },
    { okuma_id: 'okuma-2021-001', eser_id: W },
  );
  await ekle(k, 'kutuphane', { eser_id: X, eklenme: '2024-01-01' });
  const kn = (baglam_turu: string, baglam_id: string, eser_id: string, katman: number, gerekce: string | null = null) => ({
    baglam_turu,
    baglam_id,
    eser_id,
    katman,
    gerekce,
    kaynak: 'tahmin',
  });
  await ekle(
    k,
    'kanon',
    kn('terim', 'terim-disiplin-felsefe', W, 2, 'temel'),
    kn('terim', 'terim-disiplin-etik', W, 2),
    kn('kisi', 'kisi-a', W, 1, 'başyapıt'),
    kn('kisi', 'kisi-a', X, 1),
    kn('kisi', 'kisi-a', EMEKLI, 1),
    kn('kisi', 'kisi-a', 'eser-baska', 3),
  );
});

describe('eser ayrintisi', () => {
  it('her liste belirlenen sirada; ozet alanlari gorunumlerden', async () => {
    const d = await eserDetayi(k, W);
    expect(d).not.toBeNull();
    expect(d!.eser).toMatchObject({ id: W, baslik: 'Ana Eser', yazar: ['kisi-a', 'kisi-b'], editor: ['kisi-c'] });
    expect(d!.kisiler).toEqual([
      { kisi_id: 'kisi-a', ad: 'Ayşe Ak', rol: 'yazar', sira: 0 },
      { kisi_id: 'kisi-b', ad: 'Bora Bal', rol: 'yazar', sira: 1 },
      { kisi_id: 'kisi-c', ad: 'Cem Can', rol: 'editor', sira: 0 },
    ]);
    expect(d!.terimler.map((t) => [t.eksen, t.terim_id, t.ad])).toEqual([
      ['bicim', 'terim-bicim-roman', 'Roman'],
      ['disiplin', 'terim-disiplin-felsefe', 'Felsefe'],
      ['disiplin', 'terim-disiplin-etik', 'Etik'],
      ['donem', 'terim-donem-yeni', 'Yeni Dönem'],
    ]);
    expect(d!.baskilar).toEqual([
      { baski_id: 'baski-c', baslik: 'Baskı baski-c', yayinevi: 'Yky', yayin_yili: 1980, sahiplik: null, sayfa: null, format: 'basili', z_dil: null, dogrulandi: false, cevirmenler: null },
      { baski_id: 'baski-a', baslik: 'Baskı baski-a', yayinevi: 'Yky', yayin_yili: 1990, sahiplik: null, sayfa: null, format: 'basili', z_dil: null, dogrulandi: false, cevirmenler: null },
      { baski_id: 'baski-b', baslik: 'Baskı baski-b', yayinevi: 'Yky', yayin_yili: 1990, sahiplik: 'var', sayfa: 320, format: 'basili', z_dil: 4, dogrulandi: true, cevirmenler: 'Bora Bal, Cem Can' },
    ]);
    // Oldest first; the reading without dates comes last.
    expect(d!.okumalar).toEqual([
      { okuma_id: 'okuma-2020-001', durum: 'okundu', baslangic: '2020-01-01', bitis: '2020-02-01', puan: 8 },
      { okuma_id: 'okuma-2021-001', durum: 'birakildi', baslangic: '2021-05-01', bitis: null, puan: null },
      { okuma_id: 'okuma-2019-001', durum: 'planlandi', baslangic: null, bitis: null, puan: null },
    ]);
    expect(d!.iliskiler).toEqual([
      { tur: 'birlikte', hedef_id: 'eser-baska', hedef_baslik: 'Başka', yon: 'giden', gerekce: null },
      { tur: 'birlikte', hedef_id: X, hedef_baslik: 'Komşu', yon: 'giden', gerekce: null },
      { tur: 'onkosul', hedef_id: X, hedef_baslik: 'Komşu', yon: 'giden', gerekce: 'önce bu' },
      { tur: 'devami', hedef_id: 'eser-baska', hedef_baslik: 'Başka', yon: 'gelen', gerekce: null },
      { tur: 'yanit_verir', hedef_id: X, hedef_baslik: 'Komşu', yon: 'gelen', gerekce: 'cevap' },
    ]);
    expect(d!.kanon).toEqual([
      { baglam_turu: 'kisi', baglam_id: 'kisi-a', baglam_ad: 'Ayşe Ak', katman: 1, kaynak: 'tahmin', gerekce: 'başyapıt' },
      { baglam_turu: 'terim', baglam_id: 'terim-disiplin-etik', baglam_ad: 'Etik', katman: 2, kaynak: 'tahmin', gerekce: null },
      { baglam_turu: 'terim', baglam_id: 'terim-disiplin-felsefe', baglam_ad: 'Felsefe', katman: 2, kaynak: 'tahmin', gerekce: 'temel' },
    ]);
    const { eser: _e, kisiler: _k, terimler: _t, baskilar: _b, okumalar: _o, iliskiler: _i, kanon: _kn, ...ozet } = d!;
    // The latest dated reading decides the relation; the undated planned one does not, nor is it counted.
    expect(ozet).toEqual({
      z_genel: 6,
      donem_id: 'terim-donem-yeni',
      iliski: 'birakildi',
      okuma_sayisi: 2,
      ilk_okuma: '2020-01-01',
      yerine: null,
      kaynak: 'cekirdek',
      kutuphanede: true,
      kutuphane_isareti: false,
      baslik_kaynak: 'ceviri',
      turkce_ceviri: 'var',
      baska_adlar: ['Alfa', 'Zeta'],
    });
  });

  it('okumasiz eser: aday, sifir okuma; isaretli olan kutuphanede', async () => {
    expect(await eserDetayi(k, X)).toMatchObject({
      okumalar: [],
      iliski: 'aday',
      okuma_sayisi: 0,
      ilk_okuma: null,
      z_genel: null,
      donem_id: null,
      kutuphanede: true,
      kutuphane_isareti: true,
      baska_adlar: [],
    });
  });

  it('emekli eserin ayrintisi yuklenir, yerine dolu; yok olan eser null', async () => {
    const d = await eserDetayi(k, EMEKLI);
    expect(d).toMatchObject({ yerine: W, kaynak: 'yerel', kutuphanede: false });
    // Seen from the retired work itself, the other side is live and so listed.
    expect(d!.iliskiler).toEqual([
      { tur: 'onkosul', hedef_id: W, hedef_baslik: 'Ana Eser', yon: 'giden', gerekce: null },
      { tur: 'devami', hedef_id: W, hedef_baslik: 'Ana Eser', yon: 'gelen', gerekce: null },
    ]);
    expect(await eserDetayi(k, 'eser-yok')).toBeNull();
  });
});

describe('kisi ayrintisi', () => {
  it('terimler, eserler basliga gore, kanon katman ve esere gore; emekli eser yok', async () => {
    const d = await kisiDetayi(k, 'kisi-a');
    expect(d!.kisi).toMatchObject({ id: 'kisi-a', roller: ['terim-rol-sair', 'terim-rol-yazar'], katman_1: [W, X, EMEKLI] });
    expect(d!.terimler).toEqual([
      { alan: 'gelenek', terim_id: 'terim-gelenek-bati', ad: 'Batı', eksen: 'gelenek', sira: 0 },
      { alan: 'roller', terim_id: 'terim-rol-sair', ad: 'Şair', eksen: 'rol', sira: 0 },
      { alan: 'roller', terim_id: 'terim-rol-yazar', ad: 'Yazar', eksen: 'rol', sira: 1 },
    ]);
    expect(d!.eserler.map((e) => [e.id, e.roller, e.iliski])).toEqual([
      [W, ['yazar'], 'birakildi'],
      [X, ['yazar'], 'aday'],
    ]);
    expect(d!.kanon).toEqual([
      { eser_id: W, baslik: 'Ana Eser', ozgun_baslik: null, katman: 1, gerekce: 'başyapıt' },
      { eser_id: X, baslik: 'Komşu', ozgun_baslik: null, katman: 1, gerekce: null },
      { eser_id: 'eser-baska', baslik: 'Başka', ozgun_baslik: null, katman: 3, gerekce: null },
    ]);
    expect(d).toMatchObject({ z_yazar: null, yerine: null, kaynak: 'cekirdek', baska_adlar: ['A. Ak'] });
  });

  it('ayni eserin hem yazari hem editoru: eser bir kez, roller yazar sonra editor', async () => {
    const d = await kisiDetayi(k, 'kisi-y-iki');
    expect(d!.eserler.map((e) => [e.id, e.roller])).toEqual([
      ['eser-y-ortak', ['yazar', 'editor']],
      ['eser-y-zeytin', ['editor']],
    ]);
    expect(d).toMatchObject({ kaynak: 'yerel', kanon: [], terimler: [] });
  });

  it('yazar zorlugu: tek puanli eserde yok, 3-5-9-10 icin ortanca 7', async () => {
    expect((await kisiDetayi(k, 'kisi-y-tek'))!.z_yazar).toBeNull();
    expect((await kisiDetayi(k, 'kisi-y-dort'))!.z_yazar).toBe(7);
  });

  it('emekli kisi yerine ile yuklenir; yok olan kisi null', async () => {
    expect(await kisiDetayi(k, 'kisi-y-eski')).toMatchObject({ yerine: 'kisi-a', eserler: [] });
    expect(await kisiDetayi(k, 'kisi-yok')).toBeNull();
  });
});

describe('asistanin bicimleri', () => {
  it('eser: alanlar ve adlar, kaynak secki, yerine yalniz doluysa', async () => {
    const e = await asistanEseri(k, W);
    expect(e).toEqual({
      id: W,
      baslik: 'Ana Eser',
      ozgun_baslik: null,
      yayin_yili: 1900,
      yayin_yili_yaklasik: false,
      kisiler: [
        { id: 'kisi-a', ad: 'Ayşe Ak', rol: 'yazar' },
        { id: 'kisi-b', ad: 'Bora Bal', rol: 'yazar' },
        { id: 'kisi-c', ad: 'Cem Can', rol: 'editor' },
      ],
      baska_adlar: ['Alfa', 'Zeta'],
      terimler: [
        { id: 'terim-bicim-roman', ad: 'Roman', eksen: 'bicim' },
        { id: 'terim-disiplin-felsefe', ad: 'Felsefe', eksen: 'disiplin' },
        { id: 'terim-disiplin-etik', ad: 'Etik', eksen: 'disiplin' },
        { id: 'terim-donem-yeni', ad: 'Yeni Dönem', eksen: 'donem' },
      ],
      kanon: [
        { baglam_turu: 'kisi', baglam_id: 'kisi-a', baglam_ad: 'Ayşe Ak', katman: 1, gerekce: 'başyapıt' },
        { baglam_turu: 'terim', baglam_id: 'terim-disiplin-etik', baglam_ad: 'Etik', katman: 2, gerekce: null },
        { baglam_turu: 'terim', baglam_id: 'terim-disiplin-felsefe', baglam_ad: 'Felsefe', katman: 2, gerekce: 'temel' },
      ],
      iliskiler: [
        { tur: 'birlikte', yon: 'giden', eser_id: 'eser-baska', baslik: 'Başka', gerekce: null },
        { tur: 'birlikte', yon: 'giden', eser_id: X, baslik: 'Komşu', gerekce: null },
        { tur: 'onkosul', yon: 'giden', eser_id: X, baslik: 'Komşu', gerekce: 'önce bu' },
        { tur: 'devami', yon: 'gelen', eser_id: 'eser-baska', baslik: 'Başka', gerekce: null },
        { tur: 'yanit_verir', yon: 'gelen', eser_id: X, baslik: 'Komşu', gerekce: 'cevap' },
      ],
      turkce_ceviri: 'var',
      baskilar: [
        { id: 'baski-c', baslik: 'Baskı baski-c', yayinevi: 'Yky', yayin_yili: 1980, cevirmenler: null },
        { id: 'baski-a', baslik: 'Baskı baski-a', yayinevi: 'Yky', yayin_yili: 1990, cevirmenler: null },
        { id: 'baski-b', baslik: 'Baskı baski-b', yayinevi: 'Yky', yayin_yili: 1990, cevirmenler: 'Bora Bal, Cem Can' },
      ],
      iliski: 'birakildi',
      okumalar: [
        { okuma_id: 'okuma-2020-001', durum: 'okundu', baslangic: '2020-01-01', bitis: '2020-02-01', puan: 8 },
        { okuma_id: 'okuma-2021-001', durum: 'birakildi', baslangic: '2021-05-01', bitis: null, puan: null },
        { okuma_id: 'okuma-2019-001', durum: 'planlandi', baslangic: null, bitis: null, puan: null },
      ],
      kutuphanede: true,
      kaynak: 'secki',
    });
    expect(await asistanEseri(k, EMEKLI)).toMatchObject({ kaynak: 'yerel', yerine: W });
  });

  it('kisi: kanonda her eserin iliskisi, eserlerde roller; emekli kisi yerine ile', async () => {
    expect(await asistanKisisi(k, 'kisi-a')).toEqual({
      id: 'kisi-a',
      ad: 'Ayşe Ak',
      dogum_yili: null,
      olum_yili: null,
      baska_adlar: ['A. Ak'],
      terimler: [
        { alan: 'gelenek', id: 'terim-gelenek-bati', ad: 'Batı' },
        { alan: 'roller', id: 'terim-rol-sair', ad: 'Şair' },
        { alan: 'roller', id: 'terim-rol-yazar', ad: 'Yazar' },
      ],
      kanon: [
        { katman: 1, eser_id: W, baslik: 'Ana Eser', gerekce: 'başyapıt', iliski: 'birakildi' },
        { katman: 1, eser_id: X, baslik: 'Komşu', gerekce: null, iliski: 'aday' },
        { katman: 3, eser_id: 'eser-baska', baslik: 'Başka', gerekce: null, iliski: 'aday' },
      ],
      eserler: [
        { id: W, baslik: 'Ana Eser', yayin_yili: 1900, roller: ['yazar'], iliski: 'birakildi' },
        { id: X, baslik: 'Komşu', yayin_yili: 1950, roller: ['yazar'], iliski: 'aday' },
      ],
      kaynak: 'secki',
    });
    expect(await asistanKisisi(k, 'kisi-y-eski')).toMatchObject({ kaynak: 'yerel', yerine: 'kisi-a' });
  });

  it('bulunamayan kayit: hata ve oneri; metin olmayan kimlik bos kimlik sayilir', async () => {
    expect(await asistanEseri(k, 'eser-yok')).toEqual({ hata: "'eser-yok' kimlikli eser yok.", oneri: 'eser_ara ile kimliği bul.' });
    expect(await asistanKisisi(k, 'kisi-yok')).toEqual({ hata: "'kisi-yok' kimlikli kişi yok.", oneri: 'kisi_ara ile kimliği bul.' });
    expect(await asistanEseri(k, 7)).toEqual({ hata: "'' kimlikli eser yok.", oneri: 'eser_ara ile kimliği bul.' });
  });
});
