import { describe, expect, it } from 'vitest';
import { gorunurDurum, ilkListeDurumu, type ListeDurumu } from './liste-durumu';
import { pencereHesapla, type Pencere } from './pencere';
import { PencereYoneticisi, type PencereSonucu } from './pencere-yoneticisi';

describe('pencere hesabi', () => {
  it.each([
    // kaydirma, gorunum, yukseklik, toplam → pencere
    ['ilk acilis, toplam bilinmiyor', 0, 680, 68, null, { atla: 0, limit: 14 }],
    ['yarim satir kaymis', 34, 680, 68, 1000, { atla: 0, limit: 15 }],
    ['ortada: dort satir tampon iki yanda', 6800, 680, 68, 1000, { atla: 96, limit: 18 }],
    ['liste gorunumden kisa: toplamda kesilir', 0, 680, 68, 5, { atla: 0, limit: 5 }],
    ['sonun otesi: son sayfaya cekilir', 100_000, 680, 68, 1000, { atla: 986, limit: 14 }],
    ['eksi kaydirma (esneme) sifir sayilir', -50, 680, 68, 1000, { atla: 0, limit: 14 }],
    ['sik yogunluk', 520, 520, 52, 100, { atla: 6, limit: 18 }],
  ])('%s', (_ad, kaydirma, gorunum, satirYuksekligi, toplam, beklenen) => {
    expect(pencereHesapla({ kaydirma, gorunum, satirYuksekligi, toplam })).toEqual(beklenen);
  });

  it('toplam 0 iken hicbir sey istenmez', () => {
    expect(pencereHesapla({ kaydirma: 0, gorunum: 680, satirYuksekligi: 68, toplam: 0 })).toBeNull();
  });
});

describe('gorunur durum', () => {
  const d = (ek: Partial<ListeDurumu<unknown>>) => ({ ...ilkListeDurumu(), ...ek });
  it.each([
    ['hata her seyden once', d({ hata: 'x', getirildi: true, toplam: 5 }), false, 'hata'],
    ['henuz gelmedi', d({ yukleniyor: true }), true, 'yukleniyor'],
    ['satir var', d({ getirildi: true, toplam: 3, yukleniyor: true }), false, 'liste'],
    ['bos cevap, yenisi yolda', d({ getirildi: true, toplam: 0, yukleniyor: true }), false, 'yukleniyor'],
    ['bos cevap, suzgec bos', d({ getirildi: true, toplam: 0 }), true, 'bos-kasa'],
    ['bos cevap, suzgec dolu', d({ getirildi: true, toplam: 0 }), false, 'eslesme-yok'],
  ] as const)('%s', (_ad, durum, bos, beklenen) => {
    expect(gorunurDurum(durum, bos)).toBe(beklenen);
  });
});

// A source of rows whose answers the test releases one by one.
function sahteKaynak() {
  const istekler: { pencere: Pencere; coz: (s: PencereSonucu<number>) => void; reddet: (h: unknown) => void }[] = [];
  const getir = (pencere: Pencere) =>
    new Promise<PencereSonucu<number>>((coz, reddet) => istekler.push({ pencere, coz, reddet }));
  const cevapla = async (i: number, toplam: number) => {
    const { pencere } = istekler[i];
    const son = Math.min(pencere.atla + pencere.limit, toplam);
    istekler[i].coz({ satirlar: Array.from({ length: Math.max(0, son - pencere.atla) }, (_, k) => pencere.atla + k), toplam });
    await Promise.resolve();
    await Promise.resolve();
  };
  return { istekler, getir, cevapla, pencereler: () => istekler.map((i) => i.pencere) };
}

