import { beforeAll, describe, expect, it } from 'vitest';
import { ekle } from '../../depo/deneme-kasasi';
import type { Istemci } from '../../kopru/veritabani';
import { baskiYukle, eserYukle, kisiYukle } from '../yukleme';
import { baskiGirdisi, CEKIRDEK_ESER, CEKIRDEK_KISI, eserGirdisi, kisiGirdisi, yazmaKasasi } from './deneme-verisi';
import { ekranYazimi } from './ekran';
import { sonrakiGeciciKimlik } from './yeni-kisiler';
import { baskiYaz, eserYaz, kisiYaz } from './yazim';

let k: Istemci;

beforeAll(async () => {
  k = await yazmaKasasi();
});

const kodlar = (s: { bulgular: { kod: string }[] }) => s.bulgular.map((b) => b.kod);
const say = async (sql: string, p: string[] = []) => (await k.sorgula<{ n: number }>(sql, p))[0].n;

describe('kayit ve bag satirlari', () => {
  it('eser: satir, bag satirlari sozluk sirasinda; yeniden yazmada gelen iliskiler kalir', async () => {
    await ekle(k, 'kisi', { id: 'kisi-y-a', ad: 'A' }, { id: 'kisi-y-b', ad: 'B' });
    await ekle(k, 'eser', { id: 'eser-y-hedef', baslik: 'Hedef', yayin_yili: 1900 }, { id: 'eser-y-gelen', baslik: 'Gelen', yayin_yili: 1900 });
    const girdi = eserGirdisi({
      baslik: '  Bağlı Eser ',
      yazar: ['kisi-y-b', 'kisi-y-a'],
      editor: ['kisi-y-a'],
      disiplin: ['terim-disiplin-felsefe', 'terim-disiplin-edebiyat'],
      yer: 'terim-yer-istanbul',
      onkosul: ['eser-y-hedef'],
      birlikte: ['eser-y-hedef', CEKIRDEK_ESER],
      z_yapi: 4,
      z_yapi_kaynak: 'kullanici',
      wikidata: 'Q42',
    });
    const s = await eserYaz(k, girdi, 'elle');
    expect(s).toMatchObject({ durum: 'olusturuldu', id: 'eser-y-b-bagli-eser', fark: [], bulgular: [] });
    const id = s.id!;
    expect(await eserYukle(k, id)).toEqual(s.kayit);
    expect(s.kayit).toMatchObject({ baslik: 'Bağlı Eser', yer: ['terim-yer-istanbul'], z_yapi_kaynak: 'kullanici', wikidata: 'Q42', dogrulandi: true });
    expect(await k.sorgula('SELECT terim_id, eksen, sira FROM eser_terim WHERE eser_id = ? ORDER BY rowid', [id])).toEqual([
      { terim_id: 'terim-dil-turkce', eksen: 'dil', sira: 0 },
      { terim_id: 'terim-disiplin-felsefe', eksen: 'disiplin', sira: 0 },
      { terim_id: 'terim-disiplin-edebiyat', eksen: 'disiplin', sira: 1 },
      { terim_id: 'terim-bicim-roman', eksen: 'bicim', sira: 0 },
      { terim_id: 'terim-yer-istanbul', eksen: 'yer', sira: 0 },
    ]);
    expect(await k.sorgula('SELECT kisi_id, rol, sira FROM eser_kisi WHERE eser_id = ? ORDER BY rowid', [id])).toEqual([
      { kisi_id: 'kisi-y-b', rol: 'yazar', sira: 0 },
      { kisi_id: 'kisi-y-a', rol: 'yazar', sira: 1 },
      { kisi_id: 'kisi-y-a', rol: 'editor', sira: 0 },
    ]);
    expect(await k.sorgula('SELECT hedef_id, tur, gerekce FROM eser_eser WHERE kaynak_id = ? ORDER BY rowid', [id])).toEqual([
      { hedef_id: 'eser-y-hedef', tur: 'onkosul', gerekce: null },
      { hedef_id: 'eser-y-hedef', tur: 'birlikte', gerekce: null },
      { hedef_id: CEKIRDEK_ESER, tur: 'birlikte', gerekce: null },
    ]);
    expect(await k.sorgula('SELECT kaynak, cekirdek_surum, kullanim_disi FROM eser WHERE id = ?', [id])).toEqual([
      { kaynak: 'yerel', cekirdek_surum: null, kullanim_disi: 0 },
    ]);

    await ekle(k, 'eser_eser', { kaynak_id: 'eser-y-gelen', hedef_id: id, tur: 'devami' });
    const ikinci = await eserYaz(k, { ...girdi, id, editor: [], onkosul: [], birlikte: [], yer: [] }, 'elle');
    expect(ikinci.durum).toBe('guncellendi');
    expect(ikinci.fark.map((f) => f.alan)).toEqual(['editor', 'yer', 'onkosul', 'birlikte']);
    expect(await say('SELECT COUNT(*) AS n FROM eser_eser WHERE kaynak_id = ?', [id])).toBe(0);
    expect(await say('SELECT COUNT(*) AS n FROM eser_eser WHERE hedef_id = ?', [id])).toBe(1);
    expect(await say("SELECT COUNT(*) AS n FROM eser_kisi WHERE eser_id = ? AND rol = 'editor'", [id])).toBe(0);
  });

  it('kisi: terim alanlari alanlariyla, kanon katmanlari kanon_kaynak ile', async () => {
    const s = await kisiYaz(
      k,
      kisiGirdisi({
        ad: 'Katmanlı Kişi',
        dogum_yeri: ['terim-yer-istanbul'],
        vatandaslik: ['terim-yer-istanbul'],
        roller: ['terim-rol-romanci', 'terim-rol-yazar'],
        katman_1: [CEKIRDEK_ESER],
        katman_3: ['eser-y-hedef'],
        kanon_kaynak: 'kullanici',
        dogum_yili_yaklasik: true,
      }),
      'elle',
    );
    expect(s).toMatchObject({ durum: 'olusturuldu', id: 'kisi-y-katmanli-kisi' });
    expect(await kisiYukle(k, s.id!)).toEqual(s.kayit);
    expect(await k.sorgula('SELECT alan, terim_id, sira FROM kisi_terim WHERE kisi_id = ? ORDER BY rowid', [s.id!])).toEqual([
      { alan: 'dogum_yeri', terim_id: 'terim-yer-istanbul', sira: 0 },
      { alan: 'vatandaslik', terim_id: 'terim-yer-istanbul', sira: 0 },
      { alan: 'roller', terim_id: 'terim-rol-romanci', sira: 0 },
      { alan: 'roller', terim_id: 'terim-rol-yazar', sira: 1 },
    ]);
    expect(await k.sorgula("SELECT eser_id, katman, kaynak FROM kanon WHERE baglam_turu = 'kisi' AND baglam_id = ? ORDER BY rowid", [s.id!])).toEqual([
      { eser_id: CEKIRDEK_ESER, katman: 1, kaynak: 'kullanici' },
      { eser_id: 'eser-y-hedef', katman: 3, kaynak: 'kullanici' },
    ]);
  });

  it('baski: kimlik ilk eser, yayinevi ve yildan; alinmissa -2; bag satirlari', async () => {
    await ekle(k, 'kisi', { id: 'kisi-y-cevirmen', ad: 'Çevirmen' });
    const ilk = await baskiYaz(k, baskiGirdisi({ cevirmen: ['kisi-y-cevirmen'], eserler: [CEKIRDEK_ESER, 'eser-y-hedef'], fiyat: 120.5 }), 'elle');
    expect(ilk).toMatchObject({ durum: 'olusturuldu', id: 'baski-victor-hugo-sefiller-is-bankasi-2019' });
    expect(await baskiYukle(k, ilk.id!)).toEqual(ilk.kayit);
    const ikinci = await baskiYaz(k, baskiGirdisi(), 'elle');
    expect(ikinci.id).toBe('baski-victor-hugo-sefiller-is-bankasi-2019-2');
    expect(await k.sorgula('SELECT baski_id, terim_id FROM baski_dil WHERE baski_id = ?', [ikinci.id!])).toEqual([
      { baski_id: ikinci.id, terim_id: 'terim-dil-turkce' },
    ]);
    const dilsiz = await baskiYaz(k, baskiGirdisi({ id: ikinci.id, dil: 'terim-dil-fransizca', format: 'pdf' }), 'elle');
    expect(dilsiz.fark).toEqual([
      { alan: 'dil', eski: 'terim-dil-turkce', yeni: 'terim-dil-fransizca' },
      { alan: 'format', eski: 'basili', yeni: 'pdf' },
    ]);
  });

  it('yerel eser ve yeni kisi cekirdekteki esleriyle aday cift olur', async () => {
    const s = await eserYaz(
      k,
      eserGirdisi({ baslik: 'Sefiller', yayin_yili: 1862, yazar: ['yeni-1'], yeniKisiler: [{ gecici: 'yeni-1', ad: 'Victor Hugo', dogum_yili: 1802 }] }),
      'elle',
    );
    expect(s.id).toBe('eser-y-victor-hugo-sefiller');
    expect(await k.sorgula('SELECT yerel_id, cekirdek_id, tur FROM olasi_es ORDER BY tur')).toEqual([
      { yerel_id: 'eser-y-victor-hugo-sefiller', cekirdek_id: CEKIRDEK_ESER, tur: 'eser' },
      { yerel_id: 'kisi-y-victor-hugo', cekirdek_id: CEKIRDEK_KISI, tur: 'kisi' },
    ]);
  });
});

