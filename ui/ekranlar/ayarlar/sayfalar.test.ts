import { describe, expect, it } from 'vitest';
import { ayarSayfasi, yeniKasaNotu } from './sayfalar';
import { birlestirmeGosterimi, cekirdekSatiri, uzunTarih } from './secki';
import { saglamMetni } from './Sayfalar';

const sifir = { eklenen: 0, guncellenen: 0, silinen: 0, yerellesen: 0 };

describe('ayar sayfalari', () => {
  it('bolum parametresi bir sayfa degilse Gorunum', () => {
    expect(ayarSayfasi('hakkinda')).toBe('hakkinda');
    expect(ayarSayfasi('bilinmeyen')).toBe('gorunum');
    expect(ayarSayfasi(undefined)).toBe('gorunum');
    expect(ayarSayfasi('constructor')).toBe('gorunum');
  });

  it.each([
    ['7', '6', 'Kasa daha yeni bir Tomril ya da Claude eklentisiyle 7 sürümüne güncellenmiş; bu uygulama 6 taşıyor. Kasanız korunur, uygulamayı güncelleyin.'],
    ['6', '6', null],
    ['5', '6', null],
    [null, '6', null],
    ['7', null, null],
    ['yedi', '6', null],
    ['', '6', null],
  ])('kasa %s, uygulama %s: yeni kasa notu', (kasa, uygulama, not) => {
    expect(yeniKasaNotu(kasa, uygulama)).toBe(not);
  });

  it('butunluk: kayit sayisi noktayla gruplanir, sure virgullu saniye', () => {
    expect(saglamMetni({ bulgular: [], kayit: 12345.4, sure_ms: 1234 })).toBe('Kasa sağlam · 12.345 kayıt · 1,2 sn');
  });
});

describe('seckinin durumu', () => {
  it('cekirdek satiri ve tarih bicimi', () => {
    expect(cekirdekSatiri('3', '2025-03-01')).toBe('Çekirdek 3 · 1 Mart 2025');
    expect(cekirdekSatiri(null, null)).toBe('Çekirdek —');
    expect(uzunTarih('geçen bahar')).toBe('geçen bahar');
  });

  it('ilk kurulum, sifir satirlarin atlanmasi, yerellesenler', () => {
    const g = birlestirmeGosterimi({
      tarih: '2026-12-15',
      onceki_surum: null,
      yeni_surum: 3,
      eser: { ...sifir, eklenen: 2, silinen: 1, yerellesen: 1 },
      kisi: sifir,
      terim: { ...sifir, guncellenen: 4, yerellesen: 2 },
    });
    expect(g.baslik).toBe('İlk kurulum, 3 · 15 Aralık 2026');
    expect(g.satirlar).toEqual([
      'Eser: 2 eklendi, 1 çıkarıldı',
      'Sözlük: 4 güncellendi',
      '3 kayıt seçkiden çıktı ama kullanıldığı için kasanızda yerel kayıt olarak kaldı.',
    ]);
    const bos = birlestirmeGosterimi({ tarih: '2026-12-15', onceki_surum: 2, yeni_surum: 3, eser: sifir, kisi: sifir, terim: sifir });
    expect(bos).toEqual({ baslik: '2 → 3 · 15 Aralık 2026', satirlar: ['Kayıtlarda değişiklik yok.'] });
  });
});
