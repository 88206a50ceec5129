import { beforeAll, describe, expect, it } from 'vitest';
import { ekle } from '../depo/deneme-kasasi';
import type { Istemci } from '../kopru/veritabani';
import { KayitYazmaHatasi } from './kayit-hatasi';
import {
  alanEtiketi,
  bekleyenDegisiklikler,
  cokluOnayla,
  farkiKaydet,
  onayla,
} from './onay';
import { bekleyenDegerMetni, bekleyenKimlikleri, bekleyenSatiri, kimlikAdlari } from './onay-gosterim';
import { kuyrukOzetSatiri, onayKuyrugu } from './onay-kuyrugu';
import { CEKIRDEK_ESER, CEKIRDEK_KISI, eserGirdisi, yazmaKasasi } from './yazma/deneme-verisi';
import { kisiSil } from './yazma/silme';
import { eserYaz } from './yazma/yazim';

let k: Istemci;

beforeAll(async () => {
  k = await yazmaKasasi();
});

const dogrulandi = async (tablo: string, id: string) =>
  (await k.sorgula<{ d: number }>(`SELECT dogrulandi AS d FROM ${tablo} WHERE id = ?`, [id]))[0]?.d;

const kuyrukOgesi = async (id: string) => (await onayKuyrugu(k)).satirlar.find((s) => s.id === id);

