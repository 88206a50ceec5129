import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { sunucuBaslat, type TestSunucusu } from '../../tests/kopru/sunucu';
import { cagir } from '../kopru/cagri';
import { istemciYap } from '../kopru/veritabani';
import { birKezAc, dosyaYolu, gocYedegiAdi, hataBasligi, kasayiAc, paketCekirdekSurumu, unut, type HazirAcilis } from './ac';
import { cekirdekYap, surumlu } from './deneme-cekirdegi';
import { ekle } from './deneme-kasasi';
import { semayiOlustur } from './sema';

const { t, e, k } = surumlu(1);
let sayac = 0;
const klasor = (ad: string) => {
  const yol = join(testSunucusu().dizin, `${ad}-${++sayac}`);
  mkdirSync(yol, { recursive: true });
  return yol;
};

// A resources folder holding a small core dataset.
async function kaynaklar(): Promise<string> {
  const dizin = klasor('kaynaklar');
  await cekirdekYap(
    1,
    {
      terim: [t('terim-disiplin-felsefe', 'Felsefe')],
      kisi: [k('kisi-a', 'Ahmet Ağaoğlu')],
      eser: [e('eser-1', 'Birinci')],
    },
    { yol: join(dizin, 'cekirdek.db') },
  );
  return dizin;
}

// A vault file with the full schema stamped with `surum`, made on the test host and closed again.
async function damgaliKasa(surum: string): Promise<string> {
  const yol = join(klasor('kasa'), 'kasa.db');
  const ad = `damgali-${sayac}`;
  await cagir('db_ac', { ad, yol });
  const y = istemciYap(ad);
  await y.islem((x) => semayiOlustur(x, { katalog: true, gorunumler: true }));
  await ekle(y, 'meta', { anahtar: 'sema_surumu', deger: surum });
  await y.kapat();
  return yol;
}

const sunucular: TestSunucusu[] = [];
async function sunucu(ortam: Record<string, string>): Promise<TestSunucusu> {
  const s = await sunucuBaslat(ortam);
  sunucular.push(s);
  return s;
}
afterEach(async () => {
  for (const s of sunucular.splice(0)) await s.durdur();
});

const gunlukSatirlari = (s: TestSunucusu) =>
  readFileSync(join(s.dizin, 'durum', 'app.tomril', 'Tomril.log'), 'utf8')
    .trim()
    .split('\n')
    .filter((l) => l.includes('[arayuz]'))
    .map((l) => l.replace(/^.*\[arayuz\] \[info\] /, ''));

const kapali = (s: TestSunucusu, ad: string) =>
  expect(s.cagri('db_sorgula', { ad, sql: 'SELECT 1' })).rejects.toBe(`bilinmeyen-baglanti: '${ad}' acik degil`);

