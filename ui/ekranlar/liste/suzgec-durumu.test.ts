import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SuzgecDurumu } from './suzgec-durumu';

interface S {
  metin: string;
  siralama: string;
}

describe('suzgec durumu', () => {
  let sifirlamalar: S[];
  let d: SuzgecDurumu<S>;

  beforeEach(() => {
    vi.useFakeTimers();
    sifirlamalar = [];
    d = new SuzgecDurumu<S>({ metin: '', siralama: 'baslik' }, (s) => sifirlamalar.push(s));
  });
  afterEach(() => {
    d.iptal();
    vi.useRealTimers();
  });

  const yaz = (metin: string) => d.yaz((s) => ({ ...s, metin }));

  it('hizli yazma: metin hemen gorunur, liste son tustan 200 ms sonra bir kez sifirlanir', () => {
    for (const m of ['c', 'ca', 'cal', 'cali']) {
      yaz(m);
      vi.advanceTimersByTime(120);
    }
    expect(d.suzgec.metin).toBe('cali');
    expect(sifirlamalar).toEqual([]);
    vi.advanceTimersByTime(79);
    expect(sifirlamalar).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(sifirlamalar).toEqual([{ metin: 'cali', siralama: 'baslik' }]);
    vi.advanceTimersByTime(1000);
    expect(sifirlamalar).toHaveLength(1);
  });

  it('yazarken siralama degisirse hemen sifirlar ve bekleyen sifirlamayi iptal eder', () => {
    yaz('ka');
    vi.advanceTimersByTime(50);
    d.uygula((s) => ({ ...s, siralama: 'yil' }));
    expect(sifirlamalar).toEqual([{ metin: 'ka', siralama: 'yil' }]);
    vi.advanceTimersByTime(1000);
    expect(sifirlamalar).toHaveLength(1);
  });

  it('dinleyiciler her degisiklikte, ayni durum icin degil', () => {
    let sayi = 0;
    d.abone(() => sayi++);
    yaz('a');
    d.uygula((s) => s);
    expect(sayi).toBe(1);
    expect(sifirlamalar).toHaveLength(1); // an unchanged filter still resets when asked to
  });
});
