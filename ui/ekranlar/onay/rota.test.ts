import { describe, expect, it } from 'vitest';
import { onayRotasiniOku, onayYolu } from './rota';

describe('onay kuyrugu rotasi', () => {
  it.each([
    [{}, { sekme: 'bekleyen', tur: null }],
    [{ sekme: 'esler', tur: 'baski' }, { sekme: 'esler', tur: 'baski' }],
    [{ tur: 'kisi' }, { sekme: 'bekleyen', tur: 'kisi' }],
    // Anything else reads as the default.
    [{ sekme: 'ESLER', tur: 'okuma' }, { sekme: 'bekleyen', tur: null }],
    [{ sekme: 'bekleyen', tur: '__proto__' }, { sekme: 'bekleyen', tur: null }],
  ])('%j', (parametreler, beklenen) => {
    expect(onayRotasiniOku(parametreler)).toEqual(beklenen);
  });

  it('varsayilanlar rotaya yazilmaz', () => {
    expect(onayYolu({ sekme: 'bekleyen', tur: null })).toEqual({ ekran: 'onay', parametreler: {} });
    expect(onayYolu({ sekme: 'esler', tur: 'eser' })).toEqual({ ekran: 'onay', parametreler: { sekme: 'esler', tur: 'eser' } });
  });
});
