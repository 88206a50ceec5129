import { describe, expect, it } from 'vitest';
import type { Yurutucu } from '../kopru/veritabani';
import { bosKasa, denemeKasasi, ekle, terim } from './deneme-kasasi';
import { EKLENEN_SUTUNLAR, semayiGuvenceAl, semayiOlustur } from './sema';

async function nesneler(y: Yurutucu, tur: string): Promise<string[]> {
  const s = await y.sorgula<{ name: string }>(
    "SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' ORDER BY name",
    [tur],
  );
  return s.map((r) => r.name);
}

async function sutunlar(y: Yurutucu, tablo: string): Promise<string[]> {
  const s = await y.sorgula<{ name: string }>('SELECT name FROM pragma_table_xinfo(?) ORDER BY cid', [tablo]);
  return s.map((r) => r.name);
}

const SOZLUK_TABLOLARI = ['meta', 'terim', 'terim_es_anlamli', 'terim_ilgili', 'terim_ust', 'terim_yer'];
const KATALOG_TABLOLARI = [
  'baski', 'baski_dil', 'baski_eser', 'baski_kisi', 'eser', 'eser_baska_ad', 'eser_eser', 'eser_kisi', 'eser_terim',
  'kanon', 'kisi', 'kisi_baska_ad', 'kisi_terim', 'kutuphane', 'okuma', 'okuma_eser', 'okuma_ruh_hali', 'olasi_es', 'onay_farki',
];
const KATALOG_GORUNUMLERI = [
  'v_baski_z_toplam', 'v_eser_donem', 'v_eser_iliski', 'v_eser_okuma_ozeti', 'v_eser_z_genel', 'v_kapsama', 'v_kisi_z_yazar', 'v_kutuphane',
];