describe('kimlik ve cekirdek reddi', () => {
  it('var olmayan id, cekirdek kayit ve kimlik yapilamayan girdi', async () => {
    const yok = await eserYaz(k, eserGirdisi({ id: 'eser-y-hic-yok' }), 'elle');
    expect(yok).toEqual({
      durum: 'reddedildi', id: 'eser-y-hic-yok', kayit: null, fark: [], neden: 'id',
      bulgular: [{
        sertlik: 'hata', kod: 'id-bulunamadi', alan: 'id', kayitId: 'eser-y-hic-yok',
        mesaj: "'eser-y-hic-yok' id'siyle var olan bir kayıt yok; sunucunun üretmediği bir id kabul edilmez.",
      }],
    });
    expect((await baskiYaz(k, baskiGirdisi({ id: 'baski-yok' }), 'elle')).neden).toBe('id');

    for (const [yaz, id, girdi] of [
      [eserYaz, CEKIRDEK_ESER, eserGirdisi({ id: CEKIRDEK_ESER })],
      [kisiYaz, CEKIRDEK_KISI, kisiGirdisi({ id: CEKIRDEK_KISI })],
    ] as const) {
      const s = await yaz(k, girdi, 'elle');
      expect(s).toMatchObject({ durum: 'reddedildi', neden: 'salt-okunur', id });
      expect(s.bulgular).toEqual([{
        sertlik: 'hata', kod: 'cekirdek-kaydi-salt-okunur', kayitId: id,
        mesaj: `cekirdek-kaydi-salt-okunur: '${id}' seçkiden gelen bir kayıt; uygulamada değiştirilemez.`,
      }]);
    }
    expect(await k.sorgula('SELECT baslik FROM eser WHERE id = ?', [CEKIRDEK_ESER])).toEqual([{ baslik: 'Sefiller' }]);

    const adsiz = await kisiYaz(k, { roller: ['terim-rol-yazar'] }, 'elle');
    expect(adsiz).toMatchObject({ durum: 'reddedildi', neden: 'dogrulama', id: null });
    expect(kodlar(adsiz)).toEqual(['id-eksik', 'ad-eksik']);
    expect(kodlar(await baskiYaz(k, baskiGirdisi({ eserler: [] }), 'elle'))).toEqual(['id-eksik', 'eserler-eksik']);
  });
});

