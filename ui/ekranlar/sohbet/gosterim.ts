// What the chat panel shows of a chat's saved messages: display items, the one-line summary of each
// tool call, the records it wrote and the link forms an answer may carry. Pure, so the screen only
// renders.
import type { AracCagrisi, AracSonucu, Durma, Mesaj } from '../../asistan/sohbetler';

export type GosterimOgesi =
  | { tur: 'kullanici'; anahtar: string; metin: string }
  | { tur: 'metin'; anahtar: string; metin: string }
  | { tur: 'arac'; anahtar: string; cagri: AracCagrisi; sonuc: AracSonucu | null }
  | { tur: 'not'; anahtar: string; metin: string };

export const DURMA_NOTLARI: Readonly<Partial<Record<Durma, string>>> = {
  uzunluk: 'Yanıt uzunluk sınırında kesildi.',
  ret: 'Model bu isteği yanıtlamadı.',
  iptal: 'Durduruldu.',
  hata: 'Yanıt yarıda kesildi.',
};

export function gosterimOgeleri(mesajlar: readonly Mesaj[]): GosterimOgesi[] {
  const ogeler: GosterimOgesi[] = [];
  mesajlar.forEach((m, i) => {
    if (m.rol === 'kullanici') {
      ogeler.push({ tur: 'kullanici', anahtar: String(m.sira), metin: m.parcalar.flatMap((p) => (p.tur === 'metin' ? [p.metin] : [])).join('\n') });
      return;
    }
    if (m.rol !== 'asistan') return;
    const sonraki = mesajlar[i + 1];
    const sonuclar = sonraki?.rol === 'arac' ? sonraki.parcalar.filter((p): p is AracSonucu => p.tur === 'arac_sonucu') : [];
    m.parcalar.forEach((p, j) => {
      const anahtar = `${m.sira}-${j}`;
      if (p.tur === 'metin' && p.metin.trim() !== '') ogeler.push({ tur: 'metin', anahtar, metin: p.metin });
      else if (p.tur === 'arac_cagrisi') ogeler.push({ tur: 'arac', anahtar, cagri: p, sonuc: sonuclar.find((s) => s.kimlik === p.kimlik) ?? null });
    });
    const not = m.durma === null ? undefined : DURMA_NOTLARI[m.durma];
    if (not !== undefined) ogeler.push({ tur: 'not', anahtar: `${m.sira}-not`, metin: not });
  });
  return ogeler;
}

// ---- tool lines ----

const ETIKETLER: Readonly<Record<string, string>> = {
  tomril_ozet: 'Kasanın özeti okundu',
  eser_ara: 'Eser arandı',
  eser_getir: 'Eser okundu',
  kisi_ara: 'Kişi arandı',
  kisi_getir: 'Kişi okundu',
  baglam_getir: 'Kanon okundu',
  okumalarim: 'Okumalar okundu',
  sozluk_ara: 'Sözlükte arandı',
  sema_getir: 'Şema okundu',
  kayit_ara: 'Kayıt arandı',
  eser_yaz: 'Eser yazıldı',
  kisi_yaz: 'Kişi yazıldı',
  baski_yaz: 'Baskı yazıldı',
  okuma_yaz: 'Okuma yazıldı',
  kutuphaneye_ekle: 'Kütüphaneye eklendi',
  kutuphaneden_cikar: 'Kütüphaneden çıkarıldı',
  hafiza_oku: 'Hafıza okundu',
  hafizaya_yaz: 'Hafızaya yazıldı',
  hafizadan_sil: 'Hafızadan silindi',
};
const BASARISIZ: Readonly<Record<string, string>> = {
  hafiza_oku: 'Hafıza okunamadı',
  hafizaya_yaz: 'Hafızaya yazılamadı',
  hafizadan_sil: 'Hafızadan silinemedi',
};

