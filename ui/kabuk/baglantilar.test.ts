// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { acilisYolunuAl, baglantiKarari, baglantilariYakala, icYol, type TiklamaOlayi } from './baglantilar';
import { gecerliYol, SekmeYoneticisi } from './sekmeler';
import { yol } from './yol';

const TABAN = 'tomril://localhost/';

describe('uygulama ici yollar', () => {
  it.each([
    ['/', yol('katalog')],
    ['/?sira=yil#ust', yol('katalog')],
    ['/eser/eser-tutunamayanlar', yol('eser', { id: 'eser-tutunamayanlar' })],
    ['/eser/eser-y-%C3%A7al%C4%B1ku%C5%9Fu/', yol('eser', { id: 'eser-y-çalıkuşu' })],
    ['/kisi/kisi-oguz-atay?x=1#y', yol('kisi', { id: 'kisi-oguz-atay' })],
    ['/kisi/a%2Fb', yol('kisi', { id: 'a/b' })],
    ['tomril://localhost/eser/e1', yol('eser', { id: 'e1' })],
    ['eser/e1', yol('eser', { id: 'e1' })],
    ['/eser/', null],
    ['/eser//', null],
    ['/eser/%E0%A4%A', null],
    ['/eser/a/b', null],
    ['/okumalar', null],
    ['/baski/b1', null],
    ['https://tomril.app/eser/e1', null],
    ['other://localhost/eser/e1', null],
    ['tomril://baska/eser/e1', null],
    ['mailto:x@y.z', null],
  ])('%s', (href, beklenen) => {
    expect(icYol(href, TABAN)).toEqual(beklenen);
  });

  it('tarayici kipinde koken ve kapi da karsilastirilir', () => {
    expect(icYol('/kisi/k', 'http://127.0.0.1:4000/')).toEqual(yol('kisi', { id: 'k' }));
    expect(icYol('http://127.0.0.1:4001/kisi/k', 'http://127.0.0.1:4000/')).toBeNull();
  });
});

describe('baglanti tiklamalari', () => {
  const olay = (ek: Partial<TiklamaOlayi> = {}): TiklamaOlayi => ({
    type: 'click',
    button: 0,
    metaKey: false,
    ctrlKey: false,
    shiftKey: false,
    altKey: false,
    defaultPrevented: false,
    ...ek,
  });
  const kisi = { href: '/kisi/k1', target: null };

  it.each([
    ['duz sol tik: ayni sekmede', olay(), kisi, { yol: yol('kisi', { id: 'k1' }), arkaPlanda: false }],
    ['⌘-tik: arka plan', olay({ metaKey: true }), kisi, { yol: yol('kisi', { id: 'k1' }), arkaPlanda: true }],
    ['Ctrl-tik: arka plan', olay({ ctrlKey: true }), kisi, { yol: yol('kisi', { id: 'k1' }), arkaPlanda: true }],
    ['orta tik: arka plan', olay({ type: 'auxclick', button: 1 }), kisi, { yol: yol('kisi', { id: 'k1' }), arkaPlanda: true }],
    ['_self hedefi', olay(), { ...kisi, target: '_self' }, { yol: yol('kisi', { id: 'k1' }), arkaPlanda: false }],
    ['⌘-tik, target _blank', olay({ metaKey: true }), { ...kisi, target: '_blank' }, null],
    ['Shift-tik', olay({ shiftKey: true }), kisi, null],
    ['Alt-tik', olay({ altKey: true }), kisi, null],
    ['zaten islenmis', olay({ defaultPrevented: true }), kisi, null],
    ['sag tik', olay({ type: 'auxclick', button: 2 }), kisi, null],
    ['dis adres', olay(), { href: 'https://tomril.app/', target: null }, null],
    ['href yok', olay(), { href: null, target: null }, null],
  ])('%s', (_ad, o, a, beklenen) => {
    expect(baglantiKarari(o, a, TABAN)).toEqual(beklenen);
  });
});

describe('kabugun baglanti yakalamasi', () => {
  let birak: (() => void) | undefined;
  afterEach(() => {
    birak?.();
    document.body.innerHTML = '';
  });

  it('orta tik arka planda kisi sekmesi acar, duz tik gider, yabanci tiklamaya dokunmaz', () => {
    const y = new SekmeYoneticisi({ depolama: null });
    y.ac(yol('katalog'));
    birak = baglantilariYakala(document, y, () => TABAN);
    document.body.innerHTML = `
      <a id="kisi" href="/kisi/kisi-sabahattin-ali"><span id="ic">Sabahattin Ali</span></a>
      <a id="yeni" href="/eser/e2" target="_blank">yeni pencere</a>
      <a id="islenmis" href="/eser/e3">ekranın kendi bağlantısı</a>`;
    document.getElementById('islenmis')!.addEventListener('click', (e) => e.preventDefault());

    const orta = new MouseEvent('auxclick', { bubbles: true, cancelable: true, button: 1 });
    document.getElementById('ic')!.dispatchEvent(orta);
    expect(orta.defaultPrevented).toBe(true);
    expect(y.durum.sekmeler).toHaveLength(2);
    expect(gecerliYol(y.durum.sekmeler[1])).toEqual(yol('kisi', { id: 'kisi-sabahattin-ali' }));
    expect(gecerliYol(y.etkinSekme!)).toEqual(yol('katalog'));

    const duz = new MouseEvent('click', { bubbles: true, cancelable: true, button: 0 });
    document.getElementById('kisi')!.dispatchEvent(duz);
    expect(gecerliYol(y.etkinSekme!)).toEqual(yol('kisi', { id: 'kisi-sabahattin-ali' }));
    expect(y.etkinSekme!.gecmis).toHaveLength(2);

    const once = JSON.stringify(y.durum);
    const blank = new MouseEvent('click', { bubbles: true, cancelable: true, button: 0, metaKey: true });
    document.getElementById('yeni')!.dispatchEvent(blank);
    expect(blank.defaultPrevented).toBe(false);
    document.getElementById('islenmis')!.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true }));
    expect(JSON.stringify(y.durum)).toBe(once);
  });

  it('baska bir yolda baslayan gorunum o yolu yeni sekmede acar ve / adresine doner', () => {
    const y = new SekmeYoneticisi({ depolama: null });
    y.ac(yol('katalog'));
    const donulen: string[] = [];
    const tarihce = { replaceState: (_d: unknown, _b: string, url?: string | URL | null) => donulen.push(String(url)) };
    acilisYolunuAl(y, { href: 'tomril://localhost/eser/e%C4%B09', pathname: '/eser/e%C4%B09' }, tarihce);
    expect(gecerliYol(y.etkinSekme!)).toEqual(yol('eser', { id: 'eİ9' }));
    expect(donulen).toEqual(['/']);
    acilisYolunuAl(y, { href: 'tomril://localhost/', pathname: '/' }, tarihce);
    acilisYolunuAl(y, { href: 'tomril://localhost/bilinmeyen', pathname: '/bilinmeyen' }, tarihce);
    expect(y.durum.sekmeler).toHaveLength(2);
    expect(donulen).toEqual(['/', '/']);
  });
});
