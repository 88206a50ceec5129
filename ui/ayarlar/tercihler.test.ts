import { describe, expect, it, vi } from 'vitest';
import type { Depolama } from './depolama';
import {
  ESKI_TEMA_ANAHTARI,
  TercihDeposu,
  TERCIH_ANAHTARI,
  tercihleriCoz,
  varsayilanTercihler,
  yakinlastirmaAdimi,
  yerelTarih,
  type RenkSorgusu,
} from './tercihler';
import { tercihleriUygula } from './uygula';

class BellekDepolama implements Depolama {
  readonly kayitlar = new Map<string, string>();
  constructor(ilk: Record<string, string> = {}) {
    for (const [k, v] of Object.entries(ilk)) this.kayitlar.set(k, v);
  }
  getItem(k: string) {
    return this.kayitlar.get(k) ?? null;
  }
  setItem(k: string, v: string) {
    this.kayitlar.set(k, v);
  }
}

class BozukDepolama implements Depolama {
  getItem(): string | null {
    throw new DOMException('erisim yok', 'SecurityError');
  }
  setItem(): void {
    throw new DOMException('dolu', 'QuotaExceededError');
  }
}

class SahteSorgu implements RenkSorgusu {
  matches: boolean;
  private readonly dinleyiciler = new Set<() => void>();
  constructor(koyu: boolean) {
    this.matches = koyu;
  }
  addEventListener(_t: 'change', d: () => void) {
    this.dinleyiciler.add(d);
  }
  removeEventListener(_t: 'change', d: () => void) {
    this.dinleyiciler.delete(d);
  }
  degis(koyu: boolean) {
    this.matches = koyu;
    for (const d of this.dinleyiciler) d();
  }
  get dinleyiciSayisi() {
    return this.dinleyiciler.size;
  }
}

const kayit = (x: object) => JSON.stringify({ surum: 1, ...x });

describe('tercihleri yukleme', () => {
  it('kayit yoksa varsayilanlar; eski tema anahtari yalniz o zaman okunur', () => {
    expect(tercihleriCoz(null, null)).toEqual(varsayilanTercihler());
    expect(tercihleriCoz(null, 'koyu').tema).toBe('koyu');
    expect(tercihleriCoz(null, 'acik').tema).toBe('acik');
    expect(tercihleriCoz(null, 'sistem').tema).toBe('sistem');
    expect(tercihleriCoz(null, '"koyu"').tema).toBe('sistem');
    // A record of another format version, broken JSON or a non-object: all defaults, legacy theme too.
    for (const bozuk of [kayit({ surum: 2, yogunluk: 'sik' }), '{bozuk', '[1]', '"koyu"', 'null', JSON.stringify({ tema: 'koyu' })]) {
      expect(tercihleriCoz(bozuk, 'koyu'), bozuk).toEqual(varsayilanTercihler());
    }
  });

  it('her alan kendi basina dogrulanir', () => {
    const t = tercihleriCoz(
      kayit({
        tema: 'mavi',
        yogunluk: 'sik',
        yakinlastirma: 1.5,
        baslikSirasi: 'ozgun',
        kanonKatmani: 4,
        okumaDurumu: 'okunuyor',
        okumaAlanlari: { puan: false, tempo: 'hayir', odak: 0 },
        agKapali: 'true',
        acilis: 'baslangic',
        sonGuncellemeDenetimi: '2025-03-07',
      }),
      'koyu',
    );
    expect(t).toEqual({
      ...varsayilanTercihler(),
      yogunluk: 'sik',
      baslikSirasi: 'ozgun',
      okumaDurumu: 'okunuyor',
      okumaAlanlari: { puan: false, algilanan_zorluk: true, tempo: true, odak: true },
      acilis: 'baslangic',
      sonGuncellemeDenetimi: '2025-03-07',
    });
    expect(tercihleriCoz(kayit({ agKapali: true, kanonKatmani: 3, yakinlastirma: 1.25 }), null)).toMatchObject({
      agKapali: true,
      kanonKatmani: 3,
      yakinlastirma: 1.25,
    });
  });

  it('yapay zeka tercihi: yalniz bilinen saglayicilar ve bos olmayan modeller kalir', () => {
    const t = tercihleriCoz(
      kayit({
        yapayZeka: {
          varsayilan: 'mistral',
          modeller: { openai: '   ', mistral: 'large', gemini: 'gemini-2.5-pro', anthropic: 7, chatgpt: '' },
        },
      }),
      null,
    );
    expect(t.yapayZeka).toEqual({ varsayilan: null, modeller: { gemini: 'gemini-2.5-pro' } });
    expect(tercihleriCoz(kayit({ yapayZeka: { varsayilan: 'chatgpt', modeller: [] } }), null).yapayZeka).toEqual({
      varsayilan: 'chatgpt',
      modeller: {},
    });
    // A "__proto__" member read from JSON is an ordinary key here and must not leak into the record.
    const kirli = tercihleriCoz('{"surum":1,"yapayZeka":{"modeller":{"__proto__":{"gemini":"x"}}}}', null);
    expect(kirli.yapayZeka.modeller).toEqual({});
    expect(Object.getPrototypeOf(kirli.yapayZeka.modeller)).toBe(Object.prototype);
  });

  it('son guncelleme denetimi dort-iki-iki haneli olmali', () => {
    const oku = (d: unknown) => tercihleriCoz(kayit({ sonGuncellemeDenetimi: d }), null).sonGuncellemeDenetimi;
    expect(oku('2024-12-31')).toBe('2024-12-31');
    for (const d of ['2024-1-05', '2024-01-5', '24-01-05', '2024-01-05T00:00', ' 2024-01-05', 20240105, null]) {
      expect(oku(d), String(d)).toBeNull();
    }
  });
});

