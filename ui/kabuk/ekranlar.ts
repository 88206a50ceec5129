// The screens a tab can show. The first nine are the sections of the sidebar; record screens belong
// to the section they were reached from.

export const BOLUMLER = ['baslangic', 'katalog', 'okumalar', 'kisiler', 'harita', 'zaman', 'sohbet', 'onay', 'ayarlar'] as const;
export type Bolum = (typeof BOLUMLER)[number];

export const KAYIT_EKRANLARI = ['eser', 'kisi', 'eser-formu', 'kisi-formu'] as const;
export type KayitEkrani = (typeof KAYIT_EKRANLARI)[number];

export type Ekran = Bolum | KayitEkrani;
export const EKRANLAR: readonly Ekran[] = [...BOLUMLER, ...KAYIT_EKRANLARI];

export const EKRAN_ETIKETLERI: Readonly<Record<Ekran, string>> = {
  baslangic: 'Başlangıç',
  katalog: 'Katalog',
  okumalar: 'Okumalar',
  kisiler: 'Kişiler',
  harita: 'Harita',
  zaman: 'Zaman çizgisi',
  sohbet: 'Sohbet',
  onay: 'Onay kuyruğu',
  ayarlar: 'Ayarlar',
  eser: 'Eser',
  kisi: 'Kişi',
  'eser-formu': 'Yeni eser',
  'kisi-formu': 'Yeni kişi',
};

export function ekranMi(x: unknown): x is Ekran {
  return typeof x === 'string' && (EKRANLAR as readonly string[]).includes(x);
}

export function bolumu(ekran: Ekran): Bolum {
  switch (ekran) {
    case 'eser':
    case 'eser-formu':
      return 'katalog';
    case 'kisi':
    case 'kisi-formu':
      return 'kisiler';
    default:
      return ekran;
  }
}
