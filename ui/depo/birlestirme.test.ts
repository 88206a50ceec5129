import { describe, expect, it } from 'vitest';
import type { Istemci, Yurutucu } from '../kopru/veritabani';
import { bosRapor, ozetCumlesi, sonBirlestirme, type BirlestirmeRaporu } from './birlestirme';
import { cekirdekYap, surumlu, type Satirlar } from './deneme-cekirdegi';
import { bosKasa, ekle } from './deneme-kasasi';
import { hazirla } from './hazirla';
import { birlestir } from '../katalog/birlestirme';
import { kisiYukle } from '../katalog/yukleme';
import { eserYaz, kisiYaz } from '../katalog/yazma/yazim';

const SAAT = () => new Date('2025-04-05T06:07:08.000Z');

// The base core: a small vocabulary, three works by three persons, their links and one canon row.
function taban(surum: number, degisiklik: (v: Record<string, Satirlar>) => void = () => {}): Record<string, Satirlar> {
  const { t, e, k } = surumlu(surum);
  const v = {
    terim: [
      t('terim-disiplin-felsefe', 'Felsefe', { oncelik: 2 }),
      t('terim-disiplin-etik', 'Etik'),
      t('terim-disiplin-metaetik', 'Metaetik'),
      t('terim-akim-eski', 'Eski akım'),
      t('terim-akim-yeni', 'Yeni akım'),
    ],
    terim_ust: [
      { terim_id: 'terim-disiplin-etik', ust_id: 'terim-disiplin-felsefe', sira: 0 },
      { terim_id: 'terim-disiplin-metaetik', ust_id: 'terim-disiplin-etik', sira: 0 },
    ],
    terim_es_anlamli: [{ terim_id: 'terim-disiplin-etik', deger: 'Ahlak felsefesi' }],
    kisi: [k('kisi-a', 'Ahmet Ağaoğlu', { dogum_yili: 1850 }), k('kisi-b', 'Bora Bilge'), k('kisi-c', 'Cemil Candaş')],
    eser: [e('eser-1', 'Birinci'), e('eser-2', 'İkinci'), e('eser-3', 'Üçüncü')],
    eser_kisi: [
      { eser_id: 'eser-1', kisi_id: 'kisi-a', rol: 'yazar', sira: 0 },
      { eser_id: 'eser-2', kisi_id: 'kisi-b', rol: 'yazar', sira: 0 },
      { eser_id: 'eser-3', kisi_id: 'kisi-c', rol: 'yazar', sira: 0 },
    ],
    eser_terim: [
      { eser_id: 'eser-1', terim_id: 'terim-disiplin-felsefe', eksen: 'disiplin', sira: 0 },
      { eser_id: 'eser-2', terim_id: 'terim-disiplin-etik', eksen: 'disiplin', sira: 0 },
    ],
    eser_baska_ad: [{ eser_id: 'eser-1', deger: 'İlk' }],
    kanon: [{ baglam_turu: 'terim', baglam_id: 'terim-disiplin-felsefe', eser_id: 'eser-1', katman: 1 }],
  } as Record<string, Satirlar>;
  degisiklik(v);
  return v;
}

const cikar = (satirlar: Satirlar, ...idler: string[]) => satirlar.filter((s) => !idler.includes(s.id as string));

async function sutun<T = unknown>(y: Yurutucu, sql: string, parametreler: (string | number)[] = []): Promise<T[]> {
  return (await y.sorgula(sql, parametreler)).map((s) => Object.values(s)[0] as T);
}

async function ilkKasa(): Promise<Istemci> {
  const kasa = await bosKasa();
  await hazirla(kasa, await cekirdekYap(1, taban(1)), { saat: SAAT });
  return kasa;
}

// A vault whose first core holds only these terms.
async function terimliKasa(terimler: Satirlar): Promise<Istemci> {
  const kasa = await bosKasa();
  await hazirla(kasa, await cekirdekYap(1, { terim: terimler }), { saat: SAAT });
  return kasa;
}

const rapor = (ek: Partial<BirlestirmeRaporu>): BirlestirmeRaporu => ({ ...bosRapor(), ...ek });

