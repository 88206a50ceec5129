import { beforeAll, describe, expect, it } from 'vitest';
import { varsayilanTercihler } from '../../ayarlar/tercihler';
import { denemeKasasi, ekle } from '../../depo/deneme-kasasi';
import { cagriFonksiyonu, type CagriFonksiyonu } from '../../kopru/cagri';
import type { Istemci, Yurutucu } from '../../kopru/veritabani';
import { panoyaYaz, sistemAdi, taniRaporu, taniVerisiOku, type TaniVerisi } from './tanilama';

const TAM: TaniVerisi = {
  uygulama: '1.4.2',
  paketCekirdek: '7',
  kasaCekirdek: '6',
  sema: '4',
  sistem: { os_surum: '15.5', mimari: 'aarch64' },
  kasaYolu: '/Users/ayse/Belgeler/kasa.db',
  sayilar: { seckiEser: 1273, seckiKisi: 771, yerelEser: 3, yerelKisi: 2, okuma: 17, okunuyor: 2, onay: 4 },
  claude: "Tomril, Claude Desktop'a eklenmemiş.",
  tercihler: { tema: 'koyu', yapayZeka: { varsayilan: null, modeller: {} } },
};

describe('tanilama raporu satirlari', () => {
  it('dokuz satir, her biri yerinde', () => {
    expect(taniRaporu(TAM).split('\n')).toEqual([
      'Tomril tanılama',
      'Tomril: 1.4.2',
      'Çekirdek: uygulama 7, kasa 6',
      'Şema: 4',
      'Sistem: macOS 15.5 (aarch64)',
      'Kasa: ~/Belgeler/kasa.db',
      'Sayılar: seçki 1273 eser, 771 kişi; yerel 3 eser, 2 kişi; okuma 17 (okunuyor 2); onay bekleyen 4',
      "Claude Desktop: Tomril, Claude Desktop'a eklenmemiş.",
      'Ayarlar: {"tema":"koyu","yapayZeka":{"varsayilan":null,"modeller":{}}}',
    ]);
  });

  it.each([
    ['uygulama surumu yok', { uygulama: null }, 1, 'Tomril: bilinmiyor'],
    ['bos surum metni', { uygulama: '' }, 1, 'Tomril: bilinmiyor'],
    ['cekirdekler yok', { paketCekirdek: null, kasaCekirdek: null }, 2, 'Çekirdek: uygulama bilinmiyor, kasa bilinmiyor'],
    ['sema yok', { sema: null }, 3, 'Şema: bilinmiyor'],
    ['sistem okunamadi', { sistem: null }, 4, 'Sistem: macOS bilinmiyor (bilinmiyor)'],
    ['sistem surumu bilinmiyor', { sistem: { os_surum: 'bilinmiyor', mimari: 'aarch64' } }, 4, 'Sistem: macOS bilinmiyor (aarch64)'],
    ['yol yok', { kasaYolu: null }, 5, 'Kasa: bilinmiyor'],
    ['baska diskte', { kasaYolu: '/Volumes/Disk/kasa.db' }, 5, 'Kasa: /Volumes/Disk/kasa.db'],
    ['linux ev klasoru', { kasaYolu: '/home/ayse/.local/share/app.tomril/kasa.db' }, 5, 'Kasa: ~/.local/share/app.tomril/kasa.db'],
    ['windows kullanici klasoru', { kasaYolu: 'C:\\Users\\ayse\\Belgeler\\kasa.db' }, 5, 'Kasa: ~\\Belgeler\\kasa.db'],
    ['ev klasoru yalniz basta kisalir', { kasaYolu: '/Volumes/x/Users/ayse/kasa.db' }, 5, 'Kasa: /Volumes/x/Users/ayse/kasa.db'],
    ['Users altinda kisi yoksa kisalmaz', { kasaYolu: '/Users/' }, 5, 'Kasa: /Users/'],
    ['sayilar okunamadi', { sayilar: null }, 6, 'Sayılar: okunamadı'],
    ['tercihler okunamadi', { tercihler: null }, 8, 'Ayarlar: bilinmiyor'],
  ] as const)('%s', (_ad, degisen, satir, beklenen) => {
    const satirlar = taniRaporu({ ...TAM, ...degisen }).split('\n');
    expect(satirlar).toHaveLength(9);
    expect(satirlar[satir]).toBe(beklenen);
  });

  it('macOS disinda sistemin kendi adi yeter', () => {
    const v = { ...TAM, sistem: { os_surum: 'Debian GNU/Linux 12 (bookworm)', mimari: 'x86_64' } };
    expect(taniRaporu(v, sistemAdi('Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15')).split('\n')[4]).toBe(
      'Sistem: Debian GNU/Linux 12 (bookworm) (x86_64)',
    );
    expect(sistemAdi('Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15')).toBe('macOS');
  });
});

