import { beforeAll, describe, expect, it } from 'vitest';
import { ekle } from '../../depo/deneme-kasasi';
import type { Istemci } from '../../kopru/veritabani';
import { bekleyenDegisiklikler } from '../onay';
import { baskiYukle, kisiYukle } from '../yukleme';
import { asistanBaskiYaz, asistanEserYaz, asistanGirdisi, asistanKisiYaz, asistanOkumaYaz, RET_MESAJLARI } from './asistan';
import { baskiGirdisi, CEKIRDEK_ESER, CEKIRDEK_KISI, eserGirdisi, kisiGirdisi, yazmaKasasi } from './deneme-verisi';
import { baskiYaz } from './yazim';

let k: Istemci;

beforeAll(async () => {
  k = await yazmaKasasi();
});

const mevcutMesaji = (id: string, tur: string) =>
  `'${id}' id'siyle bir ${tur} kaydı zaten var; üzerine yazılmadı. \`kayit\` alanındaki mevcut kayıtla karşılaştır: aynı şeyse o id'yi \`id\` alanında vererek güncelle, değilse ayırt edici bir ad/başlık kullan.`;

describe('asistanin koyamadigi alanlar', () => {
  it('onay, wikidata, isbn ve kaynaklar atilir; verilen puanlar tahmin olur; saklanan dis kimlikler kalir', async () => {
    expect(
      asistanGirdisi('eser', {
        baslik: 'x', dogrulandi: true, wikidata: 'Q1', isbn: '9789750000000', z_yapi: 5, z_yapi_kaynak: 'kullanici', z_soyutluk: ' ', z_on_bilgi_kaynak: 'dis',
      }),
    ).toEqual({ baslik: 'x', z_yapi: 5, z_yapi_kaynak: 'tahmin', z_soyutluk: ' ' });
    expect(asistanGirdisi('kisi', { ad: 'x', katman_2: ['eser-a'], kanon_kaynak: 'dis' })).toEqual({ ad: 'x', katman_2: ['eser-a'], kanon_kaynak: 'tahmin' });
    expect(asistanGirdisi('kisi', { ad: 'x', katman_1: [], katman_3: null })).toEqual({ ad: 'x', katman_1: [], katman_3: null });

    const eser = await asistanEserYaz(k, eserGirdisi({ baslik: 'Asistan Eseri', dogrulandi: true, wikidata: 'Q1', z_yapi: 6 }));
    expect(eser).toMatchObject({
      durum: 'olusturuldu', id: 'eser-y-asistan-eseri', fark: [], bulgular: [], mesaj: 'Yeni eser kaydı oluşturuldu.',
      kayit: { dogrulandi: false, wikidata: null, z_yapi: 6, z_yapi_kaynak: 'tahmin', z_soyutluk_kaynak: null },
    });
    await k.calistir("UPDATE eser SET wikidata = 'Q99' WHERE id = 'eser-y-asistan-eseri'");
    const guncel = await asistanEserYaz(k, eserGirdisi({ id: 'eser-y-asistan-eseri', baslik: 'Asistan Eseri', wikidata: 'Q1', z_yapi: 6 }));
    expect(guncel).toMatchObject({ durum: 'guncellendi', fark: [], kayit: { wikidata: 'Q99' }, mesaj: 'eser kaydı zaten bu haldeydi; değişiklik yok.' });

    const kisi = await asistanKisiYaz(k, kisiGirdisi({ ad: 'Kanonlu Yazar', katman_1: ['eser-y-asistan-eseri'], wikidata: 'Q5' }));
    expect(kisi).toMatchObject({ durum: 'olusturuldu', mesaj: 'Yeni kişi kaydı oluşturuldu.', kayit: { kanon_kaynak: 'tahmin', wikidata: null } });
    expect(await k.sorgula("SELECT kaynak FROM kanon WHERE baglam_id = 'kisi-y-kanonlu-yazar'")).toEqual([{ kaynak: 'tahmin' }]);

    const baski = await asistanBaskiYaz(k, baskiGirdisi({ yayinevi: 'Asistan Yayınları', isbn: '9789750000001', z_dil: 3 }));
    expect(baski).toMatchObject({ durum: 'olusturuldu', mesaj: 'Yeni baskı kaydı oluşturuldu.', kayit: { isbn: null, z_dil: 3, z_dil_kaynak: 'tahmin' } });
    await k.calistir("UPDATE baski SET isbn = '9789750000002' WHERE id = ?", [baski.id]);
    const baskiGuncel = await asistanBaskiYaz(k, baskiGirdisi({ id: baski.id, yayinevi: 'Asistan Yayınları', isbn: '1', z_dil: 4 }));
    expect(baskiGuncel).toMatchObject({ durum: 'guncellendi', mesaj: 'baskı kaydı güncellendi; 1 alan değişti.' });
    expect((await baskiYukle(k, baski.id))!.isbn).toBe('9789750000002');
    expect(await bekleyenDegisiklikler(k, 'baski', baski.id)).toEqual([]);
  });
});