describe('cekirdek birlestirme', () => {
  it('ilk birlestirme her seyi ekler; ayni surum bir daha birlesmez', async () => {
    const kasa = await bosKasa();
    const c1 = await cekirdekYap(1, taban(1), { meta: { sema_surumu: '99', kaynak_notu: 'deneme' } });
    const r = await hazirla(kasa, c1, { saat: SAAT });
    expect(r).toEqual(rapor({ eklenen: 5, eserEklenen: 3, kisiEklenen: 3 }));
    expect(ozetCumlesi(r!)).toBe('Çekirdek aktarıldı. Sözlük: 5 terim eklendi. Seçki: 3 eser ve 3 kişi eklendi.');

    expect(await kasa.sorgula('SELECT anahtar, deger FROM meta ORDER BY anahtar')).toEqual([
      { anahtar: 'cekirdek_surum', deger: '1' },
      { anahtar: 'cekirdek_tarih', deger: '2025-03-01' },
      { anahtar: 'kaynak_notu', deger: 'deneme' },
      { anahtar: 'sema_surumu', deger: '4' }, // never taken from the core
      {
        anahtar: 'son_birlestirme',
        deger: JSON.stringify({
          tarih: '2025-04-05T06:07:08.000Z',
          onceki_surum: null,
          yeni_surum: 1,
          eser: { eklenen: 3, guncellenen: 0, silinen: 0, yerellesen: 0 },
          kisi: { eklenen: 3, guncellenen: 0, silinen: 0, yerellesen: 0 },
          terim: { eklenen: 5, guncellenen: 0, silinen: 0, yerellesen: 0 },
        }),
      },
    ]);
    expect(await sonBirlestirme(kasa)).toMatchObject({ onceki_surum: null, yeni_surum: 1 });
    for (const [tablo, n] of [['terim_ust', 2], ['terim_es_anlamli', 1], ['eser_kisi', 3], ['eser_terim', 2], ['eser_baska_ad', 1], ['kanon', 1]] as const) {
      expect(await sutun(kasa, `SELECT COUNT(*) FROM ${tablo}`), tablo).toEqual([n]);
    }
    expect(await kasa.sorgula("SELECT DISTINCT kaynak, cekirdek_surum FROM eser UNION SELECT DISTINCT kaynak, cekirdek_surum FROM terim")).toEqual([
      { kaynak: 'cekirdek', cekirdek_surum: 1 },
    ]);

    const onceki = await sutun(kasa, "SELECT deger FROM meta WHERE anahtar = 'son_birlestirme'");
    expect(await hazirla(kasa, c1, { saat: () => new Date() })).toBeNull();
    expect(await sutun(kasa, "SELECT deger FROM meta WHERE anahtar = 'son_birlestirme'")).toEqual(onceki);
  });

  it('yeni surum degisen basligi gunceller, ayni kimlikli yerel eseri ezmez, ebeveyn degisimini sayar ve es tarar', async () => {
    const kasa = await ilkKasa();
    await ekle(kasa, 'eser', { id: 'eser-4', baslik: 'Benim dördüncüm', yayin_yili: 2000 });
    await ekle(kasa, 'kisi', { id: 'kisi-y-a', ad: 'Ahmet Agaoglu', dogum_yili: 1851 });

    const { e } = surumlu(2);
    const c2 = await cekirdekYap(
      2,
      taban(2, (v) => {
        v.eser[0] = e('eser-1', 'Birinci (gözden geçirilmiş)');
        v.eser.push(e('eser-4', 'Çekirdeğin dördüncüsü', { yayin_yili: 1901 }));
        v.terim_ust.push({ terim_id: 'terim-akim-yeni', ust_id: 'terim-akim-eski', sira: 0 });
      }),
    );
    const r = await hazirla(kasa, c2, { saat: SAAT });
    expect(r).toEqual(rapor({ degismeyen: 5, ebeveyniDegisen: 1, eserGuncellenen: 1, eserDegismeyen: 2, kisiDegismeyen: 3 }));
    expect(ozetCumlesi(r!)).toBe('Çekirdek aktarıldı. Sözlük: 1 terimin ebeveyni değişti. Seçki: 1 eser güncellendi.');

    expect(await kasa.sorgula("SELECT id, baslik, kaynak, cekirdek_surum FROM eser WHERE id IN ('eser-1', 'eser-4') ORDER BY id")).toEqual([
      { id: 'eser-1', baslik: 'Birinci (gözden geçirilmiş)', kaynak: 'cekirdek', cekirdek_surum: 2 },
      { id: 'eser-4', baslik: 'Benim dördüncüm', kaynak: 'yerel', cekirdek_surum: null },
    ]);
    expect(await sonBirlestirme(kasa)).toMatchObject({ onceki_surum: 1, yeni_surum: 2, eser: { guncellenen: 1 } });
    // The duplicate scan ran over the local records after the merge.
    expect(await kasa.sorgula('SELECT yerel_id, cekirdek_id, tur FROM olasi_es')).toEqual([
      { yerel_id: 'kisi-y-a', cekirdek_id: 'kisi-a', tur: 'kisi' },
    ]);
  });

  it('cikarilan eser okunduysa baglariyla yerellesir, dokunulmamis olan silinir; yalniz ona bagli kisi de silinir', async () => {
    const kasa = await ilkKasa();
    await ekle(kasa, 'okuma', { id: 'okuma-1', durum: 'okundu' });
    await ekle(kasa, 'okuma_eser', { okuma_id: 'okuma-1', eser_id: 'eser-2' });

    const c2 = await cekirdekYap(
      2,
      taban(2, (v) => {
        v.eser = cikar(v.eser, 'eser-2', 'eser-3');
        v.kisi = cikar(v.kisi, 'kisi-b', 'kisi-c');
        v.eser_kisi = v.eser_kisi.filter((s) => s.eser_id === 'eser-1');
        v.eser_terim = v.eser_terim.filter((s) => s.eser_id === 'eser-1');
      }),
    );
    const r = await hazirla(kasa, c2, { saat: SAAT });
    expect(r).toEqual(
      rapor({
        degismeyen: 5,
        eserDegismeyen: 1,
        eserSilinen: 1,
        eserYerellesen: ['eser-2'],
        kisiDegismeyen: 1,
        kisiSilinen: 1,
        kisiYerellesen: ['kisi-b'],
      }),
    );
    expect(ozetCumlesi(r!)).toBe('Çekirdek aktarıldı. Seçki: 1 eser ve 1 kişi silindi, 1 eser ve 1 kişi yerelleşti.');
    expect(await kasa.sorgula('SELECT id, kaynak, cekirdek_surum FROM eser ORDER BY id')).toEqual([
      { id: 'eser-1', kaynak: 'cekirdek', cekirdek_surum: 2 },
      { id: 'eser-2', kaynak: 'yerel', cekirdek_surum: null },
    ]);
    expect(await sutun(kasa, 'SELECT id FROM kisi ORDER BY id')).toEqual(['kisi-a', 'kisi-b']);
    expect(await kasa.sorgula("SELECT eser_id, kisi_id FROM eser_kisi WHERE eser_id = 'eser-2'")).toEqual([{ eser_id: 'eser-2', kisi_id: 'kisi-b' }]);
    expect(await sutun(kasa, "SELECT terim_id FROM eser_terim WHERE eser_id = 'eser-2'")).toEqual(['terim-disiplin-etik']);
    expect(await sonBirlestirme(kasa)).toMatchObject({
      eser: { eklenen: 0, guncellenen: 0, silinen: 1, yerellesen: 1 },
      kisi: { eklenen: 0, guncellenen: 0, silinen: 1, yerellesen: 1 },
    });
  });

  it('emekli terime bagli yerel eser yerine gecene baglanir; ikisine bagli olanin eski bagi silinir; oncelik_yerel korunur', async () => {
    const kasa = await ilkKasa();
    await ekle(kasa, 'eser', { id: 'eser-y-1', baslik: 'Yerel bir', yayin_yili: 1990 }, { id: 'eser-y-2', baslik: 'Yerel iki', yayin_yili: 1991 });
    await ekle(
      kasa,
      'eser_terim',
      { eser_id: 'eser-y-1', terim_id: 'terim-akim-eski', eksen: 'akim', sira: 0 },
      { eser_id: 'eser-y-2', terim_id: 'terim-akim-yeni', eksen: 'akim', sira: 0 },
      { eser_id: 'eser-y-2', terim_id: 'terim-akim-eski', eksen: 'akim', sira: 1 },
    );
    await kasa.calistir("UPDATE terim SET oncelik_yerel = 3 WHERE id = 'terim-disiplin-felsefe'");

    const { t } = surumlu(2);
    const c2 = await cekirdekYap(
      2,
      taban(2, (v) => {
        v.terim[0] = t('terim-disiplin-felsefe', 'Felsefe', { oncelik: 1, oncelik_yerel: 0 });
        v.terim[3] = t('terim-akim-eski', 'Eski akım', { kullanim_disi: 1, yerine: 'terim-akim-yeni' });
      }),
    );
    const r = await hazirla(kasa, c2, { saat: SAAT });
    expect(r).toEqual(rapor({ guncellenen: 2, degismeyen: 3, oncelikKorunan: 1, yonlendirilenBag: 2, eserDegismeyen: 3, kisiDegismeyen: 3 }));
    expect(await kasa.sorgula("SELECT eser_id, terim_id, sira FROM eser_terim WHERE eser_id LIKE 'eser-y-%' ORDER BY eser_id, sira")).toEqual([
      { eser_id: 'eser-y-1', terim_id: 'terim-akim-yeni', sira: 0 },
      { eser_id: 'eser-y-2', terim_id: 'terim-akim-yeni', sira: 0 },
    ]);
    expect(await kasa.sorgula("SELECT oncelik, oncelik_yerel FROM terim WHERE id = 'terim-disiplin-felsefe'")).toEqual([
      { oncelik: 1, oncelik_yerel: 3 },
    ]);
  });

  it('ard arda emekli edilen terimlerde bag en sondaki yerine gecene gider', async () => {
    const kasa = await bosKasa();
    const v1 = surumlu(1);
    const terimler = (s: ReturnType<typeof surumlu>, emekli: boolean) => [
      s.t('terim-akim-a', 'A', emekli ? { kullanim_disi: 1, yerine: 'terim-akim-b' } : {}),
      s.t('terim-akim-b', 'B', emekli ? { kullanim_disi: 1, yerine: 'terim-akim-c' } : {}),
      s.t('terim-akim-c', 'C'),
    ];
    await hazirla(kasa, await cekirdekYap(1, { terim: terimler(v1, false) }), { saat: SAAT });
    await ekle(kasa, 'eser', { id: 'eser-y-1', baslik: 'Yerel', yayin_yili: 1990 });
    await ekle(kasa, 'eser_terim', { eser_id: 'eser-y-1', terim_id: 'terim-akim-a', eksen: 'akim', sira: 0 });
    const r = await hazirla(kasa, await cekirdekYap(2, { terim: terimler(surumlu(2), true) }), { saat: SAAT });
    expect(r).toMatchObject({ guncellenen: 2, yonlendirilenBag: 1 });
    expect(await sutun(kasa, 'SELECT terim_id FROM eser_terim')).toEqual(['terim-akim-c']);
  });

  it('adlarini ve kaynak kimliklerini degistiren, el degistiren terimler birbirine takilmaz', async () => {
    const v1 = surumlu(1);
    const kasa = await terimliKasa([
      v1.t('terim-akim-a', 'Alfa', { kaynak_kimlik: 'K1' }),
      v1.t('terim-akim-b', 'Beta', { kaynak_kimlik: 'K2' }),
      v1.t('terim-akim-c', 'Gama'),
    ]);
    const v2 = surumlu(2);
    const r = await hazirla(
      kasa,
      await cekirdekYap(2, {
        terim: [
          v2.t('terim-akim-a', 'Beta', { kaynak_kimlik: 'K2' }),
          v2.t('terim-akim-b', 'Alfa', { kaynak_kimlik: 'K1' }),
          v2.t('terim-akim-c', 'Gama (eski)'),
          v2.t('terim-akim-d', 'Gama'),
        ],
      }),
      { saat: SAAT },
    );
    expect(r).toMatchObject({ eklenen: 1, guncellenen: 3, degismeyen: 0 });
    expect(await kasa.sorgula('SELECT id, ad, kaynak_kimlik FROM terim ORDER BY id')).toEqual([
      { id: 'terim-akim-a', ad: 'Beta', kaynak_kimlik: 'K2' },
      { id: 'terim-akim-b', ad: 'Alfa', kaynak_kimlik: 'K1' },
      { id: 'terim-akim-c', ad: 'Gama (eski)', kaynak_kimlik: null },
      { id: 'terim-akim-d', ad: 'Gama', kaynak_kimlik: null },
    ]);
  });

  it('cekirdekten cikan ama yerel eserce kullanilan terim, bagli oldugu ebeveynleriyle yerellesir; kullanilmayan silinir', async () => {
    const kasa = await ilkKasa();
    await ekle(kasa, 'eser', { id: 'eser-y-1', baslik: 'Yerel', yayin_yili: 1990 });
    await ekle(kasa, 'eser_terim', { eser_id: 'eser-y-1', terim_id: 'terim-disiplin-metaetik', eksen: 'disiplin', sira: 0 });

    const c2 = await cekirdekYap(
      2,
      taban(2, (v) => {
        v.terim = cikar(v.terim, 'terim-disiplin-etik', 'terim-disiplin-metaetik', 'terim-akim-eski');
        v.terim_ust = [];
        v.terim_es_anlamli = [];
        v.eser_terim = v.eser_terim.filter((s) => s.eser_id === 'eser-1');
      }),
    );
    const r = await hazirla(kasa, c2, { saat: SAAT });
    expect(r).toEqual(
      rapor({ degismeyen: 2, silinen: 1, yerellesen: ['terim-disiplin-etik', 'terim-disiplin-metaetik'], eserDegismeyen: 3, kisiDegismeyen: 3 }),
    );
    expect(ozetCumlesi(r!)).toBe('Çekirdek aktarıldı. Sözlük: 1 silindi, 2 terim yerelleşti.');
    expect(await kasa.sorgula('SELECT id, kaynak, cekirdek_surum FROM terim ORDER BY id')).toEqual([
      { id: 'terim-akim-yeni', kaynak: 'cekirdek', cekirdek_surum: 2 },
      { id: 'terim-disiplin-etik', kaynak: 'yerel', cekirdek_surum: null },
      { id: 'terim-disiplin-felsefe', kaynak: 'cekirdek', cekirdek_surum: 2 },
      { id: 'terim-disiplin-metaetik', kaynak: 'yerel', cekirdek_surum: null },
    ]);
    // The localised terms keep their own links: the hierarchy up to the core root and the synonym.
    expect(await kasa.sorgula('SELECT terim_id, ust_id FROM terim_ust ORDER BY terim_id')).toEqual([
      { terim_id: 'terim-disiplin-etik', ust_id: 'terim-disiplin-felsefe' },
      { terim_id: 'terim-disiplin-metaetik', ust_id: 'terim-disiplin-etik' },
    ]);
    expect(await sutun(kasa, 'SELECT deger FROM terim_es_anlamli')).toEqual(['Ahlak felsefesi']);
  });

  it('terim_yer tablosu olmayan ve kasada olmayan sutun tasiyan cekirdek birlesir', async () => {
    const kasa = await bosKasa();
    const { t } = surumlu(1);
    const c = await cekirdekYap(
      1,
      {
        terim: [t('terim-yer-atina', 'Atina', { fazladan: 'x' }), t('terim-dil-yunanca', 'Yunanca', { fazladan: 'y' })],
        terim_es_anlamli: [{ terim_id: 'terim-yer-atina', deger: 'Athens' }],
      },
      {
        hazirlik: async (y) => {
          await y.calistir('DROP TABLE terim_yer');
          await y.calistir('ALTER TABLE terim ADD COLUMN fazladan TEXT');
        },
      },
    );
    expect(await hazirla(kasa, c, { saat: SAAT })).toEqual(rapor({ eklenen: 2 }));
    expect(await sutun(kasa, 'SELECT id FROM terim ORDER BY id')).toEqual(['terim-dil-yunanca', 'terim-yer-atina']);
    expect(await sutun(kasa, 'SELECT COUNT(*) FROM terim_es_anlamli')).toEqual([1]);
    expect(await sutun(kasa, "SELECT COUNT(*) FROM pragma_table_info('terim') WHERE name = 'fazladan'")).toEqual([0]);
  });

  it('bag tablolari olmayan cekirdek, kasada kalan baglarin gosterdigi terim, eser ve kisileri silmez', async () => {
    const { k, t } = surumlu(1);
    const kasa = await bosKasa();
    await hazirla(
      kasa,
      await cekirdekYap(
        1,
        taban(1, (v) => {
          v.terim.push(t('terim-yer-atina', 'Atina'));
          v.terim_yer = [{ terim_id: 'terim-disiplin-felsefe', yer_id: 'terim-yer-atina', sira: 0 }];
          v.kisi.push(k('kisi-d', 'Deniz Demir'));
          v.eser_eser = [{ kaynak_id: 'eser-1', hedef_id: 'eser-3', tur: 'onkosul' }];
          v.kanon.push({ baglam_turu: 'kisi', baglam_id: 'kisi-d', eser_id: 'eser-2', katman: 1 });
        }),
      ),
      { saat: SAAT },
    );
    // The next core drops a work and persons that rows of the tables it lacks still point at.
    const c2 = await cekirdekYap(
      2,
      taban(2, (v) => {
        v.eser = cikar(v.eser, 'eser-3');
        v.kisi = cikar(v.kisi, 'kisi-a', 'kisi-c');
        for (const tablo of ['eser_kisi', 'eser_eser', 'kanon']) delete v[tablo];
      }),
      { hazirlik: async (y) => { for (const tablo of ['eser_kisi', 'eser_eser', 'kanon', 'terim_yer']) await y.calistir(`DROP TABLE ${tablo}`); } },
    );
    expect(await hazirla(kasa, c2, { saat: SAAT })).toMatchObject({
      yerellesen: ['terim-yer-atina'],
      eserYerellesen: ['eser-3'],
      kisiYerellesen: ['kisi-a', 'kisi-c', 'kisi-d'],
    });
    expect(await kasa.sorgula('PRAGMA foreign_key_check')).toEqual([]);
  });

  it('birlestirme taahhutte yabanci anahtara takilirsa kasa oldugu gibi kalir', async () => {
    const kasa = await bosKasa();
    const { t, e } = surumlu(1);
    const c = await cekirdekYap(1, { terim: [t('terim-akim-a', 'A')], eser: [e('eser-1', 'Bir')] });
    await c.calistir('PRAGMA foreign_keys = OFF');
    await ekle(c, 'eser_terim', { eser_id: 'eser-1', terim_id: 'terim-akim-yok', eksen: 'akim', sira: 0 });
    await expect(hazirla(kasa, c, { saat: SAAT })).rejects.toMatch(/FOREIGN KEY constraint failed/);
    expect(await sutun(kasa, 'SELECT COUNT(*) FROM terim')).toEqual([0]);
    expect(await sutun(kasa, 'SELECT anahtar FROM meta')).toEqual(['sema_surumu']);
  });
});

