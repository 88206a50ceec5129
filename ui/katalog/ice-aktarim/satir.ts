// One export row read into what the vault can hold: the book (title, authors, ISBN, edition facts),
// the readings it stands for (state and dates, several when the service kept several), the rating
// on the vault's 1–10 scale, the review, moods, pace and whether a copy is owned. A row the vault
// cannot take comes back with the reasons in Turkish.
import type { OkumaDurumu, Odak, Tempo, BaskiFormati } from '../degerler';
import type { Bicim } from './dosya';

export interface AktarilanOkuma {
  durum: OkumaDurumu;
  baslangic: string | null;
  bitis: string | null;
}

export interface AktarimSatiri {
  sira: number;
  baslik: string; // as written, series note included
  basliklar: string[]; // the forms a work may be known by: as written, without the series note, before a subtitle
  yazarlar: string[]; // the authors the service names, first author first
  ekYazarlar: string[]; // further names the service gives without a role (co-authors, translators…)
  isbn13: string | null;
  yayinevi: string | null;
  sayfa: number | null;
  format: BaskiFormati | null;
  baskiYili: number | null;
  ozgunYil: number | null;
  okumalar: AktarilanOkuma[];
  puan: number | null;
  notlar: string | null;
  ruhHali: string[];
  tempo: Tempo | null;
  odak: Odak | null;
  sahip: boolean;
  eklenme: string | null;
}

export type SatirSonucu = { tur: 'satir'; satir: AktarimSatiri } | { tur: 'hata'; sira: number; baslik: string; nedenler: string[] };

// ---- small readers ----

const bosMu = (s: string | undefined) => s === undefined || s.trim() === '';

// Spreadsheet-safe quoting the services use for ISBNs: ="9786053609322".
function isbnTemizle(ham: string | undefined): string {
  let s = (ham ?? '').trim();
  const m = /^="(.*)"$/.exec(s);
  if (m) s = m[1];
  return s.replace(/[\s-]/g, '').toUpperCase();
}

function isbn10Dogru(s: string): boolean {
  if (!/^\d{9}[\dX]$/.test(s)) return false;
  let t = 0;
  for (let i = 0; i < 10; i++) t += (10 - i) * (s[i] === 'X' ? 10 : Number(s[i]));
  return t % 11 === 0;
}

function isbn13Dogru(s: string): boolean {
  if (!/^\d{13}$/.test(s)) return false;
  let t = 0;
  for (let i = 0; i < 13; i++) t += Number(s[i]) * (i % 2 === 0 ? 1 : 3);
  return t % 10 === 0;
}

// An ISBN-10 becomes its ISBN-13; a UID that is no ISBN (an e-book store's code) is no ISBN.
export function isbn13(ham13: string | undefined, ham10?: string | undefined): string | null {
  const on3 = isbnTemizle(ham13);
  if (isbn13Dogru(on3)) return on3;
  for (const aday of [on3, isbnTemizle(ham10)]) {
    if (isbn10Dogru(aday)) {
      const govde = `978${aday.slice(0, 9)}`;
      let t = 0;
      for (let i = 0; i < 12; i++) t += Number(govde[i]) * (i % 2 === 0 ? 1 : 3);
      return govde + String((10 - (t % 10)) % 10);
    }
  }
  return null;
}

export class SatirHatasi extends Error {}

// Both services write `YYYY/MM/DD`; `YYYY-MM-DD` is taken too. A day that does not exist, a year
// before print or a day after today is refused, not mended.
export function tarihOku(ham: string | undefined, alan: string, bugun: string): string | null {
  const s = (ham ?? '').trim();
  if (s === '') return null;
  const m = /^(\d{4})[/-](\d{1,2})[/-](\d{1,2})$/.exec(s);
  if (!m) throw new SatirHatasi(`${alan} okunamadı: '${s}' bir tarih değil.`);
  const [yil, ay, gun] = [Number(m[1]), Number(m[2]), Number(m[3])];
  const d = new Date(Date.UTC(yil, ay - 1, gun));
  if (d.getUTCFullYear() !== yil || d.getUTCMonth() !== ay - 1 || d.getUTCDate() !== gun) {
    throw new SatirHatasi(`${alan} geçersiz: '${s}' takvimde yok.`);
  }
  const metin = `${m[1]}-${String(ay).padStart(2, '0')}-${String(gun).padStart(2, '0')}`;
  if (yil < 1900) throw new SatirHatasi(`${alan} olanaksız: '${s}'.`);
  if (metin > bugun) throw new SatirHatasi(`${alan} ileri bir tarih: '${s}'.`);
  return metin;
}

