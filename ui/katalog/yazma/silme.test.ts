import { beforeAll, describe, expect, it } from 'vitest';
import { ekle } from '../../depo/deneme-kasasi';
import type { Istemci } from '../../kopru/veritabani';
import { CEKIRDEK_ESER, CEKIRDEK_KISI, yazmaKasasi } from './deneme-verisi';
import { birlestir } from '../birlestirme';
import { baskiSil, eserSil, eserSilmeOnizlemesi, kisiSil, kisiSilmeOnizlemesi } from './silme';

let k: Istemci;

beforeAll(async () => {
  k = await yazmaKasasi();
});

const var_ = async (tablo: string, kosul: string, p: string[]) =>
  (await k.sorgula<{ n: number }>(`SELECT COUNT(*) AS n FROM ${tablo} WHERE ${kosul}`, p))[0].n;
const baski = (id: string, baslik: string) => ({ id, baslik, yayinevi: 'Y', yayin_yili: 2000, format: 'basili' });

describe('eser silme', () => {
  it('tek eserli baskisinin okumasi silmeyi engeller, okuma eserin kendisini listelemese de', async () => {
    await ekle(k, 'eser', { id: 'eser-y-engelli', baslik: 'Engelli', yayin_yili: 1900 }, { id: 'eser-y-baska', baslik: 'Başka', yayin_yili: 1900 });
    await ekle(k, 'baski', baski('baski-engelli', 'Engelli Baskı'));
    await ekle(k, 'baski_eser', { baski_id: 'baski-engelli', eser_id: 'eser-y-engelli', sira: 0 });
    await ekle(k, 'okuma', { id: 'okuma-2024-001', baski_id: 'baski-engelli', durum: 'okundu' });
    await ekle(k, 'okuma_eser', { okuma_id: 'okuma-2024-001', eser_id: 'eser-y-baska' });

    expect(await k.islem((y) => eserSil(y, 'eser-y-engelli'))).toEqual({
      durum: 'reddedildi',
      bulgular: [{
        sertlik: 'hata', kod: 'eser-okumali', kayitId: 'eser-y-engelli',
        mesaj: 'Bu eserin 1 okuması var; önce okumaları silin. Okuma geçmişi eserle birlikte silinmez.',
      }],
    });
    expect(await var_('eser', 'id = ?', ['eser-y-engelli'])).toBe(1);
    expect(await eserSilmeOnizlemesi(k, 'eser-y-engelli')).toMatchObject({
      engeller: ['Önce 1 okumayı silin; okuma geçmişi eserle birlikte silinmez.'],
      birlikte: ['1 baskı: Engelli Baskı'],
      silinebilir: false,
    });
  });

  it('silinen eser ortak baskidan cikar, tek eserli baskisi ve iz kayitlari gider', async () => {
    const id = 'eser-y-silinecek';
    await ekle(k, 'eser', { id, baslik: 'Silinecek', yayin_yili: 1950 }, { id: 'eser-y-komsu', baslik: 'Komşu', yayin_yili: 1950 });
    await ekle(k, 'baski', baski('baski-tek-b', 'Tek B'), baski('baski-tek-a', 'Tek A'), baski('baski-ortak', 'Ortak'));
    await ekle(
      k,
      'baski_eser',
      { baski_id: 'baski-tek-b', eser_id: id, sira: 0 },
      { baski_id: 'baski-tek-a', eser_id: id, sira: 0 },
      { baski_id: 'baski-ortak', eser_id: id, sira: 0 },
      { baski_id: 'baski-ortak', eser_id: 'eser-y-komsu', sira: 1 },
    );
    await ekle(k, 'eser_terim', { eser_id: id, terim_id: 'terim-disiplin-felsefe', eksen: 'disiplin', sira: 0 });
    await ekle(
      k,
      'eser_eser',
      { kaynak_id: 'eser-y-komsu', hedef_id: id, tur: 'onkosul' },
      { kaynak_id: id, hedef_id: 'eser-y-komsu', tur: 'birlikte' },
    );
    await ekle(k, 'kanon', { baglam_turu: 'terim', baglam_id: 'terim-disiplin-felsefe', eser_id: id, katman: 1 });
    await ekle(k, 'kutuphane', { eser_id: id, eklenme: '2024-01-01' });
    await ekle(k, 'olasi_es', { yerel_id: id, cekirdek_id: CEKIRDEK_ESER, tur: 'eser', neden: 'benzerlik' });
    await ekle(
      k,
      'onay_farki',
      { tur: 'eser', kayit_id: id, alan: 'baslik', eski: '"x"', yeni: '"Silinecek"' },
      { tur: 'baski', kayit_id: 'baski-tek-a', alan: 'baslik', eski: '"x"', yeni: '"Tek A"' },
      { tur: 'baski', kayit_id: 'baski-ortak', alan: 'baslik', eski: '"x"', yeni: '"Ortak"' },
    );

    expect(await eserSilmeOnizlemesi(k, id)).toEqual({
      engeller: [],
      birlikte: ['2 baskı: Tek A, Tek B', '2 eser ilişkisi', '1 kanon satırı'],
      silinebilir: true,
      baskilar: [{ id: 'baski-tek-a', baslik: 'Tek A' }, { id: 'baski-tek-b', baslik: 'Tek B' }],
      okumaSayisi: 0,
      iliskiSayisi: 2,
      kanonSayisi: 1,
    });
    expect(await k.islem((y) => eserSil(y, id))).toEqual({ durum: 'silindi' });
    expect(await var_('baski', "id IN ('baski-tek-a', 'baski-tek-b')", [])).toBe(0);
    expect(await k.sorgula("SELECT eser_id FROM baski_eser WHERE baski_id = 'baski-ortak'")).toEqual([{ eser_id: 'eser-y-komsu' }]);
    for (const [tablo, kosul] of [
      ['eser', 'id = ?'],
      ['eser_terim', 'eser_id = ?'],
      ['eser_eser', 'kaynak_id = ? OR hedef_id = ?'],
      ['kanon', 'eser_id = ?'],
      ['kutuphane', 'eser_id = ?'],
      ['olasi_es', 'yerel_id = ?'],
      ['onay_farki', 'kayit_id = ? OR kayit_id IN (\'baski-tek-a\')'],
    ]) {
      expect(await var_(tablo, kosul, kosul.split('?').slice(1).map(() => id)), tablo).toBe(0);
    }
    expect(await var_('onay_farki', "kayit_id = 'baski-ortak'", [])).toBe(1);
  });

  it('cekirdek eser silinmez', async () => {
    const s = await k.islem((y) => eserSil(y, CEKIRDEK_ESER));
    expect(s).toMatchObject({ durum: 'reddedildi', bulgular: [{ kod: 'cekirdek-kaydi-salt-okunur', kayitId: CEKIRDEK_ESER }] });
    expect((await eserSilmeOnizlemesi(k, CEKIRDEK_ESER)).engeller).toEqual(['Seçki kaydı silinmez; kütüphanenizden çıkarabilirsiniz.']);
  });
});