describe('asistanin degisiklikleri onay bekler', () => {
  it('onayli eser iki kez degisir, ilk onayli deger kalir; geri donen alan silinir; kullanicinin kaydi onaylar', async () => {
    const yeni = await eserYaz(k, eserGirdisi(), 'yapay_zeka');
    const id = yeni.id!;
    expect(yeni).toMatchObject({ durum: 'olusturuldu', fark: [], kayit: { dogrulandi: false } });
    expect(await bekleyenDegisiklikler(k, 'eser', id)).toEqual([]);
    expect(await kuyrukOgesi(id)).toMatchObject({ durum: 'yeni', degisen_alan_sayisi: 0 });

    await onayla(k, 'eser', id);
    expect(await dogrulandi('eser', id)).toBe(1);
    expect(await kuyrukOgesi(id)).toBeUndefined();

    const birinci = await eserYaz(
      k,
      eserGirdisi({ id, baslik: 'Sessiz Ev 2', disiplin: ['terim-disiplin-edebiyat', 'terim-disiplin-felsefe'] }),
      'yapay_zeka',
    );
    expect(birinci.fark.map((f) => f.alan)).toEqual(['baslik', 'disiplin']);
    expect(birinci.kayit!.dogrulandi).toBe(false);
    expect(await bekleyenDegisiklikler(k, 'eser', id)).toEqual([
      { alan: 'baslik', eski: 'Sessiz Ev', yeni: 'Sessiz Ev 2' },
      { alan: 'disiplin', eski: ['terim-disiplin-edebiyat'], yeni: ['terim-disiplin-edebiyat', 'terim-disiplin-felsefe'] },
    ]);
    expect(await kuyrukOgesi(id)).toMatchObject({ durum: 'degisti', degisen_alan_sayisi: 2 });

    // A second change of the same field keeps the approved value as the base.
    await eserYaz(k, eserGirdisi({ id, baslik: 'Sessiz Ev 3', disiplin: ['terim-disiplin-edebiyat', 'terim-disiplin-felsefe'] }), 'yapay_zeka');
    expect((await bekleyenDegisiklikler(k, 'eser', id))[0]).toEqual({ alan: 'baslik', eski: 'Sessiz Ev', yeni: 'Sessiz Ev 3' });

    // Back at the approved value: the row goes, the record stays unapproved.
    await eserYaz(k, eserGirdisi({ id, disiplin: ['terim-disiplin-edebiyat', 'terim-disiplin-felsefe'] }), 'yapay_zeka');
    expect((await bekleyenDegisiklikler(k, 'eser', id)).map((b) => b.alan)).toEqual(['disiplin']);
    await eserYaz(k, eserGirdisi({ id }), 'yapay_zeka');
    expect(await bekleyenDegisiklikler(k, 'eser', id)).toEqual([]);
    expect(await dogrulandi('eser', id)).toBe(0);
    expect(await kuyrukOgesi(id)).toMatchObject({ durum: 'yeni' });

    // No change keeps the state; the user's unchanged save approves.
    const ayni = await eserYaz(k, eserGirdisi({ id }), 'yapay_zeka');
    expect(ayni).toMatchObject({ durum: 'guncellendi', fark: [], kayit: { dogrulandi: false } });
    const kullanici = await eserYaz(k, eserGirdisi({ id }), 'elle');
    expect(kullanici).toMatchObject({ fark: [], kayit: { dogrulandi: true } });
    expect(await eserYaz(k, eserGirdisi({ id }), 'yapay_zeka')).toMatchObject({ fark: [], kayit: { dogrulandi: true } });
  });

  it('kullanicinin kaydi bekleyen satirlari temizler', async () => {
    const { id } = await eserYaz(k, eserGirdisi({ baslik: 'Temizlenecek' }), 'elle');
    await eserYaz(k, eserGirdisi({ id, baslik: 'Asistanın başlığı' }), 'yapay_zeka');
    expect(await bekleyenDegisiklikler(k, 'eser', id!)).toHaveLength(1);
    const s = await eserYaz(k, eserGirdisi({ id, baslik: 'Kullanıcının başlığı' }), 'elle');
    expect(s.kayit!.dogrulandi).toBe(true);
    expect(await bekleyenDegisiklikler(k, 'eser', id!)).toEqual([]);
  });

  it('karsilastirma JSON metniyle: sayi ile metin, liste sirasi, eksik ile null', async () => {
    const id = 'eser-y-json';
    const kaydet = (alan: string, eski: unknown, yeni: unknown) => farkiKaydet(k, 'eser', id, 'yapay_zeka', true, [{ alan, eski, yeni }]);
    await kaydet('yayin_yili', 1983, '1983');
    await kaydet('akim', ['a', 'b'], ['b', 'a']);
    await kaydet('ozgun_baslik', undefined, 'X');
    expect(await k.sorgula('SELECT alan, eski, yeni FROM onay_farki WHERE kayit_id = ? ORDER BY alan', [id])).toEqual([
      { alan: 'akim', eski: '["a","b"]', yeni: '["b","a"]' },
      { alan: 'ozgun_baslik', eski: 'null', yeni: '"X"' },
      { alan: 'yayin_yili', eski: '1983', yeni: '"1983"' },
    ]);
    await kaydet('ozgun_baslik', 'X', null);
    await kaydet('akim', ['b', 'a'], ['a', 'b']);
    expect((await bekleyenDegisiklikler(k, 'eser', id)).map((b) => b.alan)).toEqual(['yayin_yili']);
    // A record that was never approved and has no rows gets none.
    await farkiKaydet(k, 'baski', 'baski-yeni', 'yapay_zeka', false, [{ alan: 'baslik', eski: 'a', yeni: 'b' }]);
    await farkiKaydet(k, 'baski', 'baski-yeni', 'yapay_zeka', undefined, [{ alan: 'baslik', eski: 'a', yeni: 'b' }]);
    expect(await bekleyenDegisiklikler(k, 'baski', 'baski-yeni')).toEqual([]);
    await k.calistir('DELETE FROM onay_farki WHERE kayit_id = ?', [id]);
  });
});

