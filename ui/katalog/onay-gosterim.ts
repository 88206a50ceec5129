// How pending changes read on screen: values in words, identifiers inside them as names, and the
// record page's line naming what the assistant changed.
import type { Yurutucu } from '../kopru/veritabani';
import { alanEtiketi, type BekleyenDegisiklik } from './onay';
import { parcaParca } from './parca-parca';

const YIL_ALANLARI = new Set(['yayin_yili', 'dogum_yili', 'olum_yili']);
const KIMLIK_ONEKLERI = ['terim-', 'kisi-', 'eser-'];

export function yilMetni(yil: number): string {
  return yil < 0 ? `M.Ö. ${-yil}` : String(yil);
}

const kimlikMi = (v: unknown): v is string => typeof v === 'string' && KIMLIK_ONEKLERI.some((o) => v.startsWith(o));

// The identifiers inside pending values that have a readable name.
export function bekleyenKimlikleri(bekleyenler: readonly BekleyenDegisiklik[]): string[] {
  const kimlikler = new Set<string>();
  const topla = (v: unknown) => {
    if (Array.isArray(v)) v.forEach(topla);
    else if (kimlikMi(v)) kimlikler.add(v);
  };
  for (const b of bekleyenler) {
    topla(b.eski);
    topla(b.yeni);
  }
  return [...kimlikler];
}

function kisiEtiketi(ad: string, dogum: number | null, olum: number | null): string {
  if (dogum === null && olum === null) return ad;
  const d = dogum === null ? '?' : yilMetni(dogum);
  return olum === null ? `${ad} (${d})` : `${ad} (${d} – ${yilMetni(olum)})`;
}

// Names of terms, persons and works; an identifier that no longer exists is left out of the map.
export async function kimlikAdlari(y: Yurutucu, kimlikler: readonly string[]): Promise<Map<string, string>> {
  const tekil = [...new Set(kimlikler)];
  const secilen = (onek: string) => tekil.filter((k) => k.startsWith(onek));
  const [terimler, kisiler, eserler] = await Promise.all([
    parcaParca(secilen('terim-'), (p, yt) =>
      y.sorgula<{ id: string; ad: string }>(`SELECT id, ad FROM terim WHERE id IN (${yt})`, p),
    ),
    parcaParca(secilen('kisi-'), (p, yt) =>
      y.sorgula<{ id: string; ad: string; dogum_yili: number | null; olum_yili: number | null }>(
        `SELECT id, ad, dogum_yili, olum_yili FROM kisi WHERE id IN (${yt})`,
        p,
      ),
    ),
    parcaParca(secilen('eser-'), (p, yt) =>
      y.sorgula<{ id: string; baslik: string; yayin_yili: number }>(
        `SELECT id, baslik, yayin_yili FROM eser WHERE id IN (${yt})`,
        p,
      ),
    ),
  ]);
  const adlar = new Map<string, string>();
  for (const t of terimler) adlar.set(t.id, t.ad);
  for (const k of kisiler) adlar.set(k.id, kisiEtiketi(k.ad, k.dogum_yili, k.olum_yili));
  for (const e of eserler) adlar.set(e.id, `${e.baslik} (${yilMetni(e.yayin_yili)})`);
  return adlar;
}

export function bekleyenDegerMetni(alan: string, deger: unknown, adlar: ReadonlyMap<string, string>): string {
  const metin = (v: unknown): string => {
    if (typeof v === 'string') return kimlikMi(v) ? (adlar.get(v) ?? v) : v;
    if (typeof v === 'boolean') return v ? 'evet' : 'hayır';
    if (v === null || v === undefined) return 'boş';
    return String(v);
  };
  if (deger === null || deger === undefined) return 'boş';
  if (Array.isArray(deger)) return deger.length === 0 ? 'boş' : deger.map(metin).join(', ');
  if (typeof deger === 'number' && YIL_ALANLARI.has(alan) && Number.isInteger(deger)) return yilMetni(deger);
  return metin(deger);
}

// Shown on a record page only for an unapproved record that still has pending rows.
export function bekleyenSatiri(dogrulandi: boolean, bekleyenler: readonly BekleyenDegisiklik[]): string | null {
  if (dogrulandi || bekleyenler.length === 0) return null;
  const alanlar = [...bekleyenler].sort((a, b) => (a.alan < b.alan ? -1 : a.alan > b.alan ? 1 : 0));
  return `Yapay zekâ değiştirdi: ${alanlar.map((b) => alanEtiketi(b.alan)).join(', ')} · onayınızı bekliyor`;
}
