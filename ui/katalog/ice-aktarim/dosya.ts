// Reading an export file: bytes to text (UTF-8 only, BOM dropped), text to rows with a real CSV
// parser, and which of the two services wrote it, told by its header row. File-level faults refuse
// the whole file with one Turkish message; a single bad row is left to the row reader.
import Papa from 'papaparse';

export type Bicim = 'goodreads' | 'storygraph';

export const BICIM_ADLARI: Readonly<Record<Bicim, string>> = { goodreads: 'Goodreads', storygraph: 'StoryGraph' };

// The columns each service writes today. The first list must all be present for the file to count
// as that service's; the rest are read when present (older and newer exports differ at the edges).
const ZORUNLU: Readonly<Record<Bicim, readonly string[]>> = {
  goodreads: ['Title', 'Author', 'ISBN', 'ISBN13', 'My Rating', 'Date Read', 'Exclusive Shelf'],
  storygraph: ['Title', 'Authors', 'ISBN/UID', 'Read Status', 'Star Rating'],
};

// Columns that only one service writes, enough to recognise a file even when a required one is gone.
const IZLER: Readonly<Record<Bicim, readonly string[]>> = {
  goodreads: ['Book Id', 'Author l-f', 'Exclusive Shelf', 'Bookshelves', 'My Rating'],
  storygraph: ['ISBN/UID', 'Read Status', 'Star Rating', 'Last Date Read', 'Dates Read', 'Moods'],
};

export class DosyaHatasi extends Error {}

export interface OkunanDosya {
  bicim: Bicim;
  basliklar: string[];
  // One object per data row, keyed by header; `sira` is the row's line-like number (header = 1).
  satirlar: { sira: number; alanlar: Record<string, string>; eksikSutun: boolean }[];
}

export const HATALAR = {
  bos: 'Dosya boş.',
  kodlama:
    'Dosyanın karakter kodlaması bozuk: UTF-8 olarak okunamadı. Dışa aktarımı hizmetin sitesinden yeniden indirip hiç açmadan seçin.',
  ikili: 'Bu bir metin dosyası değil. Goodreads ya da StoryGraph dışa aktarımının CSV dosyasını seçin.',
  taninmadi:
    'Bu dosya tanınmadı: başlık satırı Goodreads ya da StoryGraph dışa aktarımına benzemiyor. Hizmetin “dışa aktar” ile verdiği CSV dosyasını seçin.',
  kesik:
    'Dosya yarıda kesilmiş görünüyor: son satır tamamlanmamış. Dışa aktarımı yeniden indirip deneyin; hiçbir şey yazılmadı.',
  satirYok: 'Dosyada başlık satırından başka satır yok.',
} as const;

export function eksikSutunlarMesaji(bicim: Bicim, eksik: readonly string[]): string {
  return `Dosya bir ${BICIM_ADLARI[bicim]} dışa aktarımına benziyor ama şu sütunlar eksik: ${eksik.join(', ')}. Dışa aktarımı yeniden indirip deneyin.`;
}

// Bytes as the file picker gives them. A BOM is dropped; anything that is not valid UTF-8 is refused
// rather than guessed at, because a wrong guess would write mangled Turkish names into the vault.
export function metneCevir(baytlar: Uint8Array): string {
  if (baytlar.length === 0) throw new DosyaHatasi(HATALAR.bos);
  if (baytlar.subarray(0, 8192).includes(0)) throw new DosyaHatasi(HATALAR.ikili);
  let metin: string;
  try {
    metin = new TextDecoder('utf-8', { fatal: true, ignoreBOM: false }).decode(baytlar);
  } catch {
    throw new DosyaHatasi(HATALAR.kodlama);
  }
  return metin;
}

export function bicimiTani(basliklar: readonly string[]): { bicim: Bicim; eksik: string[] } | null {
  const var_ = new Set(basliklar);
  let enIyi: { bicim: Bicim; iz: number } | null = null;
  for (const bicim of ['goodreads', 'storygraph'] as const) {
    const iz = IZLER[bicim].filter((s) => var_.has(s)).length;
    if (iz >= 2 && (enIyi === null || iz > enIyi.iz)) enIyi = { bicim, iz };
  }
  if (enIyi === null) return null;
  return { bicim: enIyi.bicim, eksik: ZORUNLU[enIyi.bicim].filter((s) => !var_.has(s)) };
}

export function dosyayiOku(metin: string): OkunanDosya {
  // The decoder already dropped a BOM; a second one (a file saved twice) is dropped here.
  if (metin.charCodeAt(0) === 0xfeff) metin = metin.slice(1);
  if (metin.trim() === '') throw new DosyaHatasi(HATALAR.bos);
  const sonuc = Papa.parse<string[]>(metin, { skipEmptyLines: 'greedy' });
  const [baslikSatiri, ...veri] = sonuc.data;
  const basliklar = (baslikSatiri ?? []).map((b) => b.trim());
  const tani = bicimiTani(basliklar);
  if (tani === null) throw new DosyaHatasi(HATALAR.taninmadi);
  if (tani.eksik.length > 0) throw new DosyaHatasi(eksikSutunlarMesaji(tani.bicim, tani.eksik));

  // An unclosed quote can only end at the end of the file: the file was cut inside a field.
  if (sonuc.errors.some((h) => h.type === 'Quotes')) throw new DosyaHatasi(HATALAR.kesik);
  // A last row shorter than the header, with no line end after it, was cut between fields.
  const son = veri[veri.length - 1];
  if (son !== undefined && son.length < basliklar.length && !/[\r\n]$/.test(metin)) throw new DosyaHatasi(HATALAR.kesik);
  if (veri.length === 0) throw new DosyaHatasi(HATALAR.satirYok);

  return {
    bicim: tani.bicim,
    basliklar,
    satirlar: veri.map((hucreler, i) => {
      const alanlar: Record<string, string> = {};
      basliklar.forEach((b, j) => {
        alanlar[b] = hucreler[j] ?? '';
      });
      return { sira: i + 2, alanlar, eksikSutun: hucreler.length < basliklar.length };
    }),
  };
}
