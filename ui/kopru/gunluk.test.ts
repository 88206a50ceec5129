import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { cagir } from './cagri';

const gunluk = () => readFileSync(join(testSunucusu().dizin, 'durum', 'app.tomril', 'Tomril.log'), 'utf8');

describe('gunluge_yaz', () => {
  it('duzeyi tam karsilastirir ve arayuz hedefiyle yazar', async () => {
    for (const [duzey, mesaj] of [
      ['warn', 'uyari-1'],
      ['WARN', 'bilgi-2'],
      ['error', 'hata-3'],
      ['bambaska', 'bilgi-4'],
    ])
      await cagir('gunluge_yaz', { duzey, mesaj });
    const satirlar = gunluk().trim().split('\n');
    expect(satirlar.map((s) => s.replace(/^\S+ \S+ /, ''))).toEqual([
      '[arayuz] [warning] uyari-1',
      '[arayuz] [info] bilgi-2',
      '[arayuz] [error] hata-3',
      '[arayuz] [info] bilgi-4',
    ]);
  });

  it('mesaji ilk 4000 kod noktasina keser', async () => {
    await cagir('gunluge_yaz', { duzey: 'info', mesaj: 'ğ'.repeat(5000) });
    const son = gunluk().trim().split('\n').at(-1)!;
    expect(son.endsWith('] ' + 'ğ'.repeat(4000))).toBe(true);
  });
});
