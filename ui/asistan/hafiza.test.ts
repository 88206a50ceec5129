// Memory notes on a real vault file: normalisation and limits, who may change what, restoring a
// deleted note, and the switch.
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { denemeKasasi } from '../depo/deneme-kasasi';
import type { Istemci } from '../kopru/veritabani';
import {
  HafizaHatasi,
  hafizaAcikMi,
  hafizaDurumu,
  hafizayiAc,
  notEkle,
  notGuncelle,
  notlariListele,
  notSil,
  notuGeriGetir,
  notuNormallestir,
  tumNotlariSil,
} from './hafiza';

const T1 = '2026-01-01T10:00:00.000Z';
const T2 = '2026-02-01T10:00:00.000Z';

let k: Istemci;
beforeAll(async () => {
  k = await denemeKasasi({ gorunumler: false });
});
// Each test starts from no notes and memory on.
beforeEach(async () => {
  await k.calistir('DELETE FROM hafiza');
  await k.calistir("DELETE FROM meta WHERE anahtar = 'hafiza'");
});

const hataTuru = async (p: Promise<unknown>) => {
  try {
    await p;
  } catch (e) {
    return e instanceof HafizaHatasi ? [e.tur, e.message] : e;
  }
  return 'hata yok';
};

describe('normallestirme', () => {
  it.each([
    ['300 iki baytlik harf kabul', 'ş'.repeat(300), 'ş'.repeat(300)],
    ['satir sonu ve bosluklar tek bosluk', '  iki\n   \tkelime  ', 'iki kelime'],
  ])('%s', (_ad, girdi, beklenen) => expect(notuNormallestir(girdi)).toBe(beklenen));

  it.each([
    ['301 harf', 'ğ'.repeat(301), 'uzun', 'Not en çok 300 karakter olabilir.'],
    ['yalniz bosluk', ' \n\t ', 'bos', 'Not boş olamaz.'],
  ])('%s reddedilir', async (_ad, girdi, tur, mesaj) => {
    expect(await hataTuru(k.islem((y) => notEkle(y, girdi, 'elle', T1)))).toEqual([tur, mesaj]);
  });

  it('300 harflik not veritabanina yazilir ve ayni okunur', async () => {
    const { not } = await k.islem((y) => notEkle(y, 'İ'.repeat(300), 'elle', T1));
    expect(not.metin).toBe('İ'.repeat(300));
  });
});

describe('ekleme ve sinir', () => {
  it('ayni metin zaten_vardi; 50 notta dolu, ama var olan metin dolulukta da zaten_vardi', async () => {
    const ilk = await k.islem((y) => notEkle(y, 'not 0', 'yapay_zeka', T1));
    expect(ilk).toEqual({ durum: 'eklendi', not: { id: ilk.not.id, metin: 'not 0', yazan: 'yapay_zeka', olusturma: T1, guncelleme: T1 } });
    for (let i = 1; i < 50; i++) await k.islem((y) => notEkle(y, `not ${i}`, 'elle', T1));
    expect(await hataTuru(k.islem((y) => notEkle(y, 'elli birinci', 'elle', T1)))).toEqual(['dolu', 'Hafıza dolu (en çok 50 not).']);
    expect(await k.islem((y) => notEkle(y, '  not   0 ', 'elle', T2))).toEqual({ durum: 'zaten_vardi', not: ilk.not });
    expect(await notlariListele(k)).toHaveLength(50);
  });

  it('silinen numara yeni nota verilmez', async () => {
    const a = await k.islem((y) => notEkle(y, 'a', 'elle', T1));
    await k.islem((y) => notSil(y, a.not.id, 'elle'));
    const b = await k.islem((y) => notEkle(y, 'b', 'elle', T1));
    expect(b.not.id).toBeGreaterThan(a.not.id);
  });
});

describe('degistirme yetkisi', () => {
  it('yapay zeka kullanicinin notunu degistiremez; kullanici yapay zekaninkini degistirir ve not kullanicinin olur', async () => {
    const kullanici = (await k.islem((y) => notEkle(y, 'kullanıcının', 'elle', T1))).not;
    const yz = (await k.islem((y) => notEkle(y, 'yapay zekânın', 'yapay_zeka', T1))).not;
    const SALT = ['salt-okunur', 'Bu notu kullanıcı yazdı; yapay zekâ değiştiremez.'];
    expect(await hataTuru(k.islem((y) => notGuncelle(y, kullanici.id, 'x', 'yapay_zeka', T2)))).toEqual(SALT);
    expect(await hataTuru(k.islem((y) => notSil(y, kullanici.id, 'yapay_zeka')))).toEqual(SALT);
    expect(await hataTuru(k.islem((y) => notSil(y, 999, 'elle')))).toEqual(['yok', 'Bu numarada bir not yok.']);

    expect(await k.islem((y) => notGuncelle(y, yz.id, 'düzeltildi', 'elle', T2))).toEqual({
      durum: 'guncellendi',
      not: { ...yz, metin: 'düzeltildi', yazan: 'elle', guncelleme: T2 },
    });
    expect(await hataTuru(k.islem((y) => notGuncelle(y, yz.id, 'geri', 'yapay_zeka', T2)))).toEqual(SALT);
    // The new text equals another note: nothing is written.
    expect(await k.islem((y) => notGuncelle(y, yz.id, 'kullanıcının', 'elle', T2))).toEqual({ durum: 'zaten_vardi', not: kullanici });
    expect((await notlariListele(k)).map((n) => n.metin)).toEqual(['kullanıcının', 'düzeltildi']);
  });
});

describe('geri getirme ve anahtar', () => {
  it('silinen not eski numarasiyla doner; ayni metin araya eklendiyse hicbir sey donmez', async () => {
    const a = (await k.islem((y) => notEkle(y, 'geri gelecek', 'yapay_zeka', T1))).not;
    await k.islem((y) => notEkle(y, 'sonraki', 'elle', T2));
    const silinen = await k.islem((y) => notSil(y, a.id, 'elle'));
    await k.islem((y) => notuGeriGetir(y, silinen));
    expect(await notlariListele(k)).toEqual([a, expect.objectContaining({ metin: 'sonraki' })]);

    await k.islem((y) => notSil(y, a.id, 'elle'));
    const yeniden = (await k.islem((y) => notEkle(y, 'geri gelecek', 'elle', T2))).not;
    await k.islem((y) => notuGeriGetir(y, silinen));
    expect((await notlariListele(k)).filter((n) => n.metin === 'geri gelecek')).toEqual([yeniden]);
  });

  it('kapatmak notlari tutar; acmak satiri siler; tumunu sil', async () => {
    await k.islem((y) => notEkle(y, 'kalır', 'elle', T1));
    expect(await hafizaAcikMi(k)).toBe(true);
    await k.islem((y) => hafizayiAc(y, false));
    await k.islem((y) => hafizayiAc(y, false));
    expect(await hafizaDurumu(k)).toMatchObject({ acik: false, notlar: [{ metin: 'kalır' }] });
    await k.islem((y) => hafizayiAc(y, true));
    expect(await k.sorgula("SELECT * FROM meta WHERE anahtar = 'hafiza'")).toEqual([]);
    await k.islem((y) => tumNotlariSil(y));
    expect(await hafizaDurumu(k)).toEqual({ acik: true, notlar: [] });
  });
});
