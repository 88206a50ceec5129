// The edition form on a work's page ("Yeni baskı" / "Baskıyı düzenle"). Placeholder until it lands.
export interface BaskiFormuOzellikleri {
  eserId: string;
  eserBasligi: string;
  // Absent for a new edition.
  baskiId?: string;
  kapat(): void;
  kaydedildi(id: string): void;
}

export function BaskiFormu(_: BaskiFormuOzellikleri) {
  return null;
}
