// What the chat panel makes of saved messages: items, tool lines, written records, links, times.
import { describe, expect, it } from 'vitest';
import type { AracCagrisi, AracSonucu, Mesaj } from '../../asistan/sohbetler';
import { aracAyrintisi, aracSatiri, gosterimOgeleri, kayitAdresi, uzunSohbetMi } from './gosterim';

const mesaj = (m: Partial<Mesaj> & Pick<Mesaj, 'rol' | 'parcalar' | 'sira'>): Mesaj => ({
  saglayici: null, model: null, durma: null, kullanim: null, zaman: '2026-01-01T00:00:00Z', ...m,
});
const cagri = (ad: string, girdi: Record<string, unknown> = {}, kimlik = 'c1'): AracCagrisi => ({ tur: 'arac_cagrisi', kimlik, ad, girdi });
const sonuc = (ad: string, cikti: unknown, hata = false, kimlik = 'c1'): AracSonucu => ({
  tur: 'arac_sonucu', kimlik, ad, cikti: typeof cikti === 'string' ? cikti : JSON.stringify(cikti), hata,
});

describe('display items', () => {
  it('joins user texts, pairs each call with its result, drops blank texts and adds stop notes', () => {
    const ogeler = gosterimOgeleri([
      mesaj({ sira: 1, rol: 'kullanici', parcalar: [{ tur: 'metin', metin: 'bir' }, { tur: 'metin', metin: 'iki' }] }),
      mesaj({ sira: 2, rol: 'asistan', parcalar: [{ tur: 'metin', metin: '  ' }, cagri('eser_ara', {}, 'a'), cagri('kisi_ara', {}, 'b')], durma: 'bitti' }),
      mesaj({ sira: 3, rol: 'arac', parcalar: [sonuc('kisi_ara', {}, false, 'b')] }),
      mesaj({ sira: 4, rol: 'asistan', parcalar: [{ tur: 'metin', metin: 'Yarım' }], durma: 'iptal' }),
      mesaj({ sira: 5, rol: 'asistan', parcalar: [cagri('eser_ara', {}, 'z')], durma: 'bitti' }),
    ]);
    expect(ogeler.map((o) => [o.anahtar, o.tur, 'metin' in o ? o.metin : o.tur === 'arac' ? o.sonuc?.kimlik ?? null : null])).toEqual([
      ['1', 'kullanici', 'bir\niki'],
      ['2-1', 'arac', null],
      ['2-2', 'arac', 'b'],
      ['4-0', 'metin', 'Yarım'],
      ['4-not', 'not', 'Durduruldu.'],
      ['5-0', 'arac', null],
    ]);
  });
});

describe('tool lines', () => {
  it.each([
    [cagri('eser_ara', { yazar: 'Dostoyevski' }), sonuc('eser_ara', { toplam: 3 }), 'Eser arandı: “Dostoyevski” · 3 sonuç', false],
    [cagri('eser_getir', { id: 'eser-x' }), sonuc('eser_getir', { baslik: 'Suç ve Ceza' }), 'Eser okundu: “Suç ve Ceza”', false],
    [cagri('eser_yaz', { baslik: 'X' }), sonuc('eser_yaz', { durum: 'reddedildi', id: '' }), 'Eser yazıldı: “X” · reddedildi', true],
    [cagri('kisi_ara', { metin: 'a'.repeat(50) }), sonuc('kisi_ara', 'bozuk', true), `Kişi arandı: “${'a'.repeat(40)}…” · hata`, true],
    [cagri('bilinmeyen'), null, 'Araç: bilinmeyen', false],
    [cagri('hafiza_oku'), sonuc('hafiza_oku', { acik: true, notlar: [{}, {}] }), 'Hafıza okundu · 2 not', false],
    [cagri('hafiza_oku'), sonuc('hafiza_oku', { acik: false, notlar: [] }), 'Hafıza okundu · kapalı', false],
    [cagri('hafizaya_yaz', { metin: 'Türkçe çeviriyi sever' }), sonuc('hafizaya_yaz', { durum: 'guncellendi', metin: 'Türkçe çeviriyi sever' }), 'Hafızadaki not güncellendi: “Türkçe çeviriyi sever”', false],
    [cagri('hafizaya_yaz', { metin: 'x' }), sonuc('hafizaya_yaz', { durum: 'zaten_vardi', metin: 'x' }), 'Hafızaya yazıldı: “x” · zaten vardı', false],
    [cagri('hafizadan_sil', { id: 3 }), sonuc('hafizadan_sil', { hata: 'yok' }), 'Hafızadan silinemedi', true],
  ])('%#: %o', (c, s, metin, hatali) => {
    const satir = aracSatiri(c, s);
    expect([satir.metin, satir.hatali]).toEqual([metin, hatali]);
  });

  it('lists the records a write touched, none when it was refused', () => {
    expect(aracSatiri(cagri('eser_yaz'), sonuc('eser_yaz', { durum: 'eklendi', id: 'eser-a', kayit: { id: 'eser-a', baslik: 'Aylak Adam' } })).kayitlar).toEqual([
      { etiket: 'Onay bekliyor', tur: 'eser', id: 'eser-a', ad: 'Aylak Adam' },
    ]);
    expect(aracSatiri(cagri('okuma_yaz'), sonuc('okuma_yaz', { durum: 'eklendi', id: 'okuma-1', kayit: { eserler: ['eser-a', 'eser-b'] } })).kayitlar.map((k) => k.id)).toEqual(['eser-a', 'eser-b']);
    expect(aracSatiri(cagri('kutuphaneye_ekle', { eser: 'eser-a' }), sonuc('kutuphaneye_ekle', { durum: 'eklendi', eser: 'eser-a', baslik: 'Aylak Adam' })).kayitlar).toEqual([
      { etiket: 'Kütüphanede', tur: 'eser', id: 'eser-a', ad: 'Aylak Adam' },
    ]);
    expect(aracSatiri(cagri('eser_yaz'), sonuc('eser_yaz', { durum: 'reddedildi', id: 'eser-a' })).kayitlar).toEqual([]);
  });

  it('cuts a long result in the expanded view', () => {
    const a = aracAyrintisi(cagri('eser_ara', { metin: 'x' }), sonuc('eser_ara', 'y'.repeat(5000)));
    expect(a.girdi).toBe('{\n  "metin": "x"\n}');
    expect(a.sonuc).toHaveLength(4001);
  });
});

describe('links, times, hints', () => {
  it.each([
    ['tomril:eser/eser-suc-ve-ceza', { tur: 'eser', id: 'eser-suc-ve-ceza' }],
    [' tomril:kisi/kisi-%C3%A7 ', { tur: 'kisi', id: 'kisi-ç' }],
    ['tomril:eser/a%2Fb', null],
    ['tomril:eser/', null],
    ['tomril:eser/%E0', null],
    ['https://ornek.org', null],
  ])('record address %s', (adres, beklenen) => {
    expect(kayitAdresi(adres)).toEqual(beklenen);
  });

  it('follows the latest assistant usage for the long chat hint', () => {
    const k = (giris: number) => ({ giris, cikis: 1, onbellek: 0 });
    const m = (sira: number, giris: number | null) => mesaj({ sira, rol: 'asistan', parcalar: [], kullanim: giris === null ? null : k(giris) });
    expect(uzunSohbetMi([m(1, 200000), m(2, 1000), m(3, null)])).toBe(false);
    expect(uzunSohbetMi([m(1, 1000), m(2, 150001)])).toBe(true);
  });
});
