// The settings pages in their fixed order; the page is the location's `bolum` parameter.
export const AYAR_SAYFALARI = [
  { id: 'gorunum', etiket: 'Görünüm' },
  { id: 'secki', etiket: 'Seçki' },
  { id: 'okuma', etiket: 'Okuma' },
  { id: 'kasa', etiket: 'Kasa ve veri' },
  { id: 'yapay-zeka', etiket: 'Yapay zekâ' },
  { id: 'hafiza', etiket: 'Hafıza' },
  { id: 'gizlilik', etiket: 'Gizlilik ve ağ' },
  { id: 'kisayollar', etiket: 'Kısayollar' },
  { id: 'hakkinda', etiket: 'Hakkında' },
  { id: 'gelismis', etiket: 'Gelişmiş' },
] as const;

export type AyarSayfasi = (typeof AYAR_SAYFALARI)[number]['id'];

export function ayarSayfasi(bolum: string | undefined): AyarSayfasi {
  return AYAR_SAYFALARI.find((s) => s.id === bolum)?.id ?? 'gorunum';
}

export function sayfaEtiketi(id: AyarSayfasi): string {
  return AYAR_SAYFALARI.find((s) => s.id === id)!.etiket;
}

// The newer-vault note: only when both core versions are numbers and the vault's is ahead.
export function yeniKasaNotu(kasa: string | null, uygulama: string | null): string | null {
  const k = kasa === null || kasa.trim() === '' ? NaN : Number(kasa);
  const u = uygulama === null || uygulama.trim() === '' ? NaN : Number(uygulama);
  if (!Number.isFinite(k) || !Number.isFinite(u) || k <= u) return null;
  return `Kasa daha yeni bir Tomril ya da Claude eklentisiyle ${kasa} sürümüne güncellenmiş; bu uygulama ${uygulama} taşıyor. Kasanız korunur, uygulamayı güncelleyin.`;
}