describe('onaylama', () => {
  it('tek ve coklu onay; cekirdek kayit reddedilir ve topluca onaylanan hicbiri kalmaz', async () => {
    await ekle(
      k,
      'eser',
      { id: 'eser-y-onay-1', baslik: 'Bir', yayin_yili: 2000 },
      { id: 'eser-y-onay-2', baslik: 'İki', yayin_yili: 2000 },
    );
    await ekle(k, 'kisi', { id: 'kisi-y-onay', ad: 'Onay Bekleyen' });
    await ekle(k, 'baski', { id: 'baski-onay', baslik: 'Baskı', yayinevi: 'Y', yayin_yili: 2001, format: 'basili' });
    await ekle(k, 'onay_farki', { tur: 'eser', kayit_id: 'eser-y-onay-1', alan: 'baslik', eski: '"Eski"', yeni: '"Bir"' });

    const toplu = k.islem((y) =>
      cokluOnayla(y, [
        { tur: 'eser', id: 'eser-y-onay-1' },
        { tur: 'eser', id: CEKIRDEK_ESER },
        { tur: 'kisi', id: 'kisi-y-onay' },
      ]),
    );
    await expect(toplu).rejects.toBeInstanceOf(KayitYazmaHatasi);
    await expect(toplu).rejects.toMatchObject({ kod: 'cekirdek-kaydi-salt-okunur', id: CEKIRDEK_ESER });
    expect(await dogrulandi('eser', 'eser-y-onay-1')).toBe(0);
    expect(await bekleyenDegisiklikler(k, 'eser', 'eser-y-onay-1')).toHaveLength(1);
    await expect(onayla(k, 'kisi', CEKIRDEK_KISI)).rejects.toThrow(
      "cekirdek-kaydi-salt-okunur: 'kisi-victor-hugo' seçkiden gelen bir kayıt; uygulamada değiştirilemez.",
    );

    await k.islem((y) =>
      cokluOnayla(y, [
        { tur: 'eser', id: 'eser-y-onay-1' },
        { tur: 'kisi', id: 'kisi-y-onay' },
        { tur: 'baski', id: 'baski-onay' },
      ]),
    );
    expect([await dogrulandi('eser', 'eser-y-onay-1'), await dogrulandi('kisi', 'kisi-y-onay'), await dogrulandi('baski', 'baski-onay')]).toEqual([1, 1, 1]);
    expect(await bekleyenDegisiklikler(k, 'eser', 'eser-y-onay-1')).toEqual([]);
    await onayla(k, 'eser', 'eser-y-onay-2');
    expect(await dogrulandi('eser', 'eser-y-onay-2')).toBe(1);
    await expect(onayla(k, 'okuma' as 'eser', 'x')).rejects.toThrow(/gecersiz-tur/);
  });
});

