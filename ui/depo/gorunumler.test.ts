import { describe, expect, it } from 'vitest';
import type { SqlDegeri } from '../kopru/veritabani';
import { denemeKasasi, ekle, terim } from './deneme-kasasi';

const ust = (terim_id: string, ust_id: string, sira = 0) => ({ terim_id, ust_id, sira });
const eser = (id: string, yayin_yili = 2000, ek = {}) => ({ id, baslik: id, yayin_yili, ...ek });

describe('sozluk gorunumu', () => {
  it('v_terim_oncelik: kendi degeri, yoksa birincil ust zincirindeki en yakin, yoksa 0', async () => {
    const k = await denemeKasasi({ katalog: false, gorunumler: true });
    await ekle(
      k,
      'terim',
      terim('terim-disiplin-kok', 'Kök', { oncelik: 2 }),
      terim('terim-disiplin-cocuk', 'Çocuk'),
      terim('terim-disiplin-torun', 'Torun'),
      terim('terim-disiplin-yerel', 'Yerel', { oncelik: 3, oncelik_yerel: 0 }),
      terim('terim-disiplin-yerelin-cocugu', 'Yerelin çocuğu'),
      terim('terim-disiplin-ikincil', 'İkincil'),
      terim('terim-disiplin-yalniz', 'Yalnız'),
      terim('terim-disiplin-dongu-a', 'Döngü A'),
      terim('terim-disiplin-dongu-b', 'Döngü B'),
    );
    await ekle(
      k,
      'terim_ust',
      ust('terim-disiplin-cocuk', 'terim-disiplin-kok'),
      ust('terim-disiplin-torun', 'terim-disiplin-cocuk'),
      ust('terim-disiplin-yerel', 'terim-disiplin-kok'),
      ust('terim-disiplin-yerelin-cocugu', 'terim-disiplin-yerel'),
      ust('terim-disiplin-ikincil', 'terim-disiplin-kok', 1),
      ust('terim-disiplin-dongu-a', 'terim-disiplin-dongu-b'),
      ust('terim-disiplin-dongu-b', 'terim-disiplin-dongu-a'),
    );
    const satirlar = await k.sorgula<{ id: string; oncelik_cozulmus: number }>('SELECT id, oncelik_cozulmus FROM v_terim_oncelik');
    expect(Object.fromEntries(satirlar.map((s) => [s.id.replace('terim-disiplin-', ''), s.oncelik_cozulmus]))).toEqual({
      kok: 2,
      cocuk: 2,
      torun: 2,
      yerel: 0,
      'yerelin-cocugu': 0,
      ikincil: 0,
      yalniz: 0,
      'dongu-a': 0,
      'dongu-b': 0,
    });
  });
});

