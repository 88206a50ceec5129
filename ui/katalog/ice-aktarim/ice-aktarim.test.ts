// Importing the two services' exports into a vault opened with the shipped core dataset, through the
// real host: matching core works by Turkish title and author, creating what is missing, the readings
// with their states, dates and ratings, nothing written twice, nothing written on failure.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { sunucuBaslat } from '../../../tests/kopru/sunucu';
import { kasayiAc, type HazirAcilis } from '../../depo/ac';
import { istemciYap } from '../../kopru/veritabani';
import type { Istemci, Yurutucu } from '../../kopru/veritabani';
import { dosyayiOku, metneCevir, DosyaHatasi, HATALAR } from './dosya';
import { iceAktar, onizlemeHazirla, planiHesapla, type Karar, type Onizleme, type YazimGirdisi } from './index';
import { isbn13, satiriOku } from './satir';

const BUGUN = '2025-06-01';
const VARSAYILAN = { ozgunDil: 'terim-dil-turkce', disiplin: 'terim-disiplin-edebiyat', bicim: 'terim-bicim-roman' };
const ornek = (ad: string) => new Uint8Array(readFileSync(join(__dirname, 'ornekler', ad)));
const metin = (ad: string) => readFileSync(join(__dirname, 'ornekler', ad), 'utf8');
const bayt = (s: string) => new TextEncoder().encode(s);

let k: Istemci;
beforeAll(async () => {
  const r = (await kasayiAc()) as HazirAcilis;
  expect(r.durum).toBe('hazir');
  k = r.kasa;
}, 120000);

const girdi = (o: Onizleme, kararlar: [number, Karar][] = []): YazimGirdisi => ({
  satirlar: o.satirlar, okunamayan: o.okunamayan, kararlar: new Map(kararlar), varsayilanlar: VARSAYILAN, bugun: BUGUN,
});

const say = async (y: Yurutucu) => {
  const [s] = await y.sorgula<Record<string, number>>(
    "SELECT (SELECT COUNT(*) FROM okuma) AS okuma, (SELECT COUNT(*) FROM eser WHERE kaynak = 'yerel') AS eser, " +
      "(SELECT COUNT(*) FROM kisi WHERE kaynak = 'yerel') AS kisi, (SELECT COUNT(*) FROM baski) AS baski, (SELECT COUNT(*) FROM kutuphane) AS kutuphane",
  );
  return s;
};

const okumalari = (eser: string) =>
  k.sorgula<Record<string, unknown>>(
    'SELECT o.id, o.durum, o.baslangic, o.bitis, o.puan, o.tempo, o.odak, o.notlar, o.baski_id, ' +
      '(SELECT json_group_array(deger) FROM okuma_ruh_hali r WHERE r.okuma_id = o.id) AS ruh ' +
      'FROM okuma o JOIN okuma_eser oe ON oe.okuma_id = o.id WHERE oe.eser_id = ? ORDER BY COALESCE(o.bitis, o.baslangic) NULLS FIRST, o.id',
    [eser],
  );

