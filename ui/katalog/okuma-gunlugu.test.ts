import { beforeAll, describe, expect, it } from 'vitest';
import { denemeKasasi, ekle } from '../depo/deneme-kasasi';
import type { Istemci, SqlDegeri } from '../kopru/veritabani';
import {
  asistanOkumaListesi,
  durumOkumalari,
  durumSatiri,
  formVarsayilanlari,
  gecisUygula,
  izinliGecisler,
  okunanYillar,
  type OkumaSatiri,
} from './okuma-gunlugu';
import { sayfayiOku } from './sayfalama';
import { yazmaKasasi } from './yazma/deneme-verisi';
import { okumaYukle } from './yukleme';

let k: Istemci;

// A reading row with its works; `eserler` in insertion order.
async function okuma(id: string, durum: string, eserler: string[], ek: Record<string, SqlDegeri> = {}) {
  await ekle(k, 'okuma', { id, durum, ...ek });
  await ekle(k, 'okuma_eser', ...eserler.map((eser_id) => ({ okuma_id: id, eser_id })));
}

const eser = (id: string, baslik: string, ek: Record<string, SqlDegeri> = {}) => ({ id, baslik, yayin_yili: 1950, ...ek });
const kimlikler = (satirlar: OkumaSatiri[]) => satirlar.map((s) => s.okuma_id);