describe('sema olusturma', () => {
  it('secenekler hangi listelerin calisacagini belirler', async () => {
    const yalnizSozluk = await denemeKasasi({ katalog: false, gorunumler: true });
    expect(await nesneler(yalnizSozluk, 'table')).toEqual(SOZLUK_TABLOLARI);
    expect(await nesneler(yalnizSozluk, 'view')).toEqual(['v_terim_oncelik']);
    expect(await nesneler(yalnizSozluk, 'index')).toEqual(['ix_terim_eksen', 'ix_terim_ust_ust', 'ux_terim_ust_birincil']);

    const gorunumsuz = await denemeKasasi({ katalog: true, gorunumler: false });
    expect(await nesneler(gorunumsuz, 'view')).toEqual([]);

    const tam = await denemeKasasi();
    expect(await nesneler(tam, 'table')).toEqual(
      [...SOZLUK_TABLOLARI, ...KATALOG_TABLOLARI, 'hafiza', 'sohbet', 'sohbet_mesaj'].sort(),
    );
    expect(await nesneler(tam, 'view')).toEqual([...KATALOG_GORUNUMLERI, 'v_terim_oncelik'].sort());
    expect(await nesneler(tam, 'index')).toContain('sohbet_mesaj_zaman');
    for (const v of [...KATALOG_GORUNUMLERI, 'v_terim_oncelik']) expect(await tam.sorgula(`SELECT * FROM ${v}`)).toEqual([]);
  });

  it('sutunlar listelenen sirada, uretilmis sutunlar dahil', async () => {
    const k = await denemeKasasi();
    expect(await sutunlar(k, 'terim')).toEqual([
      'id', 'eksen', 'ad', 'ingilizce', 'yer_turu', 'yil_baslangic', 'yil_bitis', 'disiplin_id', 'gelenek_id', 'oncelik',
      'oncelik_yerel', 'philpapers', 'wikidata', 'kaynak_kimlik', 'dogrulandi', 'kullanim_disi', 'yerine', 'kaynak',
      'cekirdek_surum', 'disiplin_eksen', 'gelenek_eksen',
    ]);
    expect(await sutunlar(k, 'eser')).toEqual([
      'id', 'baslik', 'ozgun_baslik', 'yayin_yili', 'yayin_yili_yaklasik', 'z_soyutluk', 'z_soyutluk_kaynak', 'z_yapi',
      'z_yapi_kaynak', 'z_on_bilgi', 'z_on_bilgi_kaynak', 'wikidata', 'baslik_kaynak', 'turkce_ceviri', 'dogrulandi',
      'kaynak', 'cekirdek_surum', 'kullanim_disi', 'yerine',
    ]);
    expect(await sutunlar(k, 'kanon')).toEqual([
      'baglam_turu', 'baglam_id', 'eser_id', 'katman', 'kaynak', 'gerekce', 'baglam_terim_id', 'baglam_kisi_id',
    ]);
    const gizli = await k.sorgula<{ name: string; hidden: number }>(
      "SELECT name, hidden FROM pragma_table_xinfo('baski_dil') WHERE hidden != 0",
    );
    expect(gizli).toEqual([{ hidden: 2, name: 'dil_eksen' }]);
  });

  it('guvence listesi eksik sutunlari ekler ve tekrarda hicbir sey degistirmez', async () => {
    const k = await bosKasa();
    await k.islem(async (y) => {
      await semayiOlustur(y, { katalog: false, gorunumler: false });
      // Tables as a vault of an earlier release had them, without the later columns.
      await y.calistir('CREATE TABLE eser (id TEXT PRIMARY KEY, baslik TEXT NOT NULL)');
      await y.calistir("CREATE TABLE kanon (baglam_turu TEXT NOT NULL, baglam_id TEXT NOT NULL, eser_id TEXT NOT NULL)");
      await y.calistir('CREATE TABLE eser_eser (kaynak_id TEXT NOT NULL, hedef_id TEXT NOT NULL, tur TEXT NOT NULL)');
      await ekle(y, 'eser', { id: 'eser-a', baslik: 'A' });
    });
    await k.islem((y) => semayiGuvenceAl(y));
    expect(await sutunlar(k, 'eser')).toEqual(['id', 'baslik', 'baslik_kaynak', 'turkce_ceviri']);
    expect(await sutunlar(k, 'kanon')).toEqual(['baglam_turu', 'baglam_id', 'eser_id', 'gerekce']);
    expect(await sutunlar(k, 'eser_eser')).toEqual(['kaynak_id', 'hedef_id', 'tur', 'gerekce']);
    expect(await nesneler(k, 'table')).toEqual(expect.arrayContaining(['hafiza', 'sohbet', 'sohbet_mesaj', 'onay_farki']));
    await expect(k.calistir("UPDATE eser SET turkce_ceviri = 'belki'")).rejects.toMatch(/CHECK constraint failed/);

    const once = await k.sorgula("SELECT type, name, sql FROM sqlite_master ORDER BY name");
    await k.islem((y) => semayiGuvenceAl(y));
    expect(await k.sorgula("SELECT type, name, sql FROM sqlite_master ORDER BY name")).toEqual(once);
    expect(EKLENEN_SUTUNLAR).toHaveLength(4);
  });

  it('yalniz sozlugu olan kasada guvence katalog tablosu uydurmaz', async () => {
    const k = await denemeKasasi({ katalog: false, gorunumler: false });
    await k.islem((y) => semayiGuvenceAl(y));
    expect(await nesneler(k, 'table')).not.toContain('eser');
  });
});

