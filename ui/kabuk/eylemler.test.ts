import { describe, expect, it, vi } from 'vitest';
import type { Depolama } from '../ayarlar/depolama';
import { TercihDeposu } from '../ayarlar/tercihler';
import { URUN_SITESI } from './disAdres';
import type { EylemOrtami } from './eylemler';
import { KENAR_ANAHTARI, KenarDeposu, kenarDurumunuCoz } from './kenar';
import { kisayolEylemi, kisayollariDinle, type KlavyeOlayi } from './kisayollar';
import { MENU_KIMLIKLERI, menuEylemi, menuyuDinle } from './menu';
import { etkinDegisinceBoyutDuyur } from './boyut';
import { gecerliYol, SekmeYoneticisi } from './sekmeler';
import { yol } from './yol';

class BellekDepolama implements Depolama {
  readonly kayitlar = new Map<string, string>();
  getItem(k: string) {
    return this.kayitlar.get(k) ?? null;
  }
  setItem(k: string, v: string) {
    this.kayitlar.set(k, v);
  }
}

function ortamKur(adresAc: (url: string) => Promise<void> = async () => undefined) {
  const depolama = new BellekDepolama();
  const ortam = {
    sekmeler: new SekmeYoneticisi({ depolama }),
    tercihler: new TercihDeposu({ depolama, koyuSorgusu: null }),
    kenar: new KenarDeposu(depolama),
    adresAc,
    guncellemeDenetle: vi.fn<() => void>(),
  } satisfies EylemOrtami;
  ortam.sekmeler.ac(yol('katalog'));
  return ortam;
}

const tus = (code: string, key: string, ek: Partial<KlavyeOlayi> = {}): KlavyeOlayi => ({
  code,
  key,
  metaKey: false,
  ctrlKey: true,
  altKey: false,
  shiftKey: false,
  ...ek,
});

describe('klavye kisayollari', () => {
  it.each([
    ['Ctrl+T', tus('KeyT', 't'), { tur: 'yeni-sekme' }],
    ['⌘W', tus('KeyW', 'w', { ctrlKey: false, metaKey: true }), { tur: 'sekme-kapat' }],
    ['Ctrl+[ Turkce Q klavyede ğ', tus('BracketLeft', 'ğ'), { tur: 'geri' }],
    ['Ctrl+]', tus('BracketRight', 'ü'), { tur: 'ileri' }],
    ['Ctrl+1', tus('Digit1', '1'), { tur: 'sekmeye-gec', sira: 1 }],
    ['Ctrl+9', tus('Digit9', '9'), { tur: 'sekmeye-gec', sira: 9 }],
    ['Ctrl+\\ (Turkce Q: virgul)', tus('Backslash', ','), { tur: 'kenar' }],
    ['Ctrl+, (Turkce Q: ö)', tus('Comma', 'ö'), { tur: 'ayarlar' }],
    ['Ctrl+= ', tus('Equal', '='), { tur: 'yakinlastir', yon: 1 }],
    ['Ctrl+Shift++', tus('Equal', '+', { shiftKey: true }), { tur: 'yakinlastir', yon: 1 }],
    ['Ctrl+Shift+-', tus('Minus', '-', { shiftKey: true }), { tur: 'yakinlastir', yon: -1 }],
    ['Ctrl+0', tus('Digit0', '0'), { tur: 'yakinlastir', yon: 0 }],
    ['Ctrl+Shift+T', tus('KeyT', 'T', { shiftKey: true }), null],
    ['Ctrl+Alt+T', tus('KeyT', 't', { altKey: true }), null],
    ['T alone', tus('KeyT', 't', { ctrlKey: false }), null],
    ['Ctrl+Digit0 producing another character', tus('Digit0', '='), { tur: 'yakinlastir', yon: 1 }],
    ['Ctrl+Shift+1', tus('Digit1', '!', { shiftKey: true }), null],
    ['Ctrl+K', tus('KeyK', 'k'), null],
  ])('%s', (_ad, olay, beklenen) => {
    expect(kisayolEylemi(olay)).toEqual(beklenen);
  });

  it('dinleyici taninan kisayolu tuketir, ekranin isledigine dokunmaz', () => {
    const o = ortamKur();
    let dinleyici: ((e: Event) => void) | undefined;
    const hedef = {
      addEventListener: (_t: string, d: (e: Event) => void) => (dinleyici = d),
      removeEventListener: vi.fn(),
    } as unknown as Window;
    const birak = kisayollariDinle(hedef, o);
    const olay = (ek: Partial<KlavyeOlayi> & { defaultPrevented?: boolean }) => {
      const e = { ...tus('KeyT', 't'), defaultPrevented: false, preventDefault: vi.fn(), ...ek };
      dinleyici!(e as unknown as Event);
      return e;
    };
    expect(olay({}).preventDefault).toHaveBeenCalled();
    expect(o.sekmeler.durum.sekmeler).toHaveLength(2);
    olay({ defaultPrevented: true });
    expect(olay({ code: 'KeyK', key: 'k' }).preventDefault).not.toHaveBeenCalled();
    expect(o.sekmeler.durum.sekmeler).toHaveLength(2);
    birak();
    expect(hedef.removeEventListener).toHaveBeenCalled();
  });
});

