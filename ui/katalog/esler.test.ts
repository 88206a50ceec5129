import { describe, expect, it } from 'vitest';
import { denemeKasasi, ekle } from '../depo/deneme-kasasi';
import type { Istemci, SqlDegeri } from '../kopru/veritabani';
import { adlarBenzer, uzaklikEnFazla } from './benzerlik';
import { levenshtein } from './levenshtein';
import { esTaramasi } from './esler';

const cekirdek = { kaynak: 'cekirdek', cekirdek_surum: 1 };

const ciftler = (k: Istemci) =>
  k.sorgula<{ yerel_id: string; cekirdek_id: string; tur: string; neden: string; karar: string | null }>(
    'SELECT yerel_id, cekirdek_id, tur, neden, karar FROM olasi_es ORDER BY yerel_id, cekirdek_id',
  );

async function eserKasasi(): Promise<Istemci> {
  const k = await denemeKasasi();
  await ekle(
    k,
    'kisi',
    { id: 'kisi-dostoyevski', ad: 'Fyodor Dostoyevski', ...cekirdek },
    { id: 'kisi-y-dostoyevskiy', ad: 'Fyodor Dostoyevskiy' }, // one edit on 19 letters
    { id: 'kisi-y-baska', ad: 'Ali Veli' },
  );
  await ekle(
    k,
    'eser',
    { id: 'eser-suc-ve-ceza', baslik: 'Suç ve Ceza', yayin_yili: 1869, wikidata: 'Q1', ...cekirdek },
    { id: 'eser-kumarbaz', baslik: 'Kumarbaz', yayin_yili: 1866, ...cekirdek },
    { id: 'eser-y-1866', baslik: 'Suç ve Ceza', yayin_yili: 1866 },
    { id: 'eser-y-1867', baslik: 'Suc ve Cezâ', yayin_yili: 1867 },
    { id: 'eser-y-wikidata', baslik: 'Tamamen Başka', yayin_yili: 1950, wikidata: 'Q1' },
    { id: 'eser-y-yazarsiz', baslik: 'Kumarbaz', yayin_yili: 1866 },
    { id: 'eser-y-baska-yazar', baslik: 'Kumarbaz', yayin_yili: 1866 },
    { id: 'eser-y-baska-baslik', baslik: 'Kumarbazlar Kulübü', yayin_yili: 1866 },
    { id: 'eser-y-emekli', baslik: 'Kumarbaz', yayin_yili: 1866, kullanim_disi: 1, yerine: 'eser-kumarbaz' },
  );
  const yazar = (eser_id: string, kisi_id: string, rol = 'yazar', sira = 0) => ({ eser_id, kisi_id, rol, sira });
  await ekle(
    k,
    'eser_kisi',
    yazar('eser-suc-ve-ceza', 'kisi-dostoyevski'),
    yazar('eser-kumarbaz', 'kisi-dostoyevski'),
    yazar('eser-y-1866', 'kisi-y-dostoyevskiy'),
    yazar('eser-y-1867', 'kisi-y-baska', 'yazar', 0),
    yazar('eser-y-1867', 'kisi-y-dostoyevskiy', 'yazar', 1), // any similar author is enough
    yazar('eser-y-yazarsiz', 'kisi-y-dostoyevskiy', 'editor'), // editors are not authors
    yazar('eser-y-baska-yazar', 'kisi-y-baska'),
    yazar('eser-y-baska-baslik', 'kisi-y-dostoyevskiy'),
    yazar('eser-y-emekli', 'kisi-dostoyevski'),
  );
  return k;
}

async function kisiKasasi(): Promise<Istemci> {
  const k = await denemeKasasi();
  await ekle(
    k,
    'kisi',
    { id: 'kisi-tolstoy', ad: 'Lev Tolstoy', dogum_yili: 1828, wikidata: 'Q7243', ...cekirdek },
    { id: 'kisi-anonim', ad: 'Anonim Yazar', ...cekirdek },
    { id: 'kisi-y-tolstoj', ad: 'Lev Tolstoj', dogum_yili: 1900 },
    { id: 'kisi-y-tolstoi', ad: 'Lev Tolstoi' },
    { id: 'kisi-y-leo', ad: 'Leo Tolstoy', dogum_yili: 1830 },
    { id: 'kisi-y-wikidata', ad: 'Başka Biri', dogum_yili: 1500, wikidata: 'Q7243' },
    { id: 'kisi-y-anonim', ad: 'Anonim Yazar', dogum_yili: 1500 },
    { id: 'kisi-y-cince', ad: '老子', dogum_yili: 1828 },
    { id: 'kisi-y-cince-2', ad: '孔子', dogum_yili: 1828 },
    { id: 'kisi-y-emekli', ad: 'Lev Tolstoy', kullanim_disi: 1, yerine: 'kisi-tolstoy' },
  );
  await ekle(k, 'kisi', { id: 'kisi-cince', ad: '莊子', dogum_yili: 1828, ...cekirdek });
  return k;
}

