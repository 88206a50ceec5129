import { describe, expect, it } from 'vitest';
import { komsuObek, obekCoz, okumalarYolu } from './obekler';

describe('okuma obekleri', () => {
  it('oklar obekler arasinda iki uctan donerek gezer', () => {
    expect(komsuObek('okunuyor', -1)).toBe('okundu');
    expect(komsuObek('okundu', 1)).toBe('okunuyor');
    expect(komsuObek('planlandi', 1)).toBe('birakildi');
  });

  it('rota: ilk obek yazilmaz, yil dort hane; bilinmeyen obek ilk obek sayilir', () => {
    expect(okumalarYolu('okunuyor', undefined).parametreler).toEqual({});
    expect(okumalarYolu('okundu', 987).parametreler).toEqual({ obek: 'okundu', yil: '0987' });
    expect(okumalarYolu('planlandi', '2024').parametreler).toEqual({ obek: 'planlandi', yil: '2024' });
    expect(obekCoz('bitti')).toBe('okunuyor');
    expect(obekCoz(undefined)).toBe('okunuyor');
  });
});
