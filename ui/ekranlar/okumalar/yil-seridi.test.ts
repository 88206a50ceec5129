import { describe, expect, it } from 'vitest';
import { cubukYuksekligi, komsuYil, seciliYil, yilCubuklari } from './yil-seridi';

const yillar = [
  { yil: 2024, sayi: 12 },
  { yil: 2021, sayi: 1 },
  { yil: 2019, sayi: 3 },
];

describe('yil seridi', () => {
  it('ilk yildan bu yila kadar her yil bir cubuk, bos yillar sifir', () => {
    const cubuklar = yilCubuklari(yillar, 2026);
    expect(cubuklar.map((c) => [c.yil, c.sayi])).toEqual([
      [2019, 3], [2020, 0], [2021, 1], [2022, 0], [2023, 0], [2024, 12], [2025, 0], [2026, 0],
    ]);
    expect(cubuklar.map((c) => c.yukseklik)).toEqual([15, 0, 8, 0, 0, 28, 0, 0]);
    // A reading year after this year (a clock set back) still ends the strip.
    expect(yilCubuklari([{ yil: 2030, sayi: 1 }], 2026).map((c) => c.yil)).toEqual([2030]);
    expect(yilCubuklari([], 2026)).toEqual([]);
  });

  it('cubuk yuksekligi: sifir icin sifir, en az 3, en buyuk 28', () => {
    expect(cubukYuksekligi(0, 50)).toBe(0);
    expect(cubukYuksekligi(1, 1000)).toBe(3); // 28 × ln 2 / ln 1001 ≈ 2.8
    expect(cubukYuksekligi(50, 50)).toBe(28);
    expect(cubukYuksekligi(7, 50)).toBe(Math.round((28 * Math.log(8)) / Math.log(51)));
  });

  it('secili yil: rotadaki yil okunmussa o, yoksa son okunan yil', () => {
    expect(seciliYil(yillar, '2021')).toBe(2021);
    expect(seciliYil(yillar, '2022')).toBe(2024); // a year without readings cannot be chosen
    expect(seciliYil(yillar, undefined)).toBe(2024);
    expect(seciliYil(yillar, '21')).toBe(2024);
    expect(seciliYil([], '2021')).toBeNull();
  });

  it('ok tuslari bos yillari atlayip onceki ya da sonraki okunan yila gider', () => {
    expect(komsuYil(yillar, 2024, -1)).toBe(2021);
    expect(komsuYil(yillar, 2021, -1)).toBe(2019);
    expect(komsuYil(yillar, 2019, -1)).toBeNull();
    expect(komsuYil(yillar, 2019, 1)).toBe(2021);
    expect(komsuYil(yillar, 2024, 1)).toBeNull();
  });
});