describe('kisi silme', () => {
  it('eserde ve baskida gecen kisi engellenir; baglar kalkinca kanonu ve izleriyle silinir', async () => {
    const id = 'kisi-y-kullanilan';
    await ekle(k, 'kisi', { id, ad: 'Kullanılan' });
    await ekle(k, 'eser', { id: 'eser-y-k1', baslik: 'Zeytin', yayin_yili: 2000 }, { id: 'eser-y-k2', baslik: 'Armut', yayin_yili: 2000 });
    await ekle(
      k,
      'eser_kisi',
      { eser_id: 'eser-y-k1', kisi_id: id, rol: 'yazar', sira: 0 },
      { eser_id: 'eser-y-k1', kisi_id: id, rol: 'editor', sira: 0 },
      { eser_id: 'eser-y-k2', kisi_id: id, rol: 'yazar', sira: 0 },
    );
    await ekle(k, 'baski', baski('baski-c2', 'Çeviri B'), baski('baski-c1', 'Çeviri A'));
    await ekle(
      k,
      'baski_kisi',
      { baski_id: 'baski-c2', kisi_id: id, rol: 'cevirmen', sira: 0 },
      { baski_id: 'baski-c1', kisi_id: id, rol: 'cevirmen', sira: 0 },
    );
    await ekle(k, 'kanon', { baglam_turu: 'kisi', baglam_id: id, eser_id: 'eser-y-k1', katman: 1 });
    await ekle(k, 'olasi_es', { yerel_id: id, cekirdek_id: CEKIRDEK_KISI, tur: 'kisi', neden: 'benzerlik' });
    await ekle(k, 'onay_farki', { tur: 'kisi', kayit_id: id, alan: 'ad', eski: '"x"', yeni: '"Kullanılan"' });

    expect(await k.islem((y) => kisiSil(y, id))).toEqual({
      durum: 'reddedildi',
      bulgular: [{
        sertlik: 'hata', kod: 'kisi-kullanimda', kayitId: id,
        mesaj: 'Bu kişi 3 eserde ve 2 baskıda geçiyor; önce oralardan çıkarın.',
      }],
    });
    expect(await kisiSilmeOnizlemesi(k, id)).toMatchObject({
      engeller: [
        '"Armut" eserinin yazarı',
        '"Zeytin" eserinin editörü',
        '"Zeytin" eserinin yazarı',
        '"Çeviri A" baskısının çevirmeni',
        '"Çeviri B" baskısının çevirmeni',
      ],
      birlikte: ['1 kanon satırı'],
      silinebilir: false,
    });

    await k.calistir('DELETE FROM eser_kisi WHERE kisi_id = ?', [id]);
    await k.calistir('DELETE FROM baski_kisi WHERE kisi_id = ?', [id]);
    expect(await kisiSilmeOnizlemesi(k, id)).toMatchObject({ engeller: [], silinebilir: true });
    expect(await k.islem((y) => kisiSil(y, id))).toEqual({ durum: 'silindi' });
    expect(await var_('kisi', 'id = ?', [id])).toBe(0);
    expect(await var_('kanon', 'baglam_id = ?', [id])).toBe(0);
    expect(await var_('olasi_es', 'yerel_id = ?', [id])).toBe(0);
    expect(await var_('onay_farki', 'kayit_id = ?', [id])).toBe(0);

    expect(await k.islem((y) => kisiSil(y, CEKIRDEK_KISI))).toMatchObject({ durum: 'reddedildi', bulgular: [{ kod: 'cekirdek-kaydi-salt-okunur' }] });
    expect((await kisiSilmeOnizlemesi(k, CEKIRDEK_KISI)).engeller).toEqual(['Seçki kaydı silinmez.', '"Sefiller" eserinin yazarı']);
  });

  it('seckiye birlestirilen yerel eserin yazari silinebilir; emekli eser onizlemede anilmaz', async () => {
    const id = 'kisi-y-birlesen-yazar';
    await ekle(k, 'kisi', { id, ad: 'Birleşen Yazar' });
    await ekle(k, 'eser', { id: 'eser-y-birlesen', baslik: 'Sefiller', yayin_yili: 1862 }, { id: 'eser-y-acik', baslik: 'Açık', yayin_yili: 1990 });
    await ekle(
      k,
      'eser_kisi',
      { eser_id: 'eser-y-birlesen', kisi_id: id, rol: 'yazar', sira: 0 },
      { eser_id: 'eser-y-acik', kisi_id: id, rol: 'editor', sira: 0 },
    );
    await k.islem((y) => birlestir(y, { tur: 'eser', yerelId: 'eser-y-birlesen', cekirdekId: CEKIRDEK_ESER, bugun: '2025-01-01' }));

    // Only the work the reader can still open counts.
    expect(await kisiSilmeOnizlemesi(k, id)).toMatchObject({ engeller: ['"Açık" eserinin editörü'], eserler: [{ id: 'eser-y-acik' }] });
    expect(await k.islem((y) => kisiSil(y, id))).toMatchObject({ bulgular: [{ mesaj: 'Bu kişi 1 eserde ve 0 baskıda geçiyor; önce oralardan çıkarın.' }] });

    await k.calistir("DELETE FROM eser_kisi WHERE eser_id = 'eser-y-acik'");
    expect(await kisiSilmeOnizlemesi(k, id)).toMatchObject({ engeller: [], silinebilir: true });
    expect(await k.islem((y) => kisiSil(y, id))).toEqual({ durum: 'silindi' });
    expect(await var_('kisi', 'id = ?', [id])).toBe(0);
    expect(await k.sorgula("SELECT kullanim_disi, yerine FROM eser WHERE id = 'eser-y-birlesen'")).toEqual([{ kullanim_disi: 1, yerine: CEKIRDEK_ESER }]);
    expect(await k.sorgula('PRAGMA foreign_key_check')).toEqual([]);
  });
});

