import { beforeAll, describe, expect, it } from 'vitest';
import { denemeKasasi, ekle } from '../depo/deneme-kasasi';
import type { Istemci } from '../kopru/veritabani';
import { bulanikAdaylar } from './bulanik';
import { kayitAra, mukerrerDenetimi } from './kayit-arama';
import { bellekteSayfala, sayfaZarfi, sayfayiOku } from './sayfalama';

let k: Istemci;
const cekirdek = { kaynak: 'cekirdek', cekirdek_surum: 1 };

beforeAll(async () => {
  k = await denemeKasasi();
  await ekle(
    k,
    'kisi',
    { id: 'kisi-orhan-pamuk', ad: 'Orhan Pamuk', dogum_yili: 1952, ...cekirdek },
    { id: 'kisi-camus', ad: 'Albert Camus', ...cekirdek },
    { id: 'kisi-kemal', ad: 'Kemal', ...cekirdek },
    { id: 'kisi-kemalettin', ad: 'Kemalettin', ...cekirdek },
    { id: 'kisi-yasar-kemal', ad: 'Yaşar Kemal', ...cekirdek },
    { id: 'kisi-namik-kemal', ad: 'Namık Kemal', ...cekirdek },
    { id: 'kisi-kemalpasa', ad: 'Mustafa Kemalpaşa', ...cekirdek },
    { id: 'kisi-cemil-ak', ad: 'Cemil Ak', ...cekirdek },
    { id: 'kisi-cagri-ak', ad: 'Çağrı Ak', ...cekirdek },
    { id: 'kisi-dursun-ak', ad: 'Dursun Ak', ...cekirdek },
    { id: 'kisi-ali', ad: 'Ali', ...cekirdek },
    { id: 'kisi-y-orhan-veli', ad: 'Orhan Veli', dogum_yili: 1914 },
    { id: 'kisi-y-eski', ad: 'Orhan Eski', kullanim_disi: 1, yerine: 'kisi-orhan-pamuk' },
  );
  await ekle(k, 'kisi_baska_ad', { kisi_id: 'kisi-yasar-kemal', deger: 'Kemal Sadık Gökçeli' });
  await ekle(
    k,
    'eser',
    { id: 'eser-orhan-pamuk-kar', baslik: 'Kar', yayin_yili: 2002, ...cekirdek },
    { id: 'eser-camus-yabanci', baslik: 'Yabancı', ozgun_baslik: "L'Étranger", yayin_yili: 1942, ...cekirdek },
    { id: 'eser-yasar-kemal-ince-memed', baslik: 'İnce Memed', yayin_yili: 1955, ...cekirdek },
    { id: 'eser-y-kar-notlari', baslik: 'Kar Notları', yayin_yili: 2010 },
    { id: 'eser-y-eski-kar', baslik: 'Kar', yayin_yili: 2002, kullanim_disi: 1, yerine: 'eser-orhan-pamuk-kar' },
  );
  await ekle(
    k,
    'eser_kisi',
    { eser_id: 'eser-orhan-pamuk-kar', kisi_id: 'kisi-orhan-pamuk', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-camus-yabanci', kisi_id: 'kisi-camus', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-yasar-kemal-ince-memed', kisi_id: 'kisi-yasar-kemal', rol: 'yazar', sira: 0 },
  );
  await ekle(k, 'eser_baska_ad', { eser_id: 'eser-yasar-kemal-ince-memed', deger: 'Memed, My Hawk' });
  await ekle(k, 'baski', { id: 'baski-kar-iletisim', baslik: 'Kar', yayinevi: 'İletişim', yayin_yili: 2002, format: 'basili' });
  await ekle(k, 'baski_eser', { baski_id: 'baski-kar-iletisim', eser_id: 'eser-orhan-pamuk-kar', sira: 0 });
  await ekle(
    k,
    'okuma',
    { id: 'okuma-2024-001', baski_id: 'baski-kar-iletisim', durum: 'okundu' },
    { id: 'okuma-2024-002', durum: 'okunuyor' },
    { id: 'okuma-2024-003', durum: 'planlandi' },
  );
  await ekle(
    k,
    'okuma_eser',
    { okuma_id: 'okuma-2024-001', eser_id: 'eser-orhan-pamuk-kar' },
    { okuma_id: 'okuma-2024-002', eser_id: 'eser-yasar-kemal-ince-memed' },
    { okuma_id: 'okuma-2024-002', eser_id: 'eser-camus-yabanci' },
  );
});

