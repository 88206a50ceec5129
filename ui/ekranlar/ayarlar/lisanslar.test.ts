import { describe, expect, it } from 'vitest';
import { eksikMetin, lisanslariCoz, lisanslariSuz, lisansSatiri, ozetSatiri, type LisansKaydi } from './lisanslar';

const k = (ad: string, lisans: string | null, ...bilesenler: LisansKaydi['bilesenler']): LisansKaydi => ({
  ad,
  surum: '1.0.0',
  lisans,
  metin: null,
  bilesenler,
});

const PAKETLER = [
  k('react', 'MIT', 'arayuz'),
  k('commit-lint', 'ISC', 'arayuz'),
  k('sqlite3', 'public-domain', 'uygulama'),
  k('zlib', 'Zlib', 'uygulama', 'eklenti'),
  k('Işıklı', null, 'eklenti'),
  k('jsmith', 'Apache-2.0', 'arayuz'),
];
const adlar = (l: LisansKaydi[]) => l.map((p) => p.ad);

describe('ucuncu taraf yazilimlar', () => {
  it.each([
    ['mit', ['react', 'commit-lint', 'jsmith']], // MIT licence, and names that contain "mit"
    ['MIT', ['react', 'commit-lint', 'jsmith']],
    ['  zlib ', ['zlib']],
    ['ışık', ['Işıklı']],
    ['IŞIK', ['Işıklı']],
    ['isc', ['commit-lint']],
    ['yazılmamış', []], // the placeholder for a missing licence is not searched
    ['', adlar(PAKETLER)],
  ])('"%s" araninca', (arama, beklenen) => {
    expect(adlar(lisanslariSuz(PAKETLER, arama))).toEqual(beklenen);
  });

  it('ozet, lisans satiri ve eksik metin', () => {
    expect(ozetSatiri(PAKETLER)).toBe('6 paket · arayüz 3 · uygulama 2 · Claude eklentisi 2');
    expect(ozetSatiri([])).toBe('0 paket · arayüz 0 · uygulama 0 · Claude eklentisi 0');
    expect(lisansSatiri(PAKETLER[3])).toBe('Zlib · uygulama, Claude eklentisi');
    expect(lisansSatiri(PAKETLER[4])).toBe('lisans yazılmamış · Claude eklentisi');
    expect(eksikMetin(PAKETLER[0])).toBe('Lisans metni paketin içinde bulunamadı; paketin bildirdiği lisans: MIT.');
    expect(eksikMetin(PAKETLER[4])).toBe('Lisans metni paketin içinde bulunamadı; paketin bildirdiği lisans: yok.');
  });

  it('dosya bicimi: dogrusu okunur, bozugu butunuyle reddedilir', () => {
    const dogru = {
      paketler: [{ ad: 'a', surum: '1', lisans: 'MIT', metin: 'x', bilesenler: ['arayuz'] }, { ...k('b', null), metin: null }],
      metinler: { x: 'MIT License' },
    };
    expect(lisanslariCoz(dogru)).toEqual(dogru);
    const bozuk: unknown[] = [
      null,
      [],
      { paketler: [] },
      { paketler: {}, metinler: {} },
      { paketler: [], metinler: { x: 3 } },
      { ...dogru, paketler: [{ ...dogru.paketler[0], metin: 'olmayan' }] },
      { ...dogru, paketler: [{ ...dogru.paketler[0], bilesenler: ['sunucu'] }] },
      { ...dogru, paketler: [{ ...dogru.paketler[0], surum: 1 }] },
    ];
    for (const b of bozuk) expect(() => lisanslariCoz(b), JSON.stringify(b)).toThrow();
  });
});
