import { describe, expect, it, vi } from 'vitest';
import type { Depolama } from '../ayarlar/depolama';
import {
  birakmaSirasi,
  gecerliYol,
  GECMIS_SINIRI,
  pencereBasligi,
  SEKME_ANAHTARI,
  sekmeKimligiUret,
  sekmeKumesiniCoz,
  SekmeYoneticisi,
  type Sekme,
} from './sekmeler';
import { ayniYol, yol } from './yol';

class BellekDepolama implements Depolama {
  readonly kayitlar = new Map<string, string>();
  getItem(k: string) {
    return this.kayitlar.get(k) ?? null;
  }
  setItem(k: string, v: string) {
    this.kayitlar.set(k, v);
  }
}

const eser = (id: string) => yol('eser', { id });

// A manager with n tabs on works e1..en, the last one active.
function yoneticiKur(n: number, depolama: Depolama | null = null) {
  const y = new SekmeYoneticisi({ depolama });
  const idler = Array.from({ length: n }, (_, i) => y.ac(eser(`e${i + 1}`)));
  return { y, idler };
}

const etkinYol = (y: SekmeYoneticisi) => gecerliYol(y.etkinSekme!);

describe('konumlar', () => {
  it('ayni konum: ekran ve sirasi ne olursa olsun ayni parametreler', () => {
    expect(ayniYol(yol('ayarlar', { bolum: 'x', a: '1' }), yol('ayarlar', { a: '1', bolum: 'x' }))).toBe(true);
    expect(ayniYol(yol('ayarlar', { bolum: 'x' }), yol('ayarlar', { bolum: 'x', a: '' }))).toBe(false);
    expect(ayniYol(yol('eser', { id: 'a' }), yol('kisi', { id: 'a' }))).toBe(false);
  });

  it('kimlikler s, taban 36 zaman ve artan sayacla uretilir', () => {
    const a = sekmeKimligiUret(1_700_000_000_000);
    const b = sekmeKimligiUret(1_700_000_000_000);
    const zaman = (1_700_000_000_000).toString(36);
    expect(a.startsWith(`s${zaman}`)).toBe(true);
    expect(Number(b.slice(zaman.length + 1))).toBe(Number(a.slice(zaman.length + 1)) + 1);
  });
});