describe('kayit arama', () => {
  it('kisi: derece (tam, onek, kelime, icinde), en iyi metin sayilir, esitlikte Turkce siralama', async () => {
    expect((await kayitAra(k, 'kisi', 'KEMAL')).map((a) => a.etiket)).toEqual([
      'Kemal',
      'Kemalettin',
      'Yaşar Kemal', // a prefix of its other name beats the whole word of its name
      'Namık Kemal',
      'Mustafa Kemalpaşa',
    ]);
    expect(await kayitAra(k, 'kisi', 'ak')).toEqual([
      { id: 'kisi-cemil-ak', etiket: 'Cemil Ak' },
      { id: 'kisi-cagri-ak', etiket: 'Çağrı Ak' },
      { id: 'kisi-dursun-ak', etiket: 'Dursun Ak' },
    ]);
    expect((await kayitAra(k, 'kisi', 'orhan', 1)).map((a) => a.id)).toEqual(['kisi-orhan-pamuk']);
    expect((await kayitAra(k, 'kisi', 'orhan')).map((a) => a.id)).toEqual(['kisi-orhan-pamuk', 'kisi-y-orhan-veli']);
  });

  it('eser, baski ve okuma etiketleri; emekli kayit yok', async () => {
    expect(await kayitAra(k, 'eser', 'kar')).toEqual([
      { id: 'eser-orhan-pamuk-kar', etiket: 'Kar — Orhan Pamuk (2002)' },
      { id: 'eser-y-kar-notlari', etiket: 'Kar Notları (2010)' },
    ]);
    expect(await kayitAra(k, 'eser', 'étranger')).toEqual([{ id: 'eser-camus-yabanci', etiket: 'Yabancı — Albert Camus (1942)' }]);
    expect((await kayitAra(k, 'eser', 'hawk')).map((a) => a.id)).toEqual(['eser-yasar-kemal-ince-memed']);
    expect(await kayitAra(k, 'baski', 'kar')).toEqual([{ id: 'baski-kar-iletisim', etiket: 'Kar — İletişim (2002)' }]);
    expect(await kayitAra(k, 'okuma', 'kar')).toEqual([{ id: 'okuma-2024-001', etiket: 'Kar — İletişim (2002)' }]);
    // Without an edition the first work by identifier stands for the reading.
    expect(await kayitAra(k, 'okuma', 'yabanci')).toEqual([{ id: 'okuma-2024-002', etiket: 'Yabancı — baskı belirtilmemiş' }]);
    expect(await kayitAra(k, 'okuma', 'memed')).toEqual([]);
    // A reading with neither edition nor work has no text to match.
    expect((await kayitAra(k, 'okuma', 'okuma', 50)).map((a) => a.id)).not.toContain('okuma-2024-003');
  });

  it('mukerrer denetimi yanitlari', async () => {
    expect(await mukerrerDenetimi(k, 'eser', 'Kar')).toEqual({
      adaylar: [
        { id: 'eser-orhan-pamuk-kar', etiket: 'Kar — Orhan Pamuk (2002)' },
        { id: 'eser-y-kar-notlari', etiket: 'Kar Notları (2010)' },
      ],
      mesaj: "2 olası mükerrer bulundu; biri bu kayda karşılık geliyorsa onun id'sini kullan, yoksa yeni kayıt açabilirsin.",
    });
    expect(await mukerrerDenetimi(k, 'kisi', 'Sabahattin Ali')).toEqual({
      adaylar: [],
      mesaj: 'Eşleşen kayıt bulunamadı; yeni kayıt açabilirsin.',
    });
    expect(await mukerrerDenetimi(k, 'terim', 'x')).toEqual({
      hata: 'Bilinmeyen kayıt türü: "terim". Geçerli türlerden birini kullan.',
      gecerli_turler: ['kisi', 'eser', 'baski', 'okuma'],
    });
  });
});