describe('tazelemede okurun verisi ve kasanin acilmasi', () => {
  it('cekirdekten cikan ya da yerel terimin tuttugu ad ve kaynak kimligi yeni cekirdege yol verir', async () => {
    const v1 = surumlu(1);
    const kasa = await terimliKasa([
      v1.t('terim-yer-konstantiniye', 'Konstantiniye', { kaynak_kimlik: 'geonames:1', yer_turu: 'sehir' }),
      v1.t('terim-yer-smyrna', 'Smyrna', { kaynak_kimlik: 'geonames:2', yer_turu: 'sehir' }),
      v1.t('terim-akim-eski-ad', 'Gerçekçilik'),
    ]);
    // The reader's data: a local term and a local work using two of the core terms.
    await ekle(kasa, 'terim', { id: 'terim-akim-y-yeni', eksen: 'akim', ad: 'Yeni dalga', kaynak: 'yerel' });
    await ekle(kasa, 'terim', { id: 'terim-akim-y-yeni-2', eksen: 'akim', ad: 'Yeni dalga (yerel)', kaynak: 'yerel' });
    await ekle(kasa, 'eser', { id: 'eser-y-1', baslik: 'Yerel', yayin_yili: 1990 });
    await ekle(
      kasa,
      'eser_terim',
      { eser_id: 'eser-y-1', terim_id: 'terim-yer-konstantiniye', eksen: 'yer', sira: 0 },
      { eser_id: 'eser-y-1', terim_id: 'terim-akim-eski-ad', eksen: 'akim', sira: 0 },
      { eser_id: 'eser-y-1', terim_id: 'terim-akim-y-yeni', eksen: 'akim', sira: 1 },
    );

    // Cities renamed and re-identified under the same source identifier, one term's name handed to a
    // new term, and a term added under the name the reader's local term holds.
    const v2 = surumlu(2);
    const r = await hazirla(
      kasa,
      await cekirdekYap(2, {
        terim: [
          v2.t('terim-yer-istanbul', 'İstanbul', { kaynak_kimlik: 'geonames:1', yer_turu: 'sehir' }),
          v2.t('terim-yer-izmir', 'İzmir', { kaynak_kimlik: 'geonames:2', yer_turu: 'sehir' }),
          v2.t('terim-akim-gercekcilik', 'Gerçekçilik'),
          v2.t('terim-akim-yeni-dalga', 'Yeni dalga'),
        ],
      }),
      { saat: SAAT },
    );
    expect(r).toMatchObject({ eklenen: 4, silinen: 1, yerellesen: ['terim-akim-eski-ad', 'terim-yer-konstantiniye'] });
    expect(await kasa.sorgula('SELECT id, ad, kaynak, kaynak_kimlik FROM terim ORDER BY id')).toEqual([
      { id: 'terim-akim-eski-ad', ad: 'Gerçekçilik (yerel)', kaynak: 'yerel', kaynak_kimlik: null },
      { id: 'terim-akim-gercekcilik', ad: 'Gerçekçilik', kaynak: 'cekirdek', kaynak_kimlik: null },
      { id: 'terim-akim-y-yeni', ad: 'Yeni dalga (yerel 2)', kaynak: 'yerel', kaynak_kimlik: null },
      { id: 'terim-akim-y-yeni-2', ad: 'Yeni dalga (yerel)', kaynak: 'yerel', kaynak_kimlik: null },
      { id: 'terim-akim-yeni-dalga', ad: 'Yeni dalga', kaynak: 'cekirdek', kaynak_kimlik: null },
      { id: 'terim-yer-istanbul', ad: 'İstanbul', kaynak: 'cekirdek', kaynak_kimlik: 'geonames:1' },
      { id: 'terim-yer-izmir', ad: 'İzmir', kaynak: 'cekirdek', kaynak_kimlik: 'geonames:2' },
      { id: 'terim-yer-konstantiniye', ad: 'Konstantiniye', kaynak: 'yerel', kaynak_kimlik: null },
    ]);
    expect(await sutun(kasa, "SELECT terim_id FROM eser_terim WHERE eser_id = 'eser-y-1' ORDER BY eksen, sira")).toEqual([
      'terim-akim-eski-ad',
      'terim-akim-y-yeni',
      'terim-yer-konstantiniye',
    ]);
    // The next core merges over the terms that gave way.
    expect(await hazirla(kasa, await cekirdekYap(3, { terim: [v2.t('terim-akim-yeni-dalga', 'Yeni dalga')] }), { saat: SAAT })).toMatchObject({
      silinen: 3,
    });
  });

  it('okunan cikarilan eserin iliskileri zincir boyunca tuttuklarini yerel tutar; kimsenin tutmadigi silinir', async () => {
    const kasa = await ilkKasa();
    const { e } = surumlu(1);
    const iliskiler = [
      { kaynak_id: 'eser-a', hedef_id: 'eser-b', tur: 'onkosul' },
      { kaynak_id: 'eser-b', hedef_id: 'eser-c', tur: 'devami' },
      { kaynak_id: 'eser-d', hedef_id: 'eser-b', tur: 'yanit_verir' },
    ];
    await kasa.islem(async (y) => {
      await y.calistir('PRAGMA defer_foreign_keys = ON');
      await ekle(y, 'eser', e('eser-a', 'A'), e('eser-b', 'B'), e('eser-c', 'C'), e('eser-d', 'D'));
      await ekle(y, 'eser_eser', ...iliskiler);
    });
    await ekle(kasa, 'okuma', { id: 'okuma-1', durum: 'okundu' });
    await ekle(kasa, 'okuma_eser', { okuma_id: 'okuma-1', eser_id: 'eser-a' });

    const r = await hazirla(kasa, await cekirdekYap(2, taban(2)), { saat: SAAT });
    expect(r).toMatchObject({ eserSilinen: 1, eserYerellesen: ['eser-a', 'eser-b', 'eser-c'] });
    expect(await kasa.sorgula('SELECT kaynak_id, hedef_id FROM eser_eser ORDER BY kaynak_id')).toEqual([
      { kaynak_id: 'eser-a', hedef_id: 'eser-b' },
      { kaynak_id: 'eser-b', hedef_id: 'eser-c' },
    ]);
    expect(await kasa.sorgula('PRAGMA foreign_key_check')).toEqual([]);
  });

  it('kisi birlestirmesiyle seckideki kisiye gecen kanon satirlari sonraki tazelemelerde kalir', async () => {
    const kasa = await ilkKasa();
    await ekle(kasa, 'eser', { id: 'eser-y-1', baslik: 'Yerel', yayin_yili: 1990 });
    await ekle(kasa, 'kisi', { id: 'kisi-y-a', ad: 'Ahmet Agaoglu' });
    await ekle(
      kasa,
      'kanon',
      { baglam_turu: 'kisi', baglam_id: 'kisi-y-a', eser_id: 'eser-2', katman: 1, kaynak: 'kullanici' },
      { baglam_turu: 'kisi', baglam_id: 'kisi-y-a', eser_id: 'eser-y-1', katman: 2, kaynak: 'kullanici' },
      { baglam_turu: 'kisi', baglam_id: 'kisi-y-a', eser_id: 'eser-3', katman: 3, kaynak: 'kullanici' },
    );
    await kasa.islem((y) => birlestir(y, { tur: 'kisi', yerelId: 'kisi-y-a', cekirdekId: 'kisi-a', bugun: '2025-04-05' }));
    const okurun = [
      { eser_id: 'eser-2', katman: 1 },
      { eser_id: 'eser-3', katman: 3 },
      { eser_id: 'eser-y-1', katman: 2 },
    ];
    const kanon = () => kasa.sorgula("SELECT eser_id, katman FROM kanon WHERE baglam_turu = 'kisi' AND baglam_id = 'kisi-a' ORDER BY eser_id");
    expect(await kanon()).toEqual(okurun);

    // The next core places one of those works in the person's canon itself (its row wins) and drops a
    // work of the reader's list from the selection (kept, as the reader still lists it).
    const sonraki = (v: Record<string, Satirlar>) => {
      v.eser = cikar(v.eser, 'eser-2');
      v.eser_kisi = v.eser_kisi.filter((s) => s.eser_id !== 'eser-2');
      v.eser_terim = v.eser_terim.filter((s) => s.eser_id !== 'eser-2');
      v.kanon.push({ baglam_turu: 'kisi', baglam_id: 'kisi-a', eser_id: 'eser-3', katman: 1 });
    };
    await hazirla(kasa, await cekirdekYap(2, taban(2, sonraki)), { saat: SAAT });
    const sonra = [
      { eser_id: 'eser-2', katman: 1 },
      { eser_id: 'eser-3', katman: 1 },
      { eser_id: 'eser-y-1', katman: 2 },
    ];
    expect(await kanon()).toEqual(sonra);
    expect(await sutun(kasa, "SELECT kaynak FROM eser WHERE id = 'eser-2'")).toEqual(['yerel']);
    await hazirla(kasa, await cekirdekYap(3, taban(3, sonraki)), { saat: SAAT });
    expect(await kanon()).toEqual(sonra);
    expect(await kasa.sorgula('PRAGMA foreign_key_check')).toEqual([]);
  });

  it('cikarilan ama kullanilan kisi rolleri, yerleri ve baska adlariyla yerellesir ve yeniden kaydedilebilir', async () => {
    const kasa = await bosKasa();
    const tabanli = (surum: number, degisiklik?: (v: Record<string, Satirlar>) => void) =>
      taban(surum, (v) => {
        const { t } = surumlu(surum);
        v.terim.push(
          t('terim-rol-yazar', 'Yazar'),
          t('terim-rol-filozof', 'Filozof'),
          t('terim-yer-atina', 'Atina'),
          t('terim-dil-turkce', 'Türkçe'),
          t('terim-bicim-deneme', 'Deneme'),
        );
        v.kisi_terim = [
          { kisi_id: 'kisi-b', terim_id: 'terim-rol-filozof', eksen: 'rol', alan: 'roller', sira: 0 },
          { kisi_id: 'kisi-b', terim_id: 'terim-yer-atina', eksen: 'yer', alan: 'dogum_yeri', sira: 0 },
        ];
        v.kisi_baska_ad = [{ kisi_id: 'kisi-b', deger: 'B. Bilge' }];
        degisiklik?.(v);
      });
    await hazirla(kasa, await cekirdekYap(1, tabanli(1)), { saat: SAAT });
    const eser = { baslik: 'Bilge üzerine', yazar: ['kisi-b'], yayin_yili: 2001, ozgun_dil: ['terim-dil-turkce'], disiplin: ['terim-disiplin-etik'], bicim: ['terim-bicim-deneme'] };
    expect(await eserYaz(kasa, eser, 'elle')).toMatchObject({ durum: 'olusturuldu' });

    const r = await hazirla(
      kasa,
      await cekirdekYap(
        2,
        tabanli(2, (v) => {
          v.kisi = cikar(v.kisi, 'kisi-b');
          v.eser_kisi = v.eser_kisi.filter((s) => s.kisi_id !== 'kisi-b');
          v.kisi_terim = [];
          v.kisi_baska_ad = [];
        }),
      ),
      { saat: SAAT },
    );
    expect(r).toMatchObject({ kisiYerellesen: ['kisi-b'], kisiSilinen: 0 });
    expect(await kasa.sorgula("SELECT alan, terim_id FROM kisi_terim WHERE kisi_id = 'kisi-b' ORDER BY alan")).toEqual([
      { alan: 'dogum_yeri', terim_id: 'terim-yer-atina' },
      { alan: 'roller', terim_id: 'terim-rol-filozof' },
    ]);
    expect(await sutun(kasa, "SELECT deger FROM kisi_baska_ad WHERE kisi_id = 'kisi-b'")).toEqual(['B. Bilge']);
    const kayit = await kisiYukle(kasa, 'kisi-b');
    const yeniden = await kisiYaz(kasa, { ...kayit, ozgun_ad: 'Bora B.' }, 'elle');
    expect(yeniden).toMatchObject({ durum: 'guncellendi', bulgular: [] });
  });
});

