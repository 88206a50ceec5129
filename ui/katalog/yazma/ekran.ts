// How the screens take a write's answer: written (with whether the record is new), invalid with the
// findings under the form fields they concern, or an error text.
import type { Bulgu } from '../bulgu';
import type { YazmaSonucu } from './sonuc';

export type EkranYazimi =
  | { tur: 'yazildi'; id: string; yeni: boolean }
  | { tur: 'gecersiz'; alanlar: Record<string, Bulgu[]>; genel: Bulgu[] }
  | { tur: 'hata'; metin: string };

export function bulgulariGrupla(bulgular: readonly Bulgu[]): { alanlar: Record<string, Bulgu[]>; genel: Bulgu[] } {
  const alanlar: Record<string, Bulgu[]> = {};
  const genel: Bulgu[] = [];
  for (const b of bulgular) {
    if (b.alan === undefined) genel.push(b);
    else (alanlar[b.alan] ??= []).push(b);
  }
  return { alanlar, genel };
}

export async function ekranYazimi(yaz: () => Promise<YazmaSonucu<unknown>>): Promise<EkranYazimi> {
  try {
    const s = await yaz();
    if (s.durum === 'reddedildi' || s.id === null) return { tur: 'gecersiz', ...bulgulariGrupla(s.bulgular) };
    return { tur: 'yazildi', id: s.id, yeni: s.durum === 'olusturuldu' };
  } catch (e) {
    return { tur: 'hata', metin: e instanceof Error ? e.message : String(e) };
  }
}
