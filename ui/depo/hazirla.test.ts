import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { cagir } from '../kopru/cagri';
import { istemciYap, type Istemci, type Yurutucu } from '../kopru/veritabani';
import { butunlukDenetimi } from './butunluk';
import { cekirdekYap, surumlu } from './deneme-cekirdegi';
import { bosKasa, ekle } from './deneme-kasasi';
import { hazirla } from './hazirla';
import { KATALOG_GORUNUMLERI, KATALOG_LISTESI, SOZLUK_GORUNUMLERI, SOZLUK_LISTESI, okumaTablosuSql, semayiOlustur } from './sema';

const { t, e, k } = surumlu(1);
const kucukCekirdek = () =>
  cekirdekYap(1, {
    terim: [t('terim-disiplin-felsefe', 'Felsefe')],
    kisi: [k('kisi-a', 'Ahmet Ağaoğlu')],
    eser: [e('eser-1', 'Birinci')],
    eser_kisi: [{ eser_id: 'eser-1', kisi_id: 'kisi-a', rol: 'yazar', sira: 0 }],
  });

// Everything about the schema a test may compare before and after.
const sema = (y: Yurutucu) =>
  y.sorgula("SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name");
const meta = (y: Yurutucu) => y.sorgula('SELECT anahtar, deger FROM meta ORDER BY anahtar');
const damga = async (y: Yurutucu) => (await y.sorgula("SELECT deger FROM meta WHERE anahtar = 'sema_surumu'"))[0]?.deger;
const yabanciAnahtar = async (y: Yurutucu) => Object.values((await y.sorgula('PRAGMA foreign_keys'))[0])[0];
const okumaSql = async (y: Yurutucu) => (await y.sorgula("SELECT sql FROM sqlite_master WHERE name = 'okuma'"))[0].sql as string;
const gorunumSayisi = async (y: Yurutucu) => (await y.sorgula("SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'view'"))[0].n;

// A vault as version 3 left it: a reading had to name its edition, and neither the assistant's
// tables nor the later columns of `eser` existed.
async function surum3Kasasi(): Promise<Istemci> {
  const kasa = await bosKasa();
  const yeniOkuma = okumaTablosuSql();
  const eskiOkuma = yeniOkuma.replace('baski_id TEXT REFERENCES baski(id)', 'baski_id TEXT NOT NULL REFERENCES baski(id)');
  const eskiEser = (sql: string) => sql.replace(/\n {2}(baslik_kaynak|turkce_ceviri) [^\n]*,/g, '');
  expect(eskiOkuma).not.toBe(yeniOkuma);
  await kasa.islem(async (y) => {
    const liste = KATALOG_LISTESI.map((s) => (s === yeniOkuma ? eskiOkuma : s.startsWith('CREATE TABLE eser (') ? eskiEser(s) : s));
    for (const sql of [...SOZLUK_LISTESI, ...liste, ...SOZLUK_GORUNUMLERI, ...KATALOG_GORUNUMLERI]) await y.calistir(sql);
    await ekle(y, 'meta', { anahtar: 'sema_surumu', deger: '3' });
    await ekle(y, 'baski', { id: 'baski-1', baslik: 'Baskı', yayinevi: 'Yayınevi', yayin_yili: 2001, format: 'basili' });
    await ekle(y, 'eser', { id: 'eser-y-1', baslik: 'Yerel', yayin_yili: 1990 });
    await ekle(y, 'baski_eser', { baski_id: 'baski-1', eser_id: 'eser-y-1', sira: 0 });
    await ekle(
      y,
      'okuma',
      {
        id: 'okuma-1', baski_id: 'baski-1', durum: 'okundu', baslangic: '2024-01-02', bitis: '2024-02-03', birakma_sayfasi: 12,
        algilanan_zorluk: 7, puan: 9, tempo: 'yavas', odak: 'karakter', notlar: 'Çok güzel; "alıntı" ile.',
      },
      { id: 'okuma-2', baski_id: 'baski-1', durum: 'planlandi' },
    );
    await ekle(y, 'okuma_eser', { okuma_id: 'okuma-1', eser_id: 'eser-y-1' }, { okuma_id: 'okuma-2', eser_id: 'eser-y-1' });
    await ekle(y, 'okuma_ruh_hali', { okuma_id: 'okuma-1', deger: 'huzurlu' });
  });
  expect(await okumaSql(kasa)).toContain('NOT NULL REFERENCES baski');
  return kasa;
}

