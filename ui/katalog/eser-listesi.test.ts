import { beforeAll, describe, expect, it } from 'vitest';
import { denemeKasasi, ekle, terim } from '../depo/deneme-kasasi';
import type { Istemci } from '../kopru/veritabani';
import { eserListesi, type EserSuzgeci } from './eser-listesi';

let k: Istemci;

const cekirdek = { kaynak: 'cekirdek', cekirdek_surum: 1 };

beforeAll(async () => {
  k = await denemeKasasi();
  await ekle(
    k,
    'terim',
    terim('terim-disiplin-felsefe', 'Felsefe'),
    terim('terim-disiplin-etik', 'Etik'),
    terim('terim-disiplin-edebiyat', 'Edebiyat'),
    terim('terim-bicim-roman', 'Roman'),
    terim('terim-bicim-deneme', 'Deneme'),
    terim('terim-bicim-diyalog', 'Diyalog'),
    terim('terim-dil-turkce', 'Türkçe'),
    terim('terim-dil-fransizca', 'Fransızca'),
    terim('terim-donem-cumhuriyet', 'Cumhuriyet'),
  );
  await ekle(k, 'terim_ust', { terim_id: 'terim-disiplin-etik', ust_id: 'terim-disiplin-felsefe', sira: 0 });
  await ekle(
    k,
    'kisi',
    { id: 'kisi-resat', ad: 'Reşat Nuri Güntekin', ...cekirdek },
    { id: 'kisi-ek', ad: 'Ahmet Ek', ...cekirdek },
    { id: 'kisi-camus', ad: 'Albert Camus', ...cekirdek },
    { id: 'kisi-platon', ad: 'Platon', ...cekirdek },
    { id: 'kisi-y-isikci', ad: 'Ali Işıkçı' },
  );
  await ekle(
    k,
    'eser',
    { id: 'eser-resat-calikusu', baslik: 'Çalıkuşu', yayin_yili: 1922, z_soyutluk: 4, z_yapi: 4, z_on_bilgi: 4, ...cekirdek },
    { id: 'eser-camus-yabanci', baslik: 'Yabancı', ozgun_baslik: "L'Étranger", yayin_yili: 1942, z_soyutluk: 5, z_yapi: 6, turkce_ceviri: 'var', ...cekirdek },
    { id: 'eser-platon-devlet', baslik: 'Devlet', ozgun_baslik: 'Πολιτεία', yayin_yili: -375, z_soyutluk: 9, z_yapi: 9, z_on_bilgi: 8, ...cekirdek },
    { id: 'eser-a-devlet', baslik: 'Devlet', yayin_yili: 1500, ...cekirdek },
    { id: 'eser-y-isikci-deneme', baslik: 'Deneme Yazıları', yayin_yili: 1990, z_soyutluk: 2, z_yapi: 2, z_on_bilgi: 2 },
    { id: 'eser-y-derleme', baslik: 'Derleme', yayin_yili: 1990, turkce_ceviri: 'yok' },
    { id: 'eser-y-zeytin', baslik: 'Zeytin', ozgun_baslik: '  ', yayin_yili: 2000 },
    { id: 'eser-y-eski', baslik: 'Çalıkuşu', yayin_yili: 1922, kullanim_disi: 1, yerine: 'eser-resat-calikusu' },
  );
  await ekle(
    k,
    'eser_kisi',
    { eser_id: 'eser-resat-calikusu', kisi_id: 'kisi-ek', rol: 'yazar', sira: 1 },
    { eser_id: 'eser-resat-calikusu', kisi_id: 'kisi-resat', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-resat-calikusu', kisi_id: 'kisi-camus', rol: 'editor', sira: 0 },
    { eser_id: 'eser-camus-yabanci', kisi_id: 'kisi-camus', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-platon-devlet', kisi_id: 'kisi-platon', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-y-isikci-deneme', kisi_id: 'kisi-y-isikci', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-y-derleme', kisi_id: 'kisi-y-isikci', rol: 'editor', sira: 0 },
    { eser_id: 'eser-y-eski', kisi_id: 'kisi-resat', rol: 'yazar', sira: 0 },
  );
  const et = (eser_id: string, terim_id: string, sira = 0) => ({ eser_id, terim_id, eksen: terim_id.split('-')[1], sira });
  await ekle(
    k,
    'eser_terim',
    et('eser-resat-calikusu', 'terim-disiplin-edebiyat'),
    et('eser-resat-calikusu', 'terim-bicim-roman'),
    et('eser-resat-calikusu', 'terim-donem-cumhuriyet'),
    et('eser-camus-yabanci', 'terim-disiplin-edebiyat'),
    et('eser-platon-devlet', 'terim-disiplin-felsefe', 0),
    et('eser-platon-devlet', 'terim-disiplin-etik', 1),
    et('eser-platon-devlet', 'terim-bicim-diyalog'),
    et('eser-y-isikci-deneme', 'terim-disiplin-etik'),
    et('eser-y-isikci-deneme', 'terim-bicim-deneme'),
    et('eser-y-derleme', 'terim-disiplin-felsefe'),
    et('eser-y-eski', 'terim-disiplin-felsefe'),
  );
  await ekle(k, 'eser_baska_ad', { eser_id: 'eser-platon-devlet', deger: 'Politeia' });
  const baski = (id: string, baslik: string, yayinevi: string, yayin_yili: number) => ({ id, baslik, yayinevi, yayin_yili, format: 'basili' });
  await ekle(
    k,
    'baski',
    baski('baski-calikusu-b', 'Çalıkuşu', 'Can', 1940),
    baski('baski-calikusu-a', 'Çalıkuşu', 'Yky', 1940),
    baski('baski-calikusu-c', 'Çalıkuşu', 'İnkılap', 1950),
    baski('baski-deneme', 'Deneme Yazıları', 'Yky', 1995),
    baski('baski-derleme', 'Derleme', 'Yky', 1995),
  );
  await ekle(
    k,
    'baski_eser',
    { baski_id: 'baski-calikusu-a', eser_id: 'eser-resat-calikusu', sira: 0 },
    { baski_id: 'baski-calikusu-b', eser_id: 'eser-resat-calikusu', sira: 0 },
    { baski_id: 'baski-calikusu-c', eser_id: 'eser-resat-calikusu', sira: 0 },
    { baski_id: 'baski-deneme', eser_id: 'eser-y-isikci-deneme', sira: 0 },
    { baski_id: 'baski-derleme', eser_id: 'eser-y-derleme', sira: 0 },
  );
  await ekle(
    k,
    'baski_dil',
    { baski_id: 'baski-calikusu-a', terim_id: 'terim-dil-fransizca' },
    { baski_id: 'baski-deneme', terim_id: 'terim-dil-turkce' },
    { baski_id: 'baski-derleme', terim_id: 'terim-dil-turkce' },
  );
  await ekle(
    k,
    'okuma',
    { id: 'okuma-2020-001', durum: 'okundu', baslangic: '2020-04-01', bitis: '2020-05-01' },
    { id: 'okuma-2024-001', durum: 'okunuyor', baslangic: '2024-01-10' },
    { id: 'okuma-2025-001', durum: 'planlandi' },
  );
  await ekle(
    k,
    'okuma_eser',
    { okuma_id: 'okuma-2020-001', eser_id: 'eser-resat-calikusu' },
    { okuma_id: 'okuma-2024-001', eser_id: 'eser-platon-devlet' },
    { okuma_id: 'okuma-2025-001', eser_id: 'eser-y-derleme' },
  );
  await ekle(k, 'kutuphane', { eser_id: 'eser-camus-yabanci', eklenme: '2024-02-02' });
  const kn = (baglam_id: string, eser_id: string, katman: number) => ({ baglam_turu: 'terim', baglam_id, eser_id, katman });
  await ekle(
    k,
    'kanon',
    kn('terim-disiplin-felsefe', 'eser-platon-devlet', 1),
    kn('terim-disiplin-felsefe', 'eser-y-isikci-deneme', 1),
    kn('terim-disiplin-felsefe', 'eser-camus-yabanci', 2), // in the canon without carrying the term
    kn('terim-disiplin-felsefe', 'eser-y-derleme', 3),
    kn('terim-disiplin-etik', 'eser-resat-calikusu', 1), // a narrower term's canon is not the term's own
  );
});

const kimlikler = async (s: EserSuzgeci) => (await eserListesi(k, s)).satirlar.map((r) => r.id);

const C = 'eser-resat-calikusu';
const Y = 'eser-camus-yabanci';
const D = 'eser-platon-devlet';
const A = 'eser-a-devlet';
const N = 'eser-y-isikci-deneme';
const R = 'eser-y-derleme';
const Z = 'eser-y-zeytin';

describe('eser listesi: satir ve siralar', () => {
  it('satir sutunlari: yazarlar sirayla, ilk terimler, en eski baski, okuma ozeti, donem', async () => {
    const { satirlar, toplam } = await eserListesi(k, { metin: 'çalıkuşu' });
    expect(toplam).toBe(1);
    expect(satirlar).toEqual([
      {
        id: C,
        baslik: 'Çalıkuşu',
        ozgun_baslik: null,
        yazarlar: 'Reşat Nuri Güntekin, Ahmet Ek',
        yayin_yili: 1922,
        yayin_yili_yaklasik: 0,
        donem_id: 'terim-donem-cumhuriyet',
        iliski: 'okundu',
        z_genel: 4,
        okuma_sayisi: 1,
        son_okuma: '2020-05-01',
        disiplin_adi: 'Edebiyat',
        bicim_adi: 'Roman',
        baski_yayinevi: 'Yky',
        baski_yili: 1940,
        kaynak: 'cekirdek',
        turkce_ceviri: null,
        kanon_katman: null,
      },
    ]);
    const [devlet] = (await eserListesi(k, { metin: 'politeia' })).satirlar;
    expect(devlet).toMatchObject({ id: D, disiplin_adi: 'Felsefe', iliski: 'okunuyor', yazarlar: 'Platon' });
    const [derleme] = (await eserListesi(k, { metin: 'derleme' })).satirlar;
    // Editors are not authors; a planned reading is no reading in the summary.
    expect(derleme).toMatchObject({ yazarlar: null, okuma_sayisi: null, son_okuma: null, iliski: 'planlandi' });
  });

  it('siralar: yonler, NULLS LAST her iki yonde, kimlikle esitlik bozma; emekli eser yok', async () => {
    const tablo: [EserSuzgeci, string[]][] = [
      [{}, [C, N, R, A, D, Y, Z]],
      [{ yon: 'azalan' }, [Z, Y, A, D, R, N, C]],
      [{ baslikSirasi: 'ozgun' }, [C, N, R, A, Y, Z, D]], // a blank source title sorts under the Turkish one
      [{ siralama: 'yil' }, [D, A, C, Y, R, N, Z]],
      [{ siralama: 'zorluk' }, [N, C, D, A, Y, R, Z]],
      [{ siralama: 'zorluk', yon: 'azalan' }, [D, C, N, A, Y, R, Z]],
      [{ siralama: 'son_okuma' }, [C, D, A, Y, R, N, Z]],
      [{ siralama: 'son_okuma', yon: 'azalan' }, [D, C, A, Y, R, N, Z]],
      [{ siralama: 'bilinmeyen' as never, yon: 'yukari' as never }, [C, N, R, A, D, Y, Z]],
    ];
    for (const [s, beklenen] of tablo) expect(await kimlikler(s), JSON.stringify(s)).toEqual(beklenen);
  });

  it('sayfalama: pencere ve ayri sayim', async () => {
    expect(await eserListesi(k, { limit: 2, atla: 1 })).toMatchObject({ toplam: 7, satirlar: [{ id: N }, { id: R }] });
    expect(await kimlikler({ atla: 5 })).toEqual([Y, Z]);
    expect(await kimlikler({ limit: 3 })).toEqual([C, N, R]);
    expect(await eserListesi(k, { limit: 0 })).toEqual({ satirlar: [], toplam: 7 });
    expect(await eserListesi(k, { atla: 50 })).toEqual({ satirlar: [], toplam: 7 });
  });
});

describe('eser listesi: suzgecler', () => {
  it('metin: buyuk-kucuk harf ve Turkce harfler katlanir, tablo disi harfler aksanini korur', async () => {
    const tablo: [string, string[]][] = [
      ['ÇALIKUŞU', [C]],
      ['çalıkuşu', [C]],
      ['  calikusu ', [C]],
      ['etranger', []],
      ["L'ÉTRANGER", [Y]],
      ['isikci', [N]], // the author counts, the editor of Derleme does not
      ['REŞAT', [C]],
      ['politeia', [D]], // another name of the work
      ['Πολιτεία', [D]], // source-language title
      ['', [C, N, R, A, D, Y, Z]],
    ];
    for (const [metin, beklenen] of tablo) expect(await kimlikler({ metin }), metin).toEqual(beklenen);
  });

  it('terimler alt agaciyla, birden cok terim hepsi; kisi her rolde', async () => {
    expect(await kimlikler({ terimler: ['terim-disiplin-felsefe'] })).toEqual([N, R, D]);
    expect(await kimlikler({ terimler: ['terim-disiplin-etik'] })).toEqual([N, D]);
    expect(await kimlikler({ terimler: ['terim-disiplin-felsefe', 'terim-bicim-diyalog'] })).toEqual([D]);
    expect(await kimlikler({ terimler: ['terim-disiplin-yok'] })).toEqual([]);
    expect(await kimlikler({ kisi: 'kisi-y-isikci' })).toEqual([N, R]);
  });

  it('yillar dahil, kutuphane, Turkce, okunmus', async () => {
    expect(await kimlikler({ yilBaslangic: 1922, yilBitis: 1990 })).toEqual([C, N, R, Y]);
    expect(await kimlikler({ yilBitis: 0, siralama: 'yil' })).toEqual([D]);
    // Local works, marked works and works with a reading; not the unmarked core work.
    expect(await kimlikler({ kutuphane: true })).toEqual([C, N, R, D, Y, Z]);
    // Known translation, or nothing known and a Turkish edition; not a known "yok".
    expect(await kimlikler({ turkce: true })).toEqual([N, Y]);
    expect(await kimlikler({ okunmus: true })).toEqual([C, D]);
    expect(await kimlikler({ okunmus: false })).toEqual([N, R, A, Y, Z]);
    expect(await kimlikler({ kutuphane: false, turkce: false })).toHaveLength(7);
  });

  it('kanon: terimin kendi kanonu katmana kadar, once katmana gore', async () => {
    const { satirlar, toplam } = await eserListesi(k, { kanon: { baglam_id: 'terim-disiplin-felsefe', enCok: 2 } });
    expect(toplam).toBe(3);
    expect(satirlar.map((r) => [r.id, r.kanon_katman])).toEqual([[N, 1], [D, 1], [Y, 2]]);
    const ters = await eserListesi(k, { kanon: { baglam_id: 'terim-disiplin-felsefe', enCok: 3 }, yon: 'azalan' });
    expect(ters.satirlar.map((r) => r.id)).toEqual([D, N, Y, R]);
    expect(await kimlikler({ kanon: { baglam_id: 'terim-disiplin-felsefe', enCok: 1 }, atla: 1, limit: 1 })).toEqual([D]);
  });

  it('suzgecler birlikte: metin, terim ve sayfa', async () => {
    const s: EserSuzgeci = { metin: 'de', terimler: ['terim-disiplin-felsefe'], limit: 1, atla: 1 };
    expect(await eserListesi(k, s)).toMatchObject({ toplam: 3, satirlar: [{ id: R }] });
  });
});

describe('eser listesi: donem', () => {
  it('her eser icin gorunumun verdigi donem (iki donem kapsarsa kucuk kimlik)', async () => {
    const v = await denemeKasasi();
    const ust = (terim_id: string, ust_id: string) => ({ terim_id, ust_id, sira: 0 });
    await ekle(
      v,
      'terim',
      terim('terim-disiplin-felsefe', 'Felsefe'),
      terim('terim-disiplin-etik', 'Etik'),
      terim('terim-disiplin-alt-etik', 'Alt etik'),
      terim('terim-disiplin-dongu-a', 'Döngü A'),
      terim('terim-disiplin-dongu-b', 'Döngü B'),
      terim('terim-gelenek-islam', 'İslam düşüncesi'),
    );
    await ekle(
      v,
      'terim_ust',
      ust('terim-disiplin-etik', 'terim-disiplin-felsefe'),
      ust('terim-disiplin-alt-etik', 'terim-disiplin-etik'),
      ust('terim-disiplin-dongu-a', 'terim-disiplin-dongu-b'),
      ust('terim-disiplin-dongu-b', 'terim-disiplin-dongu-a'),
    );
    const donem = (id: string, bas: number, bit: number | null, ek = {}) => terim(id, id, { yil_baslangic: bas, yil_bitis: bit, ...ek });
    await ekle(
      v,
      'terim',
      donem('terim-donem-antik', -600, 500, { disiplin_id: 'terim-disiplin-felsefe' }),
      donem('terim-donem-orta', 500, 1500, { disiplin_id: 'terim-disiplin-felsefe' }),
      donem('terim-donem-gec-orta', 1200, 1500, { disiplin_id: 'terim-disiplin-felsefe' }),
      donem('terim-donem-modern', 1500, null, { disiplin_id: 'terim-disiplin-felsefe' }),
      donem('terim-donem-klasik-islam', 750, 1258, { gelenek_id: 'terim-gelenek-islam' }),
      donem('terim-donem-eski-islam', 700, 1350, { gelenek_id: 'terim-gelenek-islam', kaynak: 'yerel', kullanim_disi: 1, yerine: 'terim-donem-klasik-islam' }),
      donem('terim-donem-karma', 1400, 1600, { disiplin_id: 'terim-disiplin-felsefe', gelenek_id: 'terim-gelenek-islam' }),
    );
    const eserler: [string, number, [string, string, number?][]][] = [
      ['eser-etik-1700', 1700, [['terim-disiplin-etik', 'disiplin']]],
      ['eser-alt-etik-100', 100, [['terim-disiplin-alt-etik', 'disiplin']]],
      ['eser-alt-etik-500', 500, [['terim-disiplin-alt-etik', 'disiplin']]],
      ['eser-islam-1000', 1000, [['terim-disiplin-etik', 'disiplin'], ['terim-gelenek-islam', 'gelenek']]],
      ['eser-elle', -100, [['terim-disiplin-etik', 'disiplin'], ['terim-donem-modern', 'donem']]],
      ['eser-islam-1450', 1450, [['terim-disiplin-felsefe', 'disiplin'], ['terim-gelenek-islam', 'gelenek']]],
      ['eser-bos', 1000, []],
      ['eser-ikinci-disiplin', 1700, [['terim-disiplin-edebiyat', 'disiplin'], ['terim-disiplin-etik', 'disiplin', 1]]],
      ['eser-islam-1300', 1300, [['terim-gelenek-islam', 'gelenek'], ['terim-disiplin-felsefe', 'disiplin']]],
      ['eser-yalniz-gelenek', 1300, [['terim-gelenek-islam', 'gelenek']]],
      ['eser-dongu', 1000, [['terim-disiplin-dongu-a', 'disiplin']]],
    ];
    await ekle(v, 'terim', terim('terim-disiplin-edebiyat', 'Edebiyat'));
    for (const [id, yil, terimler] of eserler) {
      await ekle(v, 'eser', { id, baslik: id, yayin_yili: yil });
      for (const [terim_id, eksen, sira = 0] of terimler) await ekle(v, 'eser_terim', { eser_id: id, terim_id, eksen, sira });
    }
    const listede = new Map((await eserListesi(v)).satirlar.map((r) => [r.id, r.donem_id]));
    const gorunumde = await v.sorgula<{ id: string; donem_id: string | null }>(
      'SELECT e.id AS id, (SELECT MIN(vd.donem_id) FROM v_eser_donem vd WHERE vd.eser_id = e.id) AS donem_id FROM eser e',
    );
    expect(listede.size).toBe(eserler.length);
    for (const g of gorunumde) expect(listede.get(g.id), g.id).toBe(g.donem_id);
    expect(Object.fromEntries(listede)).toMatchObject({
      'eser-islam-1300': 'terim-donem-gec-orta', // two periods of the discipline's table cover 1300
      'eser-alt-etik-100': 'terim-donem-antik', // the root two levels up
      'eser-elle': 'terim-donem-modern',
      'eser-islam-1000': 'terim-donem-klasik-islam',
      'eser-dongu': null,
      'eser-yalniz-gelenek': null,
    });
  });
});
