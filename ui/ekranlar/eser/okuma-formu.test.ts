import { describe, expect, it } from 'vitest';
import type { OkumaAlanlari } from '../../ayarlar/tercihler';
import type { OkumaKaydi } from '../../katalog/kayitlar';
import type { Bulgu } from '../../katalog/bulgu';
import { BOS, bulgulariYerlestir, kayittanOkumaFormu, okumaGirdisi, yeniOkumaFormu } from './okuma-formu';
import { girilenSayi } from '../../katalog/girilen-sayi';

const HEPSI: OkumaAlanlari = { puan: true, algilanan_zorluk: true, tempo: true, odak: true };

const SAKLANAN: OkumaKaydi = {
  id: 'okuma-2024-001',
  baski: 'baski-a',
  eserler: ['eser-a', 'eser-b'],
  durum: 'okundu',
  baslangic: '2024-01-03',
  bitis: null,
  birakma_sayfasi: null,
  algilanan_zorluk: 6,
  puan: 8,
  tempo: 'yavas',
  ruh_hali: ['huzurlu'],
  odak: 'karakter',
  notlar: null,
};

describe('okuma formu', () => {
  it.each([
    ['', null],
    ['  ', null],
    ['7', 7],
    [' 12 ', 12],
    ['7.5', 7.5],
    ['yedi', 'yedi'],
    ['7a', '7a'],
  ])('sayı alanı %j → %j', (yazilan, beklenen) => {
    expect(girilenSayi(yazilan)).toBe(beklenen);
  });

  it('yeni okuma: seçili baskı, boşlar yok sayılır, ruh hâli virgülde bölünür', () => {
    const f = { ...yeniOkumaFormu('okunuyor', 'baski-a'), puan: 'on', ruh_hali: ' huzurlu, ,meraklı ,', notlar: '  ' };
    expect(okumaGirdisi(f, { id: null, eserler: ['eser-a'], alanlar: HEPSI, saklanan: null })).toEqual({
      baski: 'baski-a',
      eserler: ['eser-a'],
      durum: 'okunuyor',
      baslangic: null,
      bitis: null,
      birakma_sayfasi: null,
      puan: 'on',
      algilanan_zorluk: null,
      tempo: null,
      odak: null,
      ruh_hali: ['huzurlu', 'meraklı'],
      notlar: null,
    });
    expect(yeniOkumaFormu('okundu', null).baski).toBe(BOS);
    expect(okumaGirdisi(yeniOkumaFormu('okundu', null), { id: null, eserler: ['eser-a'], alanlar: HEPSI, saklanan: null }).baski).toBeNull();
  });

  it('gizli alanlar saklı değeri taşır, görünenler formdakini', () => {
    const f = { ...kayittanOkumaFormu(SAKLANAN), puan: '3', tempo: 'hizli', algilanan_zorluk: '', odak: BOS };
    const gizli: OkumaAlanlari = { puan: false, algilanan_zorluk: false, tempo: true, odak: true };
    const girdi = okumaGirdisi(f, { id: SAKLANAN.id, eserler: SAKLANAN.eserler, alanlar: gizli, saklanan: SAKLANAN });
    expect(girdi).toMatchObject({ id: 'okuma-2024-001', eserler: ['eser-a', 'eser-b'], puan: 8, algilanan_zorluk: 6, tempo: 'hizli', odak: null });
    // A stored reading read back into the form gives the same record input.
    const geri = okumaGirdisi(kayittanOkumaFormu(SAKLANAN), { id: SAKLANAN.id, eserler: SAKLANAN.eserler, alanlar: HEPSI, saklanan: SAKLANAN });
    expect(geri).toEqual(SAKLANAN);
  });

  it('görünmeyen alanların bulguları formun üstüne çıkar', () => {
    const bulgu = (alan: string): Bulgu => ({ sertlik: 'hata', kod: 'k', mesaj: alan, alan });
    const yerlesik = bulgulariYerlestir(
      { alanlar: { puan: [bulgu('puan')], tempo: [bulgu('tempo')], eserler: [bulgu('eserler')] }, genel: [bulgu('genel')] },
      { ...HEPSI, puan: false },
    );
    expect(Object.keys(yerlesik.alanlar)).toEqual(['tempo']);
    expect(yerlesik.genel.map((b) => b.mesaj)).toEqual(['genel', 'puan', 'eserler']);
  });
});
