// Saving and removing a provider key from the settings page. The key goes to the host once, in the
// save call, and is never kept: not in state, storage, the log or an error text.
import { cagir } from '../kopru';
import type { Baglantilar, ModelBilgisi } from './baglantilar';
import { ANAHTAR_SAGLAYICILARI, type AnahtarSaglayicisi, type SaglayiciAdi } from './saglayicilar';

// Lists a provider's models through its connection and stores them (with the model choice corrected)
// in the shared state; the assistant's provider connections supply it. A failure carries `tur`
// 'anahtar' when the provider refused the key, and `kullaniciMetni` when it has a text for the user.
export type ModelListeleyici = (saglayici: AnahtarSaglayicisi) => Promise<ModelBilgisi[]>;

let listeleyici: ModelListeleyici | null = null;

export function modelListeleyiciKoy(f: ModelListeleyici | null): void {
  listeleyici = f;
}

// A provider's list through the connections, for a card that shows a connected provider's models.
export function modelleriListele(saglayici: AnahtarSaglayicisi): Promise<ModelBilgisi[]> {
  if (!listeleyici) return Promise.reject(new Error('sağlayıcı bağlantısı bu sürümde yok'));
  return listeleyici(saglayici);
}

export type KaydetmeSonucu =
  | { tur: 'bagli'; modelSayisi: number }
  | { tur: 'gecersiz' }
  | { tur: 'sinanamadi'; metin: string }
  | { tur: 'kaydedilemedi'; metin: string };

export interface VarsayilanBaglanti {
  varsayilan(): SaglayiciAdi | null;
  varsayilaniKoy(s: SaglayiciAdi | null): void;
}

export function kullaniciMetni(e: unknown): string {
  if (typeof e === 'string') return e;
  if (e && typeof e === 'object') {
    const m = (e as { kullaniciMetni?: unknown }).kullaniciMetni;
    if (typeof m === 'string') return m;
    if (e instanceof Error) return e.message;
  }
  return String(e);
}

export async function anahtariKaydetVeSina(
  saglayici: AnahtarSaglayicisi,
  anahtar: string,
  b: Baglantilar,
  v: VarsayilanBaglanti,
): Promise<KaydetmeSonucu> {
  try {
    await cagir('anahtar_kaydet', { saglayici, anahtar });
  } catch (e) {
    return { tur: 'kaydedilemedi', metin: kullaniciMetni(e) };
  }
  await b.yenile(true);
  if (!listeleyici) return { tur: 'sinanamadi', metin: 'sağlayıcı bağlantısı bu sürümde yok' };
  try {
    const modeller = await listeleyici(saglayici);
    if (v.varsayilan() === null) v.varsayilaniKoy(saglayici);
    return { tur: 'bagli', modelSayisi: modeller.length };
  } catch (e) {
    if (e && typeof e === 'object' && (e as { tur?: unknown }).tur === 'anahtar') {
      await cagir('anahtar_sil', { saglayici }).catch(() => {});
      await b.yenile(true);
      return { tur: 'gecersiz' };
    }
    return { tur: 'sinanamadi', metin: kullaniciMetni(e) };
  }
}

export async function anahtariSil(saglayici: AnahtarSaglayicisi, b: Baglantilar, v: VarsayilanBaglanti): Promise<void> {
  try {
    await cagir('anahtar_sil', { saglayici });
  } finally {
    await b.yenile(true);
    b.modelleriKoy(saglayici, undefined);
    if (v.varsayilan() === saglayici) v.varsayilaniKoy(ANAHTAR_SAGLAYICILARI.find((s) => b.bagliMi(s)) ?? null);
  }
}