describe('menu olaylari', () => {
  it('on iki kimligin hepsi bir eyleme karsilik gelir; baskalari yok sayilir', () => {
    expect(MENU_KIMLIKLERI).toHaveLength(12);
    for (const k of MENU_KIMLIKLERI) expect(menuEylemi(k), k).not.toBeNull();
    for (const k of ['Yinele', 'kes', 'toString', '__proto__', '', null, 3, { id: 'ayarlar' }]) {
      expect(menuEylemi(k), String(k)).toBeNull();
    }
  });

  it('menu olayi sekmeleri, yakinlastirmayi, kenari ve ayar sayfasini yonetir', async () => {
    const acilan: string[] = [];
    const o = ortamKur(async (url) => {
      acilan.push(url);
      throw 'adres-acilamadi: yok';
    });
    let gonder: ((yuk: unknown) => void) | undefined;
    const dinle = vi.fn(async (ad: string, d: (yuk: unknown) => void) => {
      expect(ad).toBe('menu');
      gonder = d;
      return () => undefined;
    });
    await menuyuDinle(o, dinle as never);
    const etkin = () => gecerliYol(o.sekmeler.etkinSekme!);

    gonder!('yeni-sekme');
    expect(etkin()).toEqual(yol('baslangic'));
    gonder!('sekme-kapat');
    expect(etkin()).toEqual(yol('katalog'));
    gonder!('yazi-buyut');
    gonder!('yazi-buyut');
    expect(o.tercihler.tercihler.yakinlastirma).toBe(1.25);
    gonder!('yazi-kucult');
    expect(o.tercihler.tercihler.yakinlastirma).toBe(1.1);
    gonder!('yazi-sifirla');
    expect(o.tercihler.tercihler.yakinlastirma).toBe(1);
    gonder!('kenar');
    expect(o.kenar.durum.gizli).toBe(true);

    // "hakkinda" turns a settings tab to the about page without a new history entry.
    o.sekmeler.git(yol('ayarlar', { bolum: 'okuma' }));
    o.sekmeler.git(yol('katalog'));
    o.sekmeler.ac(yol('okumalar'));
    gonder!('hakkinda');
    expect(etkin()).toEqual(yol('ayarlar', { bolum: 'hakkinda' }));
    expect(o.sekmeler.durum.sekmeler).toHaveLength(3);

    gonder!('guncellemeleri-denetle');
    expect(o.guncellemeDenetle).toHaveBeenCalledTimes(1);
    expect(etkin()).toEqual(yol('ayarlar', { bolum: 'hakkinda' }));

    // A refused browser open from the menu is dropped quietly.
    gonder!('tomril-sitesi');
    await new Promise((r) => setTimeout(r, 0));
    expect(acilan).toEqual([URUN_SITESI]);

    const once = JSON.stringify(o.sekmeler.durum);
    gonder!('Yinele');
    gonder!({ kimlik: 'ayarlar' });
    expect(JSON.stringify(o.sekmeler.durum)).toBe(once);
  });
});

describe('yan panel', () => {
  it.each([
    [null, { genislik: 196, gizli: false }],
    ['{', { genislik: 196, gizli: false }],
    ['[]', { genislik: 196, gizli: false }],
    [JSON.stringify({ genislik: 250.6, gizli: true }), { genislik: 251, gizli: true }],
    [JSON.stringify({ genislik: 12, gizli: 'evet' }), { genislik: 160, gizli: false }],
    [JSON.stringify({ genislik: 9999 }), { genislik: 320, gizli: false }],
    [JSON.stringify({ genislik: '240', gizli: false }), { genislik: 196, gizli: false }],
  ])('%s → %j', (metin, beklenen) => {
    expect(kenarDurumunuCoz(metin)).toEqual(beklenen);
  });

  it('surukleme canli ama kaydetmeden, birakma ve oklar kaydederek', () => {
    const depolama = new BellekDepolama();
    const kenar = new KenarDeposu(depolama);
    kenar.genislikKoy(400, false);
    expect(kenar.durum.genislik).toBe(320);
    expect(depolama.getItem(KENAR_ANAHTARI)).toBeNull();
    kenar.genislikKoy(230.4, true);
    expect(JSON.parse(depolama.getItem(KENAR_ANAHTARI)!)).toEqual({ genislik: 230, gizli: false });
    kenar.genislikAdimla(-1);
    kenar.genislikAdimla(-1);
    expect(new KenarDeposu(depolama).durum.genislik).toBe(198);
  });
});

describe('boyut duyurusu', () => {
  it('yalniz etkin sekme degisince, bir sonraki karede bir kez', () => {
    const o = ortamKur();
    const kareler: (() => void)[] = [];
    const olaylar: string[] = [];
    const pencere = {
      requestAnimationFrame: (g: () => void) => kareler.push(g),
      dispatchEvent: (e: Event) => olaylar.push(e.type) > 0,
    };
    etkinDegisinceBoyutDuyur(o.sekmeler, pencere);
    o.sekmeler.git(yol('harita'));
    o.sekmeler.basligiKoy(o.sekmeler.durum.etkin!, 'x', null);
    expect(kareler).toHaveLength(0);
    o.sekmeler.ac(yol('zaman'));
    expect(olaylar).toEqual([]);
    kareler.forEach((k) => k());
    expect(olaylar).toEqual(['resize']);
  });
});