function yilOku(ham: string | undefined, alan: string, buYil: number): number | null {
  const s = (ham ?? '').trim();
  if (s === '') return null;
  if (!/^-?\d{1,4}$/.test(s)) throw new SatirHatasi(`${alan} okunamadı: '${s}'.`);
  const n = Number(s);
  if (n > buYil + 1) throw new SatirHatasi(`${alan} olanaksız: '${s}'.`);
  return n;
}

function sayiOku(ham: string | undefined): number | null {
  const s = (ham ?? '').trim();
  return /^\d{1,6}$/.test(s) && Number(s) > 0 ? Number(s) : null;
}

// Stars (0–5, 0 meaning "not rated") to the vault's 1–10: ×2, so a half star stays a whole point. A
// quarter star, which one service allows, falls between two points and is rounded to the nearer.
export function puanCevir(ham: string | undefined): number | null {
  const s = (ham ?? '').trim().replace(',', '.');
  if (s === '') return null;
  const n = Number(s);
  if (!/^\d+(\.\d+)?$/.test(s) || !Number.isFinite(n) || n > 5) throw new SatirHatasi(`Puan olanaksız: '${s}' (0 ile 5 yıldız arası olmalı).`);
  if (n === 0) return null;
  return Math.max(1, Math.round(n * 2));
}

// Reviews come as HTML from one service; the note keeps their text and line breaks.
export function notMetni(ham: string | undefined): string | null {
  if (bosMu(ham)) return null;
  const s = (ham as string)
    .replace(/<br\s*\/?>/gi, '\n')
    .replace(/<\/p>\s*<p>/gi, '\n\n')
    .replace(/<[^>]+>/g, '')
    .replace(/&nbsp;/g, ' ')
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/&#39;/g, "'")
    .replace(/&amp;/g, '&')
    .replace(/\r\n?/g, '\n')
    .trim();
  return s === '' ? null : s;
}

function listeOku(ham: string | undefined): string[] {
  return (ham ?? '')
    .split(',')
    .map((s) => s.trim())
    .filter((s) => s !== '');
}