describe('var olan kaydin on denetimi', () => {
  it('cekirdek ve yerel bicimdeki kimlik mevcut doner, yazmaz', async () => {
    const cekirdekKisi = await asistanKisiYaz(k, kisiGirdisi({ ad: 'Victor Hugo', ozgun_ad: 'Değiştirilmeyecek' }));
    expect(cekirdekKisi).toEqual({
      durum: 'mevcut', id: CEKIRDEK_KISI, kayit: await kisiYukle(k, CEKIRDEK_KISI), fark: [], bulgular: [],
      mesaj: mevcutMesaji(CEKIRDEK_KISI, 'kişi'),
    });
    await asistanKisiYaz(k, kisiGirdisi({ ad: 'Ayşe Örnek' }));
    expect(await asistanKisiYaz(k, kisiGirdisi({ ad: 'Ayşe Örnek', dogum_yili: 1950 }))).toMatchObject({ durum: 'mevcut', id: 'kisi-y-ayse-ornek' });

    const eser = await asistanEserYaz(k, eserGirdisi({ baslik: 'Sefiller', yazar: [CEKIRDEK_KISI] }));
    expect(eser).toMatchObject({ durum: 'mevcut', id: CEKIRDEK_ESER, mesaj: mevcutMesaji(CEKIRDEK_ESER, 'eser') });
    expect(await asistanEserYaz(k, eserGirdisi({ baslik: 'Asistan Eseri' }))).toMatchObject({ durum: 'mevcut', id: 'eser-y-asistan-eseri' });

    // The screens' edition write appends -2 where the assistant is told about the first one.
    const ilk = await baskiYaz(k, baskiGirdisi({ yayinevi: 'Can', yayin_yili: 2001 }), 'elle');
    const yanit = await asistanBaskiYaz(k, baskiGirdisi({ yayinevi: 'Can', yayin_yili: 2001 }));
    expect(yanit).toMatchObject({ durum: 'mevcut', id: ilk.id, mesaj: mevcutMesaji(ilk.id!, 'baskı') });
    expect((await baskiYaz(k, baskiGirdisi({ yayinevi: 'Can', yayin_yili: 2001 }), 'elle')).id).toBe(`${ilk.id}-2`);
  });
});

describe('yanit mesajlari', () => {
  it('guncelleme, uyarilar ve her ret nedeni', async () => {
    const id = 'eser-y-asistan-eseri';
    const degisti = await asistanEserYaz(k, eserGirdisi({ id, baslik: 'Asistan Eseri', z_yapi: 6, bicim: ['terim-bicim-roman', 'terim-bicim-roman'] }));
    expect(degisti.mesaj).toBe('eser kaydı zaten bu haldeydi; değişiklik yok. 1 uyarı var, `bulgular`a bak.');
    const iki = await asistanEserYaz(k, eserGirdisi({ id, baslik: 'Asistan Eseri 2', z_yapi: 7 }));
    expect(iki.mesaj).toBe('eser kaydı güncellendi; 2 alan değişti.');
    expect(iki.fark.map((f) => f.alan)).toEqual(['baslik', 'z_yapi']);

    const reddedilen = [
      [await asistanEserYaz(k, eserGirdisi({ id: 'eser-y-yok' })), 'id', 'eser-y-yok'],
      [await asistanEserYaz(k, { baslik: 'Eksik' }), 'dogrulama', 'eser-y-eksik'],
      [await asistanKisiYaz(k, { roller: ['terim-rol-yazar'] }), 'dogrulama', ''],
      [await asistanEserYaz(k, eserGirdisi({ id, baslik: 'Asistan Eseri 2', z_yapi: 7, devami: [id] })), 'dongu', id],
      [await asistanEserYaz(k, eserGirdisi({ baslik: 'Kırık', disiplin: ['terim-akim-etik'] })), 'referans', 'eser-y-kirik'],
      [await asistanKisiYaz(k, kisiGirdisi({ id: CEKIRDEK_KISI })), 'salt-okunur', CEKIRDEK_KISI],
    ] as const;
    for (const [yanit, neden, beklenenId] of reddedilen) {
      expect(yanit, neden).toMatchObject({ durum: 'reddedildi', id: beklenenId, kayit: null, fark: [], mesaj: RET_MESAJLARI[neden] });
      expect(yanit.bulgular.length, neden).toBeGreaterThan(0);
    }
    expect(RET_MESAJLARI.referans).toBe(
      "Yazma reddedildi: bir ya da daha fazla referans çözülemedi. `bulgular` içindeki `oneriler`den doğru id'yi seç, yoksa `sozluk_ara`/`kayit_ara` ile ara.",
    );
    expect(reddedilen[4][0].bulgular[0]).toMatchObject({ kod: 'referans-eksen-uyumsuz', oneriler: ['terim-disiplin-etik'] });
  });
});