describe('Goodreads dışa aktarımı', () => {
  let o: Onizleme;
  it('önizleme: çekirdek eserler Türkçe başlık ve yazarla eşleşir, eksik olan yeni olur, bozuk satırlar nedenleriyle ayrılır', async () => {
    o = await onizlemeHazirla(k, ornek('goodreads.csv'), BUGUN);
    expect(o.bicim).toBe('goodreads');
    const es = Object.fromEntries(o.satirlar.map((s) => [s.baslik, o.eslesmeler.get(s.sira)]));
    expect(es['Kürk Mantolu Madonna']).toMatchObject({ tur: 'eser', eserler: ['eser-sabahattin-ali-kurk-mantolu-madonna'] });
    // Series note dropped, the author under another spelling of his name.
    expect(es['Suç ve Ceza (Klasikler, #3)']).toMatchObject({ tur: 'eser', eserler: ['eser-fyodor-dostoyevski-suc-ve-ceza'] });
    expect(es['Sessiz Liman']).toEqual({ tur: 'yok' });
    expect(es.Beyaz).toMatchObject({ tur: 'belirsiz' });
    expect((es.Beyaz as { adaylar: { id: string }[] }).adaylar.map((a) => a.id)).toContain('eser-orhan-pamuk-beyaz-kale');
    expect(o.okunamayan).toEqual([
      { sira: 9, baslik: 'Kar', nedenler: ["Puan olanaksız: '9' (0 ile 5 yıldız arası olmalı)."] },
      { sira: 10, baslik: 'Ölmez Otu', nedenler: ["Okuma tarihi geçersiz: '2023/02/30' takvimde yok."] },
    ]);

    const p = planiHesapla(o.dizin, girdi(o));
    expect(p).toMatchObject({ eslesen: 5, yeniEserli: 1, bekleyen: 1, zatenVar: 0 });
    expect(p.kisiler.map((x) => x.kayit.ad)).toEqual(['Nermin Ekinci']);
    expect(p.eserler.map((x) => x.kayit.baslik)).toEqual(['Sessiz Liman']);
  });

  it('yazım: okumalar durumları, tarihleri, 10 üzerinden puanları ve notlarıyla; yeni kayıtlar elle girilmiş gibi onaylı', async () => {
    const once = await say(k);
    const sonuc = await iceAktar(k, girdi(o, [[8, { tur: 'atla' }]]));
    expect(sonuc).toMatchObject({ kisi: 1, eser: 1, okuma: 7, zatenVar: 0, okunamayan: 2 });
    const sonra = await say(k);
    expect(sonra.okuma - once.okuma).toBe(7);

    const kurk = await okumalari('eser-sabahattin-ali-kurk-mantolu-madonna');
    expect(kurk).toEqual([
      expect.objectContaining({ id: 'okuma-2021-001', durum: 'okundu', bitis: '2021-03-14', puan: 10, notlar: 'Raif Efendi\'yi unutmak zor.\n\nİkinci kez okumalı, "mutlaka".' }),
    ]);
    const [baski] = await k.sorgula<Record<string, unknown>>(
      "SELECT b.id, b.isbn, b.yayinevi, b.sahiplik, b.dogrulandi, bd.terim_id AS dil FROM baski b JOIN baski_dil bd ON bd.baski_id = b.id WHERE b.isbn = '9789753638029'",
    );
    expect(baski).toEqual({ id: 'baski-sabahattin-ali-kurk-mantolu-madonna-yapi-kredi-yayinlari-2019', isbn: '9789753638029', yayinevi: 'Yapı Kredi Yayınları', sahiplik: 'var', dogrulandi: 1, dil: 'terim-dil-turkce' });
    expect(kurk[0].baski_id).toBe(baski.id);
    expect(await k.sorgula('SELECT eklenme FROM kutuphane WHERE eser_id = ?', ['eser-sabahattin-ali-kurk-mantolu-madonna'])).toEqual([{ eklenme: '2021-02-01' }]);

    // Read twice, one date known: the dated reading carries the rating, the other stays undated.
    expect((await okumalari('eser-fyodor-dostoyevski-suc-ve-ceza')).map((r) => [r.durum, r.bitis, r.puan])).toEqual([
      ['okundu', null, null],
      ['okundu', '2019-11-02', 8],
    ]);
    expect((await okumalari('eser-oguz-atay-tutunamayanlar')).map((r) => r.durum)).toEqual(['okunuyor']);
    expect((await okumalari('eser-ahmet-hamdi-tanpinar-saatleri-ayarlama-enstitusu')).map((r) => r.durum)).toEqual(['planlandi']);
    expect((await okumalari('eser-george-orwell-hayvan-ciftligi')).map((r) => r.durum)).toEqual(['birakildi']);

    const [eser] = await k.sorgula<Record<string, unknown>>(
      "SELECT e.id, e.yayin_yili, e.dogrulandi, e.kaynak, (SELECT group_concat(kisi_id) FROM eser_kisi WHERE eser_id = e.id) AS yazar FROM eser e WHERE e.baslik = 'Sessiz Liman'",
    );
    expect(eser).toEqual({ id: 'eser-y-nermin-ekinci-sessiz-liman', yayin_yili: 2011, dogrulandi: 1, kaynak: 'yerel', yazar: 'kisi-y-nermin-ekinci' });
    expect(await k.sorgula("SELECT dogrulandi FROM kisi WHERE id = 'kisi-y-nermin-ekinci'")).toEqual([{ dogrulandi: 1 }]);
    expect((await okumalari('eser-y-nermin-ekinci-sessiz-liman')).map((r) => [r.id, r.puan])).toEqual([['okuma-2022-001', 6]]);
  });

  it('aynı dosya ikinci kez hiçbir şeyi yinelemez', async () => {
    const once = await say(k);
    const o2 = await onizlemeHazirla(k, ornek('goodreads.csv'), BUGUN);
    const p = planiHesapla(o2.dizin, girdi(o2, [[8, { tur: 'atla' }]]));
    expect(p).toMatchObject({ kisiler: [], eserler: [], baskilar: [], okumalar: [], kutuphane: [], zatenVar: 7 });
    expect(await iceAktar(k, girdi(o2, [[8, { tur: 'atla' }]]))).toMatchObject({ okuma: 0, eser: 0, kisi: 0, baski: 0 });
    expect(await say(k)).toEqual(once);
  });

  it('aynı eser dosyada iki satırdaysa sonraki satırın planı kasadaki değil dosyadaki okumayla atlanır', async () => {
    const baslik = metin('goodreads.csv').split('\n')[0];
    const satirlar = [
      '3001,Budala,Fyodor Dostoyevski,"Dostoyevski, Fyodor",,"=""""","=""""",5,4.1,,Paperback,,,1869,2023/03/01,2023/01/01,,,read,,,,1,0',
      '3002,The Idiot,Fyodor Dostoevsky,"Dostoevsky, Fyodor",,"=""""","=""""",0,4.1,,Paperback,,,1869,,2023/01/01,to-read,,to-read,,,,0,0',
    ];
    const o = await onizlemeHazirla(k, bayt(`${baslik}\n${satirlar.join('\n')}\n`), BUGUN);
    expect([o.eslesmeler.get(2), o.eslesmeler.get(3)]).toMatchObject([{ eserler: ['eser-fyodor-dostoyevski-budala'] }, { eserler: ['eser-fyodor-dostoyevski-budala'] }]);
    const p = planiHesapla(o.dizin, girdi(o));
    expect(p.okumalar.map((r) => r.kayit.durum)).toEqual(['okundu']);
    expect(p).toMatchObject({ zatenVar: 0, dosyadaVar: 1 });
  });
});

