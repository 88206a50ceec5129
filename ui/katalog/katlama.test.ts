import { describe, expect, it } from 'vitest';
import { bosKasa } from '../depo/deneme-kasasi';
import { katlaSql, METIN_KATLAMA_CIFTLERI, metinKatla } from './katlama';
import { KATLAMA_TABLOSU } from './slug';

describe('metin katlama', () => {
  it('tablo 36 girdi, metin katlamasi 35 cift; SQL ifadesi iki grup', () => {
    expect(KATLAMA_TABLOSU).toHaveLength(36);
    expect(METIN_KATLAMA_CIFTLERI).toHaveLength(35);
    const sql = katlaSql('x');
    expect(sql.startsWith('(SELECT LOWER(')).toBe(true);
    expect(sql.match(/REPLACE\(/g)).toHaveLength(35);
    expect(sql).toContain('AS k0))');
  });

  it('bellekte ve SQLite icinde ayni katlanir', async () => {
    const k = await bosKasa();
    const ornekler = [
      KATLAMA_TABLOSU.map(([h]) => h).join(''),
      'İSTANBUL ışığı, Çağ: Gazzâlî (1058–1111)',
      'Œuvres complètes — Straße Þórr Łódź',
      'ÉCOLE Émile Ñandú àé',
      'ABCXYZ abc 123 !?',
    ];
    for (const m of ornekler) {
      const [{ k: sqlde }] = await k.sorgula<{ k: string }>(`SELECT ${katlaSql('?')} AS k`, [m]);
      expect(sqlde).toBe(metinKatla(m));
    }
    expect(metinKatla('İSTANBUL ışığı, Çağ: Gazzâlî')).toBe('istanbul isigi, cag: gazzali');
    // Letters outside the table keep their accents and case.
    expect(metinKatla('ÉCOLE Ñandú')).toBe('École Ñandú');
  });
});