describe('asistanin okuma yazmasi', () => {
  it('baslangic yilindan kimlik; durum ilerlemesi; diger guncellemeler; retler', async () => {
    const simdi = new Date(2026, 2, 1);
    const yeni = await asistanOkumaYaz(k, { eserler: [CEKIRDEK_ESER], durum: 'okunuyor', baslangic: '2023-05-01', dogrulandi: true }, simdi);
    expect(yeni).toMatchObject({ durum: 'olusturuldu', id: 'okuma-2023-001', fark: [], mesaj: 'Yeni okuma kaydı oluşturuldu.' });
    const tarihsiz = await asistanOkumaYaz(k, { eserler: [CEKIRDEK_ESER], durum: 'planlandi', baslangic: 'geçen yıl' }, simdi);
    expect(tarihsiz).toMatchObject({ durum: 'reddedildi', id: '', mesaj: RET_MESAJLARI.dogrulama });
    expect((await asistanOkumaYaz(k, { eserler: [CEKIRDEK_ESER], durum: 'planlandi' }, simdi)).id).toBe('okuma-2026-001');

    const temel = { id: 'okuma-2023-001', eserler: [CEKIRDEK_ESER], baslangic: '2023-05-01' };
    expect(await asistanOkumaYaz(k, { ...temel, durum: 'okundu', bitis: '2023-06-01' })).toMatchObject({
      durum: 'guncellendi', mesaj: "Okuma durumu 'okunuyor' konumundan 'okundu' konumuna ilerledi.",
    });
    expect((await asistanOkumaYaz(k, { ...temel, durum: 'okundu', bitis: '2023-06-01', puan: 8 })).mesaj).toBe('okuma kaydı güncellendi; 1 alan değişti.');
    expect((await asistanOkumaYaz(k, { ...temel, durum: 'okundu', bitis: '2023-06-01', puan: 8 })).mesaj).toBe('okuma kaydı zaten bu haldeydi; değişiklik yok.');

    const yok = await asistanOkumaYaz(k, { ...temel, id: 'okuma-2023-050', durum: 'okundu' });
    expect(yok).toMatchObject({ durum: 'reddedildi', id: 'okuma-2023-050', mesaj: RET_MESAJLARI.id, bulgular: [{ kod: 'id-bulunamadi', alan: 'id' }] });

    await ekle(k, 'eser', { id: 'eser-y-dis', baslik: 'Dış', yayin_yili: 1900 });
    await ekle(k, 'baski', { id: 'baski-kapsam', baslik: 'Kapsam', yayinevi: 'Y', yayin_yili: 2000, format: 'basili' });
    await ekle(k, 'baski_eser', { baski_id: 'baski-kapsam', eser_id: CEKIRDEK_ESER, sira: 0 });
    const kapsam = await asistanOkumaYaz(k, { ...temel, durum: 'okundu', baski: 'baski-kapsam', eserler: [CEKIRDEK_ESER, 'eser-y-dis'] });
    expect(kapsam).toEqual({
      durum: 'reddedildi', id: 'okuma-2023-001', kayit: null, fark: [],
      bulgular: [{
        sertlik: 'hata', kod: 'okuma-eser-baski-disi', alan: 'eserler', kayitId: 'okuma-2023-001',
        mesaj: '`eserler` alanındaki şu eserler bağlı baskının kapsamında değil: eser-y-dis.',
      }],
      mesaj: "Yazma reddedildi: bazı eserler bu baskının kapsamında değil; `baski`'yi ya da `eserler` listesini kontrol et.",
    });
    const referans = await asistanOkumaYaz(k, { eserler: ['eser-y-hayali'], durum: 'planlandi', baslangic: '2023-01-01' });
    expect(referans).toMatchObject({ durum: 'reddedildi', id: '', mesaj: RET_MESAJLARI.referans, bulgular: [{ kod: 'cozulemeyen-referans', alan: 'eserler' }] });
    expect(await k.sorgula("SELECT id FROM okuma WHERE id LIKE 'okuma-2023-%'")).toEqual([{ id: 'okuma-2023-001' }]);
  });
});
