import { afterEach, describe, expect, it } from 'vitest';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { cagir, cagriFonksiyonu, type CagriFonksiyonu } from './cagri';

describe('cagri erisimcisi', () => {
  const asil = () => testSunucusu().cagri;
  afterEach(() => {
    globalThis.__TOMRIL_KOPRU__ = asil();
  });

  it('gercek host uzerinden bir komut calistirir', async () => {
    const bilgi = await cagir<{ os_surum: string; mimari: string }>('sistem_bilgisi');
    expect(Object.keys(bilgi)).toEqual(['os_surum', 'mimari']);
    expect(bilgi.mimari).toBe('x86_64');
    expect(bilgi.os_surum.length).toBeGreaterThan(0);
  });

  it('gecersiz kopruyu her kullanimda yeniden okur', async () => {
    const gorulen: string[] = [];
    const ozel: CagriFonksiyonu = async (komut) => {
      gorulen.push(komut);
      return 'ozel';
    };
    globalThis.__TOMRIL_KOPRU__ = ozel;
    expect(await cagir('sistem_bilgisi')).toBe('ozel');
    globalThis.__TOMRIL_KOPRU__ = asil();
    expect(await cagir('sistem_bilgisi')).toMatchObject({ mimari: 'x86_64' });
    expect(gorulen).toEqual(['sistem_bilgisi']);
    expect(cagriFonksiyonu()).toBe(asil());
  });

  it('hatalar duz metin olarak gelir; buyuk harfli ad bilinmez', async () => {
    const hatalar = await Promise.all(
      [
        cagir('SISTEM_BILGISI'),
        cagir('gunluge_yaz', { duzey: 'info' }),
        cagir('gunluge_yaz', { duzey: 1, mesaj: 'x' }),
      ].map((p) => p.then(() => 'basarili', (h: unknown) => h)),
    );
    expect(hatalar).toEqual([
      'bilinmeyen-komut: SISTEM_BILGISI',
      "gecersiz-arguman: gunluge_yaz: 'mesaj' eksik",
      "gecersiz-arguman: gunluge_yaz: 'duzey' metin olmali",
    ]);
  });
});
