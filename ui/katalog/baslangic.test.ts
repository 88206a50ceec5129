import { beforeAll, describe, expect, it } from 'vitest';
import { denemeKasasi, ekle } from '../depo/deneme-kasasi';
import type { Istemci } from '../kopru/veritabani';
import { cubukIpucu, zamanCubuklari, type ZamanCubugu } from './baslangic';
import { gecenZamanMetni, sayiMetni } from './gosterim';

let k: Istemci;

const eser = (id: string, yil: number, ek = {}) => ({ id, baslik: id, yayin_yili: yil, ...ek });
const ipuclari = (c: ZamanCubugu[]) => c.map((x) => cubukIpucu(x, c.find((y) => y.baslangic !== null)?.baslangic ?? null, sayiMetni));

beforeAll(async () => {
  k = await denemeKasasi();
});

describe('zaman cubuklari', () => {
  it('bos kasa: cubuk yok', async () => {
    expect(await zamanCubuklari(k)).toEqual([]);
  });

  it('ceyrek yuzyil kovalari, aradaki bos kovalar, 1500 oncesi tek cubuk; okunan ayri sayilir', async () => {
    await ekle(k, 'eser', eser('eser-y-a', 1510), eser('eser-y-b', 1590), eser('eser-y-c', 1588), eser('eser-y-emekli', 1530, { kullanim_disi: 1, yerine: 'eser-y-a' }));
    expect((await zamanCubuklari(k)).map((c) => c.baslangic)).toEqual([1500, 1525, 1550, 1575]);

    await ekle(k, 'eser', eser('eser-y-eski', 1450), eser('eser-y-antik', -400));
    await ekle(k, 'okuma', { id: 'okuma-1', durum: 'okundu', bitis: '2024-01-01' }, { id: 'okuma-2', durum: 'planlandi' });
    await ekle(k, 'okuma_eser', { okuma_id: 'okuma-1', eser_id: 'eser-y-b' }, { okuma_id: 'okuma-2', eser_id: 'eser-y-a' });
    const cubuklar = await zamanCubuklari(k);
    expect(cubuklar).toEqual([
      { baslangic: null, eser: 2, okunan: 0 },
      { baslangic: 1500, eser: 1, okunan: 0 },
      { baslangic: 1525, eser: 0, okunan: 0 },
      { baslangic: 1550, eser: 0, okunan: 0 },
      { baslangic: 1575, eser: 2, okunan: 1 },
    ]);
    expect(ipuclari(cubuklar)).toEqual(['1500 öncesi: 2 eser', '1500–1524: 1 eser', '1525–1549: 0 eser', '1550–1574: 0 eser', '1575–1599: 2 eser, 1 okunan']);
  });
});

describe('gecen zaman', () => {
  const simdi = new Date(2026, 11, 15, 12, 0, 0);
  it.each([
    [new Date(2026, 11, 15, 11, 59, 30), 'az önce'],
    [new Date(2026, 11, 15, 11, 1, 0), '59 dk önce'],
    [new Date(2026, 11, 15, 0, 0, 0), '12 sa önce'],
    [new Date(2026, 11, 14, 11, 0, 0), 'dün'],
    [new Date(2026, 11, 9, 12, 0, 0), '6 gün önce'],
    [new Date(2026, 11, 8, 12, 0, 0), '8 Aralık 2026'],
  ])('%s → %s', (an, beklenen) => {
    expect(gecenZamanMetni(an, simdi)).toBe(beklenen);
  });
});