describe('yeni kisiler', () => {
  it('yazar ve editor olan iki rol alir; listeden cikarilan olusturulmaz; ayni ad cakismalari', async () => {
    await ekle(k, 'kisi', { id: 'kisi-y-ali', ad: 'Ali' }, { id: 'kisi-y-ali-3', ad: 'Ali' });
    const s = await eserYaz(
      k,
      eserGirdisi({
        baslik: 'Ortak Kitap',
        yazar: ['yeni-1', 'yeni-3', 'yeni-4', 'yeni-5'],
        editor: ['yeni-1'],
        yeniKisiler: [
          { gecici: 'yeni-1', ad: 'Zeynep Örnek', dogum_yili: 1950 },
          { gecici: 'yeni-2', ad: 'Vazgeçilen' },
          { gecici: 'yeni-3', ad: 'Zeynep Örnek' },
          { gecici: 'yeni-4', ad: 'Ali' },
          { gecici: 'yeni-5', ad: 'Ali' },
        ],
      }),
      'elle',
    );
    expect(s).toMatchObject({ durum: 'olusturuldu', id: 'eser-y-zeynep-ornek-ortak-kitap' });
    // The second Ali would take -2 again; -3 is a stored person, so the write moves on to -4.
    expect(s.kayit!.yazar).toEqual(['kisi-y-zeynep-ornek', 'kisi-y-zeynep-ornek-2', 'kisi-y-ali-2', 'kisi-y-ali-4']);
    expect(s.kayit!.editor).toEqual(['kisi-y-zeynep-ornek']);
    expect(await kisiYukle(k, 'kisi-y-zeynep-ornek')).toMatchObject({
      ad: 'Zeynep Örnek', dogum_yili: 1950, roller: ['terim-rol-yazar', 'terim-rol-editor'], dogrulandi: true,
    });
    expect((await kisiYukle(k, 'kisi-y-zeynep-ornek-2'))!.roller).toEqual(['terim-rol-yazar']);
    expect(await k.sorgula('SELECT ad FROM kisi WHERE id = ?', ['kisi-y-ali-3'])).toEqual([{ ad: 'Ali' }]);
    expect(await say("SELECT COUNT(*) AS n FROM kisi WHERE ad = 'Vazgeçilen'")).toBe(0);

    const baski = await baskiYaz(
      k,
      baskiGirdisi({ cevirmen: ['yeni-1'], yayinevi: 'Can', yeniKisiler: [{ gecici: 'yeni-1', ad: 'Yeni Çevirmen' }] }),
      'yapay_zeka',
    );
    expect(baski.kayit!.cevirmen).toEqual(['kisi-y-yeni-cevirmen']);
    expect(await kisiYukle(k, 'kisi-y-yeni-cevirmen')).toMatchObject({ roller: ['terim-rol-cevirmen'], dogrulandi: false });
    expect(sonrakiGeciciKimlik(['yeni-1', 'kisi-y-a', 'yeni-7', 'yeni-x'])).toBe('yeni-8');
    expect(sonrakiGeciciKimlik([])).toBe('yeni-1');
  });

  it('gecersiz yeni kisi tum yazmayi reddeder, bulgular yeniKisiler alaninda', async () => {
    const s = await eserYaz(
      k,
      eserGirdisi({ baslik: 'Yazılmayacak', yazar: ['yeni-1', 'yeni-2'], yeniKisiler: [{ gecici: 'yeni-1', ad: 'İyi' }, { gecici: 'yeni-2', ad: ' ', dogum_yili: 'eski' }] }),
      'elle',
    );
    expect(s).toMatchObject({ durum: 'reddedildi', neden: 'dogrulama', id: null });
    expect(s.bulgular.map((b) => [b.kod, b.alan])).toEqual([
      ['id-eksik', 'yeniKisiler.yeni-2'],
      ['ad-eksik', 'yeniKisiler.yeni-2'],
      ['yil-gecersiz', 'yeniKisiler.yeni-2'],
    ]);
    expect(await say("SELECT COUNT(*) AS n FROM kisi WHERE ad = 'İyi'")).toBe(0);
    expect(await say("SELECT COUNT(*) AS n FROM eser WHERE baslik = 'Yazılmayacak'")).toBe(0);
  });
});

