// The vault's files through the real host: paths and the location marker, the backups folder, the
// export writer and the folder-revealing commands.
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { sunucuBaslat, type TestSunucusu } from '../../tests/kopru/sunucu';
import { cagir } from './cagri';

describe('TOMRIL_KASA ile kasa dosyalari', () => {
  const kasaDizini = () => join(testSunucusu().dizin, 'kasa');

  it('yol, bilgi ve yedekler klasoru TOMRIL_KASA klasorunu izler', async () => {
    const kasa = join(kasaDizini(), 'kasa.db');
    expect(await cagir('yol_kasa')).toBe(kasa);
    expect(statSync(kasaDizini()).isDirectory()).toBe(true);
    expect(await cagir('kasa_bilgisi')).toStrictEqual({
      yol: kasa,
      varsayilan_yol: kasa,
      isaretli: false,
      ortam_ezmesi: true,
      boyut: null,
      wal_boyutu: null,
    });
    writeFileSync(kasa, 'x'.repeat(3000));
    expect(await cagir('kasa_bilgisi')).toMatchObject({ boyut: 3000, wal_boyutu: null });
    expect(await cagir('yol_yedekler')).toBe(join(kasaDizini(), 'yedekler'));
  });

  it('yedekler listelenir; yedek_sil klasor disina cikamaz', async () => {
    const yedekler = (await cagir('yol_yedekler')) as string;
    // Backups are finished SQLite files; the list offers nothing else under a backup's name.
    const yedek = async (ad: string, satir: number) => {
      await cagir('db_ac', { ad: 'yedek', yol: join(yedekler, ad), secenekler: { journalKipi: 'delete' } });
      await cagir('db_calistir', { ad: 'yedek', sql: 'CREATE TABLE t(a)' });
      for (let i = 0; i < satir; i++) await cagir('db_calistir', { ad: 'yedek', sql: 'INSERT INTO t VALUES (randomblob(3000))' });
      await cagir('db_kapat', { ad: 'yedek' });
      return statSync(join(yedekler, ad)).size;
    };
    const elle = await yedek('kasa-20240105-093000-elle.db', 3);
    const otomatik = await yedek('kasa-20240201-080000-otomatik.db', 0);
    writeFileSync(join(yedekler, 'kasa-20240301-080000-elle.db'), 'yarim kalmis');
    writeFileSync(join(yedekler, '.donus-hazirlik.db'), '');
    writeFileSync(join(yedekler, '.donus-hazirlik.db-wal'), '');
    writeFileSync(join(kasaDizini(), 'kasa-dis.db'), 'dokunulmaz');
    expect(await cagir('yedekleri_listele')).toStrictEqual([
      { ad: 'kasa-20240201-080000-otomatik.db', boyut: otomatik },
      { ad: 'kasa-20240105-093000-elle.db', boyut: elle },
    ]);
    rmSync(join(yedekler, 'kasa-20240301-080000-elle.db'));

    for (const ad of ['../kasa-dis.db', 'kasa-/../../kasa-dis.db', `${kasaDizini()}/kasa-dis.db`, 'kasa-\u0000.db'])
      await expect(cagir('yedek_sil', { ad })).rejects.toBe(
        `yedek-adi-gecersiz: '${ad.replace('\u0000', '\\0')}' bir yedek adi degil`,
      );
    expect(readFileSync(join(kasaDizini(), 'kasa-dis.db'), 'utf8')).toBe('dokunulmaz');
    await expect(cagir('yedek_sil', { ad: 5 })).rejects.toMatch(/^gecersiz-arguman: yedek_sil: 'ad'/);

    expect(await cagir('yedek_sil', { ad: 'kasa-20240201-080000-otomatik.db' })).toBeNull();
    await expect(cagir('yedek_sil', { ad: 'kasa-20240201-080000-otomatik.db' })).rejects.toBe(
      "yedek-silinemedi: 'kasa-20240201-080000-otomatik.db' (No such file or directory)",
    );
    expect(await cagir('donus_hazirligini_sil')).toBeNull();
    expect(readdirSync(yedekler)).toStrictEqual(['kasa-20240105-093000-elle.db']);
  });

  it('eski goc yedekleri yeni adlariyla yedekler klasorune tasinir', async () => {
    writeFileSync(join(kasaDizini(), 'kasa.db.sema2-20230105-0930.yedek'), 's2');
    writeFileSync(join(kasaDizini(), 'kasa.db.sema3-2023-0930.yedek'), 'bozuk ad');
    expect(await cagir('eski_goc_yedeklerini_tasi')).toBe(1);
    expect(readFileSync(join(kasaDizini(), 'yedekler', 'kasa-20230105-093000-goc-sema2.db'), 'utf8')).toBe('s2');
    expect(existsSync(join(kasaDizini(), 'kasa.db.sema3-2023-0930.yedek'))).toBe(true);
    expect(await cagir('eski_goc_yedeklerini_tasi')).toBe(0);
  });
});

