import { beforeAll, describe, expect, it } from 'vitest';
import { denemeKasasi, ekle, terim } from '../depo/deneme-kasasi';
import type { Istemci } from '../kopru/veritabani';
import { genelBakis, genislemeBoyutu, kapsamAdi, kapsamGrafigi, type Grafik } from './harita';
import { dugumBoyutlari, etiketleriYerlestir, yerlesimYap, type YerlesimIstegi } from './harita-yerlesim';

const cekirdek = { kaynak: 'cekirdek', cekirdek_surum: 1 };
const ids = (g: Grafik) => g.dugumler.map((d) => d.id);
const eser = (id: string, yil: number, ek: Record<string, string | number> = {}) => ({ id, baslik: id.slice(5), yayin_yili: yil, ...cekirdek, ...ek });

// Felsefe > Etik, Edebiyat; one tradition. Kant writes two works, one of them a prerequisite of a
// third by Hegel; a retired local copy of Kant's work points at the core one.
let k: Istemci;
let bos: Istemci;

beforeAll(async () => {
  [k, bos] = await Promise.all([denemeKasasi(), denemeKasasi()]);
  await ekle(
    k,
    'terim',
    terim('terim-disiplin-felsefe', 'Felsefe'),
    terim('terim-disiplin-etik', 'Etik'),
    terim('terim-disiplin-edebiyat', 'Edebiyat'),
    terim('terim-gelenek-alman', 'Alman idealizmi'),
    terim('terim-dil-almanca', 'Almanca'),
    terim('terim-bicim-inceleme', 'İnceleme'),
  );
  await ekle(k, 'terim_ust', { terim_id: 'terim-disiplin-etik', ust_id: 'terim-disiplin-felsefe', sira: 0 });
  await ekle(
    k,
    'kisi',
    { id: 'kisi-kant', ad: 'Kant', dogum_yili: 1724, olum_yili: 1804, ...cekirdek },
    { id: 'kisi-hegel', ad: 'Hegel', dogum_yili: 1770, olum_yili: 1831, ...cekirdek },
    { id: 'kisi-yalniz', ad: 'Yalnız', ...cekirdek },
  );
  await ekle(
    k,
    'eser',
    eser('eser-elestiri', 1781),
    eser('eser-ahlak', 1785),
    eser('eser-tinin', 1807),
    eser('eser-siir', 1900),
    eser('eser-tek', -400),
    { id: 'eser-y-elestiri', baslik: 'Eleştiri (benim)', yayin_yili: 1781, kullanim_disi: 1, yerine: 'eser-elestiri' },
  );
  const yazar = (eser_id: string, kisi_id: string, sira = 0) => ({ eser_id, kisi_id, rol: 'yazar', sira });
  await ekle(k, 'eser_kisi', yazar('eser-elestiri', 'kisi-kant'), yazar('eser-ahlak', 'kisi-kant'), yazar('eser-tinin', 'kisi-hegel'), yazar('eser-y-elestiri', 'kisi-kant'));
  const et = (eser_id: string, terim_id: string, sira = 0) => ({ eser_id, terim_id, eksen: terim_id.split('-')[1], sira });
  await ekle(
    k,
    'eser_terim',
    et('eser-elestiri', 'terim-disiplin-felsefe'),
    et('eser-elestiri', 'terim-dil-almanca'),
    et('eser-ahlak', 'terim-disiplin-etik'),
    et('eser-ahlak', 'terim-bicim-inceleme'),
    et('eser-tinin', 'terim-disiplin-felsefe'),
    et('eser-tinin', 'terim-gelenek-alman'),
    et('eser-siir', 'terim-disiplin-edebiyat'),
  );
  await ekle(k, 'kisi_terim', { kisi_id: 'kisi-kant', terim_id: 'terim-disiplin-felsefe', eksen: 'disiplin', alan: 'disiplin', sira: 0 });
  await ekle(
    k,
    'eser_eser',
    { kaynak_id: 'eser-tinin', hedef_id: 'eser-elestiri', tur: 'onkosul' },
    { kaynak_id: 'eser-y-elestiri', hedef_id: 'eser-ahlak', tur: 'birlikte' },
  );
  await ekle(k, 'okuma', { id: 'okuma-1', durum: 'okundu', baslangic: '2024-03-01', bitis: '2024-04-01' });
  await ekle(k, 'okuma_eser', { okuma_id: 'okuma-1', eser_id: 'eser-ahlak' });
});

