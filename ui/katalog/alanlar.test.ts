import { describe, expect, it } from 'vitest';
import { ALAN_SOZLUGU } from './alanlar';
import { KAYIT_TURLERI } from './degerler';
import { ESER_ILISKI_ALANLARI, ESER_KISI_ALANLARI, ESER_TERIM_ALANLARI, KISI_KATMAN_ALANLARI, KISI_TERIM_ALANLARI } from './depolama';
import { baskiDogrula, eserDogrula, kisiDogrula, okumaDogrula } from './dogrulama';

const adlar = (tur: keyof typeof ALAN_SOZLUGU, suz: (a: (typeof ALAN_SOZLUGU)['eser']['alanlar'][number]) => boolean) =>
  ALAN_SOZLUGU[tur].alanlar.filter(suz).map((a) => a.ad);

describe('alan sozlugu', () => {
  it('her tur id ile baslar, alan sayilari sabit', () => {
    expect(Object.keys(ALAN_SOZLUGU)).toEqual([...KAYIT_TURLERI]);
    for (const tur of KAYIT_TURLERI) expect(ALAN_SOZLUGU[tur].alanlar[0]).toMatchObject({ ad: 'id', zorunlu: false, liste: false });
    expect(KAYIT_TURLERI.map((t) => ALAN_SOZLUGU[t].alanlar.length)).toEqual([17, 21, 13, 13]);
  });

  it('depolama eslemeleri sozlukteki eksenli ve referansli alanlarla ayni sirada ortusur', () => {
    expect(ESER_TERIM_ALANLARI.map(([a]) => a)).toEqual(adlar('eser', (a) => a.eksen !== undefined));
    for (const [alan, eksen] of ESER_TERIM_ALANLARI) {
      expect(ALAN_SOZLUGU.eser.alanlar.find((a) => a.ad === alan)!.eksen).toBe(eksen);
    }
    expect(KISI_TERIM_ALANLARI.map(([a]) => a)).toEqual(adlar('kisi', (a) => a.eksen !== undefined));
    for (const [alan, eksen] of KISI_TERIM_ALANLARI) {
      expect(ALAN_SOZLUGU.kisi.alanlar.find((a) => a.ad === alan)!.eksen).toBe(eksen);
    }
    expect([...ESER_KISI_ALANLARI, ...ESER_ILISKI_ALANLARI]).toEqual(adlar('eser', (a) => a.referans !== undefined));
    expect(KISI_KATMAN_ALANLARI.map(([a]) => a)).toEqual(adlar('kisi', (a) => a.referans !== undefined));
    // Every list field is stored somewhere: terms, persons, relations or canon; the rest are the
    // edition's and reading's own lists.
    expect(adlar('baski', (a) => a.liste)).toEqual(['eserler', 'cevirmen']);
    expect(adlar('okuma', (a) => a.liste)).toEqual(['eserler', 'ruh_hali']);
  });

  it('dogrulanmis kayit sozlugun her alanini tasir', () => {
    const kayitlar = {
      kisi: kisiDogrula({ id: 'kisi-a', ad: 'A', roller: ['r'] }).kayit,
      eser: eserDogrula({ id: 'eser-a', baslik: 'A', yazar: [], yayin_yili: 1, ozgun_dil: 'd', disiplin: 'd', bicim: 'b' }).kayit,
      baski: baskiDogrula({ id: 'baski-a', eserler: 'eser-a', baslik: 'A', dil: 'd', yayinevi: 'Y', yayin_yili: 1, format: 'pdf' }).kayit,
      okuma: okumaDogrula({ id: 'okuma-2025-001', eserler: 'eser-a', durum: 'okunuyor' }).kayit,
    };
    for (const tur of KAYIT_TURLERI) {
      const kayit = kayitlar[tur];
      expect(kayit).not.toBeNull();
      for (const a of ALAN_SOZLUGU[tur].alanlar) {
        expect(kayit, `${tur}.${a.ad}`).toHaveProperty(a.ad);
        const deger = (kayit as unknown as Record<string, unknown>)[a.ad];
        if (a.liste) expect(Array.isArray(deger), `${tur}.${a.ad}`).toBe(true);
        if (a.tip === 'mantiksal') expect(typeof deger).toBe('boolean');
      }
    }
  });
});