describe('disa_aktarim_yaz', () => {
  let hedef: string;
  beforeAll(() => {
    hedef = join(testSunucusu().dizin, 'aktarimlar');
    mkdirSync(hedef);
  });

  it('gecersiz bir girdi hicbir sey kurmadan reddedilir', async () => {
    for (const yol of ['../x', '/x', 'a//b', 'a/', 'C:x'])
      await expect(
        cagir('disa_aktarim_yaz', { hedef, ad: 'A', dosyalar: [{ yol: 'BENIOKU.md', icerik: '' }, { yol, icerik: '' }] }),
      ).rejects.toBe(`disa-aktarim-yolu-gecersiz: '${yol}'`);
    await expect(cagir('disa_aktarim_yaz', { hedef, ad: '../A', dosyalar: [] })).rejects.toBe(
      "disa-aktarim-adi-gecersiz: '../A'",
    );
    await expect(cagir('disa_aktarim_yaz', { hedef: join(hedef, 'yok'), ad: 'A', dosyalar: [] })).rejects.toBe(
      `disa-aktarim-hedef-yok: '${join(hedef, 'yok')}' bir klasor degil`,
    );
    expect(readdirSync(hedef)).toStrictEqual([]);
  });

  it('ayni dakikadaki ikinci aktarim " (2)" alir; alt klasorler kurulur', async () => {
    const ad = 'Tomril dışa aktarım 2024-05-01 14.30';
    const dosyalar = [
      { yol: 'okumalar.csv', icerik: '\uFEFFokuma_id\r\n' },
      { yol: 'markdown/okumalar/o-1.md', icerik: '---\nid: o-1\n---\n\n# Başlık\n' },
    ];
    expect(await cagir('disa_aktarim_yaz', { hedef, ad, dosyalar })).toBe(join(hedef, ad));
    expect(await cagir('disa_aktarim_yaz', { hedef, ad, dosyalar })).toBe(join(hedef, `${ad} (2)`));
    expect(readFileSync(join(hedef, `${ad} (2)`, 'okumalar.csv'), 'utf8')).toBe('\uFEFFokuma_id\r\n');
    expect(readFileSync(join(hedef, ad, 'markdown', 'okumalar', 'o-1.md'), 'utf8')).toContain('# Başlık');
  });
});