describe('bir kapsamın grafiği', () => {
  it('boş kasada ve kaydı olmayan kapsamda boş grafik verir', async () => {
    expect(await kapsamGrafigi(bos, { tur: 'hepsi' })).toEqual({ dugumler: [], baglar: [], kirpildi: false, toplam_dugum: 0 });
    expect(await genelBakis(bos)).toMatchObject({ dugumler: [], baglar: [] });
    expect((await kapsamGrafigi(k, { tur: 'eser', id: 'eser-yok', derinlik: 2 })).dugumler).toEqual([]);
    expect(await kapsamAdi(k, { tur: 'eser', id: 'eser-yok', derinlik: 1 })).toBeNull();
  });

  it('bağı olmayan tek eser tek düğümdür', async () => {
    const g = await kapsamGrafigi(k, { tur: 'eser', id: 'eser-tek', derinlik: 2 });
    expect(g.dugumler).toEqual([expect.objectContaining({ id: 'eser-tek', tur: 'eser', yil: -400, bag_sayisi: 0, iliski: 'aday' })]);
    expect(g.baglar).toEqual([]);
  });

  it('derinlik 1: kişileri, varsayılan eksenlerdeki terimleri, iki yöndeki ilişkileri; emekli kayıt hiç görünmez', async () => {
    const g = await kapsamGrafigi(k, { tur: 'eser', id: 'eser-elestiri', derinlik: 1 });
    // Almanca is on the language axis, off by default; the retired local copy is never a node.
    expect(ids(g)).toEqual(['eser-elestiri', 'eser-tinin', 'kisi-kant', 'terim-disiplin-felsefe']);
    expect(g.baglar).toEqual([
      { kaynak_id: 'eser-elestiri', hedef_id: 'kisi-kant', tur: 'yazar' },
      { kaynak_id: 'eser-elestiri', hedef_id: 'terim-disiplin-felsefe', tur: 'terim' },
      { kaynak_id: 'eser-tinin', hedef_id: 'eser-elestiri', tur: 'onkosul' },
      { kaynak_id: 'eser-tinin', hedef_id: 'terim-disiplin-felsefe', tur: 'terim' },
      { kaynak_id: 'kisi-kant', hedef_id: 'terim-disiplin-felsefe', tur: 'terim' },
    ]);
    const kant = g.dugumler.find((d) => d.id === 'kisi-kant')!;
    expect(kant).toMatchObject({ bag_sayisi: 2, kok_disiplin_id: 'terim-disiplin-felsefe', yil: 1724 });
  });

  it('derinlik 2 ve kök disiplin, okuma ilişkisi, ilk okuma', async () => {
    const g = await kapsamGrafigi(k, { tur: 'eser', id: 'eser-elestiri', derinlik: 2 });
    // A term's neighbours are the records using it, not its narrower terms: Etik stays out.
    expect(ids(g)).toEqual(['eser-ahlak', 'eser-elestiri', 'eser-tinin', 'kisi-hegel', 'kisi-kant', 'terim-disiplin-felsefe', 'terim-gelenek-alman']);
    expect(g.dugumler.find((d) => d.id === 'eser-ahlak')).toMatchObject({ kok_disiplin_id: 'terim-disiplin-felsefe', iliski: 'okundu', ilk_okuma: '2024-03-01' });
  });

  it('gizli tür grafikten ve genişlemeden çıkar; kapsamın kendi türü gizlenemez', async () => {
    const g = await kapsamGrafigi(k, { tur: 'eser', id: 'eser-elestiri', derinlik: 2 }, { turler: ['eser', 'terim'] });
    // Without Kant, his other work is reached only through a term: Felsefe → nothing of Etik's.
    expect(ids(g)).toEqual(['eser-elestiri', 'eser-tinin', 'terim-disiplin-felsefe', 'terim-gelenek-alman']);
    const kisi = await kapsamGrafigi(k, { tur: 'kisi', id: 'kisi-kant', derinlik: 1 }, { turler: ['eser'] });
    expect(ids(kisi)).toEqual(['eser-ahlak', 'eser-elestiri', 'kisi-kant']);
  });

  it('terim kapsamı, ekseni seçilmemiş olsa da terimi ve alt ağacını gösterir', async () => {
    const g = await kapsamGrafigi(k, { tur: 'terim', id: 'terim-disiplin-felsefe', derinlik: 1 }, { eksenler: ['bicim'] });
    expect(ids(g)).toEqual(['eser-ahlak', 'eser-elestiri', 'eser-tinin', 'kisi-kant', 'terim-disiplin-etik', 'terim-disiplin-felsefe']);
    expect(g.baglar).toContainEqual({ kaynak_id: 'terim-disiplin-etik', hedef_id: 'terim-disiplin-felsefe', tur: 'ust' });
  });

  it('süzgeç hiçbir şey bırakmayınca yalnız kapsamın kaydı kalır', async () => {
    const g = await kapsamGrafigi(k, { tur: 'eser', id: 'eser-siir', derinlik: 2 }, { turler: [], eksenler: [] });
    expect(ids(g)).toEqual(['eser-siir']);
  });

  it('eklenen düğümün komşuları bir kez daha eklenir; sınırı aşan kapsam kırpılır', async () => {
    const temel = await kapsamGrafigi(k, { tur: 'eser', id: 'eser-tinin', derinlik: 1 });
    expect(ids(temel)).not.toContain('eser-ahlak');
    const ek = ['kisi-hegel', 'eser-elestiri', 'eser-yok'];
    const ekli = await kapsamGrafigi(k, { tur: 'eser', id: 'eser-tinin', derinlik: 1 }, { ek });
    expect(ids(ekli)).toEqual([...ids(temel), 'kisi-kant'].sort());
    // Kant's other work would come with him.
    expect(await genislemeBoyutu(k, { tur: 'eser', id: 'eser-tinin', derinlik: 1 }, { ek }, 'kisi-kant')).toBe(ekli.toplam_dugum + 1);
    const kirpik = await kapsamGrafigi(k, { tur: 'eser', id: 'eser-elestiri', derinlik: 2 }, { sinir: 5 });
    expect(kirpik).toEqual({ dugumler: [], baglar: [], kirpildi: true, toplam_dugum: 7 });
  });
});