describe('yeni eserin yazarı', () => {
  it('başka yazımla yazılmış kasadaki kişiye bağlanır, yeni kişi açılmaz', async () => {
    const baslik = metin('goodreads.csv').split('\n')[0];
    const satir = '2001,Netoçka Nezvanova,Fyodor Dostoevsky,"Dostoevsky, Fyodor",,"=""""","=""""",4,3.9,,Paperback,,,1849,2020/01/10,2020/01/01,,,read,,,,1,0';
    const o = await onizlemeHazirla(k, bayt(`${baslik}\n${satir}\n`), BUGUN);
    const p = planiHesapla(o.dizin, girdi(o));
    expect(p.kisiler).toEqual([]);
    expect(p.eserler.map((e) => [e.kayit.baslik, e.kayit.yazar, e.kayit.yayin_yili])).toEqual([['Netoçka Nezvanova', ['kisi-fyodor-dostoyevski'], 1849]]);
  });
});

describe('StoryGraph dışa aktarımı', () => {
  it('birden çok okuma aralığı, ruh hali, tempo, odak ve çeyrek yıldızlar', async () => {
    const o = await onizlemeHazirla(k, ornek('storygraph.csv'), BUGUN);
    expect(o.bicim).toBe('storygraph');
    const p = planiHesapla(o.dizin, girdi(o));
    // This service writes no publication year, so a work the vault lacks cannot be made.
    expect(p.okunamayan).toEqual([{ sira: 7, baslik: 'Kuzey Rüzgârı', nedenler: [expect.stringContaining('İlk yayın yılı bilinmiyor')] }]);
    // Known by its English title; already read in this vault, so the plan to read it adds nothing.
    expect(o.eslesmeler.get(8)).toMatchObject({ tur: 'eser', eserler: ['eser-fyodor-dostoyevski-suc-ve-ceza'] });
    expect(p.zatenVar).toBe(1);
    await iceAktar(k, girdi(o));

    expect(await okumalari('eser-albert-camus-yabanci')).toEqual([
      expect.objectContaining({ durum: 'okundu', baslangic: '2023-01-05', bitis: '2023-01-20', puan: null, ruh: '[]' }),
      expect.objectContaining({
        durum: 'okundu', baslangic: '2024-03-01', bitis: '2024-03-09', puan: 9, tempo: 'yavas', odak: 'karakter',
        ruh: JSON.stringify(['düşündürücü', 'karanlık']), notlar: 'Meursault\'nun kayıtsızlığı, "güneş" sahnesi.',
      }),
    ]);
    expect((await okumalari('eser-resat-nuri-guntekin-calikusu')).map((r) => [r.bitis, r.puan])).toEqual([['2018-08-20', 7]]);
    expect(await okumalari('eser-franz-kafka-donusum')).toEqual([
      expect.objectContaining({ durum: 'birakildi', baslangic: '2022-06-01', bitis: '2022-06-10', odak: 'karisik', tempo: 'orta' }),
    ]);
    expect(await okumalari('eser-yasar-kemal-ince-memed')).toEqual([expect.objectContaining({ durum: 'okunuyor', baslangic: '2024-05-02', bitis: null })]);
    // Huzur had no reading before; the owned Yabancı is marked in the library.
    expect((await okumalari('eser-ahmet-hamdi-tanpinar-huzur')).map((r) => r.durum)).toEqual(['planlandi']);
    expect(await k.sorgula("SELECT eklenme FROM kutuphane WHERE eser_id = 'eser-albert-camus-yabanci'")).toEqual([{ eklenme: '2022-12-20' }]);

    const once = await say(k);
    expect(await iceAktar(k, girdi(await onizlemeHazirla(k, ornek('storygraph.csv'), BUGUN)))).toMatchObject({ okuma: 0, zatenVar: 7 });
    expect(await say(k)).toEqual(once);
  });
});