describe('kasayi acma', () => {
  it('ilk acilis kurar, birlestirir ve gunluge ozetiyle yazar; ikincisi birlestirmez', async () => {
    const kaynak = await kaynaklar();
    const s = await sunucu({ TOMRIL_KAYNAKLAR: kaynak });
    const r = (await kasayiAc(s.cagri)) as HazirAcilis;
    expect(r).toMatchObject({
      durum: 'hazir',
      kasaYolu: join(s.dizin, 'kasa', 'kasa.db'),
      cekirdekYolu: join(kaynak, 'cekirdek.db'),
      rapor: { eklenen: 1, eserEklenen: 1, kisiEklenen: 1 },
      terimSayisi: 1,
      cekirdekSurum: '1',
      cekirdekTarih: '2025-03-01',
      paketCekirdekSurum: '1',
    });
    expect(paketCekirdekSurumu()).toBe('1');
    await kapali(s, 'cekirdek');
    expect(await r.kasa.sorgula('PRAGMA journal_mode')).toEqual([{ journal_mode: 'wal' }]);

    const ikinci = await kasayiAc(s.cagri);
    expect(ikinci).toMatchObject({ durum: 'hazir', rapor: null, terimSayisi: 1 });
    expect(gunlukSatirlari(s)).toEqual([
      'Kasa açıldı: çekirdek kasa 1, uygulama 1; birleştirme: Çekirdek aktarıldı. Sözlük: 1 terim eklendi. Seçki: 1 eser ve 1 kişi eklendi.',
      'Kasa açıldı: çekirdek kasa 1, uygulama 1',
    ]);
  });

  it('surum 3 kasasinin guvenlik kopyasi yedekler klasorune goc adiyla yazilir', async () => {
    const kasa = await damgaliKasa('3');
    const s = await sunucu({ TOMRIL_KAYNAKLAR: await kaynaklar(), TOMRIL_KASA: kasa });
    expect(await kasayiAc(s.cagri)).toMatchObject({ durum: 'hazir' });
    expect(readdirSync(join(kasa, '..', 'yedekler'))).toEqual([expect.stringMatching(/^kasa-\d{8}-\d{6}-goc-sema3\.db$/)]);
  });

  it('eksik ya da bozuk cekirdek: baslik secilir, iki baglanti da kapanir', async () => {
    const s = await sunucu({ TOMRIL_KAYNAKLAR: klasor('bos') });
    const r = await kasayiAc(s.cagri);
    expect(r).toMatchObject({ durum: 'hata', baslik: 'Çekirdek sözlük bulunamadı' });
    expect(r.durum === 'hata' && r.ayrinti).toMatch(/^cekirdek-bulunamadi: paketlenmis 'cekirdek\.db' beklenen yerde yok/);

    const bozuk = klasor('bozuk');
    writeFileSync(join(bozuk, 'cekirdek.db'), 'bu bir veritabani degil'.repeat(100));
    const s2 = await sunucu({ TOMRIL_KAYNAKLAR: bozuk });
    expect(await kasayiAc(s2.cagri)).toEqual({ durum: 'hata', baslik: 'Kasa açılamadı', ayrinti: 'file is not a database' });
    await kapali(s2, 'kasa');
    await kapali(s2, 'cekirdek');
  });

  it('surum 5 kasasi reddedilir ve dosyasina yazilmaz', async () => {
    const kasa = await damgaliKasa('5');
    const once = readFileSync(kasa);
    const s = await sunucu({ TOMRIL_KAYNAKLAR: await kaynaklar(), TOMRIL_KASA: kasa });
    expect(await kasayiAc(s.cagri)).toEqual({
      durum: 'hata',
      baslik: 'Kasa şema sürümü uyuşmuyor',
      ayrinti: 'sema-surumu-uyusmaz: kasa şema sürümü 5, çekirdek 4 (kasa daha yeni). Bu sürüm daha yeni bir kasayı açamaz.',
    });
    await kapali(s, 'kasa');
    expect(readFileSync(kasa).equals(once)).toBe(true);
    expect(existsSync(`${kasa}-wal`)).toBe(false);
  });

  it('isaret takili olmayan bir diski gosterir; isaret kalkinca varsayilan yerde yeni kasa kurulur', async () => {
    const s = await sunucu({ TOMRIL_KAYNAKLAR: await kaynaklar(), TOMRIL_KASA: '' });
    const veri = join(s.dizin, 'veri', 'tomril');
    mkdirSync(veri, { recursive: true });
    writeFileSync(join(veri, 'kasa-yeri.json'), '{"kasa":"/media/takili-degil/kasa.db","surum":1}');

    expect(await kasayiAc(s.cagri)).toEqual({
      durum: 'hata',
      baslik: 'Kasa bulunamadı',
      ayrinti: "kasa-bulunamadi: kasa '/media/takili-degil/kasa.db' yerinde yok. Kasa tasinmis ve o disk takili olmayabilir.",
    });
    expect(existsSync('/media/takili-degil')).toBe(false);

    await s.cagri('kasa_isaretini_kaldir', {});
    expect(await kasayiAc(s.cagri)).toMatchObject({ durum: 'hazir', kasaYolu: join(veri, 'kasa.db'), terimSayisi: 1 });
  });

  it('acilis sayfa boyunca bir kez yapilir; unutulunca yeniden', async () => {
    const ilk = birKezAc();
    expect(birKezAc()).toBe(ilk);
    await ilk;
    unut();
    const yeni = birKezAc();
    expect(yeni).not.toBe(ilk);
    await yeni;
  });
});

describe('acilis yardimcilari', () => {
  it.each([
    ['sema-surumu-uyusmaz: …', 'Kasa şema sürümü uyuşmuyor'],
    ['goc-basarisiz: … goc-yabanci-anahtar: 1 ihlal', 'Kasa yeni sürüme taşınamadı'],
    ['cekirdek-bulunamadi: …', 'Çekirdek sözlük bulunamadı'],
    ['cekirdek-cozulemedi: …', 'Çekirdek sözlük bulunamadı'],
    ['ev-dizini-bulunamadi: …', 'Kasa yolu çözülemedi'],
    ['kasa-dizini-yaratilamadi: …', 'Kasa dizini oluşturulamadı'],
    ['kasa-bulunamadi: …', 'Kasa bulunamadı'],
    ['kasa-isareti-bozuk: …', 'Kasanın yer işareti bozuk'],
    ['goc-basarisiz: kasa-bulunamadi icinde', 'Kasa yeni sürüme taşınamadı'], // the first code in the order wins
    ['database is locked', 'Kasa açılamadı'],
  ])('%s → %s', (metin, baslik) => {
    expect(hataBasligi(metin)).toBe(baslik);
  });

  it.each([
    ['/a/b', '/a/b/x.db'],
    ['/a/b/', '/a/b/x.db'],
    ['/', '//x.db'],
    ['C:\\Veri\\yedekler', 'C:\\Veri\\yedekler\\x.db'],
    ['C:\\Veri\\yedekler\\', 'C:\\Veri\\yedekler\\x.db'],
    ['C:/Veri\\karisik', 'C:/Veri\\karisik/x.db'],
  ])('dosyaYolu(%s)', (dizin, beklenen) => {
    expect(dosyaYolu(dizin, 'x.db')).toBe(beklenen);
  });

  it('goc kopyasinin adi yerel saatle', () => {
    expect(gocYedegiAdi(new Date(2025, 0, 2, 3, 4, 5), 3)).toBe('kasa-20250102-030405-goc-sema3.db');
  });
});
