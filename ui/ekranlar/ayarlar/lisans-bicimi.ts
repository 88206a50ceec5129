// The shape of the notices file `/lisanslar.json`, shared by the build that writes it and the page
// that reads it; it imports nothing so the build can load it on its own.
export const BILESENLER = ['arayuz', 'uygulama', 'eklenti'] as const;
export type Bilesen = (typeof BILESENLER)[number];

export interface LisansKaydi {
  ad: string;
  surum: string;
  lisans: string | null;
  metin: string | null; // key into `metinler`
  bilesenler: Bilesen[];
}

export interface Lisanslar {
  paketler: LisansKaydi[];
  metinler: Record<string, string>;
}