describe('sekme yoneticisi', () => {
  it('yeni sekme etkin sekmenin hemen sagina acilir; arka planda acilan etkinlesmez', () => {
    const { y, idler } = yoneticiKur(3);
    y.etkinlestir(idler[0]);
    const arka = y.ac(eser('arka'), true);
    expect(y.durum.sekmeler.map((s) => s.id)).toEqual([idler[0], arka, idler[1], idler[2]]);
    expect(y.durum.etkin).toBe(idler[0]);
    const on = y.ac(eser('on'));
    expect(y.durum.sekmeler[1].id).toBe(on);
    expect(y.durum.etkin).toBe(on);
    expect(new Set(y.durum.sekmeler.map((s) => s.id)).size).toBe(5);
  });

  it('ayni konuma gitmek gecmise bir sey eklemez; ortadan gitmek ileriyi siler', () => {
    const { y } = yoneticiKur(1);
    const id = y.durum.etkin!;
    y.git(eser('e2'));
    y.git(eser('e3'));
    y.git(eser('e3'));
    expect(y.etkinSekme!.gecmis).toHaveLength(3);
    y.geri();
    y.geri();
    expect(etkinYol(y)).toEqual(eser('e1'));
    y.git(eser('x'));
    expect(y.sekme(id)!.gecmis.map((g) => g.parametreler.id)).toEqual(['e1', 'x']);
    expect(y.sekme(id)!.konum).toBe(1);
  });

  it('51. gezinti en eskiyi duser; geri yeni ilk kayitta durur', () => {
    const { y } = yoneticiKur(1);
    for (let i = 2; i <= 51; i++) y.git(eser(`e${i}`));
    const s = y.etkinSekme!;
    expect(s.gecmis).toHaveLength(GECMIS_SINIRI);
    expect(s.gecmis[0]).toEqual(eser('e2'));
    for (let i = 0; i < 60; i++) y.geri();
    expect(etkinYol(y)).toEqual(eser('e2'));
    for (let i = 0; i < 60; i++) y.ileri();
    expect(etkinYol(y)).toEqual(eser('e51'));
  });

  it('gezinti baslik ve baglami temizler; yerinde guncelleme korur, degistirme temizler', () => {
    const { y } = yoneticiKur(1);
    const id = y.durum.etkin!;
    const baslikli = () => y.basligiKoy(id, 'Çalıkuşu', 'Reşat Nuri');
    baslikli();
    y.git(eser('e2'));
    expect(y.sekme(id)).toMatchObject({ baslik: null, baglam: null });
    baslikli();
    y.geri();
    expect(y.sekme(id)).toMatchObject({ baslik: null });

    y.git(yol('ayarlar', { bolum: 'gorunum' }));
    y.basligiKoy(id, 'Ayarlar', 'Görünüm');
    const uzunluk = y.sekme(id)!.gecmis.length;
    y.yerindeGuncelle(id, yol('ayarlar', { bolum: 'hakkinda' }));
    expect(y.sekme(id)).toMatchObject({ baslik: 'Ayarlar', baglam: 'Görünüm' });
    expect(y.sekme(id)!.gecmis).toHaveLength(uzunluk);
    expect(etkinYol(y)).toEqual(yol('ayarlar', { bolum: 'hakkinda' }));
    // In place only within the same screen.
    y.yerindeGuncelle(id, yol('katalog'));
    expect(etkinYol(y).ekran).toBe('ayarlar');
    y.degistir(id, yol('katalog'));
    expect(y.sekme(id)).toMatchObject({ baslik: null, baglam: null });
    expect(y.sekme(id)!.gecmis).toHaveLength(uzunluk);
    expect(etkinYol(y)).toEqual(yol('katalog'));
  });

  it('sekme yokken gitmek bir sekme acar; geri ve ileri bir sey yapmaz', () => {
    const y = new SekmeYoneticisi({ depolama: null });
    y.geri();
    y.ileri();
    y.git(yol('kisiler'));
    expect(y.durum.sekmeler).toHaveLength(1);
    expect(etkinYol(y)).toEqual(yol('kisiler'));
  });

  it.each([
    ['etkin ucuncu / bes → yeni ucuncu', 5, 2, 2, 3],
    ['etkin son / bes → yeni son', 5, 4, 4, 3],
    ['etkin ilk / iki → kalan', 2, 0, 0, 1],
  ])('kapatma: %s', (_ad, n, etkinSira, kapatSira, beklenenSira) => {
    const { y, idler } = yoneticiKur(n);
    y.etkinlestir(idler[etkinSira]);
    y.kapat(idler[kapatSira]);
    expect(y.durum.etkin).toBe(idler[beklenenSira]);
  });

  it('etkin olmayan sekmeyi kapatmak etkini degistirmez; sonuncuyu kapatmak etkinsiz birakir', () => {
    const { y, idler } = yoneticiKur(3);
    y.kapat(idler[0]);
    expect(y.durum.etkin).toBe(idler[2]);
    y.kapat(idler[2]);
    y.kapat(idler[1]);
    expect(y.durum).toEqual({ sekmeler: [], etkin: null });
    expect(pencereBasligi(y.etkinSekme)).toBe('Tomril');
  });

  it('tasima konumu listeye sikistirir', () => {
    const { y, idler } = yoneticiKur(4);
    const sira = () => y.durum.sekmeler.map((s) => idler.indexOf(s.id));
    y.tasi(idler[0], 2);
    expect(sira()).toEqual([1, 2, 0, 3]);
    y.tasi(idler[3], -5);
    expect(sira()).toEqual([3, 1, 2, 0]);
    y.tasi(idler[3], 99);
    expect(sira()).toEqual([1, 2, 0, 3]);
    expect(y.durum.etkin).toBe(idler[3]);
  });

  it('surukleme: birakma yeri, imlecin sagindaki ilk ortanin sirasi (saga giderken bir eksik)', () => {
    const ortalar = [50, 150, 250, 350];
    expect(birakmaSirasi(ortalar, 10, 2)).toBe(0);
    expect(birakmaSirasi(ortalar, 200, 0)).toBe(1);
    expect(birakmaSirasi(ortalar, 60, 0)).toBe(0);
    expect(birakmaSirasi(ortalar, 400, 1)).toBe(3);
    expect(birakmaSirasi(ortalar, 400, 3)).toBe(3);
    expect(birakmaSirasi(ortalar, 120, 3)).toBe(1);
  });

  it('sira ile gecis: 9 sonuncu, olmayan sira hicbir sey', () => {
    const { y, idler } = yoneticiKur(3);
    y.etkinlestir(idler[0]);
    y.siradakineGec(9);
    expect(y.durum.etkin).toBe(idler[2]);
    y.siradakineGec(5);
    expect(y.durum.etkin).toBe(idler[2]);
    y.siradakineGec(2);
    expect(y.durum.etkin).toBe(idler[1]);
  });

  it('bolume gitmek o ekrandaki ilk sekmeyi one getirir, yoksa yeni acar', () => {
    const { y, idler } = yoneticiKur(2);
    y.ac(yol('katalog'));
    y.git(eser('x'));
    y.ac(yol('okumalar'), true);
    y.etkinlestir(idler[0]);
    const once = y.durum.sekmeler.length;
    y.bolumeGit('okumalar');
    expect(etkinYol(y)).toEqual(yol('okumalar'));
    // A tab now on a work page is not a catalogue tab.
    y.bolumeGit('katalog');
    expect(y.durum.sekmeler.length).toBe(once + 1);
    expect(etkinYol(y)).toEqual(yol('katalog'));
  });

  it('pencere basligi: kayit ekranlarinda bolum › baslik, baska yerde ekranin adi', () => {
    const sekme = (g: ReturnType<typeof yol>, baslik: string | null = null): Sekme => ({
      id: 's',
      gecmis: [g],
      konum: 0,
      baslik,
      baglam: null,
    });
    expect(pencereBasligi(sekme(eser('x'), 'İnce Memed'))).toBe('Katalog › İnce Memed');
    expect(pencereBasligi(sekme(yol('kisi', { id: 'k' }), 'Yaşar Kemal'))).toBe('Kişiler › Yaşar Kemal');
    expect(pencereBasligi(sekme(eser('x')))).toBe('Katalog');
    expect(pencereBasligi(sekme(yol('eser-formu'), 'taslak'))).toBe('Yeni eser');
    expect(pencereBasligi(sekme(yol('zaman'), 'x'))).toBe('Zaman çizgisi');
    expect(pencereBasligi({ ...sekme(yol('onay')), konum: 3 })).toBe('Katalog');
  });

  it('her degisiklik duyurulur ve yazilir; basliklar yazilmaz', () => {
    const depolama = new BellekDepolama();
    const { y, idler } = yoneticiKur(2, depolama);
    const dinleyici = vi.fn();
    y.abone(dinleyici);
    y.basligiKoy(idler[0], 'Başlık', 'bağlam');
    y.git(yol('harita'));
    expect(dinleyici).toHaveBeenCalledTimes(2);
    const yazilan = JSON.parse(depolama.getItem(SEKME_ANAHTARI)!);
    expect(yazilan).toEqual({
      surum: 1,
      etkin: idler[1],
      sekmeler: [
        { id: idler[0], gecmis: [eser('e1')], konum: 0 },
        { id: idler[1], gecmis: [eser('e2'), yol('harita')], konum: 1 },
      ],
    });
    const geri = SekmeYoneticisi.yukle({ depolama });
    expect(geri.durum.etkin).toBe(idler[1]);
    expect(geri.durum.sekmeler.map((s) => [s.id, s.konum, s.baslik])).toEqual([
      [idler[0], 0, null],
      [idler[1], 1, null],
    ]);
    expect(etkinYol(geri)).toEqual(yol('harita'));
  });
});