describe('tanilama verisi gercek kasadan', () => {
  let k: Istemci;
  const gercek: CagriFonksiyonu = (komut, a) => cagriFonksiyonu()(komut, a);
  const tercihler = { ...varsayilanTercihler(), tema: 'koyu' as const, yapayZeka: { varsayilan: 'gemini' as const, modeller: { gemini: 'gemini-x' } } };

  // A connection whose queries fail when they contain `parca`: a failed read of one item.
  const bozuk = (...parcalar: string[]): Yurutucu => ({
    sorgula: (sql, p) => (parcalar.some((parca) => sql.includes(parca)) ? Promise.reject('SQLITE_ERROR: bozuk') : k.sorgula(sql, p)),
    calistir: (sql, p) => k.calistir(sql, p),
    calistirCoklu: (sql, l) => k.calistirCoklu(sql, l),
  });
  const oku = (ek: { kasa?: Yurutucu; cagri?: CagriFonksiyonu } = {}) =>
    taniVerisiOku({
      kasa: k,
      paketCekirdekSurum: '3',
      tercihler: () => tercihler,
      surum: async () => '0.1.0',
      cagri: gercek,
      ...ek,
    }).then((v) => taniRaporu(v, 'macOS').split('\n'));

  beforeAll(async () => {
    k = await denemeKasasi();
    await k.calistir("INSERT OR REPLACE INTO meta (anahtar, deger) VALUES ('cekirdek_surum', '3'), ('sema_surumu', '4')");
    const cekirdek = { kaynak: 'cekirdek', cekirdek_surum: 3 };
    await ekle(
      k,
      'eser',
      { id: 'eser-a', baslik: 'Çekirdek Bir', yayin_yili: 1900, ...cekirdek },
      { id: 'eser-b', baslik: 'Çekirdek İki', yayin_yili: 1901, ...cekirdek },
      { id: 'eser-y-gizli', baslik: 'Gizli Başlık Örneği', yayin_yili: 2001 },
    );
    await ekle(k, 'kisi', { id: 'kisi-a', ad: 'Çekirdek Kişi', ...cekirdek }, { id: 'kisi-y-b', ad: 'Yerel Kişi Adı' });
    await ekle(
      k,
      'okuma',
      { id: 'okuma-1', durum: 'okunuyor', notlar: 'özel bir not' },
      { id: 'okuma-2', durum: 'okundu', bitis: '2025-01-01' },
      { id: 'okuma-3', durum: 'planlandi' },
    );
    await ekle(k, 'hafiza', { metin: 'hafızadaki özel not', yazan: 'elle', olusturma: '2026-01-01', guncelleme: '2026-01-01' });
  });

  it('butun satirlar dolu; kayit adi ya da notu rapora girmez', async () => {
    const satirlar = await oku();
    expect(satirlar.slice(0, 4)).toEqual(['Tomril tanılama', 'Tomril: 0.1.0', 'Çekirdek: uygulama 3, kasa 3', 'Şema: 4']);
    expect(satirlar[4]).toMatch(/^Sistem: macOS .+ \(x86_64\)$/);
    expect(satirlar[5]).toMatch(/^Kasa: .*kasa\.db$/);
    // Two unverified local records await approval.
    expect(satirlar[6]).toBe('Sayılar: seçki 2 eser, 1 kişi; yerel 1 eser, 1 kişi; okuma 3 (okunuyor 1); onay bekleyen 2');
    expect(satirlar[7]).toBe("Claude Desktop: Claude Desktop bağlantısı henüz yalnız macOS'ta.");
    expect(JSON.parse(satirlar[8].slice('Ayarlar: '.length))).toEqual(tercihler);
    const rapor = satirlar.join('\n');
    for (const gizli of ['Gizli Başlık', 'Yerel Kişi Adı', 'Çekirdek Bir', 'özel bir not', 'hafızadaki']) expect(rapor).not.toContain(gizli);
  });

  it('ozet okunamazsa sayilar satiri okunamadi der, obur satirlar dolu kalir', async () => {
    const satirlar = await oku({ kasa: bozuk('GROUP BY durum') });
    expect(satirlar[6]).toBe('Sayılar: okunamadı');
    expect(satirlar[3]).toBe('Şema: 4');
    expect(satirlar[5]).not.toBe('Kasa: bilinmiyor');
  });

  it('onay sayisi okunamazsa 0 sayilir; meta okunamazsa surumler bilinmiyor', async () => {
    // The counts kept from an earlier read fail too, so that the count is read afresh and fails.
    const satirlar = await oku({ kasa: bozuk('dogrulandi = 0', 'kenar_sayaclari') });
    expect(satirlar[6]).toBe('Sayılar: seçki 2 eser, 1 kişi; yerel 1 eser, 1 kişi; okuma 3 (okunuyor 1); onay bekleyen 0');
    const metasiz = await oku({ kasa: bozuk("anahtar IN ('cekirdek_surum', 'sema_surumu')") });
    expect(metasiz.slice(2, 4)).toEqual(['Çekirdek: uygulama 3, kasa bilinmiyor', 'Şema: bilinmiyor']);
    expect(metasiz[6]).toMatch(/^Sayılar: seçki 2 eser/);
  });

  it('host komutlari reddederse kendi satirlari bilinmiyor olur; rapor yine cikar', async () => {
    const reddeden: CagriFonksiyonu = (komut) => Promise.reject(`bilinmeyen-komut: ${komut}`);
    const satirlar = await oku({ cagri: reddeden });
    expect(satirlar).toHaveLength(9);
    expect(satirlar[4]).toBe('Sistem: macOS bilinmiyor (bilinmiyor)');
    expect(satirlar[5]).toBe('Kasa: bilinmiyor');
    expect(satirlar[7]).toBe("Claude Desktop: Claude'daki durum okunamadı.");
    expect(satirlar[6]).toMatch(/^Sayılar: seçki 2 eser/);
  });
});

describe('panoya yazma', () => {
  it('pano yoksa ya da reddederse false', async () => {
    const yazilan: string[] = [];
    expect(await panoyaYaz('x', { writeText: async (m) => void yazilan.push(m) })).toBe(true);
    expect(yazilan).toEqual(['x']);
    expect(await panoyaYaz('x', undefined)).toBe(false);
    expect(await panoyaYaz('x', { writeText: () => Promise.reject(new DOMException('izin yok', 'NotAllowedError')) })).toBe(false);
  });
});
