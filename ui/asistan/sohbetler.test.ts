// The chat store on a real vault file: identifiers and titles, message numbering and the chat's
// provider, and the monthly usage sum.
import { beforeEach, describe, expect, it } from 'vitest';
import { denemeKasasi } from '../depo/deneme-kasasi';
import type { Istemci } from '../kopru/veritabani';
import {
  ayAraligi,
  baslikYap,
  donemKullanimi,
  mesajEkle,
  sohbetGetir,
  sohbetiAdlandir,
  sohbetleriListele,
  sohbetMesajlari,
  sohbetOlustur,
  sohbetSayisi,
  sohbetSil,
  tumSohbetleriSil,
  yeniSohbetKimligi,
  type YeniMesaj,
} from './sohbetler';

let k: Istemci;
const yeniKasa = async () => {
  k = await denemeKasasi({ gorunumler: false });
};

const olustur = (id: string, zaman = '2026-03-01T09:00:00.000Z') =>
  sohbetOlustur(k, { id, baslik: 'B', saglayici: 'gemini', model: 'gemini-x', zaman });

describe('kimlik ve baslik', () => {
  it('kimlik UTC anindan ve rastgele dort karakterden', () => {
    expect(yeniSohbetKimligi(new Date('2026-07-04T01:02:03.456Z'), 'ABCDEF12-3456')).toBe('sohbet-20260704-010203-abcd');
  });

  it.each([
    ['bos', ' \n ', 'Yeni sohbet'],
    ['kisa, bosluklari daraltilmis', '  Merhaba\n\n dünya ', 'Merhaba dünya'],
    ['tam 60', 'x'.repeat(60), 'x'.repeat(60)],
    ['45. konumdaki boslukta kesilir', `${'a'.repeat(45)} ${'b'.repeat(34)}`, `${'a'.repeat(45)}…`],
    ['30. konumdan sonra bosluk yoksa 60ta', `${'a'.repeat(20)} ${'b'.repeat(59)}`, `${'a'.repeat(20)} ${'b'.repeat(39)}…`],
    ['iki baytlik harfler karakter sayilir', 'ş'.repeat(80), `${'ş'.repeat(60)}…`],
  ])('%s', (_ad, metin, beklenen) => expect(baslikYap(metin)).toBe(beklenen));
});

describe('mesajlar', () => {
  beforeEach(yeniKasa);
  it('sira 0dan artar; arac mesaji sohbetin saglayicisini korur; parcalar, ham ve kullanim geri okunur', async () => {
    await olustur('s1');
    const kullanici: YeniMesaj = { rol: 'kullanici', parcalar: [{ tur: 'metin', metin: 'Selam' }], zaman: '2026-03-01T09:00:01.000Z' };
    const asistan: YeniMesaj = {
      rol: 'asistan',
      parcalar: [{ tur: 'arac_cagrisi', kimlik: 'c1', ad: 'tomril_ozet', girdi: {} }],
      ham: [{ type: 'tool_use', id: 'c1' }],
      saglayici: 'anthropic',
      model: 'claude-x',
      durma: 'bitti',
      kullanim: { giris: 100, cikis: 7, onbellek: 0 },
      zaman: '2026-03-01T09:00:02.000Z',
    };
    const arac: YeniMesaj = {
      rol: 'arac',
      parcalar: [{ tur: 'arac_sonucu', kimlik: 'c1', ad: 'tomril_ozet', cikti: '{}', hata: false }],
      zaman: '2026-03-01T09:00:03.000Z',
    };
    expect(await mesajEkle(k, 's1', kullanici)).toBe(0);
    expect(await mesajEkle(k, 's1', asistan)).toBe(1);
    expect(await mesajEkle(k, 's1', arac)).toBe(2);
    expect(await sohbetGetir(k, 's1')).toMatchObject({ saglayici: 'anthropic', model: 'claude-x', guncelleme: '2026-03-01T09:00:03.000Z' });
    const m = await sohbetMesajlari(k, 's1');
    expect(m[0]).toEqual({ sira: 0, ...kullanici, saglayici: null, model: null, durma: null, kullanim: null });
    expect(m[1]).toEqual({ sira: 1, ...asistan });
    expect(m[2]).not.toHaveProperty('ham');
  });

  it('liste son mesaja gore; ad degistirme bosluklari daraltir, bosu reddeder; silme mesajlariyla', async () => {
    await olustur('s1', '2026-03-01T09:00:00.000Z');
    await olustur('s2', '2026-03-02T09:00:00.000Z');
    await mesajEkle(k, 's1', { rol: 'kullanici', parcalar: [], zaman: '2026-03-03T00:00:00.000Z' });
    expect((await sohbetleriListele(k)).map((s) => s.id)).toEqual(['s1', 's2']);
    await sohbetiAdlandir(k, 's1', '  Yeni \n ad ');
    expect((await sohbetGetir(k, 's1'))?.baslik).toBe('Yeni ad');
    await expect(sohbetiAdlandir(k, 's1', ' ')).rejects.toThrow('sohbet-basligi-bos');
    await sohbetSil(k, 's1');
    expect(await k.sorgula('SELECT COUNT(*) AS n FROM sohbet_mesaj')).toEqual([{ n: 0 }]);
    expect(await tumSohbetleriSil(k)).toBe(1);
    expect(await sohbetSayisi(k)).toBe(0);
  });
});

