import { describe, expect, it } from 'vitest';
import {
  eserSorgusu,
  eserSuzgeciBos,
  eserSuzgeciniOku,
  eserSuzgeciniTemizle,
  eserSuzgeciniYaz,
  kanonKurali,
  varsayilanEserSuzgeci,
  type EserSuzgecDurumu,
  type TerimEkseni,
} from './suzgec';

const GELENEK = 'terim-gelenek-rus-edebiyati';
const DISIPLIN = 'terim-disiplin-edebiyat';

const terimle = (s: EserSuzgecDurumu, eksen: TerimEkseni, id: string | null): EserSuzgecDurumu => ({
  ...s,
  terimler: { ...s.terimler, [eksen]: id },
});
// What the screen does on a change: the new state, then the canon rules with the preference.
const degistir = (s: EserSuzgecDurumu, f: (s: EserSuzgecDurumu) => EserSuzgecDurumu, tercih: 0 | 1 | 2 | 3 = 2) =>
  kanonKurali(s, f(s), tercih);

describe('kanon baglami', () => {
  it('gelenek secilince tercihteki katmanla acilir, kaldirilinca kapanir', () => {
    const bos = varsayilanEserSuzgeci();
    const gelenekli = degistir(bos, (s) => terimle(s, 'gelenek', GELENEK));
    expect(gelenekli.kanon).toBe(2);
    expect(eserSorgusu(gelenekli, 'turkce').kanon).toEqual({ baglam_id: GELENEK, enCok: 2 });
    expect(degistir(gelenekli, (s) => terimle(s, 'gelenek', null)).kanon).toBe(0);
  });

  it('gelenek dururken disiplin secmek baglami degistirmez; gelenek gidince disiplin baglam olur', () => {
    const gelenekli = degistir(varsayilanEserSuzgeci(), (s) => terimle(s, 'gelenek', GELENEK));
    const ikisi = degistir(gelenekli, (s) => terimle(s, 'disiplin', DISIPLIN));
    const q = eserSorgusu(ikisi, 'turkce');
    expect(q.kanon).toEqual({ baglam_id: GELENEK, enCok: 2 });
    expect(q.terimler).toEqual([DISIPLIN]);
    // The context moves to the discipline; it did not newly appear, so the layer stays as it was.
    const disiplinli = degistir({ ...ikisi, kanon: 1 }, (s) => terimle(s, 'gelenek', null));
    expect(eserSorgusu(disiplinli, 'turkce').kanon).toEqual({ baglam_id: DISIPLIN, enCok: 1 });
  });

  it('tercih 0 ise suzgec kapali acilir; kullanicinin kapattigi suzgec baglam dururken kapali kalir', () => {
    expect(degistir(varsayilanEserSuzgeci(), (s) => terimle(s, 'disiplin', DISIPLIN), 0).kanon).toBe(0);
    const acik = degistir(varsayilanEserSuzgeci(), (s) => terimle(s, 'disiplin', DISIPLIN));
    const kapali = degistir(acik, (s) => ({ ...s, kanon: 0 }));
    expect(degistir(kapali, (s) => terimle(s, 'bicim', 'terim-bicim-roman')).kanon).toBe(0);
  });

  it('disiplin uzerinde kanon suzgeci varken disiplin ayrica terim suzgeci olarak gitmez', () => {
    const s = degistir(varsayilanEserSuzgeci(), (x) => terimle(terimle(x, 'disiplin', DISIPLIN), 'akim', 'terim-akim-realizm'));
    expect(eserSorgusu(s, 'turkce')).toMatchObject({ kanon: { baglam_id: DISIPLIN, enCok: 2 }, terimler: ['terim-akim-realizm'] });
    // With the canon filter off the discipline is an ordinary term filter again, in axis order.
    expect(eserSorgusu({ ...s, kanon: 0 }, 'turkce').terimler).toEqual([DISIPLIN, 'terim-akim-realizm']);
  });

  it('temizle siralamayi ve yonu korur, kanonu kapatir', () => {
    const s = degistir(varsayilanEserSuzgeci(), (x) => ({ ...terimle(x, 'gelenek', GELENEK), metin: 'x', siralama: 'yil', yon: 'azalan' }));
    expect(eserSuzgeciniTemizle(s)).toEqual({ ...varsayilanEserSuzgeci(), siralama: 'yil', yon: 'azalan' });
  });
});

