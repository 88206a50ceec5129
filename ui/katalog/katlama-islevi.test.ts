import { describe, expect, it } from 'vitest';
import { bosKasa } from '../depo/deneme-kasasi';
import { katlaSql, metinKatla } from './katlama';
import { katlaIslevi } from './katlama-islevi';
import { KATLAMA_TABLOSU } from './slug';

// A small deterministic generator, so a failure can be replayed.
function uretec(tohum: number) {
  let s = tohum >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

describe('kayitli katlama islevi', () => {
  it('butun tabloda ve rastgele metinlerde bellekteki katlamayla ve REPLACE katlamasiyla ayni', async () => {
    const k = await bosKasa();
    const tablo = KATLAMA_TABLOSU.map(([h]) => h);
    const diger = ['A', 'Z', 'a', 'z', '0', ' ', '-', "'", 'é', 'É', 'ñ', 'Ñ', 'à', 'Ω', 'ω', 'ǅ', 'Ａ', '\u0307', '\u0131\u0307', '中', '😀', '\u00a0', '\t'];
    const harfler = [...tablo, ...diger];
    const rastgele = uretec(20250601);
    const ornekler = [
      ...tablo,
      tablo.join(''),
      [...tablo].reverse().join('x'),
      'İSTANBUL ışığı, Çağ: Gazzâlî (1058–1111)',
      'zaten katlanmis metin 123',
      '',
      ...Array.from({ length: 2000 }, () =>
        Array.from({ length: 1 + Math.floor(rastgele() * 24) }, () => harfler[Math.floor(rastgele() * harfler.length)]).join(''),
      ),
    ];
    const satirlar = await k.sorgula<{ key: number; islev: string; replace: string }>(
      `SELECT key, ${katlaIslevi('value')} AS islev, ${katlaSql('value')} AS replace FROM json_each(?) ORDER BY key`,
      [JSON.stringify(ornekler)],
    );
    expect(satirlar).toHaveLength(ornekler.length);
    for (const s of satirlar) {
      const beklenen = metinKatla(ornekler[s.key]);
      expect(s.islev, JSON.stringify(ornekler[s.key])).toBe(beklenen);
      expect(s.replace, JSON.stringify(ornekler[s.key])).toBe(beklenen);
    }
    const [ozel] = await k.sorgula(`SELECT ${katlaIslevi('NULL')} AS bos, ${katlaIslevi('12')} AS sayi`);
    expect(ozel).toEqual({ bos: null, sayi: '12' });
  });
});