describe('yarida kalan yazim', () => {
  beforeEach(yeniKasa);

  it('sohbetin guncellenmesi basarisiz olursa mesaj da yazilmaz; sonraki ekleme ayni numarayi alir', async () => {
    await olustur('s1');
    await mesajEkle(k, 's1', { rol: 'kullanici', parcalar: [{ tur: 'metin', metin: 'ilk' }], zaman: '2026-03-01T09:00:01.000Z' });
    // The step after the insert fails, as a full disk or a lock timeout would make it fail.
    await k.calistir(
      "CREATE TEMP TRIGGER ariza BEFORE UPDATE ON sohbet BEGIN SELECT RAISE(ABORT, 'disk dolu'); END",
    );
    const ikinci: YeniMesaj = { rol: 'asistan', parcalar: [{ tur: 'metin', metin: 'yarım' }], saglayici: 'openai', model: 'm', zaman: '2026-03-01T09:00:02.000Z' };
    await expect(mesajEkle(k, 's1', ikinci)).rejects.toMatch(/disk dolu/);
    expect((await sohbetMesajlari(k, 's1')).map((m) => m.sira)).toEqual([0]);
    expect(await sohbetGetir(k, 's1')).toMatchObject({ saglayici: 'gemini', guncelleme: '2026-03-01T09:00:01.000Z' });

    await k.calistir('DROP TRIGGER ariza');
    expect(await mesajEkle(k, 's1', ikinci)).toBe(1);
  });
});

describe('kullanim', () => {
  beforeEach(yeniKasa);
  it('yalniz saglayicili asistan mesajlari; ay sonu anindaki mesaj sonraki aya', async () => {
    await olustur('s1');
    const ay = ayAraligi(new Date(2026, 2, 15));
    const asistan = (zaman: string, saglayici: string | null, giris: number | null): YeniMesaj => ({
      rol: 'asistan',
      parcalar: [],
      saglayici,
      model: 'm',
      durma: 'bitti',
      kullanim: giris === null ? null : { giris, cikis: 2, onbellek: 1 },
      zaman,
    });
    await mesajEkle(k, 's1', asistan(ay.baslangic, 'openai', 10));
    await mesajEkle(k, 's1', asistan(ay.baslangic, 'gemini', 5));
    await mesajEkle(k, 's1', asistan(ay.baslangic, 'gemini', null));
    await mesajEkle(k, 's1', asistan(ay.baslangic, null, 1000));
    await mesajEkle(k, 's1', asistan(ay.bitis, 'openai', 1000));
    await mesajEkle(k, 's1', { rol: 'kullanici', parcalar: [], saglayici: 'openai', kullanim: { giris: 1000, cikis: 0, onbellek: 0 }, zaman: ay.baslangic });
    expect(await donemKullanimi(k, ay.baslangic, ay.bitis)).toEqual([
      { saglayici: 'gemini', giris: 5, cikis: 2, onbellek: 1 },
      { saglayici: 'openai', giris: 10, cikis: 2, onbellek: 1 },
    ]);
    expect(new Date(ay.baslangic).getDate()).toBe(1);
    expect(new Date(ay.bitis).getMonth()).toBe(3);
  });
});