describe('bütün kasanın özeti', () => {
  it('kütüphane boşken kök disiplin ve geleneklerin birinci katman kanonundan sırayla doldurur', async () => {
    const v = await denemeKasasi();
    await ekle(v, 'terim', terim('terim-disiplin-a', 'A'), terim('terim-disiplin-b', 'B'), terim('terim-disiplin-a-alt', 'A alt'), terim('terim-gelenek-c', 'C'));
    await ekle(v, 'terim_ust', { terim_id: 'terim-disiplin-a-alt', ust_id: 'terim-disiplin-a', sira: 0 });
    const eserler = ['a1', 'a2', 'a3', 'b1', 'c1', 'x1'].map((n) => eser(`eser-${n}`, 1900));
    await ekle(v, 'eser', ...eserler);
    const kn = (baglam_id: string, eser_id: string, katman = 1) => ({ baglam_turu: 'terim', baglam_id, eser_id, katman });
    await ekle(
      v,
      'kanon',
      kn('terim-disiplin-a', 'eser-a1'),
      kn('terim-disiplin-a', 'eser-a2'),
      kn('terim-disiplin-a', 'eser-a3'),
      kn('terim-disiplin-a', 'eser-x1', 2), // second layer: not taken
      kn('terim-disiplin-a-alt', 'eser-x1'), // not a root
      kn('terim-disiplin-b', 'eser-b1'),
      kn('terim-gelenek-c', 'eser-a1'), // already chosen: skipped
      kn('terim-gelenek-c', 'eser-c1'),
    );
    await ekle(v, 'eser_terim', { eser_id: 'eser-a1', terim_id: 'terim-disiplin-a-alt', eksen: 'disiplin', sira: 0 }, { eser_id: 'eser-c1', terim_id: 'terim-gelenek-c', eksen: 'gelenek', sira: 0 });
    const g = await genelBakis(v);
    expect(ids(g).filter((id) => id.startsWith('eser-'))).toEqual(['eser-a1', 'eser-a2', 'eser-a3', 'eser-b1', 'eser-c1']);
    // Each work's lane term with its ancestors: a1 under "A alt" (and "A"); c1, with no discipline, under its tradition.
    expect(g.baglar).toEqual([
      { kaynak_id: 'eser-a1', hedef_id: 'terim-disiplin-a-alt', tur: 'terim' },
      { kaynak_id: 'eser-c1', hedef_id: 'terim-gelenek-c', tur: 'terim' },
      { kaynak_id: 'terim-disiplin-a-alt', hedef_id: 'terim-disiplin-a', tur: 'ust' },
    ]);
  });

  it('kütüphanedeki eserler son okumaya ya da işarete göre, yazarlarıyla', async () => {
    await ekle(k, 'kutuphane', { eser_id: 'eser-tinin', eklenme: '2025-01-01' });
    try {
      const g = await genelBakis(k);
      // The library: Tinin (marked 2025) and Ahlak (read 2024); Ahlak's author comes with it.
      expect(ids(g)).toEqual(['eser-ahlak', 'eser-tinin', 'kisi-hegel', 'kisi-kant', 'terim-disiplin-etik', 'terim-disiplin-felsefe', 'terim-gelenek-alman']);
    } finally {
      await k.calistir("DELETE FROM kutuphane WHERE eser_id = 'eser-tinin'");
    }
  });
});