describe('hazirlama: surum denetimi', () => {
  it.each([
    ['5', 'sema-surumu-uyusmaz: kasa şema sürümü 5, çekirdek 4 (kasa daha yeni). Bu sürüm daha yeni bir kasayı açamaz.'],
    ['2', 'sema-surumu-uyusmaz: kasa şema sürümü 2, çekirdek 4 (kasa daha eski). Göç yolu yok; bu kasa bu sürümle açılamaz.'],
    ['dört', 'sema-surumu-uyusmaz: kasa şema sürümü dört, çekirdek 4 (kasa daha yeni). Bu sürüm daha yeni bir kasayı açamaz.'],
  ])('damga %s reddedilir ve kasaya hicbir sey yazilmaz', async (surum, ileti) => {
    const kasa = await bosKasa();
    await kasa.islem((y) => semayiOlustur(y, { katalog: true, gorunumler: true }));
    await ekle(kasa, 'meta', { anahtar: 'sema_surumu', deger: surum });
    const once = [await sema(kasa), await meta(kasa)];
    await expect(hazirla(kasa, await kucukCekirdek())).rejects.toThrow(ileti);
    expect([await sema(kasa), await meta(kasa)]).toEqual(once);
  });

  it('bos dosyada her seyi kurar; ikinci hazirlama hicbir seyi degistirmez', async () => {
    const kasa = await bosKasa();
    const cekirdek = await kucukCekirdek();
    expect(await hazirla(kasa, cekirdek)).not.toBeNull();
    expect(await damga(kasa)).toBe('4');
    const once = [await sema(kasa), await meta(kasa), await kasa.sorgula('SELECT * FROM eser')];
    expect(await hazirla(kasa, cekirdek)).toBeNull();
    expect([await sema(kasa), await meta(kasa), await kasa.sorgula('SELECT * FROM eser')]).toEqual(once);
  });
});

describe('hazirlama: goc', () => {
  it('surum 3 kasasi guvenlik kopyasiyla tasinir; okumalar aynen kalir, gorunumler geri gelir', async () => {
    const kasa = await surum3Kasasi();
    const okumalar = await kasa.sorgula('SELECT * FROM okuma ORDER BY id');
    const cekirdek = await kucukCekirdek();

    // A safety copy that cannot be written stops the migration before anything changes.
    const dolu = join(testSunucusu().dizin, 'dolu-kopya.db');
    await cagir('db_ac', { ad: 'dolu', yol: dolu });
    await cagir('db_calistir', { ad: 'dolu', sql: 'CREATE TABLE t (a)' });
    await cagir('db_kapat', { ad: 'dolu' });
    await expect(hazirla(kasa, cekirdek, { gocYedegi: () => kasa.calistir('VACUUM INTO ?', [dolu]) })).rejects.toThrow(
      /^goc-basarisiz: kasa şema sürümü 3 → 4 taşınamadı; kasa değişmedi\. .*already exists/,
    );
    expect(await damga(kasa)).toBe('3');
    expect(await okumaSql(kasa)).toContain('NOT NULL REFERENCES baski');

    const kopya = join(testSunucusu().dizin, 'kasa-20250102-030405-goc-sema3.db');
    const istenen: number[] = [];
    const rapor = await hazirla(kasa, cekirdek, {
      gocYedegi: (s) => (istenen.push(s), kasa.calistir('VACUUM INTO ?', [kopya])),
    });
    expect(istenen).toEqual([3]);
    expect(rapor).toMatchObject({ eklenen: 1, eserEklenen: 1 });
    expect(await damga(kasa)).toBe('4');
    expect(await kasa.sorgula('SELECT * FROM okuma ORDER BY id')).toEqual(okumalar);
    expect(await kasa.sorgula('SELECT okuma_id, deger FROM okuma_ruh_hali')).toEqual([{ okuma_id: 'okuma-1', deger: 'huzurlu' }]);
    expect(await gorunumSayisi(kasa)).toBe(SOZLUK_GORUNUMLERI.length + KATALOG_GORUNUMLERI.length);
    expect(await kasa.sorgula("SELECT iliski FROM v_eser_iliski WHERE eser_id = 'eser-y-1'")).toEqual([{ iliski: 'okundu' }]);
    expect(await yabanciAnahtar(kasa)).toBe(1);
    // What version 4 allows: a reading without an edition; and the columns the ensure step added.
    await ekle(kasa, 'okuma', { id: 'okuma-3', durum: 'okunuyor' });
    await ekle(kasa, 'eser', { id: 'eser-y-2', baslik: 'İkinci', yayin_yili: 1, turkce_ceviri: 'var' });
    expect((await butunlukDenetimi(kasa)).bulgular.map((b) => b.kod)).toEqual(['okumanin-eseri-yok']);

    // The copy is the vault as it was before.
    expect(existsSync(kopya)).toBe(true);
    await cagir('db_ac', { ad: 'goc-kopyasi', yol: kopya, secenekler: { saltOkunur: true } });
    const eski = istemciYap('goc-kopyasi');
    expect(await damga(eski)).toBe('3');
    expect(await eski.sorgula('SELECT * FROM okuma ORDER BY id')).toEqual(okumalar);
  });

  it('sarkan okuma_eser referansi gocu geri aldirir; kasa surum 3 kalir ve yabanci anahtarlar acik kalir', async () => {
    const kasa = await surum3Kasasi();
    await kasa.calistir('PRAGMA foreign_keys = OFF');
    await ekle(kasa, 'okuma_eser', { okuma_id: 'okuma-1', eser_id: 'eser-yok' });
    await kasa.calistir('PRAGMA foreign_keys = ON');

    await expect(hazirla(kasa, await kucukCekirdek())).rejects.toThrow(
      'goc-basarisiz: kasa şema sürümü 3 → 4 taşınamadı; kasa değişmedi. goc-yabanci-anahtar: 1 ihlal; göç geri alındı.',
    );
    expect(await damga(kasa)).toBe('3');
    expect(await yabanciAnahtar(kasa)).toBe(1);
    expect(await okumaSql(kasa)).toContain('NOT NULL REFERENCES baski');
    expect(await gorunumSayisi(kasa)).toBe(SOZLUK_GORUNUMLERI.length + KATALOG_GORUNUMLERI.length);
    expect(await kasa.sorgula('SELECT COUNT(*) AS n FROM terim')).toEqual([{ n: 0 }]); // no merge either
  });
});

