import { describe, expect, it } from 'vitest';
import { denemeKasasi, ekle } from '../depo/deneme-kasasi';
import { cagir } from '../kopru/cagri';
import { istemciYap } from '../kopru/veritabani';
import { DegisiklikIzleyici, veriSurumuOku, type GorunurlukOrtami } from './degisiklik';

// A hand-driven clock, document and window: ticks run only when the test says so.
function sahteOrtam() {
  let gorunurluk = 'visible';
  const dinleyiciler: Record<string, Set<() => void>> = { visibilitychange: new Set(), focus: new Set() };
  const zamanlayicilar = new Map<number, () => void>();
  let sira = 0;
  const ortam: GorunurlukOrtami = {
    belge: {
      get visibilityState() {
        return gorunurluk;
      },
      addEventListener: (t, d) => dinleyiciler[t].add(d),
      removeEventListener: (t, d) => dinleyiciler[t].delete(d),
    },
    pencere: { addEventListener: (t, d) => dinleyiciler[t].add(d), removeEventListener: (t, d) => dinleyiciler[t].delete(d) },
    setInterval: (d) => {
      zamanlayicilar.set(++sira, d);
      return sira;
    },
    clearInterval: (k) => zamanlayicilar.delete(k as number),
  };
  return {
    ortam,
    tik: () => [...zamanlayicilar.values()].forEach((d) => d()),
    zamanlayiciSayisi: () => zamanlayicilar.size,
    gorunurlukKoy(g: string) {
      gorunurluk = g;
      dinleyiciler.visibilitychange.forEach((d) => d());
    },
    odaklan: () => dinleyiciler.focus.forEach((d) => d()),
  };
}

// Reads answered by the test, one promise at a time.
function elleOkuyucu() {
  const bekleyenler: ((n: number | Error) => void)[] = [];
  let okumalar = 0;
  const oku = () =>
    new Promise<number>((coz, reddet) => {
      okumalar += 1;
      bekleyenler.push((n) => (n instanceof Error ? reddet(n) : coz(n)));
    });
  return {
    oku,
    okumaSayisi: () => okumalar,
    async yanitla(n: number | Error) {
      bekleyenler.shift()!(n);
      await new Promise((r) => setTimeout(r, 0));
    },
  };
}

describe('degisiklik izleyicisi', () => {
  it('ilk deger taban olur; yalniz farkli bir deger duyurulur; hatalar yok sayilir', async () => {
    const s = sahteOrtam();
    const o = elleOkuyucu();
    const iz = new DegisiklikIzleyici(o.oku);
    let duyuru = 0;
    iz.abone(() => duyuru++);
    const dur = iz.baslat(s.ortam);
    expect(o.okumaSayisi()).toBe(1); // visible at start: reads at once
    await o.yanitla(5);
    s.tik();
    await o.yanitla(5);
    expect(duyuru).toBe(0);
    s.tik();
    await o.yanitla(new Error('kilitli'));
    s.tik();
    await o.yanitla(6);
    expect([duyuru, iz.surum]).toEqual([1, 1]);
    s.tik();
    await o.yanitla(6);
    expect(duyuru).toBe(1);
    dur();
    expect(s.zamanlayiciSayisi()).toBe(0);
  });

  it('ayni anda tek okuma; gizliyken durur, durmadan once baslamis okuma atilir; gorununce ve odakta hemen okur', async () => {
    const s = sahteOrtam();
    const o = elleOkuyucu();
    const iz = new DegisiklikIzleyici(o.oku);
    let duyuru = 0;
    iz.abone(() => duyuru++);
    iz.baslat(s.ortam);
    await o.yanitla(1);
    s.tik();
    s.tik(); // the first read has not answered: no second read
    expect(o.okumaSayisi()).toBe(2);
    s.gorunurlukKoy('hidden');
    expect(s.zamanlayiciSayisi()).toBe(0);
    await o.yanitla(2); // began before the stop: discarded
    expect(duyuru).toBe(0);
    s.odaklan(); // hidden: focus does not read
    expect(o.okumaSayisi()).toBe(2);
    s.gorunurlukKoy('visible');
    expect(s.zamanlayiciSayisi()).toBe(1);
    expect(o.okumaSayisi()).toBe(3);
    await o.yanitla(2); // the change made while hidden is announced now
    expect(duyuru).toBe(1);
    s.odaklan();
    expect(o.okumaSayisi()).toBe(4);
    await o.yanitla(2);
    expect(duyuru).toBe(1);
  });

  it('gercek kasada baska bir baglantinin yazisi data_version degerini degistirir', async () => {
    const kasa = await denemeKasasi({ katalog: true, gorunumler: false });
    const iz = new DegisiklikIzleyici(() => veriSurumuOku(kasa));
    const ilk = await veriSurumuOku(kasa);
    expect(Number.isInteger(ilk)).toBe(true);
    // The same file through a second named connection stands in for another process.
    const [{ file }] = await kasa.sorgula<{ file: string }>('PRAGMA database_list');
    await cagir('db_ac', { ad: 'ikinci', yol: file });
    const ikinci = istemciYap('ikinci');
    await ekle(ikinci, 'okuma', { id: 'o1', durum: 'okunuyor' });
    expect(await veriSurumuOku(kasa)).not.toBe(ilk);
    expect(iz.surum).toBe(0);
  });
});
