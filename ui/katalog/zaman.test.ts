import { beforeAll, describe, expect, it } from 'vitest';
import { denemeKasasi, ekle, terim } from '../depo/deneme-kasasi';
import type { Istemci } from '../kopru/veritabani';
import { kapsamOkumalari, zamanVerisi, type ZamanOkumasi } from './zaman';
import {
  eserAraligi,
  isaretAdimi,
  isaretler,
  okumaEtiketYeri,
  olcekUydur,
  satirlaraDiz,
  yasamCizgisi,
  yilBloklari,
  yildanX,
  zorlukY,
} from './zaman-yerlesim';

const cekirdek = { kaynak: 'cekirdek', cekirdek_surum: 1 };
let k: Istemci;

// Philosophy (with Ethics under it) has its own period table; the Greek tradition has another.
// Plato's dialogue is BCE; one work has no author; one person has no birth year.
beforeAll(async () => {
  k = await denemeKasasi();
  await ekle(
    k,
    'terim',
    terim('terim-disiplin-felsefe', 'Felsefe'),
    terim('terim-disiplin-etik', 'Etik'),
    terim('terim-disiplin-edebiyat', 'Edebiyat'),
    terim('terim-gelenek-yunan', 'Yunan'),
    terim('terim-bicim-diyalog', 'Diyalog'),
    terim('terim-donem-ilkcag', 'İlkçağ', { yil_baslangic: -600, yil_bitis: 500, disiplin_id: 'terim-disiplin-felsefe' }),
    terim('terim-donem-modern', 'Modern', { yil_baslangic: 1600, disiplin_id: 'terim-disiplin-felsefe' }),
    terim('terim-donem-eski', 'Eski', { yil_baslangic: 1500, disiplin_id: 'terim-disiplin-felsefe', kullanim_disi: 1, yerine: 'terim-donem-modern' }),
    terim('terim-donem-klasik', 'Klasik Yunan', { yil_baslangic: -480, yil_bitis: -323, gelenek_id: 'terim-gelenek-yunan' }),
  );
  await ekle(k, 'terim_ust', { terim_id: 'terim-disiplin-etik', ust_id: 'terim-disiplin-felsefe', sira: 0 });
  await ekle(
    k,
    'kisi',
    { id: 'kisi-platon', ad: 'Platon', dogum_yili: -428, olum_yili: -348, dogum_yili_yaklasik: 1, ...cekirdek },
    { id: 'kisi-mill', ad: 'Mill', dogum_yili: 1806, olum_yili: 1873, ...cekirdek },
    { id: 'kisi-anonim', ad: 'Anonim', ...cekirdek },
  );
  const eser = (id: string, baslik: string, yil: number, ek = {}) => ({ id, baslik, yayin_yili: yil, ...cekirdek, ...ek });
  await ekle(
    k,
    'eser',
    eser('eser-devlet', 'Devlet', -375, { yayin_yili_yaklasik: 1, z_soyutluk: 6, z_yapi: 5, z_on_bilgi: 4 }),
    eser('eser-faydacilik', 'Faydacılık', 1861),
    eser('eser-ozgurluk', 'Özgürlük Üstüne', 1859),
    eser('eser-destan', 'Destan', 1200),
  );
  const et = (eser_id: string, terim_id: string, sira = 0) => ({ eser_id, terim_id, eksen: terim_id.split('-')[1], sira });
  await ekle(
    k,
    'eser_terim',
    et('eser-devlet', 'terim-disiplin-felsefe'),
    et('eser-devlet', 'terim-gelenek-yunan'),
    et('eser-devlet', 'terim-bicim-diyalog'),
    et('eser-faydacilik', 'terim-disiplin-etik'),
    et('eser-ozgurluk', 'terim-disiplin-felsefe'),
    et('eser-destan', 'terim-disiplin-edebiyat'),
  );
  await ekle(
    k,
    'eser_kisi',
    { eser_id: 'eser-devlet', kisi_id: 'kisi-platon', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-faydacilik', kisi_id: 'kisi-mill', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-ozgurluk', kisi_id: 'kisi-mill', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-destan', kisi_id: 'kisi-anonim', rol: 'editor', sira: 0 },
  );
  await ekle(k, 'kisi_terim', { kisi_id: 'kisi-anonim', terim_id: 'terim-disiplin-edebiyat', eksen: 'disiplin', alan: 'disiplin', sira: 0 });
  await ekle(k, 'eser_eser', { kaynak_id: 'eser-faydacilik', hedef_id: 'eser-devlet', tur: 'onkosul' }, { kaynak_id: 'eser-faydacilik', hedef_id: 'eser-destan', tur: 'birlikte' });
  await ekle(
    k,
    'okuma',
    { id: 'okuma-a', durum: 'okundu', baslangic: '2024-11-20', bitis: '2025-01-10' },
    { id: 'okuma-b', durum: 'planlandi' },
    { id: 'okuma-c', durum: 'okunuyor', baslangic: '2025-02-01' },
  );
  await ekle(k, 'okuma_eser', { okuma_id: 'okuma-a', eser_id: 'eser-devlet' }, { okuma_id: 'okuma-b', eser_id: 'eser-faydacilik' }, { okuma_id: 'okuma-c', eser_id: 'eser-destan' });
});

describe('zaman çizgisinin verisi', () => {
  it('bütün kasa: yıla göre eserler, doğum yılı olan kişiler, kök disipline göre şeritler, M.Ö. yıllar', async () => {
    const v = await zamanVerisi(k, { tur: 'hepsi' });
    expect(v.eserler.map((e) => [e.id, e.yayin_yili, e.serit_id])).toEqual([
      ['eser-devlet', -375, 'terim-disiplin-felsefe'],
      ['eser-destan', 1200, 'terim-disiplin-edebiyat'],
      ['eser-ozgurluk', 1859, 'terim-disiplin-felsefe'],
      ['eser-faydacilik', 1861, 'terim-disiplin-felsefe'],
    ]);
    expect(v.eserler[0]).toMatchObject({ yaklasik: true, z_genel: 5, iliski: 'okundu' });
    expect(v.kisiler.map((p) => p.id)).toEqual(['kisi-platon', 'kisi-mill']);
    expect(v.yilsiz_kisi).toBe(1);
    expect(v.seritler).toEqual([
      { id: 'kisiler', ad: 'Kişiler' },
      { id: 'terim-disiplin-felsefe', ad: 'Felsefe' },
      { id: 'terim-disiplin-edebiyat', ad: 'Edebiyat' },
    ]);
    // The root most of the works belong to gives the periods; a retired period is not one.
    expect(v.donem_tablosu).toBe('Felsefe');
    expect(v.donemler.map((d) => d.id)).toEqual(['terim-donem-ilkcag', 'terim-donem-modern']);
    expect(v.onkosullar).toEqual([{ kaynak_id: 'eser-faydacilik', hedef_id: 'eser-devlet' }]);
    expect([v.yil_min, v.yil_max]).toEqual([-428, 1873]);
    expect(v.kapsam_adi).toBe('Bütün kasa');
  });

  it.each([
    ['bicim', ['terim-bicim-diyalog', 'belirtilmemis', 'belirtilmemis', 'belirtilmemis'], ['kisiler', 'terim-bicim-diyalog', 'belirtilmemis']],
    // Only an editor: no author, so the work is unassigned; each person is a lane of its own.
    ['kisi', ['kisi-platon', 'belirtilmemis', 'kisi-mill', 'kisi-mill'], ['kisi-mill', 'kisi-platon', 'belirtilmemis']],
  ] as const)('%s şeritleri', async (serit, eserSeritleri, seritler) => {
    const v = await zamanVerisi(k, { tur: 'hepsi' }, { serit });
    expect(v.eserler.map((e) => e.serit_id)).toEqual(eserSeritleri);
    expect(v.seritler.map((s) => s.id)).toEqual(seritler);
  });

  it('bir disiplin kapsamı, eserleri gelenek taşısa da kök disiplininin dönemlerini; bir gelenek kapsamı kendi dönemlerini çizer', async () => {
    const etik = await zamanVerisi(k, { tur: 'terim', id: 'terim-disiplin-etik', derinlik: 2 });
    expect(etik.donem_tablosu).toBe('Felsefe');
    expect(etik.eserler.map((e) => e.id)).toContain('eser-devlet');
    const yunan = await zamanVerisi(k, { tur: 'terim', id: 'terim-gelenek-yunan', derinlik: 1 });
    expect([yunan.donem_tablosu, yunan.donemler.map((d) => d.ad)]).toEqual(['Yunan', ['Klasik Yunan']]);
  });

  it('hiçbir şey bırakmayan süzgeç ve boş kasa: eser yok, kişi yok, yıllar 0', async () => {
    const bos = await zamanVerisi(k, { tur: 'terim', id: 'terim-bicim-diyalog', derinlik: 2 }, { turler: ['terim'] });
    expect(bos).toMatchObject({ eserler: [], kisiler: [], yilsiz_kisi: 0, seritler: [], yil_min: 0, yil_max: 0, onkosullar: [] });
    const kasa = await denemeKasasi();
    expect(await zamanVerisi(kasa, { tur: 'hepsi' })).toEqual({
      eserler: [],
      kisiler: [],
      yilsiz_kisi: 0,
      seritler: [],
      donemler: [],
      donem_tablosu: null,
      onkosullar: [],
      yil_min: 0,
      yil_max: 0,
      kapsam_adi: 'Bütün kasa',
    });
    expect(await kapsamOkumalari(kasa, null)).toEqual({ okumalar: [], planli: 0 });
  });

  it('kapsamın tarihli okumaları başlangıca göre; planlı okumalar sayılır', async () => {
    const hepsi = await kapsamOkumalari(k, null);
    expect(hepsi.okumalar.map((o) => [o.okuma_id, o.eser_id])).toEqual([
      ['okuma-a', 'eser-devlet'],
      ['okuma-c', 'eser-destan'],
    ]);
    expect(hepsi.planli).toBe(1);
    expect(await kapsamOkumalari(k, ['eser-devlet'])).toMatchObject({ okumalar: [{ okuma_id: 'okuma-a' }], planli: 0 });
  });
});

describe('zaman çizgisinde yerleşim', () => {
  it('yaşam çizgisi: ölüm yılı yoksa bu yıla kadar, 120 yıldan eskiyse 40 yıl, ikisi de açık', () => {
    expect(yasamCizgisi({ dogum_yili: 1950, olum_yili: null }, 2025)).toEqual({ bas: 1950, son: 2025, acik: true });
    expect(yasamCizgisi({ dogum_yili: 1700, olum_yili: null }, 2025)).toEqual({ bas: 1700, son: 1740, acik: true });
    expect(yasamCizgisi({ dogum_yili: -428, olum_yili: -348 }, 2025)).toEqual({ bas: -428, son: -348, acik: false });
  });

  it('aynı yılın uzun başlıklı iki eseri iki satır alır; sığanlar aynı satırı paylaşır', () => {
    const o = olcekUydur(1800, 1900, 1000);
    const uzun = 6 * 'Uzun bir başlık'.length;
    const { satir, satirSayisi } = satirlaraDiz([
      eserAraligi('b', yildanX(o, 1850), uzun),
      eserAraligi('a', yildanX(o, 1850), uzun),
      eserAraligi('c', yildanX(o, 1900), 30),
    ]);
    expect([satir.get('a'), satir.get('b'), satir.get('c'), satirSayisi]).toEqual([0, 1, 0, 2]);
  });

  it('ölçek ve işaretler: kenar payı, 1-2-5 adım, sıfır yılı yok', () => {
    const o = olcekUydur(-500, 1500, 1080);
    expect([yildanX(o, -500), yildanX(o, 1500)]).toEqual([40, 1040]);
    expect(isaretAdimi(2000, 1080)).toBe(200);
    expect(isaretAdimi(7, 800)).toBe(1);
    expect(isaretler(-450, 450, 200)).toEqual([-400, -200, 200, 400]);
    // A single year still gets a usable range.
    const tek = olcekUydur(1900, 1900, 500);
    expect(Number.isFinite(tek.k) && tek.k <= 120).toBe(true);
  });

  it('yıl sınırını aşan okuma iki blokta; bitişi başlangıçtan önce olan başlangıçta çizilir; süren bugüne kadar', () => {
    const o = (okuma_id: string, baslangic: string, bitis: string | null, durum: ZamanOkumasi['durum'] = 'okundu'): ZamanOkumasi => ({
      okuma_id,
      eser_id: `eser-${okuma_id}`,
      baslik: okuma_id,
      ozgun_baslik: null,
      durum,
      baslangic,
      bitis,
    });
    const bloklar = yilBloklari([o('a', '2024-11-20', '2025-01-10'), o('b', '2023-05-10', '2023-05-01'), o('c', '2025-03-01', null, 'okunuyor')], '2025-03-05');
    expect(bloklar.map((b) => [b.yil, b.parcalar.map((p) => [p.okuma_id, p.gun_bas, p.gun_son])])).toEqual([
      [2025, [['a', 1, 10], ['c', 60, 64]]],
      [2024, [['a', 325, 366]]],
      [2023, [['b', 130, 130]]],
    ]);
  });

  it('okuma etiketi içeri, sağa ya da sola; zorluk ekseni', () => {
    expect(okumaEtiketYeri(0, 200, 100, 800)).toBe('ic');
    expect(okumaEtiketYeri(0, 50, 100, 800)).toBe('sag');
    expect(okumaEtiketYeri(700, 750, 100, 800)).toBe('sol');
    expect([zorlukY(10, 248), zorlukY(1, 248)]).toEqual([24, 224]);
  });
});