describe('dongu denetimi', () => {
  it('kendini gosteren onkosul; A → B → C zincirinde C → A; devami ayri; yanit_verir dairesel olabilir', async () => {
    const yaz = (baslik: string, ek: Record<string, unknown> = {}) => eserYaz(k, eserGirdisi({ baslik, ...ek }), 'elle');
    const c = await yaz('Zincir C');
    const b = await yaz('Zincir B', { onkosul: [c.id] });
    const a = await yaz('Zincir A', { onkosul: [b.id], yanit_verir: [c.id] });

    const kendi = await yaz('Zincir A', { id: a.id, onkosul: [a.id] });
    expect(kendi).toMatchObject({ durum: 'reddedildi', neden: 'dongu', id: a.id });
    expect(kendi.bulgular).toEqual([{
      sertlik: 'hata', kod: 'eser-eser-dongu', alan: 'onkosul', kayitId: a.id,
      mesaj: `\`onkosul\` alanı bir döngü oluşturuyor: '${a.id}' bu ilişkinin bir halkasına zaten dahil.`,
    }]);

    const kapanan = await yaz('Zincir C', { id: c.id, onkosul: ['eser-y-hedef', a.id], devami: [c.id] });
    expect(kapanan.neden).toBe('dongu');
    expect(kapanan.bulgular.map((x) => x.alan)).toEqual(['onkosul', 'devami']);
    expect(await eserYukle(k, c.id!)).toMatchObject({ onkosul: [], devami: [] });

    // Another relation type does not close the chain, and the free relations may loop.
    expect((await yaz('Zincir C', { id: c.id, devami: [a.id], yanit_verir: [a.id], birlikte: [a.id] })).durum).toBe('guncellendi');
  });
});