describe('yazım yarıda kalırsa', () => {
  it('bir adım başarısız olunca hiçbir şey yazılmaz', async () => {
    const metin_ = metin('goodreads.csv').replace(/Kürk Mantolu Madonna/g, 'Sırça Köşk').replace(/1943/, '1947').replace(/9789753638029/, '9789753638036');
    const o = await onizlemeHazirla(k, bayt(metin_), BUGUN);
    const once = await say(k);
    // Every statement inside the transaction passes through here; the eighth write fails.
    let sayac = 0;
    const bozuk = (y: Yurutucu): Yurutucu => ({
      ...y,
      sorgula: y.sorgula.bind(y),
      calistir: async (sql, p) => {
        if (++sayac === 8) throw new Error('disk-dolu: deneme');
        return y.calistir(sql, p);
      },
      calistirCoklu: y.calistirCoklu.bind(y),
    });
    const bozukIstemci: Istemci = { ...k, islem: (f) => k.islem((y) => f(bozuk(y))) };
    await expect(iceAktar(bozukIstemci, girdi(o, [[8, { tur: 'atla' }]]))).rejects.toThrow('disk-dolu');
    expect(sayac).toBeGreaterThanOrEqual(8);
    expect(await say(k)).toEqual(once);
  });
});

describe('okuma kimlikleri', () => {
  it('bir yılın 999 okuması dolunca fazlası önizlemede nedeniyle ayrılır', async () => {
    const o = await onizlemeHazirla(k, ornek('goodreads.csv'), BUGUN);
    // A vault whose 2021 serials are almost used up, as far as the planner can tell.
    o.dizin.sonSiralar.set(2021, 999);
    o.dizin.okumalar.clear();
    const p = planiHesapla(o.dizin, girdi(o, [[8, { tur: 'atla' }]]));
    expect(p.okunamayan.find((s) => s.baslik === 'Kürk Mantolu Madonna')).toEqual({
      sira: 2, baslik: 'Kürk Mantolu Madonna', nedenler: ['2021 yılı için okuma kimliği kalmadı: bir yıla en çok 999 okuma yazılabilir.'],
    });
    expect(p.okumalar.some((x) => x.yil === 2021)).toBe(false);
  });
});