describe('isaret, cekirdek ve klasor gosterme', () => {
  let sunucu: TestSunucusu;
  let kaynaklar: string;
  const veri = () => join(sunucu.dizin, 'veri', 'tomril');

  beforeAll(async () => {
    kaynaklar = mkdtempSync(join(tmpdir(), 'tomril-kaynak-'));
    // No vault override, no desktop and no applications: revealing has nothing to open with.
    sunucu = await sunucuBaslat({ TOMRIL_KASA: '', TOMRIL_KAYNAKLAR: kaynaklar, XDG_DATA_DIRS: kaynaklar });
  });
  afterAll(async () => {
    await sunucu.durdur();
    rmSync(kaynaklar, { recursive: true, force: true });
  });

  it('yol_cekirdek kaynaklar klasorunden gelir, yoksa kodlu hata verir', async () => {
    const dosya = join(kaynaklar, 'cekirdek.db');
    await expect(sunucu.cagri('yol_cekirdek')).rejects.toBe(
      `cekirdek-bulunamadi: paketlenmis 'cekirdek.db' beklenen yerde yok (${dosya}). Uygulama paketi eksik derlenmis olabilir; sozluk olmadan kasa acilmaz.`,
    );
    writeFileSync(dosya, '');
    expect(await sunucu.cagri('yol_cekirdek')).toBe(dosya);
  });

  it('isaret kasayi baska yere gosterir; kaldirilinca varsayilana doner', async () => {
    expect(await sunucu.cagri('yol_kasa')).toBe(join(veri(), 'kasa.db'));
    const tasinmis = join(sunucu.dizin, 'disk', 'kasa.db');
    const isaret = join(veri(), 'kasa-yeri.json');
    writeFileSync(isaret, JSON.stringify({ kasa: tasinmis, surum: 1 }));
    await expect(sunucu.cagri('yol_kasa')).rejects.toBe(
      `kasa-bulunamadi: kasa '${tasinmis}' yerinde yok. Kasa tasinmis ve o disk takili olmayabilir.`,
    );
    expect(existsSync(join(sunucu.dizin, 'disk'))).toBe(false);

    mkdirSync(join(sunucu.dizin, 'disk'));
    writeFileSync(tasinmis, 'kasa');
    expect(await sunucu.cagri('yol_kasa')).toBe(tasinmis);
    expect(await sunucu.cagri('kasa_bilgisi')).toStrictEqual({
      yol: tasinmis,
      varsayilan_yol: join(veri(), 'kasa.db'),
      isaretli: true,
      ortam_ezmesi: false,
      boyut: 4,
      wal_boyutu: null,
    });
    // The backups stay in the data folder.
    expect(await sunucu.cagri('yol_yedekler')).toBe(join(veri(), 'yedekler'));

    writeFileSync(isaret, '{"kasa":"disk/kasa.db","surum":1}');
    await expect(sunucu.cagri('kasa_bilgisi')).rejects.toBe(
      `kasa-isareti-bozuk: '${isaret}' gorece bir yol gosteriyor (disk/kasa.db).`,
    );
    expect(await sunucu.cagri('kasa_isaretini_kaldir')).toBeNull();
    expect(existsSync(isaret)).toBe(false);
    expect(await sunucu.cagri('kasa_isaretini_kaldir')).toBeNull();
    expect(await sunucu.cagri('yol_kasa')).toBe(join(veri(), 'kasa.db'));
  });

  it('gosterme komutlari klasoru kurar, acamazsa kodlu hata verir', async () => {
    const gunluk = join(sunucu.dizin, 'durum', 'app.tomril');
    rmSync(gunluk, { recursive: true, force: true });
    await expect(sunucu.cagri('gunluk_klasorunu_goster')).rejects.toMatch(/^gunluk-dizini-acilamadi: ./);
    expect(statSync(gunluk).isDirectory()).toBe(true);

    rmSync(join(veri(), 'yedekler'), { recursive: true, force: true });
    await expect(sunucu.cagri('yedekler_klasorunu_goster')).rejects.toMatch(/^yedek-dizini-acilamadi: ./);
    expect(statSync(join(veri(), 'yedekler')).isDirectory()).toBe(true);

    writeFileSync(join(veri(), 'kasa.db'), '');
    await expect(sunucu.cagri('kasa_klasorunu_goster')).rejects.toMatch(/^kasa-gosterilemedi: ./);
    await expect(sunucu.cagri('konumu_goster', { yol: join(sunucu.dizin, 'yok') })).rejects.toBe(
      'konum-gosterilemedi: No such file or directory',
    );
  });
});
