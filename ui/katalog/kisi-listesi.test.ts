import { beforeAll, describe, expect, it } from 'vitest';
import { denemeKasasi, ekle, terim } from '../depo/deneme-kasasi';
import type { Istemci, SqlDegeri } from '../kopru/veritabani';
import { cagir } from '../kopru/cagri';
import { istemciYap } from '../kopru/veritabani';
import { kisiListesi, type KisiSuzgeci } from './kisi-listesi';
import { kisiSayilariHazir, YAZAR_ZORLUGU } from './kisi-sayilari';

let k: Istemci;
const cekirdek = { kaynak: 'cekirdek', cekirdek_surum: 1 };

beforeAll(async () => {
  k = await denemeKasasi();
  await ekle(
    k,
    'terim',
    terim('terim-rol-yazar', 'Yazar'),
    terim('terim-rol-romanci', 'Romancı'),
    terim('terim-rol-filozof', 'Filozof'),
    terim('terim-rol-cevirmen', 'Çevirmen'),
    terim('terim-gelenek-islam', 'İslam'),
    terim('terim-gelenek-tasavvuf', 'Tasavvuf'),
    terim('terim-yer-turkiye', 'Türkiye'),
    terim('terim-yer-istanbul', 'İstanbul'),
  );
  await ekle(
    k,
    'terim_ust',
    { terim_id: 'terim-rol-romanci', ust_id: 'terim-rol-yazar', sira: 0 },
    { terim_id: 'terim-gelenek-tasavvuf', ust_id: 'terim-gelenek-islam', sira: 0 },
    { terim_id: 'terim-yer-istanbul', ust_id: 'terim-yer-turkiye', sira: 0 },
  );
  await ekle(
    k,
    'kisi',
    { id: 'kisi-gazzali', ad: 'Gazzâlî', ozgun_ad: 'الغزالي', dogum_yili: 1058, olum_yili: 1111, ...cekirdek },
    { id: 'kisi-orhan', ad: 'Orhan Pamuk', dogum_yili: 1952, ...cekirdek },
    { id: 'kisi-nazim', ad: 'Nâzım Hikmet', dogum_yili: 1902, dogum_yili_yaklasik: 1, olum_yili: 1963, ...cekirdek },
    { id: 'kisi-y-ayse', ad: 'Ayşe Işık' },
    { id: 'kisi-y-eski', ad: 'Gazali', kullanim_disi: 1, yerine: 'kisi-gazzali' },
  );
  await ekle(k, 'kisi_baska_ad', { kisi_id: 'kisi-gazzali', deger: 'Algazel' });
  const kt = (kisi_id: string, alan: string, terim_id: string, sira = 0) => ({ kisi_id, alan, terim_id, eksen: terim_id.split('-')[1], sira });
  await ekle(
    k,
    'kisi_terim',
    kt('kisi-gazzali', 'roller', 'terim-rol-filozof', 1),
    kt('kisi-gazzali', 'roller', 'terim-rol-yazar', 0),
    kt('kisi-gazzali', 'gelenek', 'terim-gelenek-tasavvuf'),
    kt('kisi-orhan', 'roller', 'terim-rol-romanci'),
    kt('kisi-orhan', 'vatandaslik', 'terim-yer-istanbul'),
    kt('kisi-nazim', 'roller', 'terim-rol-yazar'),
    kt('kisi-nazim', 'vatandaslik', 'terim-yer-turkiye'),
    kt('kisi-y-ayse', 'roller', 'terim-rol-cevirmen'),
    kt('kisi-y-ayse', 'dogum_yeri', 'terim-yer-turkiye'),
    kt('kisi-y-eski', 'roller', 'terim-rol-yazar'),
  );
  await ekle(
    k,
    'eser',
    { id: 'eser-g-1', baslik: 'İhya', yayin_yili: 1100, z_soyutluk: 6, z_yapi: 6, z_on_bilgi: 6, ...cekirdek },
    { id: 'eser-g-2', baslik: 'Tehafüt', yayin_yili: 1095, z_soyutluk: 8, z_yapi: 8, z_on_bilgi: 8, ...cekirdek },
    { id: 'eser-g-3', baslik: 'Derleme', yayin_yili: 1200, ...cekirdek },
    { id: 'eser-o-1', baslik: 'Kar', yayin_yili: 2002, ...cekirdek },
    { id: 'eser-y-g-eski', baslik: 'İhya', yayin_yili: 1100, kullanim_disi: 1, yerine: 'eser-g-1' },
  );
  await ekle(
    k,
    'eser_kisi',
    { eser_id: 'eser-g-1', kisi_id: 'kisi-gazzali', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-g-2', kisi_id: 'kisi-gazzali', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-g-3', kisi_id: 'kisi-gazzali', rol: 'editor', sira: 0 },
    { eser_id: 'eser-o-1', kisi_id: 'kisi-orhan', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-y-g-eski', kisi_id: 'kisi-gazzali', rol: 'yazar', sira: 0 },
  );
  await ekle(
    k,
    'okuma',
    { id: 'okuma-2020-001', durum: 'okundu', bitis: '2020-01-01' },
    { id: 'okuma-2021-001', durum: 'planlandi' },
  );
  await ekle(
    k,
    'okuma_eser',
    { okuma_id: 'okuma-2020-001', eser_id: 'eser-g-3' },
    { okuma_id: 'okuma-2021-001', eser_id: 'eser-o-1' },
  );
});

const G = 'kisi-gazzali';
const O = 'kisi-orhan';
const N = 'kisi-nazim';
const A = 'kisi-y-ayse';
const kimlikler = async (s: KisiSuzgeci) => (await kisiListesi(k, s)).satirlar.map((r) => r.id);

describe('kisi listesi', () => {
  it('satir: roller sirayla, ilk gelenek, eser ve okunan sayilari, yazar zorlugu, mantiksal yillar', async () => {
    const { satirlar, toplam } = await kisiListesi(k, { metin: 'GAZZÂLÎ' });
    expect(toplam).toBe(1);
    expect(satirlar).toEqual([
      {
        id: G,
        ad: 'Gazzâlî',
        dogum_yili: 1058,
        dogum_yili_yaklasik: false,
        olum_yili: 1111,
        olum_yili_yaklasik: false,
        roller: 'Yazar, Filozof',
        gelenek_adi: 'Tasavvuf',
        // Two authored works and one edited; the retired duplicate of İhya does not count again.
        eser_sayisi: 3,
        okunan_sayisi: 1,
        z_yazar: 7,
        kaynak: 'cekirdek',
      },
    ]);
    const [nazim] = (await kisiListesi(k, { metin: 'nazim' })).satirlar;
    expect(nazim).toMatchObject({ dogum_yili_yaklasik: true, roller: 'Yazar', gelenek_adi: null, eser_sayisi: 0, z_yazar: null });
    const [orhan] = (await kisiListesi(k, { metin: 'orhan' })).satirlar;
    expect(orhan).toMatchObject({ eser_sayisi: 1, okunan_sayisi: 0 }); // only a planned reading
  });

  it('siralar, NULLS LAST ve kimlikle esitlik bozma; sayfalama ve sayim', async () => {
    const tablo: [KisiSuzgeci, string[]][] = [
      [{}, [A, G, N, O]],
      [{ yon: 'azalan' }, [O, N, G, A]],
      [{ siralama: 'dogum' }, [G, N, O, A]],
      [{ siralama: 'dogum', yon: 'azalan' }, [O, N, G, A]],
      [{ siralama: 'zorluk' }, [G, N, O, A]],
      [{ siralama: 'zorluk', yon: 'azalan' }, [G, N, O, A]],
      [{ siralama: 'eser_sayisi' }, [N, A, O, G]],
      [{ siralama: 'eser_sayisi', yon: 'azalan' }, [G, O, N, A]],
    ];
    for (const [s, beklenen] of tablo) expect(await kimlikler(s), JSON.stringify(s)).toEqual(beklenen);
    expect(await kisiListesi(k, { limit: 2, atla: 1 })).toMatchObject({ toplam: 4, satirlar: [{ id: G }, { id: N }] });
    expect(await kisiListesi(k, { limit: 0 })).toEqual({ satirlar: [], toplam: 4 });
  });

  it('suzgecler: metin ad, ozgun ad ve baska adlarda; roller alt agaciyla; gelenek; yer vatandasliktir', async () => {
    const tablo: [KisiSuzgeci, string[]][] = [
      [{ metin: 'algazel' }, [G]],
      [{ metin: 'الغزالي' }, [G]],
      [{ metin: 'IŞIK' }, [A]],
      [{ metin: 'gazali' }, []], // the retired record is never listed
      [{ roller: ['terim-rol-yazar'] }, [G, N, O]],
      [{ roller: ['terim-rol-yazar', 'terim-rol-filozof'] }, [G]],
      [{ gelenek: 'terim-gelenek-islam' }, [G]],
      [{ yer: 'terim-yer-turkiye' }, [N, O]], // Ayşe was born there but is no citizen
      [{ yer: 'terim-yer-turkiye', metin: 'pamuk', roller: ['terim-rol-romanci'] }, [O]],
      [{ roller: [], gelenek: '  ' }, [A, G, N, O]],
    ];
    for (const [s, beklenen] of tablo) expect(await kimlikler(s), JSON.stringify(s)).toEqual(beklenen);
  });
});

describe('kisi listesi: yazar zorlugu', () => {
  it('her kisi icin gorunumun ortancasi: en az iki puanli eser, cift sayida ortadaki ikisinin ortalamasi', async () => {
    const v = await denemeKasasi();
    const puanlar: Record<string, number[]> = { 'kisi-0': [], 'kisi-1': [7], 'kisi-2': [3, 8], 'kisi-3': [2, 9, 4], 'kisi-4': [10, 1, 3, 2], 'kisi-5': [5, 5, 5] };
    for (const [kisi, liste] of Object.entries(puanlar)) {
      await ekle(v, 'kisi', { id: kisi, ad: kisi });
      for (const [i, z] of liste.entries()) {
        const eser = `eser-${kisi}-${i}`;
        await ekle(v, 'eser', { id: eser, baslik: eser, yayin_yili: 2000, z_soyutluk: z, z_yapi: z, z_on_bilgi: z });
        await ekle(v, 'eser_kisi', { eser_id: eser, kisi_id: kisi, rol: 'yazar', sira: 0 });
      }
      // Neither an unrated work nor an edited one counts.
      await ekle(v, 'eser', { id: `eser-${kisi}-puansiz`, baslik: 'x', yayin_yili: 2000, z_yapi: 3 }, { id: `eser-${kisi}-editor`, baslik: 'y', yayin_yili: 2000, z_soyutluk: 1, z_yapi: 1, z_on_bilgi: 1 });
      await ekle(v, 'eser_kisi', { eser_id: `eser-${kisi}-puansiz`, kisi_id: kisi, rol: 'yazar', sira: 1 }, { eser_id: `eser-${kisi}-editor`, kisi_id: kisi, rol: 'editor', sira: 0 });
    }
    const gorunum = await v.sorgula<{ id: string; z: number | null }>(
      'SELECT k.id AS id, vz.z_yazar AS z FROM kisi k LEFT JOIN v_kisi_z_yazar vz ON vz.kisi_id = k.id ORDER BY k.id',
    );
    const bizim = await v.sorgula<{ id: string; z: number | null }>(`SELECT k.id AS id, ${YAZAR_ZORLUGU} AS z FROM kisi k ORDER BY k.id`);
    expect(bizim).toEqual(gorunum);
    expect(bizim.map((s) => s.z)).toEqual([null, null, 5.5, 4, 2.5, 5]);
    expect((await kisiListesi(v, { siralama: 'zorluk', yon: 'azalan' })).satirlar.map((r) => r.id)).toEqual(['kisi-2', 'kisi-5', 'kisi-3', 'kisi-4', 'kisi-0', 'kisi-1']);
  });
});

// Sorting every person reads the figures computed for all of them at once and kept on the connection;
// the rows show them computed for each person alone. On random works (retired ones, editors, a person both writing and editing one work,
// unrated works) the order must agree with the figures shown, in both directions.
describe('kisi listesi: butun kisilerin sayilariyla siralama', () => {
  it('eser sayisi ve yazar zorlugu sirasi satirlarin kendi degerleriyle tutarli', async () => {
    const v = await denemeKasasi();
    let s = 99;
    const r = () => ((s = (Math.imul(s, 1664525) + 1013904223) >>> 0) / 2 ** 32);
    const kisiler = Array.from({ length: 40 }, (_, i) => ({ id: `kisi-y-${String(i).padStart(2, '0')}`, ad: `K${i}` }));
    const eserler: Record<string, SqlDegeri>[] = [];
    const baglar: Record<string, SqlDegeri>[] = [];
    for (let i = 0; i < 160; i++) {
      const id = `eser-y-${i}`;
      const z = r() < 0.3 ? null : 1 + Math.floor(r() * 10);
      eserler.push({ id, baslik: id, yayin_yili: 2000, z_soyutluk: z, z_yapi: z === null ? null : 1 + Math.floor(r() * 10), z_on_bilgi: z, ...(i > 0 && r() < 0.1 ? { kullanim_disi: 1, yerine: 'eser-y-0' } : {}) });
      const yazar = kisiler[Math.floor(r() * 40)].id;
      baglar.push({ eser_id: id, kisi_id: yazar, rol: 'yazar', sira: 0 });
      if (r() < 0.3) baglar.push({ eser_id: id, kisi_id: r() < 0.3 ? yazar : kisiler[Math.floor(r() * 40)].id, rol: 'editor', sira: 1 });
    }
    await v.islem(async (y) => {
      await ekle(y, 'kisi', ...kisiler);
      await ekle(y, 'eser', ...eserler);
      await ekle(y, 'eser_kisi', ...baglar);
    });
    const sirali = <T,>(satirlar: T[], deger: (x: T) => number | null, id: (x: T) => string, azalan: boolean) =>
      [...satirlar].sort((a, b) => {
        const [x, y] = [deger(a), deger(b)];
        if (x !== y) return x === null ? 1 : y === null ? -1 : azalan ? y - x : x - y;
        return id(a) < id(b) ? -1 : 1;
      });
    const tutarli = async (ne: string) => {
      for (const yon of ['artan', 'azalan'] as const) {
        const sayi = (await kisiListesi(v, { siralama: 'eser_sayisi', yon })).satirlar;
        expect(sayi.map((x) => x.id), ne).toEqual(sirali(sayi, (x) => x.eser_sayisi, (x) => x.id, yon === 'azalan').map((x) => x.id));
        const zorluk = (await kisiListesi(v, { siralama: 'zorluk', yon, limit: 25, atla: 5 })).satirlar;
        const hepsi = (await kisiListesi(v, { siralama: 'ad' })).satirlar;
        expect(zorluk.map((x) => x.id), ne).toEqual(sirali(hepsi, (x) => x.z_yazar, (x) => x.id, yon === 'azalan').slice(5, 30).map((x) => x.id));
      }
      // The orders came from the connection's figures, not from the fallback.
      expect(await kisiSayilariHazir(v), ne).toBe(true);
    };
    await tutarli('ilk');
    // Writes by this connection reach the figures through triggers, writes by another through the version.
    await v.calistir('UPDATE eser SET z_soyutluk = 10, z_yapi = 10, z_on_bilgi = 10 WHERE id IN (SELECT eser_id FROM eser_kisi WHERE kisi_id = ? AND rol = ?)', ['kisi-y-03', 'yazar']);
    await tutarli('puan');
    await v.calistir("UPDATE eser SET kullanim_disi = 1, yerine = 'eser-y-0' WHERE id IN (SELECT eser_id FROM eser_kisi WHERE kisi_id = ?)", ['kisi-y-07']);
    await tutarli('emekli');
    await v.calistir('DELETE FROM eser_kisi WHERE kisi_id = ?', ['kisi-y-11']);
    await tutarli('bag silme');
    await ekle(v, 'eser_kisi', { eser_id: 'eser-y-5', kisi_id: 'kisi-y-12', rol: 'editor', sira: 3 }, { eser_id: 'eser-y-6', kisi_id: 'kisi-y-12', rol: 'yazar', sira: 3 });
    await tutarli('baglar');
    await v.calistir("UPDATE eser_kisi SET kisi_id = 'kisi-y-16' WHERE kisi_id = 'kisi-y-17'");
    await tutarli('bag degisimi');
    await v.calistir('DELETE FROM eser WHERE id IN (SELECT eser_id FROM eser_kisi WHERE kisi_id = ?)', ['kisi-y-15']);
    await tutarli('eser silme');
    const yol = (await v.sorgula<{ file: string }>("SELECT file FROM pragma_database_list WHERE name = 'main'"))[0].file;
    await cagir('db_ac', { ad: 'sayilar-diger', yol });
    const diger = istemciYap('sayilar-diger');
    await diger.calistir('DELETE FROM eser WHERE id IN (SELECT eser_id FROM eser_kisi WHERE kisi_id = ?)', ['kisi-y-13']);
    await diger.calistir('UPDATE eser SET z_yapi = 1, z_soyutluk = 1, z_on_bilgi = 1 WHERE id IN (SELECT eser_id FROM eser_kisi WHERE kisi_id = ?)', ['kisi-y-14']);
    await diger.kapat();
    await tutarli('baska baglanti');
  });
});