describe('baski silme', () => {
  it('okumasi olan baski silinmez; olmayan bekleyen satirlariyla silinir', async () => {
    await ekle(k, 'baski', baski('baski-okunan', 'Okunan'), baski('baski-bos', 'Boş'));
    await ekle(k, 'okuma', { id: 'okuma-2024-002', baski_id: 'baski-okunan', durum: 'okunuyor' });
    await ekle(k, 'baski_eser', { baski_id: 'baski-bos', eser_id: CEKIRDEK_ESER, sira: 0 });
    await ekle(k, 'onay_farki', { tur: 'baski', kayit_id: 'baski-bos', alan: 'baslik', eski: '"x"', yeni: '"Boş"' });

    expect(await baskiSil(k, 'baski-okunan')).toEqual({
      durum: 'reddedildi',
      bulgular: [{
        sertlik: 'hata', kod: 'baski-okumali', kayitId: 'baski-okunan',
        mesaj: 'Bu baskının 1 okuması var; önce okumaları silin ya da başka baskıya taşıyın.',
      }],
    });
    expect(await baskiSil(k, 'baski-bos')).toEqual({ durum: 'silindi' });
    expect(await var_('baski_eser', 'baski_id = ?', ['baski-bos'])).toBe(0);
    expect(await var_('onay_farki', 'kayit_id = ?', ['baski-bos'])).toBe(0);
    expect(await var_('baski', 'id = ?', ['baski-okunan'])).toBe(1);
  });
});
