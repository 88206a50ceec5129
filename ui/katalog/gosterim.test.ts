import { describe, expect, it } from 'vitest';
import {
  basliklar,
  eserIliskisiEtiketi,
  kisiAlaniEtiketi,
  okumaIfadesi,
  sayiMetni,
  yasamAraligi,
  yayinYiliMetni,
  zorlukMetni,
} from './gosterim';

describe('görüntüleme kuralları', () => {
  it('yılları, yaşam aralığını ve sayıları Türkçe yazar', () => {
    expect(yayinYiliMetni(-375, true)).toBe('yaklaşık M.Ö. 375');
    expect(yayinYiliMetni(null)).toBe('bilinmiyor');
    expect(yasamAraligi({ dogum_yili: -428, dogum_yili_yaklasik: true, olum_yili: null })).toBe('y. M.Ö. 428 – ?');
    expect(yasamAraligi({ dogum_yili: null, olum_yili: null })).toBeNull();
    expect(sayiMetni(12345.67)).toBe('12.345,7');
    expect(zorlukMetni(6.5)).toBe('7');
    expect(zorlukMetni(null)).toBe('—');
  });

  it('başlık sırasını izler, özgün başlık boş ya da aynıysa yalnız Türkçesini gösterir', () => {
    expect(basliklar('Suç ve Ceza', 'Преступление и наказание', 'ozgun')).toEqual({
      ana: 'Преступление и наказание',
      ikincil: 'Suç ve Ceza',
    });
    expect(basliklar('Suç ve Ceza', 'Преступление и наказание', 'turkce').ana).toBe('Suç ve Ceza');
    expect(basliklar('Hamlet', 'Hamlet', 'ozgun')).toEqual({ ana: 'Hamlet', ikincil: null });
    expect(basliklar('Hamlet', '  ', 'ozgun')).toEqual({ ana: 'Hamlet', ikincil: null });
  });

  it('okuma ifadesini bugüne göre kurar', () => {
    const bugun = '2026-12-15';
    expect(okumaIfadesi('okunuyor', '2026-12-15', bugun)).toBe('okunuyor, bugün başladı');
    expect(okumaIfadesi('okunuyor', '2026-12-01', bugun)).toBe('okunuyor, 14 gündür');
    expect(okumaIfadesi('okunuyor', '2027-01-01', bugun)).toBe('okunuyor');
    expect(okumaIfadesi('okunuyor', null, bugun)).toBe('okunuyor');
    expect(okumaIfadesi('okundu', '2025-03-02', bugun)).toBe('son okuma 2025-03-02');
    expect(okumaIfadesi('aday', null, bugun)).toBeNull();
  });

  it('bilinmeyen değerleri adıyla gösterir', () => {
    expect(eserIliskisiEtiketi('onkosul', 'gelen')).toBe('Ön koşulu olduğu eserler');
    expect(eserIliskisiEtiketi('etkiledi', 'giden')).toBe('etkiledi (bu eserden)');
    expect(kisiAlaniEtiketi('okul')).toBe('okul (şemada yeni)');
    expect(kisiAlaniEtiketi('yazi_dili')).toBe('Yazı dili');
  });
});