describe('son birlestirme okuyucusu ve ozet', () => {
  it.each([
    ['kayit yok', null],
    ['JSON degil', '{bozuk'],
    ['dizi', '[]'],
    ['tarih yok', { onceki_surum: null, yeni_surum: 2 }],
    ['onceki_surum metin', { tarih: 't', onceki_surum: '1', yeni_surum: 2 }],
    ['yeni_surum yok', { tarih: 't', onceki_surum: 1 }],
    ['sayilar eksik', { tarih: 't', onceki_surum: 1, yeni_surum: 2, terim: { eklenen: 1 } }],
  ])('%s → gosterilmez', async (_ad, deger) => {
    const kasa = await bosKasa();
    await kasa.calistir('CREATE TABLE meta (anahtar TEXT PRIMARY KEY, deger TEXT NOT NULL)');
    const tam = { eser: { eklenen: 1, guncellenen: 0, silinen: 0, yerellesen: 0 }, kisi: { eklenen: 0, guncellenen: 0, silinen: 0, yerellesen: 0 } };
    if (deger !== null) {
      const metin = typeof deger === 'string' ? deger : JSON.stringify({ ...tam, terim: tam.eser, ...deger });
      await kasa.calistir("INSERT INTO meta VALUES ('son_birlestirme', ?)", [metin]);
    }
    expect(await sonBirlestirme(kasa)).toBeNull();
  });

  it.each<[Partial<BirlestirmeRaporu>, string]>([
    [{ degismeyen: 9, eserDegismeyen: 3 }, 'Çekirdekte değişiklik yok.'],
    [{ kisiEklenen: 2, kisiSilinen: 1 }, 'Çekirdek aktarıldı. Seçki: 2 kişi eklendi, 1 kişi silindi.'],
    [
      { eklenen: 1, guncellenen: 2, silinen: 3, eserGuncellenen: 4, kisiYerellesen: ['k'] },
      'Çekirdek aktarıldı. Sözlük: 1 terim eklendi, 2 güncellendi, 3 silindi. Seçki: 4 eser güncellendi, 1 kişi yerelleşti.',
    ],
  ])('ozet %#', (r, cumle) => {
    expect(ozetCumlesi(rapor(r))).toBe(cumle);
  });
});
