import { describe, expect, it } from 'vitest';
import {
  baskiKimligi,
  eserKimligi,
  kimlikGecerliMi,
  kimlikTuru,
  kisiKimligi,
  okumaKimligi,
  terimKimligi,
  yerelKimlikTabani,
} from './kimlik';
import { levenshtein } from './levenshtein';
import { slug } from './slug';
import { oneriEsigi } from './terimler';

describe('slug', () => {
  it.each([
    ['İğne Işığı', 'igne-isigi'],
    ['Kâtip Âlemi', 'katip-alemi'],
    ['Œuvres complètes', 'oeuvres-completes'],
    ['  - -- ', ''],
    ['IŞIK ışık İz iz', 'isik-isik-iz-iz'],
    ['Straße Þing Ærø Łódź Đakovo', 'strasse-thing-aero-lodz-dakovo'],
    ['Gazzâlî', 'gazzali'],
    ['L’Être et le néant (1943)', 'l-etre-et-le-neant-1943'],
    ['Ñandú — 東京', 'nandu'],
  ])('%s → %s', (girdi, beklenen) => {
    expect(slug(girdi)).toBe(beklenen);
  });

  it('her sonuc kimlik bicimine uyar ya da bostur', () => {
    for (const m of ['İğne Işığı', '---', 'a  b', 'Ç', '%%x%%']) {
      const s = slug(m);
      expect(s === '' || kimlikGecerliMi(s)).toBe(true);
    }
  });
});

describe('kimlik kuruculari', () => {
  it('kisi, eser, baski, okuma ve terim kimlikleri', () => {
    expect(kisiKimligi('Ayşe Örnek')).toBe('kisi-ayse-ornek');
    expect(eserKimligi('kisi-y-ayse-ornek', 'Sessiz Ev')).toBe('eser-ayse-ornek-sessiz-ev');
    expect(eserKimligi('kisi-dostoyevski', 'Suç ve Ceza')).toBe('eser-dostoyevski-suc-ve-ceza');
    expect(eserKimligi(null, 'Gılgamış Destanı')).toBe('eser-gilgamis-destani');
    expect(baskiKimligi('eser-y-ayse-ornek-sessiz-ev', 'İletişim Yayınları', 2021)).toBe(
      'baski-y-ayse-ornek-sessiz-ev-iletisim-yayinlari-2021',
    );
    expect(baskiKimligi('eser-platon-devlet', null, 1990)).toBe('baski-platon-devlet-1990');
    expect(baskiKimligi('eser-platon-devlet', '', null)).toBe('baski-platon-devlet');
    expect(okumaKimligi(2025, 7)).toBe('okuma-2025-007');
    expect(okumaKimligi(2025, 1000)).toBe('okuma-2025-1000');
    expect(terimKimligi('akim', 'Varoluşçuluk')).toBe('terim-akim-varolusculuk');
  });

  it('yerel taban her onekten kisi-y-/eser-y- yapar', () => {
    expect(yerelKimlikTabani('eser', 'eser-ayse-ornek-sessiz-ev')).toBe('eser-y-ayse-ornek-sessiz-ev');
    expect(yerelKimlikTabani('eser', 'eser-y-sessiz-ev')).toBe('eser-y-sessiz-ev');
    expect(yerelKimlikTabani('kisi', 'kisi-ayse')).toBe('kisi-y-ayse');
  });

  it('kimlik bicimi ve turu', () => {
    expect(kimlikGecerliMi('eser-a-b-2')).toBe(true);
    for (const k of ['Eser-a', 'eser--a', 'eser-a-', '-eser', 'eser_a', 'eser a', '']) {
      expect(kimlikGecerliMi(k)).toBe(false);
    }
    expect(kimlikTuru('eser-x')).toBe('eser');
    expect(kimlikTuru('kisi-y-x')).toBe('kisi');
    expect(kimlikTuru('terim-dil-turkce')).toBe('terim');
    expect(kimlikTuru('baski-x')).toBeNull();
    expect(kimlikTuru('eserx')).toBeNull();
  });
});

describe('levenshtein ve oneri esigi', () => {
  it.each([
    ['', '', 0],
    ['abc', '', 3],
    ['kitten', 'sitting', 3],
    ['terim-akim-realism', 'terim-akim-realizm', 1],
    ['flaw', 'lawn', 2],
  ])('%s ~ %s = %i', (a, b, m) => {
    expect(levenshtein(a, b)).toBe(m);
    expect(levenshtein(b, a)).toBe(m);
  });

  it('esik en az 2, uzun sorguda ucte bir', () => {
    expect(oneriEsigi('abcd')).toBe(2);
    expect(oneriEsigi('abcdefghi')).toBe(3);
    expect(oneriEsigi('abcdefghijkl')).toBe(4);
  });
});
