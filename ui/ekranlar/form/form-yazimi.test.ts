// The forms against real writes: what a form sends keeps every stored value it does not show,
// typed numbers reach validation as typed, and a refusal's findings land under the right field.
import { beforeAll, describe, expect, it } from 'vitest';
import { ekle } from '../../depo/deneme-kasasi';
import type { Istemci } from '../../kopru/veritabani';
import type { BaskiKaydi, EserKaydi, KisiKaydi } from '../../katalog/kayitlar';
import { baskiGirdisi as baskiVerisi, CEKIRDEK_ESER, eserGirdisi as eserVerisi, kisiGirdisi as kisiVerisi, yazmaKasasi } from '../../katalog/yazma/deneme-verisi';
import { baskiYaz, eserYaz, kisiYaz } from '../../katalog/yazma/yazim';
import { baskiYukle, eserYukle, kisiYukle } from '../../katalog/yukleme';
import { girilenSayi } from '../../katalog/girilen-sayi';
import { baskiFormBilgisi, baskiFormDurumu, baskiGirdisi } from './baski-formu';
import { bulgulariYerlestir } from './bulgu-yerlesimi';
import { eserFormBilgisi, eserFormDurumu, eserGirdisi } from './eser-formu';
import { kisiFormDurumu, kisiGirdisi } from './kisi-formu';

let k: Istemci;

beforeAll(async () => {
  k = await yazmaKasasi();
  await ekle(k, 'eser', { id: 'eser-y-hedef', baslik: 'Hedef', yayin_yili: 1900 });
});

const kodlar = (b: readonly { kod: string }[] | undefined) => (b ?? []).map((x) => x.kod);

describe('girilen sayilar', () => {
  it.each([
    ['', null],
    ['   ', null],
    [' 1866 ', 1866],
    ['-375', -375],
    ['+12', 12],
    ['12,50', 12.5],
    ['7.5', 7.5],
    ['19x0', '19x0'],
    ['1e3', '1e3'],
    ['0x10', '0x10'],
  ])('%j → %j', (metin, beklenen) => {
    expect(girilenSayi(metin)).toBe(beklenen);
  });
});

describe('kayitli degerler formdan gecince korunur', () => {
  it('eser: degismeyen form bos fark verir; Wikidata, puan kaynaklari ve iliskiler kalir', async () => {
    const ilk = await eserYaz(
      k,
      eserVerisi({
        baslik: 'Tam Eser',
        ozgun_baslik: 'Full Work',
        yazar: ['kisi-victor-hugo'],
        editor: ['kisi-victor-hugo'],
        yayin_yili: -375,
        yayin_yili_yaklasik: true,
        disiplin: ['terim-disiplin-felsefe', 'terim-disiplin-etik'],
        akim: ['terim-akim-varolusculuk'],
        z_soyutluk: 7,
        z_soyutluk_kaynak: 'tahmin',
        z_on_bilgi: 3,
        z_on_bilgi_kaynak: 'dis',
        onkosul: ['eser-y-hedef'],
        birlikte: [CEKIRDEK_ESER],
        wikidata: 'Q1',
      }),
      'elle',
    );
    const kayit = (await eserYukle(k, ilk.id!)) as EserKaydi;
    const d = eserFormDurumu(kayit);
    expect(d).toMatchObject({ yayin_yili: '-375', z_soyutluk: { deger: '7', kaynak: 'tahmin' }, z_yapi: { deger: '', kaynak: 'kullanici' } });
    const s = await eserYaz(k, eserGirdisi(d, kayit), 'elle');
    expect(s).toMatchObject({ durum: 'guncellendi', id: kayit.id, fark: [], bulgular: [] });

    // A cleared score takes its source with it; the preset source of an empty score is no error.
    const temiz = await eserYaz(k, eserGirdisi({ ...d, z_soyutluk: { deger: '  ', kaynak: 'tahmin' } }, kayit), 'elle');
    expect(temiz.fark).toEqual([
      { alan: 'z_soyutluk', eski: 7, yeni: null },
      { alan: 'z_soyutluk_kaynak', eski: 'tahmin', yeni: null },
    ]);
  });

  it('kisi: formun gostermedigi kanon listeleri, kaynagi ve Wikidata kalir', async () => {
    await ekle(k, 'eser', { id: 'eser-y-kanon', baslik: 'Kanon', yayin_yili: 1900 });
    const ilk = await kisiYaz(
      k,
      kisiVerisi({ ad: 'Kanonlu Kişi', katman_1: ['eser-y-kanon'], katman_2: ['eser-y-hedef'], kanon_kaynak: 'dis', wikidata: 'Q7', dogum_yili: 1821 }),
      'elle',
    );
    const kayit = (await kisiYukle(k, ilk.id!)) as KisiKaydi;
    const s = await kisiYaz(k, kisiGirdisi({ ...kisiFormDurumu(kayit), ad: 'Kanonlu Kişi Yeni' }, kayit), 'elle');
    expect(s.fark).toEqual([{ alan: 'ad', eski: 'Kanonlu Kişi', yeni: 'Kanonlu Kişi Yeni' }]);
    expect(await kisiYukle(k, kayit.id)).toMatchObject({ katman_1: ['eser-y-kanon'], katman_2: ['eser-y-hedef'], kanon_kaynak: 'dis', wikidata: 'Q7' });
  });

  it('baski: yenisi eserin basligi, basili ve yalniz bu eserle; duzenlenen baskinin oteki eserleri kalir', async () => {
    const yeni = baskiFormDurumu(null, 'Sefiller');
    expect(yeni).toMatchObject({ baslik: 'Sefiller', format: 'basili', z_dil: { deger: '', kaynak: 'kullanici' }, sahiplik: null });
    const s = await baskiYaz(
      k,
      baskiGirdisi({ ...yeni, yayinevi: 'Can', yayin_yili: '2001', dil: ['terim-dil-turkce'], sayfa: '320', fiyat: '12,5' }, null, CEKIRDEK_ESER),
      'elle',
    );
    expect(s).toMatchObject({ durum: 'olusturuldu', bulgular: [] });
    expect(s.kayit).toMatchObject({ eserler: [CEKIRDEK_ESER], sayfa: 320, fiyat: 12.5, z_dil: null, z_dil_kaynak: null });

    const ortak = await baskiYaz(k, baskiVerisi({ eserler: [CEKIRDEK_ESER, 'eser-y-hedef'], isbn: '9789750719387', wikidata: 'Q9' }), 'elle');
    const kayit = (await baskiYukle(k, ortak.id!)) as BaskiKaydi;
    const duzenlenen = await baskiYaz(k, baskiGirdisi({ ...baskiFormDurumu(kayit, 'Hedef'), sahiplik: 'var' }, kayit, 'eser-y-hedef'), 'elle');
    expect(duzenlenen.fark).toEqual([{ alan: 'sahiplik', eski: null, yeni: 'var' }]);
    expect(duzenlenen.kayit).toMatchObject({ eserler: [CEKIRDEK_ESER, 'eser-y-hedef'], isbn: '9789750719387', wikidata: 'Q9' });
  });
});