describe('kayitli sekmeleri okuma', () => {
  const gecerli = {
    surum: 1,
    etkin: 'a',
    sekmeler: [
      { id: 'a', gecmis: [{ ekran: 'eser', parametreler: { id: 'e' } }, { ekran: 'katalog', parametreler: {} }], konum: 1 },
      { id: 'b', gecmis: [{ ekran: 'ayarlar', parametreler: { bolum: 'kasa' } }], konum: 0 },
    ],
  };
  const bozuk = (degisiklik: (k: typeof gecerli) => unknown) => JSON.stringify(degisiklik(structuredClone(gecerli)));

  it('saglam kume aynen okunur; bos liste ancak etkin null ile', () => {
    expect(sekmeKumesiniCoz(JSON.stringify(gecerli))?.sekmeler.map((s) => s.id)).toEqual(['a', 'b']);
    expect(sekmeKumesiniCoz(JSON.stringify({ surum: 1, etkin: null, sekmeler: [] }))).toEqual({ sekmeler: [], etkin: null });
  });

  it.each([
    ['JSON degil', () => '{'],
    ['nesne degil', () => '[]'],
    ['surum 2', () => bozuk((k) => ({ ...k, surum: 2 }))],
    ['sekmeler dizi degil', () => bozuk((k) => ({ ...k, sekmeler: {} }))],
    ['etkin sayi', () => bozuk((k) => ({ ...k, etkin: 1 }))],
    ['etkin hicbir sekmeyi adlandirmiyor', () => bozuk((k) => ({ ...k, etkin: 'z' }))],
    ['dolu liste, etkin null', () => bozuk((k) => ({ ...k, etkin: null }))],
    ['bos liste, etkin dolu', () => JSON.stringify({ surum: 1, etkin: 'a', sekmeler: [] })],
    ['konum gecmis uzunlugunda', () => bozuk((k) => ((k.sekmeler[0].konum = 2), k))],
    ['konum negatif', () => bozuk((k) => ((k.sekmeler[1].konum = -1), k))],
    ['konum tam sayi degil', () => bozuk((k) => ((k.sekmeler[1].konum = 0.5), k))],
    ['konum metin', () => bozuk((k) => ({ ...k, sekmeler: [{ ...k.sekmeler[0], konum: '1' }, k.sekmeler[1]] }))],
    ['bos gecmis', () => bozuk((k) => ((k.sekmeler[1].gecmis = []), k))],
    ['bilinmeyen ekran', () => bozuk((k) => ((k.sekmeler[1].gecmis[0].ekran = 'gizli'), k))],
    ['metin olmayan parametre', () => bozuk((k) => ({ ...k, sekmeler: [k.sekmeler[0], { id: 'b', gecmis: [{ ekran: 'eser', parametreler: { id: 5 } }], konum: 0 }] }))],
    ['parametreler yok', () => bozuk((k) => ({ ...k, sekmeler: [k.sekmeler[0], { id: 'b', gecmis: [{ ekran: 'katalog' }], konum: 0 }] }))],
    ['kimlik metin degil', () => bozuk((k) => ({ ...k, sekmeler: [k.sekmeler[0], { ...k.sekmeler[1], id: 7 }] }))],
    ['ayni kimlik iki kez', () => bozuk((k) => ((k.sekmeler[1].id = 'a'), k))],
  ])('%s → atilir', (_ad, metin) => {
    expect(sekmeKumesiniCoz(metin())).toBeNull();
  });

  it('atilan kume yerine tek Baslangic sekmesi; acilis baslangic ise Baslangic one gelir', () => {
    const depolama = new BellekDepolama();
    depolama.setItem(SEKME_ANAHTARI, bozuk((k) => ({ ...k, etkin: 'z' })));
    const y = SekmeYoneticisi.yukle({ depolama, acilis: 'baslangic' });
    expect(y.durum.sekmeler).toHaveLength(1);
    expect(etkinYol(y)).toEqual(yol('baslangic'));

    depolama.setItem(SEKME_ANAHTARI, JSON.stringify(gecerli));
    const sonSekmeler = SekmeYoneticisi.yukle({ depolama, acilis: 'son-sekmeler' });
    expect(sonSekmeler.durum.sekmeler).toHaveLength(2);
    expect(sonSekmeler.durum.etkin).toBe('a');

    const baslangicli = SekmeYoneticisi.yukle({ depolama, acilis: 'baslangic' });
    expect(baslangicli.durum.sekmeler).toHaveLength(3);
    expect(etkinYol(baslangicli)).toEqual(yol('baslangic'));
    expect(baslangicli.durum.sekmeler[1].id).toBe(baslangicli.durum.etkin);

    // An existing start tab is brought forward instead of opening another.
    const tekrar = SekmeYoneticisi.yukle({ depolama, acilis: 'baslangic' });
    expect(tekrar.durum.sekmeler).toHaveLength(3);
    expect(etkinYol(tekrar)).toEqual(yol('baslangic'));
  });

  it('depolama bozuksa sekmeler bellekte yasar', () => {
    const bozukDepolama: Depolama = {
      getItem: () => {
        throw new Error('yok');
      },
      setItem: () => {
        throw new Error('dolu');
      },
    };
    const y = SekmeYoneticisi.yukle({ depolama: bozukDepolama });
    expect(etkinYol(y)).toEqual(yol('baslangic'));
    expect(() => y.git(yol('katalog'))).not.toThrow();
    expect(etkinYol(y)).toEqual(yol('katalog'));
  });
});
