import { beforeAll, describe, expect, it } from 'vitest';
import { ekle } from '../../depo/deneme-kasasi';
import type { Istemci } from '../../kopru/veritabani';
import { CEKIRDEK_ESER, yazmaKasasi } from './deneme-verisi';
import { kutuphanedenCikar, kutuphaneyeEkle, yerelTarih } from './kutuphane';

let k: Istemci;

beforeAll(async () => {
  k = await yazmaKasasi();
  await ekle(k, 'eser', { id: 'eser-okunan', baslik: 'Okunan', yayin_yili: 1900, kaynak: 'cekirdek', cekirdek_surum: 1 });
  await ekle(k, 'eser', { id: 'eser-y-yerel', baslik: 'Yerel', yayin_yili: 1900 });
  await ekle(k, 'okuma', { id: 'okuma-2024-001', durum: 'okunuyor' });
  await ekle(k, 'okuma_eser', { okuma_id: 'okuma-2024-001', eser_id: 'eser-okunan' });
});

const kutuphanede = async (id: string) =>
  (await k.sorgula('SELECT 1 FROM v_kutuphane WHERE eser_id = ?', [id])).length > 0;

describe('kutuphane isareti', () => {
  it('cekirdek eser isaretlenir; iki kez eklemek ilk tarihi korur; cikarinca kutuphaneden cikar', async () => {
    expect(await kutuphanede(CEKIRDEK_ESER)).toBe(false);
    expect(await k.islem((y) => kutuphaneyeEkle(y, CEKIRDEK_ESER, new Date(2025, 0, 5)))).toBe(true);
    expect(await k.islem((y) => kutuphaneyeEkle(y, CEKIRDEK_ESER, new Date(2025, 11, 31)))).toBe(false);
    expect(await k.sorgula('SELECT eklenme FROM kutuphane WHERE eser_id = ?', [CEKIRDEK_ESER])).toEqual([{ eklenme: '2025-01-05' }]);
    expect(await kutuphanede(CEKIRDEK_ESER)).toBe(true);
    // No copy of the core work is made.
    expect(await k.sorgula("SELECT COUNT(*) AS n FROM eser WHERE kaynak = 'yerel'")).toEqual([{ n: 1 }]);
    expect(await k.islem((y) => kutuphanedenCikar(y, CEKIRDEK_ESER))).toBe(true);
    expect(await k.islem((y) => kutuphanedenCikar(y, CEKIRDEK_ESER))).toBe(false);
    expect(await kutuphanede(CEKIRDEK_ESER)).toBe(false);
  });

  it('okumasi olan ya da yerel eser isareti kalkinca da kutuphanede kalir', async () => {
    for (const id of ['eser-okunan', 'eser-y-yerel']) {
      await k.islem((y) => kutuphaneyeEkle(y, id));
      await k.islem((y) => kutuphanedenCikar(y, id));
      expect(await kutuphanede(id), id).toBe(true);
    }
  });

  it('olmayan eser isaretlenemez; yerel tarih', async () => {
    await expect(k.islem((y) => kutuphaneyeEkle(y, 'eser-yok'))).rejects.toMatch(/FOREIGN KEY/);
    expect(yerelTarih(new Date(987, 2, 9, 23, 59))).toBe('0987-03-09');
  });
});