describe('yakinlastirma adimi', () => {
  it.each([
    [1, 1, 1.1],
    [1.1, 1, 1.25],
    [1.25, 1, 1.25],
    [1, -1, 0.9],
    [0.9, -1, 0.9],
    [1.25, 0, 1],
    [0.9, 0, 1],
    [1.2, 1, 1.25],
    [1.2, -1, 1.1],
    [3, 1, 1.25],
    [0.5, -1, 0.9],
  ] as const)('%s, yon %s → %s', (gecerli, yon, beklenen) => {
    expect(yakinlastirmaAdimi(gecerli, yon)).toBe(beklenen);
  });
});

describe('tercih deposu', () => {
  it('degisiklik birlestirilir ve butun kayit surum 1 ile yazilir', () => {
    const depolama = new BellekDepolama({ [ESKI_TEMA_ANAHTARI]: 'koyu' });
    const depo = new TercihDeposu({ depolama, koyuSorgusu: null });
    expect(depo.tercihler.tema).toBe('koyu');
    const dinleyici = vi.fn();
    depo.abone(dinleyici);
    const alanlar = { puan: false, algilanan_zorluk: true, tempo: true, odak: false };
    depo.degistir({ yogunluk: 'sik', okumaAlanlari: alanlar, tema: undefined });
    expect(dinleyici).toHaveBeenCalledTimes(1);
    const yazilan = depolama.getItem(TERCIH_ANAHTARI)!;
    expect(Object.keys(JSON.parse(yazilan))[0]).toBe('surum');
    expect(JSON.parse(yazilan)).toMatchObject({ surum: 1, tema: 'koyu', yogunluk: 'sik', okumaAlanlari: alanlar });
    // Stored as a copy: a later change to the caller's object does not reach the store.
    alanlar.odak = true;
    expect(depo.tercihler.okumaAlanlari.odak).toBe(false);
    // The same value again changes nothing and tells nobody.
    const onceki = depo.tercihler;
    depo.degistir({ yogunluk: 'sik' });
    expect(depo.tercihler).toBe(onceki);
    expect(dinleyici).toHaveBeenCalledTimes(1);
    // What was written loads back as the same record.
    expect(new TercihDeposu({ depolama, koyuSorgusu: null }).tercihler).toEqual(depo.tercihler);
  });

  it('sifirlama her alani varsayilana dondurur ve yazar', () => {
    const depolama = new BellekDepolama({ [TERCIH_ANAHTARI]: kayit({ tema: 'acik', agKapali: true, kanonKatmani: 2 }) });
    const depo = new TercihDeposu({ depolama, koyuSorgusu: null });
    expect(depo.tercihler.agKapali).toBe(true);
    depo.sifirla();
    expect(depo.tercihler).toEqual(varsayilanTercihler());
    expect(JSON.parse(depolama.getItem(TERCIH_ANAHTARI)!)).toEqual({ surum: 1, ...varsayilanTercihler() });
  });

  it('depolama okunamaz ya da yazilamazsa bellekte calismayi surdurur', () => {
    const depo = new TercihDeposu({ depolama: new BozukDepolama(), koyuSorgusu: null });
    expect(depo.tercihler).toEqual(varsayilanTercihler());
    expect(() => depo.degistir({ tema: 'koyu', yakinlastirma: 1.1 })).not.toThrow();
    expect(depo.tercihler).toMatchObject({ tema: 'koyu', yakinlastirma: 1.1 });
    expect(() => depo.sifirla()).not.toThrow();
  });

  it('sistem temasi isletim sisteminin gorunumunu canli izler', () => {
    const sorgu = new SahteSorgu(false);
    const depo = new TercihDeposu({ depolama: new BellekDepolama(), koyuSorgusu: sorgu });
    const dinleyici = vi.fn();
    depo.abone(dinleyici);
    expect(depo.etkinTema).toBe('acik');
    sorgu.degis(true);
    expect(depo.etkinTema).toBe('koyu');
    expect(dinleyici).toHaveBeenCalledTimes(1);
    // An explicit theme wins; a system change then alters nothing and is not announced.
    depo.degistir({ tema: 'acik' });
    expect(depo.etkinTema).toBe('acik');
    sorgu.degis(false);
    sorgu.degis(true);
    expect(dinleyici).toHaveBeenCalledTimes(2);
    depo.degistir({ tema: 'sistem' });
    expect(depo.etkinTema).toBe('koyu');
    depo.kapat();
    expect(sorgu.dinleyiciSayisi).toBe(0);
  });
});