// "Suç ve Ceza (Klasikler, #3)" is known as "Suç ve Ceza"; "Kar: Bir Roman" also as "Kar".
export function baslikBicimleri(baslik: string): string[] {
  const seriSiz = baslik.replace(/\s*\([^()]*#\s*[\d.]+[^()]*\)\s*$/, '').trim();
  const altBasliksiz = seriSiz.split(/\s*:\s+/)[0].trim();
  return [...new Set([baslik.trim(), seriSiz, altBasliksiz].filter((b) => b !== ''))];
}

const FORMATLAR: readonly [RegExp, BaskiFormati][] = [
  [/audio|audible|sesli|mp3/i, 'sesli'],
  [/pdf/i, 'pdf'],
  [/kindle|e-?book|e-?kitap|nook|digital|kobo/i, 'e-kitap'],
];

function formatOku(ham: string | undefined): BaskiFormati | null {
  if (bosMu(ham)) return null;
  for (const [desen, f] of FORMATLAR) if (desen.test(ham as string)) return f;
  return 'basili';
}

// Shelves a reader keeps dropped books on, in either language.
const BIRAKILDI_RAFLARI = /^(dnf|did-not-finish|abandoned|gave-up|unfinished|birakildi|birakilan|yarim-kalan|yarim-birakilan|yarida-birakilan|okunmayacak)$/;

function rafSlug(s: string): string {
  return s
    .trim()
    .toLocaleLowerCase('tr')
    .replace(/[ıi̇]/g, 'i')
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-|-$/g, '');
}

const MOODLAR: Readonly<Record<string, string>> = {
  adventurous: 'maceracı',
  challenging: 'zorlayıcı',
  dark: 'karanlık',
  emotional: 'duygusal',
  funny: 'komik',
  hopeful: 'umutlu',
  informative: 'öğretici',
  inspiring: 'ilham verici',
  lighthearted: 'hafif',
  mysterious: 'gizemli',
  reflective: 'düşündürücü',
  relaxing: 'dinlendirici',
  sad: 'hüzünlü',
  tense: 'gergin',
};

const TEMPOLAR: Readonly<Record<string, Tempo>> = { slow: 'yavas', medium: 'orta', fast: 'hizli' };

function odakOku(ham: string | undefined): Odak | null {
  const s = (ham ?? '').trim().toLowerCase();
  if (s.startsWith('character')) return 'karakter';
  if (s.startsWith('plot')) return 'olay';
  if (s.includes('mix')) return 'karisik';
  return null;
}

// How many times a finished book was read, when the service counts it.
function okumaSayisi(ham: string | undefined): number {
  const s = (ham ?? '').trim();
  return /^\d{1,3}$/.test(s) ? Number(s) : 0;
}

// A finished book read more often than it has dates for gets undated readings for the rest, so the
// count survives; a book on the read shelf always has at least one reading.
function tamamla(okumalar: AktarilanOkuma[], sayi: number): AktarilanOkuma[] {
  const bitmis = okumalar.filter((o) => o.durum === 'okundu').length;
  const eksik = Math.min(Math.max(sayi, 1) - bitmis, 50);
  for (let i = 0; i < eksik; i++) okumalar.unshift({ durum: 'okundu', baslangic: null, bitis: null });
  return okumalar;
}

// ---- the two formats ----

interface Baglam {
  bugun: string;
}

function goodreadsSatiri(a: Record<string, string>, b: Baglam): Omit<AktarimSatiri, 'sira' | 'baslik' | 'basliklar'> {
  const buYil = Number(b.bugun.slice(0, 4));
  const raf = rafSlug(a['Exclusive Shelf'] ?? '');
  const raflar = listeOku(a.Bookshelves).map(rafSlug);
  const bitis = tarihOku(a['Date Read'], 'Okuma tarihi', b.bugun);
  let durum: OkumaDurumu;
  if (raf === 'read') durum = 'okundu';
  else if (raf === 'currently-reading') durum = 'okunuyor';
  else if (raf === 'to-read') durum = 'planlandi';
  else if (BIRAKILDI_RAFLARI.test(raf) || raflar.some((r) => BIRAKILDI_RAFLARI.test(r))) durum = 'birakildi';
  else throw new SatirHatasi(`'${a['Exclusive Shelf'] ?? ''}' rafı bir okuma durumuna karşılık gelmiyor.`);

  let okumalar: AktarilanOkuma[];
  if (durum === 'okundu') okumalar = tamamla(bitis ? [{ durum, baslangic: null, bitis }] : [], okumaSayisi(a['Read Count']));
  else if (durum === 'birakildi') okumalar = [{ durum, baslangic: null, bitis }];
  else {
    // A re-read in progress or planned keeps its earlier finish as a reading of its own.
    okumalar = bitis ? [{ durum: 'okundu', baslangic: null, bitis }] : [];
    okumalar.push({ durum, baslangic: null, bitis: null });
  }

  const yazar = (a.Author ?? '').trim() || tersCevir(a['Author l-f'] ?? '');
  const notlar = [notMetni(a['My Review']), notMetni(a['Private Notes'])].filter((n): n is string => n !== null).join('\n\n');
  return {
    yazarlar: yazar ? [yazar.replace(/\s+/g, ' ')] : [],
    ekYazarlar: listeOku(a['Additional Authors']),
    isbn13: isbn13(a.ISBN13, a.ISBN),
    yayinevi: bosMu(a.Publisher) ? null : a.Publisher.trim(),
    sayfa: sayiOku(a['Number of Pages']),
    format: formatOku(a.Binding),
    baskiYili: yilOku(a['Year Published'], 'Baskı yılı', buYil),
    ozgunYil: yilOku(a['Original Publication Year'], 'İlk yayın yılı', buYil),
    okumalar,
    puan: puanCevir(a['My Rating']),
    notlar: notlar === '' ? null : notlar,
    ruhHali: [],
    tempo: null,
    odak: null,
    sahip: okumaSayisi(a['Owned Copies']) > 0,
    eklenme: tarihOku(a['Date Added'], 'Eklenme tarihi', b.bugun),
  };
}

function tersCevir(lf: string): string {
  const [soyad, ad] = lf.split(',').map((s) => s.trim());
  return ad ? `${ad} ${soyad}` : (soyad ?? '');
}

// "2023/01/05-2023/01/20, 2024/03/01-2024/03/09", an open range for a book still being read, or a
// single day.
function aralikOku(ham: string | undefined, bugun: string): { baslangic: string | null; bitis: string | null }[] {
  return listeOku(ham).map((parca) => {
    const [bas, son] = TEK_TARIH.test(parca) ? [null, parca] : splitAralik(parca);
    const baslangic = tarihOku(bas ?? undefined, 'Başlangıç tarihi', bugun);
    const bitis = tarihOku(son ?? undefined, 'Bitiş tarihi', bugun);
    if (baslangic && bitis && bitis < baslangic) throw new SatirHatasi(`Okuma aralığı ters: '${parca}'.`);
    return { baslangic, bitis };
  });
}

const TEK_TARIH = /^\d{4}[/-]\d{1,2}[/-]\d{1,2}$/;

function splitAralik(parca: string): [string | null, string | null] {
  // Dates themselves may be written with hyphens; the range hyphen is the one between two dates.
  const m = /^(\d{4}[/-]\d{1,2}[/-]\d{1,2})?\s*-\s*(\d{4}[/-]\d{1,2}[/-]\d{1,2})?$/.exec(parca.trim());
  if (!m) throw new SatirHatasi(`Okuma tarihleri okunamadı: '${parca}'.`);
  return [m[1] ?? null, m[2] ?? null];
}

function storygraphSatiri(a: Record<string, string>, b: Baglam): Omit<AktarimSatiri, 'sira' | 'baslik' | 'basliklar'> {
  const durumHam = rafSlug(a['Read Status'] ?? '');
  const DURUMLAR: Record<string, OkumaDurumu> = {
    read: 'okundu',
    'currently-reading': 'okunuyor',
    'to-read': 'planlandi',
    'did-not-finish': 'birakildi',
    paused: 'okunuyor',
  };
  const durum = DURUMLAR[durumHam];
  if (durum === undefined) throw new SatirHatasi(`'${a['Read Status'] ?? ''}' okuma durumu tanınmadı.`);
  const araliklar = aralikOku(a['Dates Read'], b.bugun);
  const sonTarih = tarihOku(a['Last Date Read'], 'Son okuma tarihi', b.bugun);
  if (araliklar.length === 0 && sonTarih) araliklar.push({ baslangic: null, bitis: sonTarih });

  let okumalar: AktarilanOkuma[] = [];
  if (durum === 'planlandi') okumalar = [...araliklar.filter((r) => r.bitis).map((r) => ({ durum: 'okundu' as const, ...r })), { durum, baslangic: null, bitis: null }];
  else if (durum === 'okundu') okumalar = tamamla(araliklar.map((r) => ({ durum, ...r })), okumaSayisi(a['Read Count']));
  else {
    // The last range is the current or dropped reading; earlier ones were finished.
    const onceki = araliklar.slice(0, -1).map((r) => ({ durum: 'okundu' as const, ...r }));
    const son = araliklar[araliklar.length - 1] ?? { baslangic: null, bitis: null };
    okumalar = [...onceki, { durum, baslangic: son.baslangic, bitis: durum === 'okunuyor' ? null : son.bitis }];
  }

  const ruh = listeOku(a.Moods).map((m) => MOODLAR[m.toLowerCase()] ?? m.toLocaleLowerCase('tr'));
  return {
    yazarlar: listeOku(a.Authors),
    ekYazarlar: listeOku(a.Contributors).map((c) => c.replace(/\s*\([^)]*\)\s*$/, '')),
    isbn13: isbn13(a['ISBN/UID']),
    yayinevi: null,
    sayfa: null,
    format: formatOku(a.Format),
    baskiYili: null,
    ozgunYil: null,
    okumalar,
    puan: puanCevir(a['Star Rating']),
    notlar: notMetni(a.Review),
    ruhHali: [...new Set(ruh)],
    tempo: TEMPOLAR[(a.Pace ?? '').trim().toLowerCase()] ?? null,
    odak: odakOku(a['Character- or Plot-Driven?']),
    sahip: /^(yes|evet|true|1)$/i.test((a['Owned?'] ?? '').trim()),
    eklenme: tarihOku(a['Date Added'], 'Eklenme tarihi', b.bugun),
  };
}

export function satiriOku(
  bicim: Bicim,
  ham: { sira: number; alanlar: Record<string, string>; eksikSutun: boolean },
  bugun: string,
): SatirSonucu {
  const baslik = (ham.alanlar.Title ?? '').trim().replace(/\s+/g, ' ');
  const nedenler: string[] = [];
  if (ham.eksikSutun) nedenler.push('Satırda sütunlar eksik; dosya bozulmuş olabilir.');
  if (baslik === '') nedenler.push('Başlık yok.');
  let govde: Omit<AktarimSatiri, 'sira' | 'baslik' | 'basliklar'> | null = null;
  if (nedenler.length === 0) {
    try {
      govde = (bicim === 'goodreads' ? goodreadsSatiri : storygraphSatiri)(ham.alanlar, { bugun });
    } catch (e) {
      if (!(e instanceof SatirHatasi)) throw e;
      nedenler.push(e.message);
    }
  }
  if (govde === null || nedenler.length > 0) return { tur: 'hata', sira: ham.sira, baslik, nedenler };
  return { tur: 'satir', satir: { sira: ham.sira, baslik, basliklar: baslikBicimleri(baslik), ...govde } };
}