describe('butunluk denetimi', () => {
  it('saglam kasada bulgu yok; bozuk kasada bulgular sirasiyla ve en cok bes ornekle', async () => {
    const kasa = await bosKasa();
    await hazirla(kasa, await kucukCekirdek());
    expect(await butunlukDenetimi(kasa)).toMatchObject({ bulgular: [], kayit: 2 });

    await ekle(kasa, 'baski', { id: 'baski-1', baslik: 'B', yayinevi: 'Y', yayin_yili: 2000, format: 'pdf' });
    for (let i = 1; i <= 8; i++) await ekle(kasa, 'okuma', { id: `okuma-${i}`, durum: 'okundu', baski_id: i === 8 ? 'baski-1' : null });
    await ekle(kasa, 'okuma_eser', { okuma_id: 'okuma-8', eser_id: 'eser-1' });
    await kasa.calistir('PRAGMA foreign_keys = OFF');
    await ekle(kasa, 'kutuphane', { eser_id: 'eser-yok', eklenme: '2025-01-01' });
    await kasa.calistir('PRAGMA foreign_keys = ON');
    await kasa.calistir("UPDATE meta SET deger = '3' WHERE anahtar = 'sema_surumu'");
    await kasa.calistir("DELETE FROM meta WHERE anahtar = 'cekirdek_surum'");

    const anlar = [100, 1334];
    const sonuc = await butunlukDenetimi(kasa, () => anlar.shift()!);
    expect(sonuc).toEqual({
      bulgular: [
        { kod: 'yabanci-anahtar', ileti: '1 satır olmayan bir kayda bağlanıyor.', sayi: 1, ornekler: ['kutuphane #1 → eser'] },
        { kod: 'sema-damgasi', ileti: 'Kasanın şema damgası 3; uygulamanınki 4.', sayi: 1, ornekler: ['3'] },
        { kod: 'cekirdek-damgasi', ileti: 'Kasada çekirdek sürümü yazılı değil.', sayi: 1, ornekler: ['yok'] },
        {
          kod: 'okumanin-eseri-yok',
          ileti: '7 okumanın eseri yok.',
          sayi: 7,
          ornekler: ['okuma-1', 'okuma-2', 'okuma-3', 'okuma-4', 'okuma-5'],
        },
        { kod: 'okuma-eser-baski-disi', ileti: '1 okumada eser, okumanın baskısında yok.', sayi: 1, ornekler: ['okuma-8: eser-1'] },
      ],
      kayit: 11,
      sure_ms: 1234,
    });
  });
});