describe('onay kuyrugu', () => {
  it('degisenler once, sonra tur, katlanmis ad ve id; ozetler; suzgec ve sayfalama', async () => {
    const kk = await yazmaKasasi();
    await ekle(
      kk,
      'kisi',
      { id: 'kisi-y-peyami', ad: 'Peyami Safa', dogum_yili: 1899, olum_yili: 1961 },
      { id: 'kisi-y-ozdemir', ad: 'Özdemir Asaf', dogum_yili: 1923 },
      { id: 'kisi-y-onayli', ad: 'Onaylı', dogrulandi: 1 },
      { id: 'kisi-y-emekli', ad: 'Emekli', kullanim_disi: 1, yerine: CEKIRDEK_KISI },
      { id: 'kisi-cekirdek-onaysiz', ad: 'Çekirdek', kaynak: 'cekirdek', cekirdek_surum: 1 },
    );
    await ekle(
      kk,
      'eser',
      { id: 'eser-y-ayna', baslik: 'Ayna', yayin_yili: 1950 },
      { id: 'eser-y-agac', baslik: 'ağaç', yayin_yili: -40 },
      { id: 'eser-y-deneme-b', baslik: 'Deneme', yayin_yili: 1990 },
      { id: 'eser-y-deneme-a', baslik: 'Deneme', yayin_yili: 1990 },
      { id: 'eser-y-zebra', baslik: 'Zebra', yayin_yili: 2001 },
    );
    await ekle(
      kk,
      'eser_kisi',
      { eser_id: 'eser-y-agac', kisi_id: 'kisi-y-peyami', rol: 'yazar', sira: 1 },
      { eser_id: 'eser-y-agac', kisi_id: 'kisi-y-ozdemir', rol: 'yazar', sira: 0 },
      { eser_id: 'eser-y-agac', kisi_id: 'kisi-y-onayli', rol: 'editor', sira: 0 },
    );
    await ekle(kk, 'baski', { id: 'baski-x', baslik: 'Kitap', yayinevi: 'YKY', yayin_yili: 2001, format: 'basili' });
    await ekle(
      kk,
      'onay_farki',
      { tur: 'eser', kayit_id: 'eser-y-zebra', alan: 'baslik', eski: '"Z"', yeni: '"Zebra"' },
      { tur: 'eser', kayit_id: 'eser-y-zebra', alan: 'yayin_yili', eski: '2000', yeni: '2001' },
    );

    const { satirlar, toplam } = await onayKuyrugu(kk);
    expect(toplam).toBe(8);
    expect(satirlar.map((s) => s.id)).toEqual([
      'eser-y-zebra',
      'baski-x',
      'eser-y-agac',
      'eser-y-ayna',
      'eser-y-deneme-a',
      'eser-y-deneme-b',
      'kisi-y-ozdemir',
      'kisi-y-peyami',
    ]);
    const ogeler = new Map(satirlar.map((s) => [s.id, s]));
    expect(ogeler.get('eser-y-zebra')).toMatchObject({ durum: 'degisti', degisen_alan_sayisi: 2 });
    expect(ogeler.get('eser-y-agac')).toEqual({
      tur: 'eser', id: 'eser-y-agac', ad: 'ağaç', ozet_metin: 'Özdemir Asaf, Peyami Safa', ozet_yil: -40, ozet_yil_bitis: null,
      durum: 'yeni', degisen_alan_sayisi: 0,
    });
    expect(ogeler.get('baski-x')).toMatchObject({ tur: 'baski', ozet_metin: 'YKY', ozet_yil: 2001, ozet_yil_bitis: null });
    expect(ogeler.get('kisi-y-peyami')).toMatchObject({ tur: 'kisi', ozet_metin: null, ozet_yil: 1899, ozet_yil_bitis: 1961 });

    expect(await onayKuyrugu(kk, { tur: 'kisi' })).toMatchObject({ toplam: 2 });
    const sayfa = await onayKuyrugu(kk, { sinir: 2, atla: 1 });
    expect(sayfa.satirlar.map((s) => s.id)).toEqual(['baski-x', 'eser-y-agac']);
    expect(sayfa.toplam).toBe(8);
    expect(await onayKuyrugu(kk, { tur: 'eser', sinir: 0 })).toEqual({ satirlar: [], toplam: 5 });
  });

  it.each([
    [{ tur: 'kisi', ozet_metin: null, ozet_yil: 1899, ozet_yil_bitis: 1961 }, '1899 – 1961'],
    [{ tur: 'kisi', ozet_metin: null, ozet_yil: 1923, ozet_yil_bitis: null }, '1923 –'],
    [{ tur: 'kisi', ozet_metin: null, ozet_yil: null, ozet_yil_bitis: 1990 }, '? – 1990'],
    [{ tur: 'kisi', ozet_metin: null, ozet_yil: -384, ozet_yil_bitis: -322 }, 'M.Ö. 384 – M.Ö. 322'],
    [{ tur: 'kisi', ozet_metin: null, ozet_yil: null, ozet_yil_bitis: null }, ''],
    [{ tur: 'eser', ozet_metin: 'A, B', ozet_yil: 1922, ozet_yil_bitis: null }, 'A, B · 1922'],
    [{ tur: 'eser', ozet_metin: null, ozet_yil: -40, ozet_yil_bitis: null }, 'M.Ö. 40'],
    [{ tur: 'baski', ozet_metin: 'YKY', ozet_yil: null, ozet_yil_bitis: null }, 'YKY'],
  ] as const)('ozet satiri %o', (oge, beklenen) => {
    expect(kuyrukOzetSatiri(oge)).toBe(beklenen);
  });
});

