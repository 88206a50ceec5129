import { describe, expect, it } from 'vitest';
import { sayacMetni } from './sayaclar';

describe('kenar sayac metni', () => {
  it('rozet metni yalniz sifirdan buyukken ve kendi bolumunde', () => {
    const s = { okunuyor: 1234, onay: 0 };
    expect(sayacMetni('okumalar', s)).toBe('1.234 okunuyor');
    expect(sayacMetni('onay', s)).toBeNull();
    expect(sayacMetni('onay', { okunuyor: 0, onay: 3 })).toBe('3 onay bekliyor');
    expect(sayacMetni('katalog', s)).toBeNull();
    expect(sayacMetni('okumalar', null)).toBeNull();
  });
});