describe('sema kisitlari', () => {
  async function sozluklu() {
    const k = await denemeKasasi();
    await ekle(
      k,
      'terim',
      terim('terim-disiplin-felsefe', 'Felsefe'),
      terim('terim-gelenek-islam', 'İslam düşüncesi'),
      terim('terim-rol-filozof', 'Filozof'),
      terim('terim-yer-atina', 'Atina'),
    );
    await ekle(k, 'kisi', { id: 'kisi-platon', ad: 'Platon', kaynak: 'cekirdek', cekirdek_surum: 1 });
    await ekle(k, 'eser', { id: 'eser-platon-devlet', baslik: 'Devlet', yayin_yili: -375 });
    return k;
  }

  it('bilesik yabanci anahtarlar eksenleri ayirir', async () => {
    const k = await sozluklu();
    const FK = /FOREIGN KEY constraint failed/;
    await ekle(k, 'kisi_terim', { kisi_id: 'kisi-platon', terim_id: 'terim-rol-filozof', eksen: 'rol', alan: 'roller', sira: 0 });
    await expect(
      ekle(k, 'kisi_terim', { kisi_id: 'kisi-platon', terim_id: 'terim-rol-filozof', eksen: 'disiplin', alan: 'disiplin', sira: 0 }),
    ).rejects.toMatch(FK);
    await expect(
      ekle(k, 'eser_terim', { eser_id: 'eser-platon-devlet', terim_id: 'terim-yer-atina', eksen: 'dil', sira: 0 }),
    ).rejects.toMatch(FK);
    // A period may belong to a discipline or a tradition only of the right axis.
    await ekle(k, 'terim', terim('terim-donem-antik', 'Antik', { disiplin_id: 'terim-disiplin-felsefe' }));
    await expect(ekle(k, 'terim', terim('terim-donem-x', 'X', { disiplin_id: 'terim-gelenek-islam' }))).rejects.toMatch(FK);
    await expect(ekle(k, 'terim', terim('terim-donem-y', 'Y', { gelenek_id: 'terim-disiplin-felsefe' }))).rejects.toMatch(FK);
    await expect(
      ekle(k, 'terim', terim('terim-akim-z', 'Z', { kaynak: 'yerel', kullanim_disi: 1, yerine: 'terim-disiplin-felsefe' })),
    ).rejects.toMatch(FK);
    await expect(ekle(k, 'terim_yer', { terim_id: 'terim-gelenek-islam', yer_id: 'terim-rol-filozof', sira: 0 })).rejects.toMatch(FK);
    await ekle(k, 'terim_yer', { terim_id: 'terim-gelenek-islam', yer_id: 'terim-yer-atina', sira: 0 });
    await ekle(k, 'baski', { id: 'baski-a', baslik: 'A', yayinevi: 'Y', yayin_yili: 2000, format: 'basili' });
    await expect(ekle(k, 'baski_dil', { baski_id: 'baski-a', terim_id: 'terim-yer-atina' })).rejects.toMatch(FK);
    // The canon context is tied to the table its type names.
    await ekle(k, 'kanon', { baglam_turu: 'terim', baglam_id: 'terim-disiplin-felsefe', eser_id: 'eser-platon-devlet', katman: 1 });
    await ekle(k, 'kanon', { baglam_turu: 'kisi', baglam_id: 'kisi-platon', eser_id: 'eser-platon-devlet', katman: 1 });
    await expect(
      ekle(k, 'kanon', { baglam_turu: 'kisi', baglam_id: 'terim-rol-filozof', eser_id: 'eser-platon-devlet', katman: 2 }),
    ).rejects.toMatch(FK);
    await expect(
      ekle(k, 'kanon', { baglam_turu: 'terim', baglam_id: 'kisi-platon', eser_id: 'eser-platon-devlet', katman: 2 }),
    ).rejects.toMatch(FK);
  });

  it('benzersizlikler: birincil ust, ad, kaynak kimligi', async () => {
    const k = await sozluklu();
    await ekle(k, 'terim', terim('terim-disiplin-etik', 'Etik'), terim('terim-disiplin-deger', 'Değer'));
    await ekle(k, 'terim_ust', { terim_id: 'terim-disiplin-etik', ust_id: 'terim-disiplin-felsefe', sira: 0 });
    await expect(
      ekle(k, 'terim_ust', { terim_id: 'terim-disiplin-etik', ust_id: 'terim-disiplin-deger', sira: 0 }),
    ).rejects.toMatch(/UNIQUE constraint failed: terim_ust\.terim_id/);
    await ekle(k, 'terim_ust', { terim_id: 'terim-disiplin-etik', ust_id: 'terim-disiplin-deger', sira: 1 });
    await expect(ekle(k, 'terim', terim('terim-disiplin-felsefe-2', 'Felsefe'))).rejects.toMatch(/UNIQUE/);
    await ekle(k, 'terim', terim('terim-akim-felsefe', 'Felsefe')); // same name on another axis
    await ekle(k, 'terim', terim('terim-akim-a', 'A', { kaynak_kimlik: 'wikidata:Q1' }), terim('terim-akim-b', 'B'));
    await expect(ekle(k, 'terim', terim('terim-akim-c', 'C', { kaynak_kimlik: 'wikidata:Q1' }))).rejects.toMatch(/UNIQUE/);
    await expect(ekle(k, 'terim', { id: 'terim-akim-d', eksen: 'akim', ad: 'D' })).rejects.toMatch(/NOT NULL constraint failed: terim\.kaynak/);
    await expect(ekle(k, 'terim', terim('terim-tur-x', 'X', { eksen: 'tur' }))).rejects.toMatch(/CHECK/);
  });

  it('cekirdek ve emeklilik denetimleri, olcekler, hafiza uzunlugu', async () => {
    const k = await sozluklu();
    const CHECK = /CHECK constraint failed/;
    await expect(ekle(k, 'eser', { id: 'eser-a', baslik: 'A', yayin_yili: 1, kaynak: 'cekirdek' })).rejects.toMatch(CHECK);
    await expect(
      ekle(k, 'eser', { id: 'eser-b', baslik: 'B', yayin_yili: 1, kaynak: 'cekirdek', cekirdek_surum: 3, kullanim_disi: 1, yerine: 'eser-platon-devlet' }),
    ).rejects.toMatch(CHECK);
    await expect(ekle(k, 'kisi', { id: 'kisi-y-a', ad: 'A', kullanim_disi: 1 })).rejects.toMatch(CHECK);
    await ekle(k, 'kisi', { id: 'kisi-y-b', ad: 'B', kullanim_disi: 1, yerine: 'kisi-platon' });
    expect(await k.sorgula("SELECT kaynak FROM kisi WHERE id = 'kisi-y-b'")).toEqual([{ kaynak: 'yerel' }]);
    await expect(ekle(k, 'eser', { id: 'eser-c', baslik: 'C', yayin_yili: 1, z_yapi: 11 })).rejects.toMatch(CHECK);
    await expect(ekle(k, 'eser', { id: 'eser-d', baslik: 'D', yayin_yili: 1, z_yapi_kaynak: 'ben' })).rejects.toMatch(CHECK);
    await expect(ekle(k, 'eser', { id: 'eser-e', baslik: 'E', yayin_yili: 1, dogrulandi: 2 })).rejects.toMatch(CHECK);
    await expect(ekle(k, 'okuma', { id: 'okuma-2025-001', durum: 'okundu', birakma_sayfasi: 0 })).rejects.toMatch(CHECK);
    await ekle(k, 'okuma', { id: 'okuma-2025-002', durum: 'okundu' }); // no edition needed

    const not = (metin: string) => ({ metin, yazan: 'elle', olusturma: 't', guncelleme: 't' });
    await ekle(k, 'hafiza', not('ş'.repeat(300)));
    await expect(ekle(k, 'hafiza', not('ş'.repeat(301)))).rejects.toMatch(CHECK);
    await expect(ekle(k, 'hafiza', not(''))).rejects.toMatch(CHECK);
    await expect(ekle(k, 'hafiza', { ...not('x'), yazan: 'asistan' })).rejects.toMatch(CHECK);
  });

  it('bir eseri silmek bagli satirlarini goturur; baski, okuma ve gelen iliski engeller', async () => {
    const k = await sozluklu();
    await ekle(k, 'eser', { id: 'eser-b', baslik: 'B', yayin_yili: 1 }, { id: 'eser-c', baslik: 'C', yayin_yili: 1 });
    const bagla = async (eser: string) => {
      await ekle(k, 'eser_terim', { eser_id: eser, terim_id: 'terim-disiplin-felsefe', eksen: 'disiplin', sira: 0 });
      await ekle(k, 'eser_kisi', { eser_id: eser, kisi_id: 'kisi-platon', rol: 'yazar', sira: 0 });
      await ekle(k, 'eser_baska_ad', { eser_id: eser, deger: 'Politeia' });
      await ekle(k, 'kanon', { baglam_turu: 'kisi', baglam_id: 'kisi-platon', eser_id: eser, katman: 1 });
      await ekle(k, 'kutuphane', { eser_id: eser, eklenme: '2025-01-01' });
      await ekle(k, 'eser_eser', { kaynak_id: eser, hedef_id: 'eser-c', tur: 'onkosul' });
    };
    await bagla('eser-b');
    const bagliSatirlar = async (eser: string) => {
      const sorgular = ['eser_terim', 'eser_kisi', 'eser_baska_ad', 'kutuphane'].map((t) => `SELECT COUNT(*) AS n FROM ${t} WHERE eser_id = ?`);
      sorgular.push('SELECT COUNT(*) AS n FROM kanon WHERE eser_id = ?', 'SELECT COUNT(*) AS n FROM eser_eser WHERE kaynak_id = ?');
      let toplam = 0;
      for (const s of sorgular) toplam += (await k.sorgula<{ n: number }>(s, [eser]))[0].n;
      return toplam;
    };
    expect(await bagliSatirlar('eser-b')).toBe(6);
    expect(await k.calistir("DELETE FROM eser WHERE id = 'eser-b'")).toBe(1);
    expect(await bagliSatirlar('eser-b')).toBe(0);

    const FK = /FOREIGN KEY constraint failed/;
    await expect(k.calistir("DELETE FROM eser WHERE id = 'eser-c'")).resolves.toBe(1); // the incoming relation went with eser-b
    await ekle(k, 'eser_eser', { kaynak_id: 'eser-platon-devlet', hedef_id: 'eser-platon-devlet', tur: 'birlikte' });
    await ekle(k, 'eser', { id: 'eser-d', baslik: 'D', yayin_yili: 1 }, { id: 'eser-e', baslik: 'E', yayin_yili: 1 });
    await ekle(k, 'eser_eser', { kaynak_id: 'eser-e', hedef_id: 'eser-d', tur: 'devami' });
    await expect(k.calistir("DELETE FROM eser WHERE id = 'eser-d'")).rejects.toMatch(FK);
    await ekle(k, 'baski', { id: 'baski-a', baslik: 'A', yayinevi: 'Y', yayin_yili: 2000, format: 'pdf' });
    await ekle(k, 'baski_eser', { baski_id: 'baski-a', eser_id: 'eser-e', sira: 0 });
    await k.calistir("DELETE FROM eser_eser WHERE hedef_id = 'eser-d'");
    await expect(k.calistir("DELETE FROM eser WHERE id = 'eser-e'")).rejects.toMatch(FK);
    await ekle(k, 'okuma', { id: 'okuma-2025-001', durum: 'okundu' });
    await ekle(k, 'okuma_eser', { okuma_id: 'okuma-2025-001', eser_id: 'eser-d' });
    await expect(k.calistir("DELETE FROM eser WHERE id = 'eser-d'")).rejects.toMatch(FK);
    // Deleting the edition and the reading takes their own link rows with them.
    await k.calistir("DELETE FROM baski WHERE id = 'baski-a'");
    await k.calistir("DELETE FROM okuma WHERE id = 'okuma-2025-001'");
    expect(await k.calistir("DELETE FROM eser WHERE id IN ('eser-d', 'eser-e')")).toBe(2);
  });
});