describe('tercihleri uygulama', () => {
  it('koyu temada kok ogesi dark sinifini tasir; yakinlastirma yalniz degisince istenir, hatasi yutulur', async () => {
    const siniflar = new Set<string>();
    const kok = { classList: { toggle: (s: string, var_: boolean) => (var_ ? siniflar.add(s) : siniflar.delete(s)) } };
    const sorgu = new SahteSorgu(true);
    const depo = new TercihDeposu({ depolama: new BellekDepolama(), koyuSorgusu: sorgu });
    const istenen: number[] = [];
    const yakinlastir = async (oran: number) => {
      istenen.push(oran);
      throw 'bilinmeyen-islem: yakinlastir';
    };
    const birak = tercihleriUygula(depo, { kok: kok as unknown as HTMLElement, yakinlastir });
    expect(siniflar.has('dark')).toBe(true);
    depo.degistir({ tema: 'acik' });
    expect(siniflar.has('dark')).toBe(false);
    depo.yakinlastirmaAdimla(1);
    depo.degistir({ yogunluk: 'sik' });
    depo.yakinlastirmaAdimla(1);
    depo.yakinlastirmaAdimla(1);
    await new Promise((r) => setTimeout(r, 0));
    expect(istenen).toEqual([1, 1.1, 1.25]);
    birak();
    depo.degistir({ tema: 'koyu' });
    expect(siniflar.has('dark')).toBe(false);
  });

  it('yerel tarih ay ve gunu iki haneli yazar', () => {
    expect(yerelTarih(new Date(2025, 0, 5, 23, 59))).toBe('2025-01-05');
    expect(yerelTarih(new Date(2024, 11, 31, 0, 0))).toBe('2024-12-31');
  });
});