export const aracEtiketi = (ad: string) => ETIKETLER[ad] ?? `Araç: ${ad}`;
// While a tool runs: the label's first segment and an ellipsis.
export const calisanAracMetni = (ad: string) => `${aracEtiketi(ad).split(' · ')[0]}…`;

type Nesne = Record<string, unknown>;
const nesne = (d: unknown): Nesne | null => (typeof d === 'object' && d !== null && !Array.isArray(d) ? (d as Nesne) : null);
const doluMetin = (d: unknown): string | null => (typeof d === 'string' && d.trim() !== '' ? d : null);

export function kisalt(metin: string, sinir = 40): string {
  const h = [...metin];
  return h.length > sinir ? `${h.slice(0, sinir).join('')}…` : metin;
}

export function sonucNesnesi(sonuc: AracSonucu | null): Nesne | null {
  if (sonuc === null) return null;
  try {
    return nesne(JSON.parse(sonuc.cikti));
  } catch {
    return null;
  }
}

export interface KayitBagi {
  etiket: string;
  tur: 'eser' | 'kisi';
  id: string;
  ad: string;
}

export interface AracSatiri {
  metin: string;
  hatali: boolean;
  hafiza: boolean; // offers "Hafızayı aç"
  kayitlar: KayitBagi[];
}

function konu(girdi: Nesne, sonuc: Nesne | null): string | null {
  const kayit = nesne(sonuc?.kayit);
  const adaylar = [girdi.metin, girdi.yazar, sonuc?.baslik, sonuc?.ad, kayit?.baslik, kayit?.ad, girdi.baslik, girdi.ad, girdi.id, girdi.eser, girdi.tur, girdi.eksen];
  for (const a of adaylar) {
    const m = doluMetin(a);
    if (m !== null) return m;
  }
  return null;
}

function yazilanlar(cagri: AracCagrisi, s: Nesne | null): KayitBagi[] {
  const kayit = nesne(s?.kayit);
  const id = doluMetin(s?.id) ?? doluMetin(s?.eser) ?? doluMetin(kayit?.id) ?? doluMetin(cagri.girdi.id) ?? doluMetin(cagri.girdi.eser);
  const ad = (varsayilan: string) => doluMetin(kayit?.baslik) ?? doluMetin(kayit?.ad) ?? doluMetin(s?.baslik) ?? doluMetin(s?.ad) ?? varsayilan;
  switch (cagri.ad) {
    case 'eser_yaz':
      return id ? [{ etiket: 'Onay bekliyor', tur: 'eser', id, ad: ad(id) }] : [];
    case 'kisi_yaz':
      return id ? [{ etiket: 'Onay bekliyor', tur: 'kisi', id, ad: ad(id) }] : [];
    case 'kutuphaneye_ekle':
      return id ? [{ etiket: 'Kütüphanede', tur: 'eser', id, ad: ad(id) }] : [];
    case 'kutuphaneden_cikar':
      return id ? [{ etiket: 'Kütüphaneden çıktı', tur: 'eser', id, ad: ad(id) }] : [];
    case 'okuma_yaz': {
      const eserler = kayit?.eserler ?? s?.eserler ?? cagri.girdi.eserler;
      return Array.isArray(eserler)
        ? eserler.flatMap((e) => {
            const eid = doluMetin(e) ?? doluMetin(nesne(e)?.id);
            return eid ? [{ etiket: 'Okuma kaydedildi', tur: 'eser' as const, id: eid, ad: doluMetin(nesne(e)?.baslik) ?? eid }] : [];
          })
        : [];
    }
    default:
      return [];
  }
}