describe('pencere yoneticisi', () => {
  it('ilk olcum ister; ayni pencere yeniden istenmez, yenisi istenir', async () => {
    const k = sahteKaynak();
    const y = new PencereYoneticisi(k.getir, 68);
    y.olc(0, 680);
    expect(k.pencereler()).toEqual([{ atla: 0, limit: 14 }]);
    await k.cevapla(0, 1000);
    expect(y.durum).toMatchObject({ atla: 0, toplam: 1000, getirildi: true, yukleniyor: false });
    expect(y.durum.satirlar).toHaveLength(14);
    y.olc(10, 670); // the same rows in view
    expect(k.istekler).toHaveLength(1);
    y.olc(6800, 680);
    expect(k.pencereler()[1]).toEqual({ atla: 96, limit: 18 });
  });

  it('yoldaki pencere inerken kaydirma yalniz son istegi birakir; eski cevap sifirlamadan sonra dusurulur', async () => {
    const k = sahteKaynak();
    const y = new PencereYoneticisi(k.getir, 68);
    y.olc(0, 680);
    await k.cevapla(0, 1000);
    y.olc(6800, 680); // request 1 goes out
    y.olc(13600, 680);
    y.olc(20400, 680); // both wait behind request 1; only the last is wanted
    expect(k.istekler).toHaveLength(2);
    await k.cevapla(1, 1000);
    expect(k.pencereler()).toHaveLength(3);
    expect(k.pencereler()[2]).toEqual({ atla: 296, limit: 18 });

    // A reset does not wait for the window on its way, and that window's answer is then dropped.
    y.sifirla();
    expect(k.pencereler()[3]).toEqual({ atla: 0, limit: 14 });
    await k.cevapla(3, 7);
    await k.cevapla(2, 1000);
    expect(y.durum).toMatchObject({ atla: 0, toplam: 7, yukleniyor: false });
    expect(y.durum.satirlar).toEqual([0, 1, 2, 3, 4, 5, 6]);
  });

  it('basa donus: sayac artar, sifir gorulene dek olcumler yok sayilir', async () => {
    const k = sahteKaynak();
    const y = new PencereYoneticisi(k.getir, 68);
    y.olc(6800, 680);
    await k.cevapla(0, 1000);
    y.sifirla();
    expect(y.durum.basaDonus).toBe(1);
    expect(k.pencereler()[1]).toEqual({ atla: 0, limit: 14 });
    await k.cevapla(1, 1000);
    y.olc(6800, 680); // a scroll event from before the view moved
    expect(k.istekler).toHaveLength(2);
    y.olc(0, 680);
    y.olc(6800, 680);
    expect(k.pencereler()[2]).toEqual({ atla: 96, limit: 18 });
  });

  it('bos liste kaydirmayla bir sey istemez ama yenilenince yine sorar', async () => {
    const k = sahteKaynak();
    const y = new PencereYoneticisi(k.getir, 68);
    y.olc(0, 680);
    await k.cevapla(0, 0);
    y.olc(0, 500);
    expect(k.istekler).toHaveLength(1);
    y.yenile();
    expect(k.pencereler()[1]).toEqual({ atla: 0, limit: 12 });
  });

  it('toplam goruneni altina inince kesilmis pencere istenir', async () => {
    const k = sahteKaynak();
    const y = new PencereYoneticisi(k.getir, 68);
    y.olc(6800, 680);
    await k.cevapla(0, 1000);
    y.yenile(); // another surface deleted most works
    await k.cevapla(1, 12);
    expect(k.pencereler()[2]).toEqual({ atla: 0, limit: 12 });
    await k.cevapla(2, 12);
    expect(y.durum.satirlar).toHaveLength(12);
    expect(k.istekler).toHaveLength(3);
  });

  it('hata metni durumda kalir, sonraki basarili cevap temizler', async () => {
    const k = sahteKaynak();
    const y = new PencereYoneticisi(k.getir, 68);
    y.olc(0, 680);
    k.istekler[0].reddet('sqlite-hatasi: no such table: eser');
    await Promise.resolve();
    await Promise.resolve();
    expect(y.durum).toMatchObject({ hata: 'sqlite-hatasi: no such table: eser', getirildi: true });
    expect(gorunurDurum(y.durum, true)).toBe('hata');
    y.yenile();
    await k.cevapla(1, 3);
    expect(y.durum.hata).toBeNull();
  });
});