describe('referans tanisi', () => {
  it('disiplinde akim terimi commit aninda referans-eksen-uyumsuz ve disiplin onerileri; eksik terim ve kisi', async () => {
    const s = await eserYaz(
      k,
      eserGirdisi({
        baslik: 'Kırık Referanslar',
        yazar: ['yeni-1', 'kisi-y-hayalet'],
        yeniKisiler: [{ gecici: 'yeni-1', ad: 'Gerçek Yazar' }],
        disiplin: ['terim-disiplin-felsefe', 'terim-akim-etik'],
        bicim: ['terim-bicim-romn'],
      }),
      'elle',
    );
    expect(s).toMatchObject({ durum: 'reddedildi', neden: 'referans', id: 'eser-y-gercek-yazar-kirik-referanslar', kayit: null });
    expect(s.bulgular).toEqual([
      {
        sertlik: 'hata', kod: 'cozulemeyen-referans', alan: 'yazar', kayitId: s.id,
        mesaj: "`yazar` alanındaki 'kisi-y-hayalet' var olan bir 'kisi' kaydına işaret etmiyor.",
      },
      {
        sertlik: 'hata', kod: 'referans-eksen-uyumsuz', alan: 'disiplin', kayitId: s.id, oneriler: ['terim-disiplin-etik'],
        mesaj: "`disiplin` 'disiplin' ekseninde bir terime işaret etmeli; 'terim-akim-etik' 'akim' ekseninde.",
      },
      {
        sertlik: 'hata', kod: 'cozulemeyen-referans', alan: 'bicim', kayitId: s.id, oneriler: ['terim-bicim-roman'],
        mesaj: "`bicim` alanındaki 'terim-bicim-romn' çözülemeyen bir terim id'si.",
      },
    ]);
    // The whole write rolled back, the new person with it.
    expect(await say("SELECT COUNT(*) AS n FROM kisi WHERE ad = 'Gerçek Yazar'")).toBe(0);
    expect(await say("SELECT COUNT(*) AS n FROM eser WHERE baslik = 'Kırık Referanslar'")).toBe(0);
  });

  it('hicbir alan bulunamazsa genel bulgu', async () => {
    const kk = await yazmaKasasi();
    await kk.calistir("DELETE FROM terim WHERE id = 'terim-rol-cevirmen'");
    const s = await baskiYaz(kk, baskiGirdisi({ cevirmen: ['yeni-1'], yeniKisiler: [{ gecici: 'yeni-1', ad: 'Rolsüz' }] }), 'elle');
    expect(s).toMatchObject({ neden: 'referans' });
    expect(s.bulgular).toEqual([{
      sertlik: 'hata', kod: 'referans-cozulemedi-bilinmeyen', kayitId: s.id,
      mesaj: "Yazma bir referans (foreign key) hatasıyla reddedildi ama hangi alanın sorunlu olduğu tek tek denetlemeyle de bulunamadı; kontrollü alanları (disiplin, bicim, dil, roller…) ve yazar/editor/cevirmen/eser/baski id'lerini elle kontrol et.",
    }]);
  });
});

describe('ekranlarin yazma sarmalayicisi', () => {
  it('basari yazildi, ret alanlara gore gruplanmis gecersiz, baska hata metin olur', async () => {
    expect(await ekranYazimi(() => kisiYaz(k, kisiGirdisi({ ad: 'Ekran Kişisi' }), 'elle'))).toEqual({
      tur: 'yazildi', id: 'kisi-y-ekran-kisisi', yeni: true,
    });
    expect(await ekranYazimi(() => kisiYaz(k, kisiGirdisi({ id: 'kisi-y-ekran-kisisi', ad: 'Ekran Kişisi' }), 'elle'))).toMatchObject({ yeni: false });
    const ret = await ekranYazimi(() => eserYaz(k, { baslik: 'Eksik', yazar: ['yeni-1'], yeniKisiler: [{ gecici: 'yeni-1', ad: '' }] }, 'elle'));
    expect(ret.tur).toBe('gecersiz');
    expect(ret.tur === 'gecersiz' && Object.keys(ret.alanlar)).toEqual(['yeniKisiler.yeni-1']);
    const genel = await ekranYazimi(() => eserYaz(k, eserGirdisi({ id: 'eser-y-yok' }), 'elle'));
    expect(genel).toMatchObject({ tur: 'gecersiz', genel: [], alanlar: { id: [{ kod: 'id-bulunamadi' }] } });
    expect(await ekranYazimi(() => Promise.reject('CHECK constraint failed: sayfa'))).toEqual({ tur: 'hata', metin: 'CHECK constraint failed: sayfa' });
  });
});