describe('reddin bulgulari alanlarin altina', () => {
  it('eser: yazilan yil, eksik alanlar ve puan alanlarinda; baslik eksikken id bulgusu tekrar edilmez', async () => {
    const d = { ...eserFormDurumu(null, '  '), yayin_yili: '19x0', disiplin: ['terim-disiplin-felsefe'], z_yapi: { deger: '11', kaynak: 'kullanici' as const } };
    const s = await eserYaz(k, eserGirdisi(d, null), 'elle');
    expect(s.durum).toBe('reddedildi');
    const y = bulgulariYerlestir(s.bulgular, eserFormBilgisi(d, null));
    expect(y.genel).toEqual([]);
    expect(Object.fromEntries(Object.entries(y.alanlar).map(([a, b]) => [a, kodlar(b)]))).toEqual({
      baslik: ['baslik-eksik'],
      yayin_yili: ['yayin-yili-eksik'],
      ozgun_dil: ['ozgun-dil-eksik'],
      bicim: ['bicim-eksik'],
      z_yapi: ['puan-araligi'],
    });
  });

  it('yeni kisinin bulgusu onu anan alanin altinda, adiyla', async () => {
    const d = {
      ...eserFormDurumu(null, 'Yeni Kişili'),
      yayin_yili: '2000',
      ozgun_dil: ['terim-dil-turkce'],
      disiplin: ['terim-disiplin-edebiyat'],
      bicim: ['terim-bicim-roman'],
      editor: ['yeni-2'],
      yeniKisiler: [
        { gecici: 'yeni-1', ad: 'Kaldırılan', dogum_yili: null, olum_yili: null },
        { gecici: 'yeni-2', ad: 'Bozuk Yıllı', dogum_yili: '18x1', olum_yili: null },
      ],
    };
    const s = await eserYaz(k, eserGirdisi(d, null), 'elle');
    const y = bulgulariYerlestir(s.bulgular, eserFormBilgisi(d, null));
    expect(y.genel).toEqual([]);
    expect(y.alanlar.editor?.map((b) => b.mesaj)).toEqual(['Bozuk Yıllı (yeni): `dogum_yili` tam sayı olmalı.']);
    // The person typed in and then removed is not created; the valid form then saves.
    const duzeltilmis = { ...d, yeniKisiler: [d.yeniKisiler[0], { ...d.yeniKisiler[1], dogum_yili: 1801 }] };
    const tamam = await eserYaz(k, eserGirdisi(duzeltilmis, null), 'elle');
    expect(tamam.durum).toBe('olusturuldu');
    expect(await k.sorgula('SELECT k.ad AS ad, ek.rol AS rol FROM eser_kisi ek JOIN kisi k ON k.id = ek.kisi_id WHERE ek.eser_id = ?', [tamam.id])).toEqual([
      { ad: 'Bozuk Yıllı', rol: 'editor' },
    ]);
    expect(await k.sorgula("SELECT id FROM kisi WHERE ad = 'Kaldırılan'")).toEqual([]);
  });

  it('baskada yuklenmis kayit baska yuzeyce silinmisse ustte baskinin bulunamadi iletisi', async () => {
    const s = await baskiYaz(k, baskiVerisi({ yayinevi: 'Silinecek', yayin_yili: 1999 }), 'elle');
    const kayit = (await baskiYukle(k, s.id!)) as BaskiKaydi;
    await k.calistir('DELETE FROM baski WHERE id = ?', [kayit.id]);
    const d = baskiFormDurumu(kayit, '');
    const ret = await baskiYaz(k, baskiGirdisi(d, kayit, CEKIRDEK_ESER), 'elle');
    const y = bulgulariYerlestir(ret.bulgular, baskiFormBilgisi(d, kayit));
    expect(y.genel.map((b) => b.mesaj)).toEqual([`Baskı bulunamadı: '${kayit.id}'. Başka bir yüzey silmiş olabilir.`]);
  });
});