describe('katalog gorunumleri', () => {
  it('v_eser_donem: elle donem, yoksa gelenek, o da yoksa kok disiplinin tablosu', async () => {
    const k = await denemeKasasi();
    await ekle(
      k,
      'terim',
      terim('terim-disiplin-felsefe', 'Felsefe'),
      terim('terim-disiplin-etik', 'Etik'),
      terim('terim-disiplin-edebiyat', 'Edebiyat'),
      terim('terim-gelenek-islam', 'İslam düşüncesi'),
    );
    await ekle(k, 'terim_ust', ust('terim-disiplin-etik', 'terim-disiplin-felsefe'));
    const donem = (id: string, bas: number, bit: number | null, ek = {}) =>
      terim(id, id, { yil_baslangic: bas, yil_bitis: bit, ...ek });
    await ekle(
      k,
      'terim',
      donem('terim-donem-antik', -600, 500, { disiplin_id: 'terim-disiplin-felsefe' }),
      donem('terim-donem-orta', 500, 1500, { disiplin_id: 'terim-disiplin-felsefe' }),
      donem('terim-donem-modern', 1500, null, { disiplin_id: 'terim-disiplin-felsefe' }),
      donem('terim-donem-klasik-islam', 750, 1258, { gelenek_id: 'terim-gelenek-islam' }),
      donem('terim-donem-eski-islam', 700, 1350, { gelenek_id: 'terim-gelenek-islam', kaynak: 'yerel', kullanim_disi: 1, yerine: 'terim-donem-klasik-islam' }),
      // A tradition's period tied to a discipline too is not part of the discipline's own table.
      donem('terim-donem-karma', 1400, 1600, { disiplin_id: 'terim-disiplin-felsefe', gelenek_id: 'terim-gelenek-islam' }),
    );
    await ekle(
      k,
      'eser',
      eser('eser-etik-1700', 1700),
      eser('eser-islam-1000', 1000),
      eser('eser-elle', -100),
      eser('eser-islam-1450', 1450),
      eser('eser-bos', 1000),
      eser('eser-etik-1500', 1500),
      eser('eser-ikinci-disiplin', 1700),
      eser('eser-islam-1300', 1300),
    );
    const et = (eser_id: string, terim_id: string, eksen: string, sira = 0) => ({ eser_id, terim_id, eksen, sira });
    await ekle(
      k,
      'eser_terim',
      et('eser-etik-1700', 'terim-disiplin-etik', 'disiplin'),
      et('eser-islam-1000', 'terim-disiplin-etik', 'disiplin'),
      et('eser-islam-1000', 'terim-gelenek-islam', 'gelenek'),
      et('eser-elle', 'terim-disiplin-etik', 'disiplin'),
      et('eser-elle', 'terim-donem-modern', 'donem'),
      et('eser-islam-1450', 'terim-disiplin-felsefe', 'disiplin'),
      et('eser-islam-1450', 'terim-gelenek-islam', 'gelenek'),
      et('eser-etik-1500', 'terim-disiplin-etik', 'disiplin'),
      et('eser-ikinci-disiplin', 'terim-disiplin-edebiyat', 'disiplin'),
      et('eser-ikinci-disiplin', 'terim-disiplin-etik', 'disiplin', 1),
      et('eser-islam-1300', 'terim-gelenek-islam', 'gelenek'),
      et('eser-islam-1300', 'terim-disiplin-felsefe', 'disiplin'),
    );
    const satirlar = await k.sorgula<{ eser_id: string; donem_id: string }>(
      'SELECT eser_id, donem_id FROM v_eser_donem ORDER BY eser_id, donem_id',
    );
    expect(satirlar.map((s) => [s.eser_id, s.donem_id])).toEqual([
      ['eser-elle', 'terim-donem-modern'],
      ['eser-etik-1500', 'terim-donem-modern'], // start inclusive, end exclusive
      ['eser-etik-1700', 'terim-donem-modern'],
      ['eser-islam-1000', 'terim-donem-klasik-islam'], // the tradition wins over the discipline's table
      ['eser-islam-1300', 'terim-donem-orta'], // no live tradition period covers 1300
      ['eser-islam-1450', 'terim-donem-karma'],
    ]);
  });

  it('v_kapsama: terim baglami alt terimlerin kanonunu en dusuk katmanla sayar', async () => {
    const k = await denemeKasasi();
    await ekle(
      k,
      'terim',
      terim('terim-disiplin-felsefe', 'Felsefe'),
      terim('terim-disiplin-etik', 'Etik'),
      terim('terim-akim-stoa', 'Stoa'),
    );
    await ekle(k, 'terim_ust', ust('terim-disiplin-etik', 'terim-disiplin-felsefe'), ust('terim-akim-stoa', 'terim-disiplin-etik'));
    await ekle(k, 'kisi', { id: 'kisi-y-p', ad: 'P' });
    await ekle(k, 'eser', eser('eser-w1'), eser('eser-w2'), eser('eser-w3'), eser('eser-w9', 2000, { kullanim_disi: 1, yerine: 'eser-w1' }));
    const kanon = (baglam_turu: string, baglam_id: string, eser_id: string, katman: number) => ({ baglam_turu, baglam_id, eser_id, katman });
    await ekle(
      k,
      'kanon',
      kanon('terim', 'terim-disiplin-etik', 'eser-w1', 1),
      kanon('terim', 'terim-disiplin-felsefe', 'eser-w1', 2),
      kanon('terim', 'terim-disiplin-felsefe', 'eser-w2', 3),
      kanon('terim', 'terim-disiplin-etik', 'eser-w9', 1),
      kanon('terim', 'terim-akim-stoa', 'eser-w3', 1), // another axis: stays under its own term
      kanon('kisi', 'kisi-y-p', 'eser-w1', 1),
      kanon('kisi', 'kisi-y-p', 'eser-w2', 2),
    );
    await ekle(k, 'okuma', { id: 'okuma-2025-001', durum: 'okundu', bitis: '2025-02-01' });
    await ekle(k, 'okuma_eser', { okuma_id: 'okuma-2025-001', eser_id: 'eser-w1' });
    const satirlar = await k.sorgula('SELECT * FROM v_kapsama ORDER BY baglam_turu, baglam_id, katman');
    expect(satirlar).toEqual([
      { baglam_turu: 'kisi', baglam_id: 'kisi-y-p', katman: 1, toplam: 1, okunan: 1 },
      { baglam_turu: 'kisi', baglam_id: 'kisi-y-p', katman: 2, toplam: 1, okunan: 0 },
      { baglam_turu: 'terim', baglam_id: 'terim-akim-stoa', katman: 1, toplam: 1, okunan: 0 },
      { baglam_turu: 'terim', baglam_id: 'terim-disiplin-etik', katman: 1, toplam: 1, okunan: 1 },
      { baglam_turu: 'terim', baglam_id: 'terim-disiplin-felsefe', katman: 1, toplam: 1, okunan: 1 },
      { baglam_turu: 'terim', baglam_id: 'terim-disiplin-felsefe', katman: 3, toplam: 1, okunan: 0 },
    ]);
  });

  it('zorluk, iliski, okuma ozeti ve kutuphane gorunumleri', async () => {
    const k = await denemeKasasi();
    const z = (n: number | null) => ({ z_soyutluk: n, z_yapi: n, z_on_bilgi: n });
    await ekle(k, 'kisi', { id: 'kisi-y-uc', ad: 'Üç' }, { id: 'kisi-y-dort', ad: 'Dört' }, { id: 'kisi-y-tek', ad: 'Tek' });
    await ekle(
      k,
      'eser',
      eser('eser-a3', 2000, z(3)), eser('eser-a5', 2000, z(5)), eser('eser-a9', 2000, z(9)),
      eser('eser-b2', 2000, z(2)), eser('eser-b4', 2000, z(4)), eser('eser-b6', 2000, z(6)), eser('eser-b10', 2000, z(10)),
      eser('eser-bos', 2000, { z_soyutluk: 4, z_yapi: 4 }),
      eser('eser-cekirdek', 2000, { kaynak: 'cekirdek', cekirdek_surum: 1 }),
      eser('eser-cekirdek-raf', 2000, { kaynak: 'cekirdek', cekirdek_surum: 1 }),
      eser('eser-emekli', 2000, { kullanim_disi: 1, yerine: 'eser-a3' }),
    );
    const yazar = (kisi_id: string, eser_id: string) => ({ eser_id, kisi_id, rol: 'yazar', sira: 0 });
    await ekle(
      k,
      'eser_kisi',
      yazar('kisi-y-uc', 'eser-a3'), yazar('kisi-y-uc', 'eser-a5'), yazar('kisi-y-uc', 'eser-a9'), yazar('kisi-y-uc', 'eser-bos'),
      yazar('kisi-y-dort', 'eser-b2'), yazar('kisi-y-dort', 'eser-b4'), yazar('kisi-y-dort', 'eser-b6'), yazar('kisi-y-dort', 'eser-b10'),
      yazar('kisi-y-tek', 'eser-a3'),
      { eser_id: 'eser-a9', kisi_id: 'kisi-y-tek', rol: 'editor', sira: 0 },
    );
    expect(await k.sorgula('SELECT kisi_id, z_yazar FROM v_kisi_z_yazar ORDER BY kisi_id')).toEqual([
      { kisi_id: 'kisi-y-dort', z_yazar: 5 },
      { kisi_id: 'kisi-y-uc', z_yazar: 5 },
    ]);

    const baski = (id: string, z_dil: number | null) => ({ id, baslik: id, yayinevi: 'Y', yayin_yili: 2020, format: 'basili', z_dil });
    await ekle(k, 'baski', baski('baski-iki', 6), baski('baski-dilsiz', null), baski('baski-eseriz', 6));
    await ekle(
      k,
      'baski_eser',
      { baski_id: 'baski-iki', eser_id: 'eser-b2', sira: 0 },
      { baski_id: 'baski-iki', eser_id: 'eser-bos', sira: 1 },
      { baski_id: 'baski-dilsiz', eser_id: 'eser-a3', sira: 0 },
    );
    expect(await k.sorgula('SELECT baski_id, z_toplam FROM v_baski_z_toplam ORDER BY baski_id')).toEqual([
      { baski_id: 'baski-dilsiz', z_toplam: null },
      { baski_id: 'baski-iki', z_toplam: 4 },
    ]);

    const okuma = (id: string, durum: string, baslangic: string | null, bitis: string | null, eser_id: string) =>
      [{ id, durum, baslangic, bitis }, { okuma_id: id, eser_id }] as Record<string, SqlDegeri>[];
    for (const [o, oe] of [
      okuma('okuma-2024-001', 'okundu', '2024-01-01', '2024-02-01', 'eser-a5'),
      okuma('okuma-2025-001', 'okunuyor', '2025-01-01', null, 'eser-a5'),
      okuma('okuma-2025-002', 'planlandi', null, null, 'eser-a5'),
      okuma('okuma-2025-003', 'birakildi', '2023-05-01', '2023-06-01', 'eser-a9'),
      okuma('okuma-2025-004', 'planlandi', null, null, 'eser-cekirdek-raf'),
    ]) {
      await ekle(k, 'okuma', o);
      await ekle(k, 'okuma_eser', oe);
    }
    await ekle(k, 'kutuphane', { eser_id: 'eser-cekirdek', eklenme: '2025-01-01' });
    const iliski = await k.sorgula<{ eser_id: string; iliski: string }>(
      "SELECT eser_id, iliski FROM v_eser_iliski WHERE eser_id IN ('eser-a5', 'eser-a9', 'eser-a3')",
    );
    // Undated plans sort last, so the newest dated reading speaks for the work.
    expect(Object.fromEntries(iliski.map((s) => [s.eser_id, s.iliski]))).toEqual({
      'eser-a3': 'aday',
      'eser-a5': 'okunuyor',
      'eser-a9': 'birakildi',
    });
    expect(await k.sorgula('SELECT * FROM v_eser_okuma_ozeti ORDER BY eser_id')).toEqual([
      { eser_id: 'eser-a5', ilk_okuma: '2024-01-01', okuma_sayisi: 2, son_okuma: '2025-01-01' },
      { eser_id: 'eser-a9', ilk_okuma: '2023-05-01', okuma_sayisi: 1, son_okuma: '2023-06-01' },
    ]);
    const kutuphane = (await k.sorgula<{ eser_id: string }>('SELECT eser_id FROM v_kutuphane')).map((s) => s.eser_id);
    expect(kutuphane).toContain('eser-cekirdek');
    expect(kutuphane).toContain('eser-cekirdek-raf');
    expect(kutuphane).toContain('eser-a3');
    expect(kutuphane).not.toContain('eser-emekli');
    expect(kutuphane).toHaveLength(10);
  });
});