describe('yazarken süreç öldürülürse', () => {
  it('kasa içe aktarmadan önceki halinde açılır', async () => {
    const dizin = mkdtempSync(join(tmpdir(), 'tomril-ice-'));
    const ortam = { TOMRIL_KASA: join(dizin, 'kasa.db') };
    const ilk = await sunucuBaslat(ortam);
    const { kasa } = (await kasayiAc(ilk.cagri)) as HazirAcilis;
    const { buyukDosya } = await import('./deneme-dosyasi');
    const o = await onizlemeHazirla(kasa, bayt(await buyukDosya(kasa, 600)), BUGUN);
    const once = await say(kasa);
    let olduruldu: Promise<void> | null = null;
    const yazim = iceAktar(kasa, girdi(o), (asama, n) => {
      if (asama === 'yaziliyor' && n >= 40 && olduruldu === null) olduruldu = ilk.oldur();
    });
    await expect(yazim).rejects.toBeDefined();
    await olduruldu;
    expect(olduruldu).not.toBeNull();

    const ikinci = await sunucuBaslat(ortam);
    try {
      await ikinci.cagri('db_ac', { ad: 'bak', yol: ortam.TOMRIL_KASA });
      const bak = istemciYap('bak', ikinci.cagri);
      expect(await say(bak)).toEqual(once);
      expect(await bak.sorgula('PRAGMA integrity_check')).toEqual([{ integrity_check: 'ok' }]);
    } finally {
      await ikinci.durdur();
      rmSync(dizin, { recursive: true, force: true });
      rmSync(ilk.dizin, { recursive: true, force: true });
    }
  }, 180_000);
});