export function aracSatiri(cagri: AracCagrisi, sonuc: AracSonucu | null): AracSatiri {
  const s = sonucNesnesi(sonuc);
  const hataMetni = doluMetin(s?.hata) !== null;
  const basarisiz = (sonuc?.hata ?? false) || hataMetni;
  const alinti = (m: string | null) => (m === null ? '' : `: “${kisalt(m)}”`);

  if (cagri.ad in BASARISIZ) {
    const metin = doluMetin(s?.metin) ?? doluMetin(cagri.girdi.metin);
    if (basarisiz || sonuc === null) return { metin: `${BASARISIZ[cagri.ad]}${alinti(metin)}`, hatali: sonuc !== null, hafiza: true, kayitlar: [] };
    if (cagri.ad === 'hafiza_oku') {
      const kapali = s?.acik === false || s?.durum === 'kapali';
      const notlar = Array.isArray(s?.notlar) ? s.notlar.length : typeof s?.toplam === 'number' ? s.toplam : 0;
      return { metin: `${aracEtiketi(cagri.ad)} · ${kapali ? 'kapalı' : `${notlar} not`}`, hatali: false, hafiza: true, kayitlar: [] };
    }
    const bas = s?.durum === 'guncellendi' ? 'Hafızadaki not güncellendi' : aracEtiketi(cagri.ad);
    return { metin: `${bas}${alinti(metin)}${s?.durum === 'zaten_vardi' ? ' · zaten vardı' : ''}`, hatali: false, hafiza: true, kayitlar: [] };
  }

  const ekler: string[] = [];
  const reddedildi = s?.durum === 'reddedildi';
  if (reddedildi) ekler.push('reddedildi');
  if (basarisiz) ekler.push('hata');
  else if (typeof s?.toplam === 'number') ekler.push(`${s.toplam} sonuç`);
  else if (s?.durum === 'zaten_vardi') ekler.push('zaten vardı');
  else if (s?.durum === 'guncellendi') ekler.push('güncellendi');
  const k = konu(cagri.girdi, s);
  return {
    metin: [`${aracEtiketi(cagri.ad)}${alinti(k)}`, ...ekler].join(' · '),
    hatali: basarisiz || reddedildi,
    hafiza: false,
    kayitlar: basarisiz || reddedildi || sonuc === null ? [] : yazilanlar(cagri, s),
  };
}

// The expanded view: input as indented JSON, result indented when it parses, cut at 4000 characters.
export function aracAyrintisi(cagri: AracCagrisi, sonuc: AracSonucu | null): { girdi: string; sonuc: string | null } {
  const kes = (m: string) => (m.length > 4000 ? `${m.slice(0, 4000)}…` : m);
  let metin: string | null = null;
  if (sonuc !== null) {
    try {
      metin = JSON.stringify(JSON.parse(sonuc.cikti), null, 2);
    } catch {
      metin = sonuc.cikti;
    }
  }
  return { girdi: JSON.stringify(cagri.girdi, null, 2), sonuc: metin === null ? null : kes(metin) };
}

// ---- links in answers ----

// `tomril:eser/{id}` or `tomril:kisi/{id}`, the id percent-decoded, non-empty and without "/".
export function kayitAdresi(adres: string): { tur: 'eser' | 'kisi'; id: string } | null {
  const e = /^tomril:(eser|kisi)\/(.+)$/.exec(adres.trim());
  if (e === null) return null;
  let id: string;
  try {
    id = decodeURIComponent(e[2]);
  } catch {
    return null;
  }
  if (id === '' || id.includes('/')) return null;
  return { tur: e[1] as 'eser' | 'kisi', id };
}

// ---- chat list ----

// ---- hints ----

export const UZUN_SOHBET_SINIRI = 150000;
export const UZUN_SOHBET_IPUCU = 'Bu sohbet uzadı; her mesaj bütün geçmişi yeniden gönderiyor. Yeni bir sohbet açmak daha hızlı ve ucuz.';

// Follows the most recent assistant message with usage, not the largest.
export function uzunSohbetMi(mesajlar: readonly Mesaj[]): boolean {
  for (let i = mesajlar.length - 1; i >= 0; i--) {
    const m = mesajlar[i];
    if (m.rol === 'asistan' && m.kullanim !== null) return m.kullanim.giris > UZUN_SOHBET_SINIRI;
  }
  return false;
}
