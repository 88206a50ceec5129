import { beforeAll, describe, expect, it } from 'vitest';
import { ekle } from '../../depo/deneme-kasasi';
import type { Istemci } from '../../kopru/veritabani';
import { bekleyenDegisiklikler } from '../onay';
import { CEKIRDEK_ESER, yazmaKasasi } from './deneme-verisi';
import { zorlukHataMetni, zorlukPuaniYaz, type ZorlukAlani } from './zorluk';

let k: Istemci;
const ID = 'eser-y-puanli';

beforeAll(async () => {
  k = await yazmaKasasi();
  await ekle(k, 'eser', { id: ID, baslik: 'Puanlı', yayin_yili: 2000, z_yapi: 3, z_yapi_kaynak: 'tahmin' });
  await ekle(k, 'onay_farki', { tur: 'eser', kayit_id: ID, alan: 'baslik', eski: '"x"', yeni: '"Puanlı"' });
});

const puanlar = async () =>
  (await k.sorgula('SELECT z_soyutluk, z_soyutluk_kaynak, z_yapi, z_yapi_kaynak, dogrulandi FROM eser WHERE id = ?', [ID]))[0];

describe('kullanicinin zorluk puani', () => {
  it.each([0, 11, 5.5, '5', -1])('%o gecersiz', async (deger) => {
    const s = await zorlukPuaniYaz(k, ID, 'z_on_bilgi', deger as number);
    expect(s).toEqual({
      durum: 'gecersiz',
      bulgu: { sertlik: 'hata', kod: 'puan-araligi', mesaj: '`z_on_bilgi` 1 ile 10 arasında bir tam sayı olmalı.', kayitId: ID, alan: 'z_on_bilgi' },
    });
  });

  it('yazar ve temizler; onay durumuna ve bekleyenlere dokunmaz', async () => {
    expect(await zorlukPuaniYaz(k, ID, 'z_soyutluk', 10)).toEqual({ durum: 'yazildi' });
    expect(await zorlukPuaniYaz(k, ID, 'z_yapi', null)).toEqual({ durum: 'yazildi' });
    expect(await puanlar()).toEqual({ z_soyutluk: 10, z_soyutluk_kaynak: 'kullanici', z_yapi: null, z_yapi_kaynak: null, dogrulandi: 0 });
    expect(await bekleyenDegisiklikler(k, 'eser', ID)).toHaveLength(1);
  });

  it('olmayan eser bulunamadi, cekirdek eser salt okunur, bilinmeyen alan hata', async () => {
    const yok = await zorlukPuaniYaz(k, 'eser-y-yok', 'z_yapi', 4);
    expect(yok).toEqual({ durum: 'bulunamadi' });
    expect(zorlukHataMetni(yok, 'eser-y-yok')).toBe("Eser bulunamadı: 'eser-y-yok'. Başka bir yüzey silmiş olabilir.");
    const cekirdek = await zorlukPuaniYaz(k, CEKIRDEK_ESER, 'z_yapi', 4);
    expect(cekirdek).toMatchObject({ durum: 'gecersiz', bulgu: { kod: 'cekirdek-kaydi-salt-okunur', kayitId: CEKIRDEK_ESER } });
    expect(zorlukHataMetni(cekirdek, CEKIRDEK_ESER)).toBe(
      `Puan yazılamadı: cekirdek-kaydi-salt-okunur: '${CEKIRDEK_ESER}' seçkiden gelen bir kayıt; uygulamada değiştirilemez.`,
    );
    expect(zorlukHataMetni({ durum: 'yazildi' }, ID)).toBeNull();
    expect(await k.sorgula('SELECT z_yapi FROM eser WHERE id = ?', [CEKIRDEK_ESER])).toEqual([{ z_yapi: null }]);
    await expect(zorlukPuaniYaz(k, ID, 'baslik' as ZorlukAlani, 3)).rejects.toThrow(/gecersiz-alan/);
  });
});