describe('yerleşim', () => {
  const istek: YerlesimIstegi = {
    dugumler: ['a', 'b', 'c', 'd'].map((id) => ({ id, boyut: 6 })),
    baglar: [
      { kaynak: 'a', hedef: 'b', uzunluk: 45 },
      { kaynak: 'b', hedef: 'c', uzunluk: 80 },
      { kaynak: 'x', hedef: 'c', uzunluk: 80 },
    ],
    genislik: 800,
    yukseklik: 600,
  };

  it('aynı grafik her seferinde aynı konumlara düşer; sabitlenen düğüm yerinde kalır', () => {
    const bir = yerlesimYap(istek);
    expect(yerlesimYap(istek).konumlar).toEqual(bir.konumlar);
    expect(bir.adim).toBe(200);
    const sabit = yerlesimYap({ ...istek, sabitler: { a: { x: 10, y: 20 } } });
    expect(sabit.konumlar.a).toEqual({ x: 10, y: 20 });
    // Nothing lands on top of another node.
    const k = Object.values(bir.konumlar);
    for (let i = 0; i < k.length; i++) for (let j = i + 1; j < k.length; j++) expect(Math.hypot(k[i].x - k[j].x, k[i].y - k[j].y)).toBeGreaterThan(20);
  });

  it('tek düğüm ortada ya da sabitlendiği yerde durur', () => {
    expect(yerlesimYap({ ...istek, dugumler: [{ id: 'a', boyut: 5 }] }).konumlar).toEqual({ a: { x: 400, y: 300 } });
    expect(yerlesimYap({ ...istek, dugumler: [{ id: 'a', boyut: 5 }], sabitler: { a: { x: 1, y: 2 } } }).konumlar).toEqual({ a: { x: 1, y: 2 } });
  });

  it('düğüm boyu bağ sayısıyla büyür', () => {
    expect(dugumBoyutlari([0, 0])).toEqual([5, 5]);
    expect(dugumBoyutlari([0, 1, 4])).toEqual([5, 5 + 7 * Math.sqrt(1 / 4), 12]);
  });

  it('etiketler üst üste binmez; seçilenin etiketi her durumda yerleşir', () => {
    const aday = (id: string, x: number, ek = {}) => ({ id, x, y: 100, r: 4, metin: 'Uzun bir etiket', ...ek });
    const y = etiketleriYerlestir([aday('a', 100, { agirlik: 1 }), aday('b', 110, { agirlik: 5 }), aday('c', 400)]);
    expect([...y.keys()].sort()).toEqual(['b', 'c']);
    const z = etiketleriYerlestir([aday('a', 100, { zorunlu: true }), aday('b', 110, { agirlik: 5 })]);
    expect([...z.keys()]).toEqual(['a']);
    // A label over another node's circle waits, unless it is marked important.
    const ustunde = [aday('a', 100), { id: 'n', x: 100, y: 110, r: 4, metin: '' }];
    expect(etiketleriYerlestir(ustunde).has('a')).toBe(false);
    expect(etiketleriYerlestir([aday('a', 100, { onemli: true }), ustunde[1]]).has('a')).toBe(true);
  });
});