describe('ad benzerligi', () => {
  it('esit sluglar ya da uzun olanin onda biri kadar duzeltme (en az 1)', () => {
    const tablo: [string, string, boolean][] = [
      ['Çalıkuşu', 'CALIKUSU', true],
      ['Suç ve Ceza', 'Suc-ve-ceza!', true],
      ['abcdefghijklmnopqrst', 'abcdefghijklmnopqrXY', true], // 20 letters: 2 edits
      ['abcdefghijklmnopqrst', 'abcdefghijklmnopqXYZ', false],
      ['abcdefghi', 'abcdefghX', true], // 9 letters: 1 edit
      ['abcdefghi', 'abcdefgXY', false],
      ['Kar', 'Kap', true],
      ['Kar', 'Ka', true],
      ['Kar', 'Kumarbaz', false],
      ['老子', '莊子', false], // no letters to compare: never similar
      ['', '', false],
    ];
    for (const [a, b, beklenen] of tablo) expect(adlarBenzer(a, b), `${a} / ${b}`).toBe(beklenen);
  });

  it('sinirli uzaklik, tam Levenshtein ile ayni karari verir', () => {
    let s = 7;
    const rastgele = () => ((s = (s * 1103515245 + 12345) % 2 ** 31) / 2 ** 31);
    const metin = () => Array.from({ length: Math.floor(rastgele() * 9) }, () => 'abc-'[Math.floor(rastgele() * 4)]).join('');
    for (let n = 0; n < 5000; n++) {
      const [a, b, esik] = [metin(), metin(), Math.floor(rastgele() * 4)];
      expect(uzaklikEnFazla(a, b, esik), `${a} / ${b} / ${esik}`).toBe(levenshtein(a, b) <= esik);
    }
  });
});

describe('es taramasi', () => {
  it('eserler: Wikidata, yil penceresi, yazar benzerligi ve baslik', async () => {
    const k = await eserKasasi();
    expect(await esTaramasi(k)).toBe(3);
    expect(await ciftler(k)).toEqual([
      { yerel_id: 'eser-y-1867', cekirdek_id: 'eser-suc-ve-ceza', tur: 'eser', neden: 'benzerlik', karar: null },
      { yerel_id: 'eser-y-wikidata', cekirdek_id: 'eser-suc-ve-ceza', tur: 'eser', neden: 'wikidata', karar: null },
      { yerel_id: 'kisi-y-dostoyevskiy', cekirdek_id: 'kisi-dostoyevski', tur: 'kisi', neden: 'benzerlik', karar: null },
    ]);
  });

  it('tek kayit: yalniz o yerel kayit; cekirdek, emekli ve bilinmeyen kayit bir sey bulmaz', async () => {
    const k = await eserKasasi();
    const tablo: [{ tur: 'eser' | 'kisi'; id: string }, number][] = [
      [{ tur: 'eser', id: 'eser-y-1866' }, 0],
      [{ tur: 'eser', id: 'eser-suc-ve-ceza' }, 0],
      [{ tur: 'eser', id: 'eser-y-emekli' }, 0],
      [{ tur: 'eser', id: 'eser-yok' }, 0],
      [{ tur: 'kisi', id: 'eser-y-1867' }, 0],
      [{ tur: 'eser', id: 'eser-y-wikidata' }, 1], // far in years, found by its identifier
      [{ tur: 'eser', id: 'eser-y-1867' }, 1],
    ];
    for (const [kayit, beklenen] of tablo) expect(await esTaramasi(k, kayit), kayit.id).toBe(beklenen);
    expect((await ciftler(k)).map((c) => c.yerel_id)).toEqual(['eser-y-1867', 'eser-y-wikidata']);
  });

  it('kisiler: Wikidata, iki dogum yili biliniyorsa pencere, yoksa yalniz ad', async () => {
    const k = await kisiKasasi();
    const beklenen = [
      ['kisi-y-anonim', 'kisi-anonim', 'benzerlik'], // the core person's year is unknown
      ['kisi-y-leo', 'kisi-tolstoy', 'benzerlik'],
      ['kisi-y-tolstoi', 'kisi-tolstoy', 'benzerlik'], // no birth year: pairs whatever the core's year
      ['kisi-y-wikidata', 'kisi-tolstoy', 'wikidata'],
    ];
    expect(await esTaramasi(k)).toBe(4);
    expect((await ciftler(k)).map((c) => [c.yerel_id, c.cekirdek_id, c.neden])).toEqual(beklenen);

    // One record at a time finds the same pairs.
    const k2 = await kisiKasasi();
    let toplam = 0;
    for (const id of ['kisi-y-tolstoj', 'kisi-y-tolstoi', 'kisi-y-leo', 'kisi-y-wikidata', 'kisi-y-anonim', 'kisi-y-cince', 'kisi-y-emekli']) {
      toplam += await esTaramasi(k2, { tur: 'kisi', id });
    }
    expect(toplam).toBe(4);
    expect((await ciftler(k2)).map((c) => [c.yerel_id, c.cekirdek_id, c.neden])).toEqual(beklenen);
  });

  it('saklama: var olan satir degismez; farkli isaretli cift yeniden sorulmaz, ilk neden kalir', async () => {
    const k = await kisiKasasi();
    const satir = (yerel_id: string, cekirdek_id: string, neden: string, karar: SqlDegeri) => ({ yerel_id, cekirdek_id, tur: 'kisi', neden, karar });
    await ekle(k, 'olasi_es', satir('kisi-y-leo', 'kisi-tolstoy', 'benzerlik', 'farkli'), satir('kisi-y-wikidata', 'kisi-tolstoy', 'benzerlik', null));
    expect(await esTaramasi(k, { tur: 'kisi', id: 'kisi-y-leo' })).toBe(1);
    expect(await esTaramasi(k)).toBe(4);
    expect(await esTaramasi(k)).toBe(4);
    expect((await ciftler(k)).map((c) => [c.yerel_id, c.neden, c.karar])).toEqual([
      ['kisi-y-anonim', 'benzerlik', null],
      ['kisi-y-leo', 'benzerlik', 'farkli'],
      ['kisi-y-tolstoi', 'benzerlik', null],
      ['kisi-y-wikidata', 'benzerlik', null],
    ]);
  });
});