describe('bulanik adaylar', () => {
  it('kaynaga gore; icerenler once, sonra uzaklik; iki harfte uzaklik 2 kabul', async () => {
    const adlar = async (sorgu: string, kaynak: 'cekirdek' | 'yerel', limit?: number) =>
      (await bulanikAdaylar(k, { tur: 'kisi', sorgu, kaynak, limit })).map((a) => a.ad);
    // 'Ali' is two edits from 'ak' but does not contain it, so it comes after every containing name.
    expect(await adlar('ak', 'cekirdek', 10)).toEqual(['Cemil Ak', 'Çağrı Ak', 'Dursun Ak', 'Ali']);
    expect(await adlar('ak', 'cekirdek')).toHaveLength(4);
    expect(await adlar('orhan pamk', 'cekirdek')).toEqual(['Orhan Pamuk']);
    expect(await adlar('orhan vali', 'yerel')).toEqual(['Orhan Veli']);
    expect(await adlar('gokceli', 'cekirdek')).toEqual(['Yaşar Kemal']);
    expect(await adlar('eski', 'yerel')).toEqual([]); // the retired 'Orhan Eski' is not offered
    expect(await adlar(' -- ', 'cekirdek')).toEqual([]);
    expect(await adlar('kemal', 'cekirdek', 2)).toEqual(['Kemal', 'Kemalettin']);
  });

  it('eser satiri: yil, yazarlar, kutuphanede', async () => {
    expect(await bulanikAdaylar(k, { tur: 'eser', sorgu: 'kar', kaynak: 'cekirdek' })).toEqual([
      { id: 'eser-orhan-pamuk-kar', ad: 'Kar', yil: 2002, yazarlar: 'Orhan Pamuk', kutuphanede: true }, // it has a reading
    ]);
    expect(await bulanikAdaylar(k, { tur: 'eser', sorgu: 'kar', kaynak: 'yerel' })).toEqual([
      { id: 'eser-y-kar-notlari', ad: 'Kar Notları', yil: 2010, yazarlar: null, kutuphanede: true },
    ]);
    expect(await bulanikAdaylar(k, { tur: 'kisi', sorgu: 'orhan veli', kaynak: 'yerel' })).toEqual([
      { id: 'kisi-y-orhan-veli', ad: 'Orhan Veli', yil: 1914, yazarlar: null, kutuphanede: false },
    ]);
  });
});

describe('asistan sayfalamasi', () => {
  it('sinir ve atla okunur: varsayilanlar, kesme, sinirlar', () => {
    const tablo: [unknown, unknown, number, number][] = [
      [undefined, undefined, 25, 0],
      [0, -3, 1, 0],
      [500, 4.7, 100, 4],
      ['10', '2', 25, 0],
      [Number.NaN, Number.POSITIVE_INFINITY, 25, 0],
      [7.9, 0, 7, 0],
      [-5, 12, 1, 12],
      [null, null, 25, 0],
    ];
    for (const [sinir, atla, s, a] of tablo) expect(sayfayiOku(sinir, atla), String([sinir, atla])).toEqual({ sinir: s, atla: a });
  });

  it('zarf: devami_var ve yalniz bos sonucta oneri', () => {
    expect(sayfaZarfi(10, [1, 2, 3], 0, 'x')).toEqual({ toplam: 10, devami_var: true, satirlar: [1, 2, 3] });
    expect(sayfaZarfi(10, [1, 2], 8, 'x')).toEqual({ toplam: 10, devami_var: false, satirlar: [1, 2] });
    expect(sayfaZarfi(0, [], 0, 'Sonuç yok.')).toEqual({ toplam: 0, devami_var: false, satirlar: [], oneri: 'Sonuç yok.' });
    expect(Object.keys(sayfaZarfi(3, [], 5, 'x'))).toEqual(['toplam', 'devami_var', 'satirlar']);
    const liste = Array.from({ length: 7 }, (_, i) => i);
    expect(bellekteSayfala(liste, sayfayiOku(3, 5), 'x')).toEqual({ toplam: 7, devami_var: false, satirlar: [5, 6] });
    expect(bellekteSayfala(liste, sayfayiOku(0, 0), 'x')).toEqual({ toplam: 7, devami_var: true, satirlar: [0] });
  });
});