describe('yol parametreleri', () => {
  it('varsayilanlar yazilmaz; dolu durum gidip gelir', () => {
    expect(eserSuzgeciniYaz(varsayilanEserSuzgeci())).toEqual({});
    const dolu: EserSuzgecDurumu = {
      metin: 'çalıkuşu',
      terimler: { disiplin: DISIPLIN, gelenek: GELENEK, bicim: 'terim-bicim-roman', akim: null },
      yilBas: '-500',
      yilBit: '1900',
      okunma: 'okunmamis',
      kutuphane: true,
      turkce: true,
      kanon: 3,
      siralama: 'son_okuma',
      yon: 'azalan',
    };
    const p = eserSuzgeciniYaz(dolu);
    expect(p).toEqual({
      metin: 'çalıkuşu',
      disiplin: DISIPLIN,
      gelenek: GELENEK,
      bicim: 'terim-bicim-roman',
      yil_bas: '-500',
      yil_bit: '1900',
      okunma: 'okunmamis',
      kutuphane: '1',
      turkce: '1',
      kanon: '3',
      siralama: 'son_okuma',
      yon: 'azalan',
    });
    expect(eserSuzgeciniOku(p)).toEqual(dolu);
  });

  it('yalniz listelenen degerler geri okunur', () => {
    const s = eserSuzgeciniOku({
      siralama: 'rastgele',
      yon: 'AZALAN',
      okunma: 'evet',
      kutuphane: 'true',
      turkce: '0',
      kanon: '4',
      disiplin: 'terim-gelenek-rus-edebiyati', // a term of another axis
      akim: 'terim-akim-',
      constructor: 'x',
    });
    expect(s).toEqual(varsayilanEserSuzgeci());
  });

  it('kanon=2 ama disiplin ya da gelenek yoksa suzgec kapali acilir', () => {
    expect(eserSuzgeciniOku({ kanon: '2', bicim: 'terim-bicim-roman' }).kanon).toBe(0);
    expect(eserSuzgeciniOku({ kanon: '2', disiplin: DISIPLIN }).kanon).toBe(2);
  });
});

describe('sorgu ve bos suzgec', () => {
  it('metin kirpilir, yillar tam sayi olarak, okunma evet/hayir, bayraklar, baslik sirasi', () => {
    const s: EserSuzgecDurumu = { ...varsayilanEserSuzgeci(), metin: '  calikusu ', yilBas: ' -375', yilBit: '19a', okunma: 'okunmus', turkce: true };
    expect(eserSorgusu(s, 'ozgun')).toEqual({
      siralama: 'baslik',
      yon: 'artan',
      baslikSirasi: 'ozgun',
      metin: 'calikusu',
      yilBaslangic: -375,
      okunmus: true,
      turkce: true,
    });
    expect(eserSorgusu({ ...s, okunma: 'okunmamis' }, 'turkce').okunmus).toBe(false);
    // Too large to cross the bridge exactly: not a year, rather than a failed list.
    expect(eserSorgusu({ ...s, yilBas: '99999999999999999999' }, 'turkce').yilBaslangic).toBeUndefined();
  });

  it.each([
    ['varsayilan', {}, true],
    ['yalniz bosluk', { metin: '   ' }, true],
    ['siralama ve kanon sayilmaz', { siralama: 'yil', yon: 'azalan', kanon: 2 }, true],
    ['okunamayan yil sayilmaz', { yilBas: 'abc' }, true],
    ['metin', { metin: 'a' }, false],
    ['yil', { yilBit: '-500' }, false],
    ['okunma', { okunma: 'okunmamis' }, false],
    ['kutuphane', { kutuphane: true }, false],
    ['turkce', { turkce: true }, false],
    ['terim', { terimler: { disiplin: null, gelenek: null, bicim: 'terim-bicim-roman', akim: null } }, false],
  ] as const)('%s', (_ad, ek, beklenen) => {
    expect(eserSuzgeciBos({ ...varsayilanEserSuzgeci(), ...(ek as Partial<EserSuzgecDurumu>) })).toBe(beklenen);
  });
});