beforeAll(async () => {
  k = await yazmaKasasi();
  await ekle(k, 'kisi', { id: 'kisi-y-zeki', ad: 'Zeki Yazar' }, { id: 'kisi-y-ayse', ad: 'Ayşe Örnek' });
  await ekle(
    k,
    'eser',
    eser('eser-y-a', 'Aydınlık', { ozgun_baslik: 'Lumière' }),
    eser('eser-y-b', 'Bahçe'),
    eser('eser-y-c', 'Cümle'),
    eser('eser-y-hedef', 'Hedef'),
    eser('eser-y-tam', 'Tam'),
    eser('eser-y-on1', 'Ön Bir'),
    eser('eser-y-on2', 'Ön İki'),
  );
  await ekle(
    k,
    'eser_kisi',
    { eser_id: 'eser-y-c', kisi_id: 'kisi-y-zeki', rol: 'yazar', sira: 1 },
    { eser_id: 'eser-y-c', kisi_id: 'kisi-y-ayse', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-y-c', kisi_id: 'kisi-y-zeki', rol: 'editor', sira: 0 },
  );
  // An edition of three works whose own order differs from the identifiers' order.
  await ekle(k, 'baski', { id: 'baski-uclu', baslik: 'Üçlü', yayinevi: 'Yapı Kredi', yayin_yili: 2019, format: 'basili', sayfa: 400 });
  await ekle(
    k,
    'baski_eser',
    { baski_id: 'baski-uclu', eser_id: 'eser-y-c', sira: 0 },
    { baski_id: 'baski-uclu', eser_id: 'eser-y-a', sira: 1 },
    { baski_id: 'baski-uclu', eser_id: 'eser-y-b', sira: 2 },
  );
  await ekle(
    k,
    'eser_eser',
    { kaynak_id: 'eser-y-hedef', hedef_id: 'eser-y-on1', tur: 'onkosul' },
    { kaynak_id: 'eser-y-hedef', hedef_id: 'eser-y-on2', tur: 'onkosul' },
    { kaynak_id: 'eser-y-tam', hedef_id: 'eser-y-on1', tur: 'onkosul' },
    // Another relation kind is no prerequisite.
    { kaynak_id: 'eser-y-tam', hedef_id: 'eser-y-on2', tur: 'birlikte' },
  );

  await okuma('okuma-2025-001', 'okunuyor', ['eser-y-b', 'eser-y-a']);
  await okuma('okuma-2025-002', 'okunuyor', ['eser-y-a', 'eser-y-b', 'eser-y-c'], { baski_id: 'baski-uclu', baslangic: '2025-03-01', tempo: 'hizli' });
  await okuma('okuma-2025-003', 'okunuyor', ['eser-y-b'], { baslangic: '2025-01-10' });

  // Prerequisites: on1 has a finished reading, on2 only a planned one, which does not count.
  await okuma('okuma-2024-001', 'planlandi', ['eser-y-hedef']);
  await okuma('okuma-2024-002', 'planlandi', ['eser-y-tam']);
  await okuma('okuma-2024-003', 'planlandi', ['eser-y-on2']);

  await okuma('okuma-2023-001', 'okundu', ['eser-y-on1'], { bitis: '2023-05-01', puan: 7 });
  await okuma('okuma-2024-010', 'okundu', ['eser-y-a'], { baslangic: '2024-02-01' });
  await okuma('okuma-2024-011', 'okundu', ['eser-y-b'], { baslangic: '2024-10-01', bitis: '2024-11-30' });
  await okuma('okuma-2024-012', 'okundu', ['eser-y-c']);
  await okuma('okuma-2024-013', 'okundu', ['eser-y-c'], { bitis: '2024-11-30' });

  await okuma('okuma-2023-005', 'birakildi', ['eser-y-c', 'eser-y-a'], { baski_id: 'baski-uclu', baslangic: '2023-06-01', bitis: '2023-08-01', birakma_sayfasi: 120 });
  await ekle(k, 'okuma_ruh_hali', { okuma_id: 'okuma-2023-005', deger: 'sıkılmış' });
});

describe('durum listeleri', () => {
  it('her durum kendi sirasinda: tarihsiz okuma sona, on kosulu eksik planli okuma tam olanlardan sonra', async () => {
    expect(kimlikler(await durumOkumalari(k, 'okunuyor'))).toEqual(['okuma-2025-003', 'okuma-2025-002', 'okuma-2025-001']);
    const planli = await durumOkumalari(k, 'planlandi');
    expect(planli.map((s) => [s.okuma_id, s.onkosul_okunan, s.onkosul_toplam])).toEqual([
      ['okuma-2024-002', 1, 1],
      ['okuma-2024-003', 0, 0],
      ['okuma-2024-001', 1, 2],
    ]);
    // Reference date descending (end, else start), ties by identifier, no date at all last.
    expect(kimlikler(await durumOkumalari(k, 'okundu'))).toEqual([
      'okuma-2024-011', 'okuma-2024-013', 'okuma-2024-010', 'okuma-2023-001', 'okuma-2024-012',
    ]);
  });

  it('yil suzgeci baslangic tarihine de bakar; tarihsiz bitmis okuma hicbir yilda yok ve sayilmaz', async () => {
    expect(kimlikler(await durumOkumalari(k, 'okundu', 2024))).toEqual(['okuma-2024-011', 'okuma-2024-013', 'okuma-2024-010']);
    expect(kimlikler(await durumOkumalari(k, 'okundu', 2023))).toEqual(['okuma-2023-001']);
    expect(await durumOkumalari(k, 'okundu', 2022)).toEqual([]);
    expect(await okunanYillar(k)).toEqual([
      { yil: 2024, sayi: 3 },
      { yil: 2023, sayi: 1 },
    ]);
  });

  it('satir: ilk eser baski sirasindan, yazarlar sirayla, eser sayisi, baski bilgisi', async () => {
    const [tekEserli, ucEserli, baskisiz] = await durumOkumalari(k, 'okunuyor');
    expect(ucEserli).toEqual({
      okuma_id: 'okuma-2025-002',
      eser_id: 'eser-y-c',
      baslik: 'Cümle',
      ozgun_baslik: null,
      yazarlar: 'Ayşe Örnek, Zeki Yazar',
      eser_sayisi: 3,
      baski_id: 'baski-uclu',
      baski_yayinevi: 'Yapı Kredi',
      baski_yili: 2019,
      sayfa: 400,
      durum: 'okunuyor',
      baslangic: '2025-03-01',
      bitis: null,
      birakma_sayfasi: null,
      puan: null,
      algilanan_zorluk: null,
      tempo: 'hizli',
      onkosul_toplam: 0,
      onkosul_okunan: 0,
    });
    expect(tekEserli).toMatchObject({ eser_id: 'eser-y-b', eser_sayisi: 1, yazarlar: null, baski_id: null, baski_yayinevi: null, sayfa: null });
    // Without an edition the first work is the smallest identifier.
    expect(baskisiz).toMatchObject({ okuma_id: 'okuma-2025-001', eser_id: 'eser-y-a', ozgun_baslik: 'Lumière', eser_sayisi: 2 });
  });

  it('asistanin listesi durum gruplarini ardarda ekler ve bellekte sayfalar', async () => {
    const hepsi = await asistanOkumaListesi(k, undefined, sayfayiOku(100, 0));
    expect(hepsi.toplam).toBe(12);
    expect(hepsi.satirlar.map((s) => s.durum)).toEqual([
      ...Array(3).fill('okunuyor'), ...Array(3).fill('planlandi'), ...Array(5).fill('okundu'), 'birakildi',
    ]);
    expect(hepsi.satirlar[1]).toEqual({
      okuma_id: 'okuma-2025-002', eser_id: 'eser-y-c', baslik: 'Cümle', yazarlar: 'Ayşe Örnek, Zeki Yazar', eser_sayisi: 3,
      durum: 'okunuyor', baslangic: '2025-03-01', bitis: null, puan: null, baski: { id: 'baski-uclu', yayinevi: 'Yapı Kredi', yayin_yili: 2019 },
    });
    expect(hepsi.satirlar[0]).not.toHaveProperty('eser_sayisi');
    expect(hepsi.satirlar[0].baski).toBeNull();

    const sayfa = await asistanOkumaListesi(k, 'bilinmeyen', sayfayiOku(4, 2));
    expect(sayfa).toMatchObject({ toplam: 12, devami_var: true });
    expect(sayfa.satirlar.map((s) => s.okuma_id)).toEqual(['okuma-2025-001', 'okuma-2024-002', 'okuma-2024-003', 'okuma-2024-001']);
    expect(sayfa).not.toHaveProperty('oneri');
    expect(await asistanOkumaListesi(k, 'birakildi', sayfayiOku(undefined, 1))).toEqual({ toplam: 1, devami_var: false, satirlar: [] });

    const bos = await asistanOkumaListesi(await denemeKasasi(), 'okundu', sayfayiOku(undefined, undefined));
    expect(bos).toEqual({ toplam: 0, devami_var: false, satirlar: [], oneri: 'Bu durumda okuma kaydı yok.' });
  });
});

describe('gecisler', () => {
  const yukle = (id: string) => okumaYukle(k, id);

  it('basla, bitir ve puanla; izin verilmeyen durumdan gecis ve olmayan okuma reddedilir', async () => {
    await okuma('okuma-2026-001', 'planlandi', ['eser-y-tam'], { tempo: 'orta', notlar: 'Kalsın' });
    expect(izinliGecisler('planlandi')).toEqual(['basla']);

    expect(await gecisUygula(k, 'okuma-2026-001', 'basla', { tarih: '2026-02-01' })).toEqual({ tur: 'yazildi', id: 'okuma-2026-001' });
    expect(await yukle('okuma-2026-001')).toMatchObject({ durum: 'okunuyor', baslangic: '2026-02-01', tempo: 'orta', notlar: 'Kalsın' });
    // Another surface already moved it on: the screen's list was stale.
    expect(await gecisUygula(k, 'okuma-2026-001', 'basla', { tarih: '2026-02-02' })).toEqual({ tur: 'izinsiz', durum: 'okunuyor' });
    expect(await gecisUygula(k, 'okuma-2026-001', 'puanla', { puan: '5' })).toEqual({ tur: 'izinsiz', durum: 'okunuyor' });

    expect(await gecisUygula(k, 'okuma-2026-001', 'bitir', { tarih: ' 2026-03-01 ', puan: '9', algilanan_zorluk: '6' })).toMatchObject({ tur: 'yazildi' });
    expect(await yukle('okuma-2026-001')).toMatchObject({ durum: 'okundu', baslangic: '2026-02-01', bitis: '2026-03-01', puan: 9, algilanan_zorluk: 6 });
    expect(await gecisUygula(k, 'okuma-2026-001', 'bitir', { tarih: '2026-03-02' })).toEqual({ tur: 'izinsiz', durum: 'okundu' });

    // Scoring keeps the state and the dates; an emptied value is cleared.
    expect(await gecisUygula(k, 'okuma-2026-001', 'puanla', { tarih: '2030-01-01', puan: '10', algilanan_zorluk: '' })).toMatchObject({ tur: 'yazildi' });
    expect(await yukle('okuma-2026-001')).toMatchObject({ durum: 'okundu', bitis: '2026-03-01', puan: 10, algilanan_zorluk: null });

    expect(await gecisUygula(k, 'okuma-2026-099', 'basla', { tarih: '2026-02-01' })).toEqual({ tur: 'bulunamadi' });
  });

  it('gecersiz degerler bulgularini form alanlarina koyar ve hicbir sey yazmaz; veritabani reddi hata olur', async () => {
    await okuma('okuma-2026-002', 'okunuyor', ['eser-y-a'], { baslangic: '2026-04-10' });
    const once = await yukle('okuma-2026-002');

    const bitir = await gecisUygula(k, 'okuma-2026-002', 'bitir', { tarih: '2026-04-01', puan: '11', algilanan_zorluk: 'zor' });
    expect(bitir).toMatchObject({ tur: 'gecersiz', genel: [] });
    if (bitir.tur !== 'gecersiz') throw new Error(bitir.tur);
    expect(Object.fromEntries(Object.entries(bitir.alanlar).map(([a, b]) => [a, b!.map((x) => x.kod)]))).toEqual({
      tarih: ['tarih-sirasi'],
      puan: ['puan-araligi'],
      algilanan_zorluk: ['puan-araligi'],
    });
    expect(bitir.alanlar.puan![0].mesaj).toBe('`puan` 1 ile 10 arasında bir tam sayı olmalı.');

    const birak = await gecisUygula(k, 'okuma-2026-002', 'birak', { tarih: '2026-02-30', birakma_sayfasi: '12.5' });
    if (birak.tur !== 'gecersiz') throw new Error(birak.tur);
    expect(birak.alanlar.tarih!.map((b) => b.kod)).toEqual(['tarih-bicimi']);
    expect(birak.alanlar.birakma_sayfasi!.map((b) => b.mesaj)).toEqual(['`birakma_sayfasi` tam sayı olmalı.']);

    // Zero passes validation but not the vault's own check: reported as an error, never as written.
    const sifir = await gecisUygula(k, 'okuma-2026-002', 'birak', { tarih: '2026-05-01', birakma_sayfasi: '0' });
    expect(sifir.tur).toBe('hata');
    expect(sifir.tur === 'hata' && sifir.metin).toMatch(/CHECK constraint failed/);
    expect(await yukle('okuma-2026-002')).toEqual(once);

    expect(await gecisUygula(k, 'okuma-2026-002', 'birak', { tarih: '2026-05-01', birakma_sayfasi: '88' })).toMatchObject({ tur: 'yazildi' });
    expect(await yukle('okuma-2026-002')).toMatchObject({ durum: 'birakildi', bitis: '2026-05-01', birakma_sayfasi: 88 });
  });

  it('yeniden basla sonraki yilda yeni okuma acar: ayni baski ve eserler, ruh hali yok; birakilan yerinde kalir', async () => {
    const birakilan = await yukle('okuma-2023-005');
    const sonuc = await gecisUygula(k, 'okuma-2023-005', 'yeniden', { tarih: '2025-09-01' }, new Date(2025, 8, 1));
    // okuma-2025-001…003 exist already.
    expect(sonuc).toEqual({ tur: 'yazildi', id: 'okuma-2025-004' });
    expect(await yukle('okuma-2025-004')).toEqual({
      id: 'okuma-2025-004', baski: 'baski-uclu', eserler: ['eser-y-c', 'eser-y-a'], durum: 'okunuyor', baslangic: '2025-09-01',
      bitis: null, birakma_sayfasi: null, algilanan_zorluk: null, puan: null, tempo: null, ruh_hali: [], odak: null, notlar: null,
    });
    expect(await yukle('okuma-2023-005')).toEqual(birakilan);
    expect(await gecisUygula(k, 'okuma-2025-004', 'yeniden', { tarih: '2025-09-01' })).toEqual({ tur: 'izinsiz', durum: 'okunuyor' });
  });
});

describe('satirin soyledikleri', () => {
  const hepsi = { puan: true, algilanan_zorluk: true, tempo: true };
  const bos = {
    durum: 'planlandi', baslangic: null, bitis: null, birakma_sayfasi: null, sayfa: null, puan: null, algilanan_zorluk: null,
    tempo: null, onkosul_toplam: 0, onkosul_okunan: 0,
  } as const;

  it.each([
    ['bugun baslayan', { durum: 'okunuyor', baslangic: '2025-06-10' }, hepsi, 'bugün başladı'],
    ['gunlerdir, tempo kucuk harfle', { durum: 'okunuyor', baslangic: '2025-06-01', tempo: 'hizli' }, hepsi, '9 gündür · hızlı tempo'],
    ['gizli tempo', { durum: 'okunuyor', baslangic: '2025-06-01', tempo: 'yavas' }, { ...hepsi, tempo: false }, '9 gündür'],
    ['ileri tarihli baslangic, eksik on kosul', { durum: 'okunuyor', baslangic: '2025-07-01', onkosul_toplam: 2, onkosul_okunan: 1 }, hepsi, 'ön koşul 1/2'],
    ['birakilan, baski sayfasiyla', { durum: 'birakildi', birakma_sayfasi: 120, sayfa: 400, bitis: '2025-05-01' }, hepsi, 's. 120 / 400 · 2025-05-01'],
    ['birakilan, baskisiz', { durum: 'birakildi', birakma_sayfasi: 120, bitis: '2025-05-01' }, hepsi, 's. 120 · 2025-05-01'],
    ['okunan', { durum: 'okundu', baslangic: '2025-04-01', bitis: '2025-05-01', puan: 8, algilanan_zorluk: 5 }, hepsi, '2025-05-01 · puan 8 · zorluk 5'],
    ['okunan, gizli puan, bitissiz', { durum: 'okundu', baslangic: '2025-04-01', puan: 8, algilanan_zorluk: 5 }, { ...hepsi, puan: false }, '2025-04-01 · zorluk 5'],
    ['planli, on kosullari okunmus', { onkosul_toplam: 2, onkosul_okunan: 2 }, hepsi, 'ön koşullar okundu'],
    ['planli', {}, hepsi, ''],
  ] as const)('%s', (_, ek, alanlar, beklenen) => {
    expect(durumSatiri({ ...bos, ...ek }, '2025-06-10', alanlar)).toBe(beklenen);
  });

  it('form varsayilanlari: tarih alan gecislerde bugun, puanlar kayitlidan, sayfa bos', () => {
    const kayitli = { puan: 7, algilanan_zorluk: null };
    expect(formVarsayilanlari(kayitli, 'bitir', '2025-06-10')).toEqual({ tarih: '2025-06-10', puan: '7', algilanan_zorluk: '', birakma_sayfasi: '' });
    expect(formVarsayilanlari(kayitli, 'puanla', '2025-06-10').tarih).toBe('');
    expect(['basla', 'birak', 'yeniden'].map((g) => formVarsayilanlari(kayitli, g as 'basla', '2025-06-10').tarih)).toEqual(Array(3).fill('2025-06-10'));
  });
});