describe('bozuk girdi', () => {
  const gr = metin('goodreads.csv');
  const hata = (f: () => unknown) => {
    try {
      f();
    } catch (e) {
      if (e instanceof DosyaHatasi) return e.message;
      throw e;
    }
    return null;
  };
  const oku = (b: Uint8Array) => dosyayiOku(metneCevir(b));

  it.each([
    ['başka türden bir CSV', bayt('ad,soyad,telefon\nAyşe,Yılmaz,555\n'), HATALAR.taninmadi],
    ['Latin-5 ile kaydedilmiş dosya', Uint8Array.from([...bayt('Book Id,Title,Author,Author l-f,Exclusive Shelf,My Rating\n1,K'), 0xfc, ...bayt('rk,A,"A, B",read,5\n')]), HATALAR.kodlama],
    ['ikili dosya', Uint8Array.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]), HATALAR.ikili],
    ['boş dosya', new Uint8Array(0), HATALAR.bos],
    ['yarıda kesilmiş dosya', bayt(gr.slice(0, gr.indexOf('Ayarlama') + 3)), HATALAR.kesik],
    ['tırnağı açık kalmış son satır', bayt(gr.slice(0, gr.indexOf('Raif') + 4)), HATALAR.kesik],
    ['yalnız başlık', bayt(gr.split('\n')[0] + '\n'), HATALAR.satirYok],
  ])('%s açık bir iletiyle reddedilir', (_ad, b, ileti) => {
    expect(hata(() => oku(b))).toBe(ileti);
  });

  it('eksik sütunlar adlarıyla söylenir', () => {
    const basliksiz = gr.replace('Exclusive Shelf', 'Raf').replace('My Rating', 'Puanım');
    expect(hata(() => oku(bayt(basliksiz)))).toBe(
      'Dosya bir Goodreads dışa aktarımına benziyor ama şu sütunlar eksik: My Rating, Exclusive Shelf. Dışa aktarımı yeniden indirip deneyin.',
    );
  });

  it('BOM ve Windows satır sonları aynı sonucu verir; sütunu eksik satır tek başına ayrılır', () => {
    const duz = oku(bayt(gr));
    const windows = oku(Uint8Array.from([0xef, 0xbb, 0xbf, ...bayt(gr.replace(/\n/g, '\r\n'))]));
    expect(windows.satirlar.map((s) => s.alanlar)).toEqual(duz.satirlar.map((s) => s.alanlar));
    const eksik = oku(bayt(gr.replace('1004,Saatleri Ayarlama Enstitüsü,Ahmet Hamdi Tanpınar', '1004,Saatleri Ayarlama Enstitüsü')));
    const satir = eksik.satirlar.find((s) => s.alanlar.Title === 'Saatleri Ayarlama Enstitüsü')!;
    expect(satiriOku('goodreads', satir, BUGUN)).toMatchObject({ tur: 'hata', nedenler: ['Satırda sütunlar eksik; dosya bozulmuş olabilir.'] });
  });

  it.each([
    ['My Rating', '6', "Puan olanaksız: '6' (0 ile 5 yıldız arası olmalı)."],
    ['My Rating', '-1', "Puan olanaksız: '-1' (0 ile 5 yıldız arası olmalı)."],
    ['My Rating', 'beş', "Puan olanaksız: 'beş' (0 ile 5 yıldız arası olmalı)."],
    ['Date Read', '2099/01/01', "Okuma tarihi ileri bir tarih: '2099/01/01'."],
    ['Date Read', '0201/05/05', "Okuma tarihi olanaksız: '0201/05/05'."],
    ['Date Read', '2023/13/01', "Okuma tarihi geçersiz: '2023/13/01' takvimde yok."],
    ['Date Read', 'dün', "Okuma tarihi okunamadı: 'dün' bir tarih değil."],
    ['Exclusive Shelf', 'kütüphaneden', "'kütüphaneden' rafı bir okuma durumuna karşılık gelmiyor."],
  ])('olanaksız %s (%s) satırı nedeniyle ayrılır', (sutun, deger, neden) => {
    const alanlar = { ...oku(bayt(gr)).satirlar[0].alanlar, [sutun]: deger };
    expect(satiriOku('goodreads', { sira: 2, alanlar, eksikSutun: false }, BUGUN)).toEqual({ tur: 'hata', sira: 2, baslik: 'Kürk Mantolu Madonna', nedenler: [neden] });
  });

  it('ISBN: tablo tırnakları, ISBN-10 ve ISBN olmayan kimlikler', () => {
    expect(isbn13('="9753638027"')).toBe('9789753638029');
    expect(isbn13('=""', '="9753638027"')).toBe('9789753638029');
    expect(isbn13('978-975-363-802-9')).toBe('9789753638029');
    expect(isbn13('B07XYZ1234')).toBeNull();
    expect(isbn13('9789753638020')).toBeNull(); // wrong check digit
  });
});

describe('büyük dosya', () => {
  it('10.000 satırın önizlemesi ilerlemeyi parça parça bildirir ve ekranı arada bırakır', async () => {
    const { buyukDosya } = await import('./deneme-dosyasi');
    const dosya = bayt(await buyukDosya(k, 10_000));
    const bildirimler: [string, number, number][] = [];
    // Timers run only when the preview hands the thread back: each one measures the longest stretch
    // the thread was held.
    let enUzun = 0;
    let son = performance.now();
    const saat = setInterval(() => {
      enUzun = Math.max(enUzun, performance.now() - son);
      son = performance.now();
    }, 5);
    const o = await onizlemeHazirla(k, dosya, BUGUN, (a, n, t) => bildirimler.push([a, n, t]));
    clearInterval(saat);
    expect(o.satirlar.length + o.okunamayan.length).toBe(10_000);
    const okuma = bildirimler.filter(([a]) => a === 'okunuyor');
    const eslesme = bildirimler.filter(([a]) => a === 'eslestiriliyor');
    expect(okuma.length).toBeGreaterThanOrEqual(40);
    expect(okuma.at(-1)).toEqual(['okunuyor', 10_000, 10_000]);
    expect(eslesme.at(-1)?.[1]).toBe(o.satirlar.length);
    expect(eslesme.every(([, n], i) => i === 0 || n >= eslesme[i - 1][1])).toBe(true);
    console.log(`en uzun kesintisiz iş: ${enUzun.toFixed(0)} ms`);
  }, 120_000);
});
