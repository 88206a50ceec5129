// Findings of validation and of refused writes. They are returned, never thrown.

export type Sertlik = 'hata' | 'uyari';

export interface Bulgu {
  sertlik: Sertlik;
  kod: string;
  mesaj: string;
  kayitId?: string;
  alan?: string;
  oneriler?: string[];
}

export function hataVarMi(bulgular: readonly Bulgu[]): boolean {
  return bulgular.some((b) => b.sertlik === 'hata');
}
