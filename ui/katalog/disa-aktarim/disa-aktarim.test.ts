// Folder export through the real host: a small vault holding hostile identifiers, titles and notes is
// exported and every file read back with a real CSV parser and a YAML parser; the real core dataset
// exports an empty user vault; a host killed in the middle of a file leaves no cut file under a final
// name.
import { chmodSync, existsSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import Papa from 'papaparse';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { parse as yamlOku } from 'yaml';
import { testSunucusu } from '../../../tests/kopru/kurulum';
import { IKILI, sunucuBaslat, type TestSunucusu } from '../../../tests/kopru/sunucu';
import { kasayiAc, type HazirAcilis } from '../../depo/ac';
import { denemeKasasi, ekle, terim } from '../../depo/deneme-kasasi';
import { cagir } from '../../kopru/cagri';
import { istemciYap, type Istemci } from '../../kopru/veritabani';
import { csvMetni, evKisalt, KokAyirici, markdownDosyasi, tabloHucresi } from './bicim';
import { klasoreAktar } from './disa-aktar';

const AN = new Date(2024, 4, 1, 14, 30);
const AD = 'Tomril dışa aktarım 2024-05-01 14.30';

let sayac = 0;
const klasor = (ad: string) => {
  const yol = join(testSunucusu().dizin, `${ad}-${++sayac}`);
  mkdirSync(yol, { recursive: true });
  return yol;
};

const oku = (yol: string) => readFileSync(yol, 'utf8');

function csvOku(yol: string): Record<string, string>[] {
  const metin = oku(yol);
  expect(metin.startsWith('\uFEFF')).toBe(true);
  // Every line ends in CRLF, the last one too; a bare LF only inside a quoted value.
  expect(metin.endsWith('\r\n')).toBe(true);
  const sonuc = Papa.parse<Record<string, string>>(metin.slice(1), { header: true, skipEmptyLines: true });
  expect(sonuc.errors).toEqual([]);
  return sonuc.data;
}

function markdownOku(yol: string): { on: Record<string, unknown>; govde: string } {
  const metin = oku(yol);
  const bulunan = /^---\n([\s\S]*?)\n---\n\n([\s\S]*)$/.exec(metin);
  expect(bulunan, yol).not.toBeNull();
  return { on: yamlOku(bulunan![1]) as Record<string, unknown>, govde: bulunan![2] };
}

// Every file under a folder, relative, hidden ones included.
function dosyalar(kok: string, alt = ''): string[] {
  return readdirSync(join(kok, alt)).flatMap((ad) => {
    const yol = alt ? `${alt}/${ad}` : ad;
    return statSync(join(kok, yol)).isDirectory() ? dosyalar(kok, yol) : [yol];
  });
}

describe('bicimler', () => {
  it('CSV alanlari yalniz gerektiginde tirnaklanir; satirlar CRLF ile biter', () => {
    expect(csvMetni(['a', 'b'], [['düz', null], ['vir,gül', 'tır"nak'], ['satır\nsonu', 'r\rx'], [3, true]])).toBe(
      '\uFEFFa,b\r\ndüz,\r\n"vir,gül","tır""nak"\r\n"satır\nsonu","r\rx"\r\n3,true\r\n',
    );
  });

  it('dosya kokleri: izinsiz karakterler _ olur, carpisanlar ve uzunlar ayrilir', () => {
    const a = new KokAyirici();
    expect(['eser-y-a', 'eser-y-A', 'eser-y-ğ', 'eser-y-ü', 'eser-y-_', 'a/../b', 'x'.repeat(300), 'x'.repeat(301), ''].map((k) => a.ayir(k))).toEqual([
      'eser-y-a',
      'eser-y-A_2',
      'eser-y-_',
      'eser-y-__2',
      'eser-y-__3',
      'a____b',
      'x'.repeat(150),
      `${'x'.repeat(150)}_2`,
      '_',
    ]);
  });

  it('tablo hucresi, on bilgi ve ev klasoru', () => {
    expect(tabloHucresi('a|b\r\nc\nd')).toBe('a\\|b c d');
    expect(markdownDosyasi({ baslik: 'evet: "x"', dogrulandi: true, liste: ['a'] }, '# X  \n\n')).toBe(
      '---\nbaslik: \'evet: "x"\'\ndogrulandi: true\nliste:\n  - a\n---\n\n# X\n',
    );
    expect(['/home/ayse/Belgeler', '/Users/ayse', 'C:\\Users\\ayse\\x', '/homeless/x', '/home/ayse2x'].map(evKisalt)).toEqual([
      '~/Belgeler',
      '~',
      '~\\x',
      '/homeless/x',
      '~',
    ]);
  });
});

describe('kotu niyetli degerlerle kasa', () => {
  let k: Istemci;
  let yol: string;
  const UZUN_AD = 'Çok uzun '.repeat(400);
  const KOTU_BASLIK = '../../etc/passwd\u0001\u0007\t"alıntı", ---\n# başlık: evet';
  const TEK_SATIR = KOTU_BASLIK.replace('\n', ' ');
  const NOT = 'Virgül, "tırnak" ve\r\nsatır sonu\nyine | boru';

  beforeAll(async () => {
    k = await denemeKasasi();
    await ekle(k, 'terim', terim('terim-disiplin-edebiyat', 'Edebiyat'), terim('terim-dil-turkce', 'Türkçe'), terim('terim-rol-yazar', 'Yazar'));
    await ekle(k, 'terim', { id: 'terim-disiplin-y-şiir/düz', eksen: 'disiplin', ad: 'Şiir: düz', kaynak: 'yerel' });
    await ekle(k, 'terim_ust', { terim_id: 'terim-disiplin-y-şiir/düz', ust_id: 'terim-disiplin-edebiyat', sira: 0 });
    await ekle(k, 'terim_es_anlamli', { terim_id: 'terim-disiplin-y-şiir/düz', deger: 'nazım' }, { terim_id: 'terim-disiplin-y-şiir/düz', deger: 'manzume' });
    await ekle(k, 'kisi', { id: 'kisi-y-ayşe', ad: UZUN_AD, dogum_yili: 1950, dogum_yili_yaklasik: 1 }, { id: 'kisi-y-AYSE', ad: 'AYŞE, "büyük"' });
    await ekle(k, 'kisi_terim', { kisi_id: 'kisi-y-ayşe', terim_id: 'terim-rol-yazar', eksen: 'rol', alan: 'roller', sira: 0 });
    await ekle(
      k,
      'eser',
      { id: 'eser-y-a', baslik: KOTU_BASLIK, yayin_yili: -400, dogrulandi: 1 },
      { id: 'eser-y-A', baslik: 'Büyük | harf', yayin_yili: 1900 },
      { id: 'eser-y-ğ', baslik: 'yes', yayin_yili: 1901, ozgun_baslik: 'null' },
      { id: `eser-y-${'u'.repeat(400)}`, baslik: UZUN_AD, yayin_yili: 1902 },
    );
    await ekle(k, 'eser_kisi', { eser_id: 'eser-y-a', kisi_id: 'kisi-y-ayşe', rol: 'yazar', sira: 0 }, { eser_id: 'eser-y-a', kisi_id: 'kisi-y-AYSE', rol: 'editor', sira: 0 });
    await ekle(k, 'eser_terim', { eser_id: 'eser-y-a', terim_id: 'terim-disiplin-y-şiir/düz', eksen: 'disiplin', sira: 0 }, { eser_id: 'eser-y-a', terim_id: 'terim-dil-turkce', eksen: 'dil', sira: 0 });
    await ekle(k, 'eser_baska_ad', { eser_id: 'eser-y-a', deger: 'Öteki ad' }, { eser_id: 'eser-y-a', deger: 'Ana ad' });
    await ekle(k, 'eser_eser', { kaynak_id: 'eser-y-a', hedef_id: 'eser-y-A', tur: 'onkosul' });
    await ekle(k, 'baski', { id: 'baski-y/1', baslik: 'Baskı, ilk', yayinevi: 'Yayınevi "X"', yayin_yili: 2001, format: 'basili', isbn: '978' });
    await ekle(k, 'baski_eser', { baski_id: 'baski-y/1', eser_id: 'eser-y-a', sira: 0 });
    await ekle(k, 'baski_dil', { baski_id: 'baski-y/1', terim_id: 'terim-dil-turkce' });
    await ekle(k, 'baski_kisi', { baski_id: 'baski-y/1', kisi_id: 'kisi-y-AYSE', rol: 'cevirmen', sira: 0 });
    await ekle(
      k,
      'okuma',
      { id: 'okuma-2024-001', baski_id: 'baski-y/1', durum: 'okundu', baslangic: '2024-01-01', bitis: '2024-02-01', puan: 8, notlar: NOT },
      { id: 'okuma-2024-002', durum: 'planlandi' },
    );
    await ekle(k, 'okuma_eser', { okuma_id: 'okuma-2024-001', eser_id: 'eser-y-a' }, { okuma_id: 'okuma-2024-001', eser_id: 'eser-y-A' });
    await ekle(k, 'okuma_ruh_hali', { okuma_id: 'okuma-2024-001', deger: 'umutlu' }, { okuma_id: 'okuma-2024-001', deger: 'hüzünlü' });
    await ekle(k, 'kutuphane', { eser_id: 'eser-y-A', eklenme: '2024-03-03' });
    await ekle(k, 'hafiza', { metin: 'Kısa, "not"', yazan: 'elle', olusturma: '2024-01-01T10:00:00Z', guncelleme: '2024-01-02T10:00:00Z' });
    await ekle(k, 'meta', { anahtar: 'hafiza', deger: 'kapali' }, { anahtar: 'sema_surumu', deger: '4' });

    yol = await klasoreAktar(k, { hedef: klasor('hedef'), an: AN, surum: '9.9.9' });
  });

  it('klasor ve dosya listesi; gizli gecici dosya kalmaz; ayni dakikada ikincisi (2) alir', async () => {
    expect(yol.endsWith(`/${AD}`)).toBe(true);
    const uzun = `eser-y-${'u'.repeat(143)}`;
    expect(dosyalar(yol).sort()).toEqual(
      [
        'BENIOKU.md',
        'kasa.db',
        'kutuphane.csv',
        'okumalar.csv',
        'markdown/kutuphane.md',
        'markdown/hafiza.md',
        'markdown/okumalar/okuma-2024-001.md',
        'markdown/okumalar/okuma-2024-002.md',
        'markdown/eserler/eser-y-A.md',
        'markdown/eserler/eser-y-_.md',
        'markdown/eserler/eser-y-a_2.md',
        `markdown/eserler/${uzun}.md`,
        'markdown/kisiler/kisi-y-AYSE.md',
        'markdown/kisiler/kisi-y-ay_e.md',
        'markdown/baskilar/baski-y_1.md',
        'markdown/terimler/terim-disiplin-y-_iir_d_z.md',
      ].sort(),
    );
    const ikinci = await klasoreAktar(k, { hedef: join(yol, '..'), an: AN, surum: null });
    expect(ikinci).toBe(`${yol} (2)`);
    expect(oku(join(ikinci, 'BENIOKU.md'))).toContain('2024-05-01 14.30 · Tomril ? · şema 4 · çekirdek ?');
  });

  it('okumalar.csv ve kutuphane.csv gercek bir CSV okuyucusuyla ayni degerleri verir', () => {
    expect(csvOku(join(yol, 'okumalar.csv'))).toEqual([
      {
        okuma_id: 'okuma-2024-001',
        eser_idleri: 'eser-y-a; eser-y-A',
        eserler: `${KOTU_BASLIK}; Büyük | harf`,
        yazarlar: `${UZUN_AD}; AYŞE, "büyük"`,
        durum: 'okundu',
        baslangic: '2024-01-01',
        bitis: '2024-02-01',
        puan: '8',
        algilanan_zorluk: '',
        birakma_sayfasi: '',
        tempo: '',
        odak: '',
        ruh_hali: 'hüzünlü; umutlu',
        baski_id: 'baski-y/1',
        baski_baslik: 'Baskı, ilk',
        yayinevi: 'Yayınevi "X"',
        isbn: '978',
        notlar: NOT,
      },
      expect.objectContaining({ okuma_id: 'okuma-2024-002', eser_idleri: '', durum: 'planlandi', notlar: '' }),
    ]);
    expect(csvOku(join(yol, 'kutuphane.csv')).map((s) => [s.eser_id, s.kaynak, s.eklenme, s.son_okuma_durumu, s.yazarlar])).toEqual([
      ['eser-y-a', 'yerel', '', 'okundu', `${UZUN_AD}; AYŞE, "büyük"`],
      ['eser-y-A', 'yerel', '2024-03-03', 'okundu', ''],
      [`eser-y-${'u'.repeat(400)}`, 'yerel', '', '', ''],
      ['eser-y-ğ', 'yerel', '', '', ''],
    ]);
  });

  it('on bilgiler YAML olarak geri okunur, anahtar sirasi ve degerler aynen', () => {
    const eser = markdownOku(join(yol, 'markdown/eserler/eser-y-a_2.md'));
    expect(eser.on).toEqual({
      id: 'eser-y-a',
      baslik: KOTU_BASLIK,
      yayin_yili: -400,
      yayin_yili_yaklasik: false,
      dogrulandi: true,
      kullanim_disi: false,
      yazarlar: [
        { id: 'kisi-y-ayşe', ad: UZUN_AD, rol: 'yazar' },
        { id: 'kisi-y-AYSE', ad: 'AYŞE, "büyük"', rol: 'editor' },
      ],
      terimler: { dil: [{ id: 'terim-dil-turkce', ad: 'Türkçe' }], disiplin: [{ id: 'terim-disiplin-y-şiir/düz', ad: 'Şiir: düz' }] },
      baska_adlar: ['Ana ad', 'Öteki ad'],
      iliskiler: [{ tur: 'onkosul', hedef: { id: 'eser-y-A', baslik: 'Büyük | harf' } }],
    });
    expect(Object.keys(eser.on).slice(0, 3)).toEqual(['id', 'baslik', 'yayin_yili']);
    // Headings stay on one line.
    expect(eser.govde).toBe(`# ${TEK_SATIR}\n`);
    // "yes" and "null" stay texts.
    expect(markdownOku(join(yol, 'markdown/eserler/eser-y-_.md')).on).toMatchObject({ baslik: 'yes', ozgun_baslik: 'null' });

    const okuma = markdownOku(join(yol, 'markdown/okumalar/okuma-2024-001.md'));
    expect(okuma.on).toEqual({
      id: 'okuma-2024-001',
      durum: 'okundu',
      baslangic: '2024-01-01',
      bitis: '2024-02-01',
      puan: 8,
      // A reading's works by title.
      eserler: [
        { id: 'eser-y-a', baslik: KOTU_BASLIK, yazarlar: `${UZUN_AD}; AYŞE, "büyük"` },
        { id: 'eser-y-A', baslik: 'Büyük | harf', yazarlar: '' },
      ],
      baski: { id: 'baski-y/1', baslik: 'Baskı, ilk' },
      ruh_hali: ['hüzünlü', 'umutlu'],
    });
    expect(okuma.govde).toBe(`# ${TEK_SATIR}; Büyük | harf — ${UZUN_AD}; AYŞE, "büyük"\n\n${NOT}\n`);
    expect(oku(join(yol, 'markdown/okumalar/okuma-2024-002.md'))).toBe('---\nid: okuma-2024-002\ndurum: planlandi\neserler: []\n---\n\n# okuma-2024-002\n');

    expect(markdownOku(join(yol, 'markdown/kisiler/kisi-y-ay_e.md')).on).toEqual({
      id: 'kisi-y-ayşe',
      ad: UZUN_AD,
      dogum_yili: 1950,
      dogum_yili_yaklasik: true,
      olum_yili_yaklasik: false,
      dogrulandi: false,
      kullanim_disi: false,
      terimler: { roller: [{ id: 'terim-rol-yazar', ad: 'Yazar' }] },
    });
    expect(markdownOku(join(yol, 'markdown/baskilar/baski-y_1.md')).on).toMatchObject({
      id: 'baski-y/1',
      eserler: [{ id: 'eser-y-a', baslik: KOTU_BASLIK }],
      dil: { id: 'terim-dil-turkce', ad: 'Türkçe' },
      cevirmenler: [{ id: 'kisi-y-AYSE', ad: 'AYŞE, "büyük"' }],
    });
    const t = markdownOku(join(yol, 'markdown/terimler/terim-disiplin-y-_iir_d_z.md'));
    expect(t.on).toMatchObject({ id: 'terim-disiplin-y-şiir/düz', ust: [{ id: 'terim-disiplin-edebiyat', ad: 'Edebiyat' }], es_anlamlilar: ['manzume', 'nazım'] });
    expect(t.on).not.toHaveProperty('disiplin_eksen');
    expect(t.govde).toBe('# Şiir: düz\n');
  });

  it('kutuphane.md, hafiza.md, BENIOKU.md ve kasa kopyasi', async () => {
    const tablo = oku(join(yol, 'markdown/kutuphane.md')).split('\n');
    expect(tablo.slice(0, 6)).toEqual([
      '# Kütüphane',
      '',
      '4 eser. Okuması olan eser son okumasının dosyasına bağlanır.',
      '',
      '| Eser | Yazar | Yıl | Eklenme | Son okuma |',
      '|---|---|---|---|---|',
    ]);
    expect(tablo[6]).toBe(
      `| [../../etc/passwd\u0001\u0007\t"alıntı", --- # başlık: evet](okumalar/okuma-2024-001.md) | ${UZUN_AD}; AYŞE, "büyük" | -400 |  | okundu |`,
    );
    expect(tablo[7]).toBe('| [Büyük \\| harf](okumalar/okuma-2024-001.md) |  | 1900 | 2024-03-03 | okundu |');
    expect(tablo.at(-1)).toBe('');

    expect(oku(join(yol, 'markdown/hafiza.md'))).toBe(
      '# Hafıza notları\n\nHafıza kapalı: notlar sohbete gönderilmiyor.\n\n- #1 Kısa, "not" (Siz · 2024-01-02)\n',
    );
    const beniOku = oku(join(yol, 'BENIOKU.md'));
    expect(beniOku.split('\n').slice(0, 3)).toEqual(['# Tomril dışa aktarımı', '', '2024-05-01 14.30 · Tomril 9.9.9 · şema 4 · çekirdek ?']);
    expect(beniOku).toContain('- Okuma: 2\n- Kütüphane: 4 eser\n- Sizin eserleriniz: 4, kişileriniz: 2, baskılar: 1, terimleriniz: 1\n- Hafıza notu: 1\n');
    expect(beniOku.endsWith('sizindir.\n')).toBe(true);

    await cagir('db_ac', { ad: 'kopya', yol: join(yol, 'kasa.db') });
    const kopya = istemciYap('kopya');
    expect(await kopya.sorgula('SELECT COUNT(*) AS n FROM eser')).toEqual([{ n: 4 }]);
    await kopya.kapat();
  });
});

describe('gercek cekirdek veri kumesi', () => {
  let s: TestSunucusu;
  let acilis: HazirAcilis;

  beforeAll(async () => {
    s = await sunucuBaslat();
    acilis = (await kasayiAc(s.cagri)) as HazirAcilis;
    expect(acilis.durum).toBe('hazir');
  });
  afterAll(async () => {
    await s?.durdur();
  });

  it('bos bir kullanici kasasi basliklari, 0 eserlik kutuphaneyi ve kasa kopyasini yazar; okunan seckI eseri okumasina baglanir', async () => {
    const hedef = join(s.dizin, 'disa');
    mkdirSync(hedef);
    const bos = await klasoreAktar(acilis.kasa, { hedef, an: AN, surum: '1', cagri: s.cagri });
    expect(dosyalar(bos).sort()).toEqual(['BENIOKU.md', 'kasa.db', 'kutuphane.csv', 'markdown/kutuphane.md', 'okumalar.csv']);
    expect(oku(join(bos, 'okumalar.csv')).split('\r\n')[0]).toBe(
      '\uFEFFokuma_id,eser_idleri,eserler,yazarlar,durum,baslangic,bitis,puan,algilanan_zorluk,birakma_sayfasi,tempo,odak,ruh_hali,baski_id,baski_baslik,yayinevi,isbn,notlar',
    );
    expect(oku(join(bos, 'kutuphane.csv'))).toBe('\uFEFFeser_id,baslik,ozgun_baslik,yazarlar,yayin_yili,kaynak,eklenme,son_okuma_durumu\r\n');
    expect(oku(join(bos, 'markdown/kutuphane.md'))).toContain('0 eser. Okuması olan eser');
    expect(oku(join(bos, 'BENIOKU.md'))).toMatch(/· çekirdek \d+\n/);

    await acilis.kasa.calistir("INSERT INTO okuma (id, durum, baslangic) VALUES ('okuma-2024-001', 'okunuyor', '2024-01-01')");
    await acilis.kasa.calistir("INSERT INTO okuma_eser (okuma_id, eser_id) VALUES ('okuma-2024-001', 'eser-fyodor-dostoyevski-budala')");
    const dolu = await klasoreAktar(acilis.kasa, { hedef, an: AN, surum: '1', cagri: s.cagri });
    expect(csvOku(join(dolu, 'kutuphane.csv'))).toEqual([
      {
        eser_id: 'eser-fyodor-dostoyevski-budala',
        baslik: 'Budala',
        ozgun_baslik: expect.any(String),
        yazarlar: 'Fyodor Dostoyevski',
        yayin_yili: '1869',
        kaynak: 'secki',
        eklenme: '',
        son_okuma_durumu: 'okunuyor',
      },
    ]);
    expect(oku(join(dolu, 'markdown/kutuphane.md'))).toContain('| [Budala](okumalar/okuma-2024-001.md) | Fyodor Dostoyevski | 1869 |  | okunuyor |');
    expect(markdownOku(join(dolu, 'markdown/okumalar/okuma-2024-001.md')).govde).toBe('# Budala — Fyodor Dostoyevski\n');
  });
});

describe('yarida oldurulen host', () => {
  let s: TestSunucusu | undefined;
  afterAll(async () => {
    await s?.durdur().catch(() => undefined);
  });

  it('buyuk bir dosyanin ortasinda olen host son adinda yarim dosya birakmaz', async () => {
    // The vault is made by the ordinary host; the export runs on one whose file size limit kills it
    // while it writes a reading file far larger than the limit.
    const k = await denemeKasasi();
    await ekle(k, 'okuma', { id: 'okuma-2024-001', durum: 'okundu', notlar: 'kısa' }, { id: 'okuma-2024-002', durum: 'okundu', notlar: 'x'.repeat(400_000) });
    const kasaYolu = ((await k.sorgula<{ file: string }>('PRAGMA database_list'))[0] as { file: string }).file;
    await k.kapat();

    const sarici = join(klasor('sarici'), 'sinirli-tomril');
    writeFileSync(sarici, `#!/bin/sh\nulimit -f 256\nexec '${IKILI}' "$@"\n`);
    chmodSync(sarici, 0o755);
    s = await sunucuBaslat({}, sarici);
    await s.cagri('db_ac', { ad: 'kasa', yol: kasaYolu });
    const hedef = klasor('yarim');
    await expect(klasoreAktar(istemciYap('kasa', s.cagri), { hedef, an: AN, cagri: s.cagri })).rejects.toBeDefined();

    const aktarim = join(hedef, AD, 'markdown', 'okumalar');
    expect(existsSync(join(aktarim, 'okuma-2024-002.md'))).toBe(false);
    // What stands under a final name is whole.
    for (const ad of readdirSync(aktarim).filter((a) => !a.startsWith('.'))) expect(oku(join(aktarim, ad))).toMatch(/\n$/);
  });
});