describe('bekleyen degerlerin gosterimi', () => {
  it('kimlikler adlarla; silinmis kisi ciplak kimlik; degerler sozcuklerle', async () => {
    await ekle(
      k,
      'kisi',
      { id: 'kisi-y-ayse', ad: 'Ayşe', dogum_yili: 1950 },
      { id: 'kisi-y-mehmet', ad: 'Mehmet' },
      { id: 'kisi-y-aristo', ad: 'Aristoteles', dogum_yili: -384, olum_yili: -322 },
      { id: 'kisi-y-olu', ad: 'Ölü', olum_yili: 1900 },
    );
    const { id } = await eserYaz(k, eserGirdisi({ baslik: 'Gösterim', yazar: ['kisi-y-ayse'] }), 'elle');
    await eserYaz(k, eserGirdisi({ id, baslik: 'Gösterim', yazar: ['kisi-y-mehmet', 'kisi-y-aristo'], disiplin: ['terim-disiplin-felsefe'] }), 'yapay_zeka');
    // The old author is no longer linked, so they can be deleted; the pending value still names them.
    expect(await k.islem((y) => kisiSil(y, 'kisi-y-ayse'))).toEqual({ durum: 'silindi' });

    const bekleyenler = await bekleyenDegisiklikler(k, 'eser', id!);
    const adlar = await kimlikAdlari(k, [...bekleyenKimlikleri(bekleyenler), 'kisi-y-olu', CEKIRDEK_ESER]);
    const goster = (alan: string) => {
      const b = bekleyenler.find((x) => x.alan === alan)!;
      return [bekleyenDegerMetni(alan, b.eski, adlar), bekleyenDegerMetni(alan, b.yeni, adlar)];
    };
    expect(goster('yazar')).toEqual(['kisi-y-ayse', 'Mehmet, Aristoteles (M.Ö. 384 – M.Ö. 322)']);
    expect(goster('disiplin')).toEqual(['Edebiyat', 'Felsefe']);
    expect(adlar.get('kisi-y-olu')).toBe('Ölü (? – 1900)');
    expect(adlar.get(CEKIRDEK_ESER)).toBe('Sefiller (1862)');
    expect(bekleyenSatiri(false, bekleyenler)).toBe('Yapay zekâ değiştirdi: Disiplin, Yazarlar · onayınızı bekliyor');
    expect(bekleyenSatiri(true, bekleyenler)).toBeNull();
    expect(bekleyenSatiri(false, [])).toBeNull();

    const bos = new Map<string, string>();
    expect(
      [
        bekleyenDegerMetni('ozgun_baslik', null, bos),
        bekleyenDegerMetni('akim', [], bos),
        bekleyenDegerMetni('yayin_yili_yaklasik', true, bos),
        bekleyenDegerMetni('dogum_yili_yaklasik', false, bos),
        bekleyenDegerMetni('yayin_yili', -375, bos),
        bekleyenDegerMetni('sayfa', -3, bos),
        bekleyenDegerMetni('fiyat', 12.5, bos),
        bekleyenDegerMetni('baslik', 'terimsiz metin', bos),
      ],
    ).toEqual(['boş', 'boş', 'evet', 'hayır', 'M.Ö. 375', '-3', '12.5', 'terimsiz metin']);
    expect([alanEtiketi('z_dil_kaynak'), alanEtiketi('format'), alanEtiketi('donem_elle'), alanEtiketi('yeni_alan'), alanEtiketi('constructor')]).toEqual([
      'Dil zorluğu kaynağı', 'Biçim', 'Dönem', 'yeni_alan', 'constructor',
    ]);
  });
});
