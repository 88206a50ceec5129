// The file formats of a folder export: CSV as other programs read it, Markdown with a YAML front
// matter, table cells of the library page, file names that any file system takes, and the folder name.
import { Document } from 'yaml';

export type CsvDegeri = string | number | boolean | null | undefined;

const TIRNAK_GEREKIR = /[",\r\n]/;

// A value with a double quote, a comma, CR or LF goes in double quotes with inner quotes doubled; a
// missing value is an empty field.
export function csvAlani(deger: CsvDegeri): string {
  if (deger === null || deger === undefined) return '';
  const metin = String(deger);
  return TIRNAK_GEREKIR.test(metin) ? `"${metin.replaceAll('"', '""')}"` : metin;
}

// The whole file: a byte order mark, the header, then the rows, every line (the last too) ending in CRLF.
export function csvMetni(basliklar: readonly string[], satirlar: Iterable<readonly CsvDegeri[]>): string {
  const parcalar = ['\uFEFF', basliklar.map(csvAlani).join(','), '\r\n'];
  for (const s of satirlar) parcalar.push(s.map(csvAlani).join(','), '\r\n');
  return parcalar.join('');
}

// Several values of one field.
export const coklu = (degerler: readonly (string | null | undefined)[]): string =>
  degerler.filter((d): d is string => d !== null && d !== undefined).join('; ');

// "---", the front matter as a block mapping in the given key order without line folding, "---", an
// empty line, the body without trailing whitespace and a final newline. The YAML library decides the
// quoting, so any text (quotes, colons, line breaks, control characters) reads back as written.
export function markdownDosyasi(onBilgi: Record<string, unknown>, govde: string): string {
  const yaml = new Document(onBilgi).toString({ lineWidth: 0, minContentWidth: 0 });
  return `---\n${yaml}---\n\n${govde.replace(/\s+$/u, '')}\n`;
}

// Inside a Markdown table cell: "|" would end the cell and a line break the row.
export function tabloHucresi(deger: CsvDegeri): string {
  if (deger === null || deger === undefined) return '';
  return String(deger).replaceAll('|', '\\|').replace(/\r\n|\r|\n/g, ' ');
}

// File names stay well under the 255 bytes most file systems allow, with room for a number and ".md".
const KOK_SINIRI = 150;

// A file name stem from a record identifier: every character outside a–z, A–Z, 0–9 and "-" becomes "_".
// Different identifiers can meet in one stem (letters outside ASCII, case on a file system that
// ignores it, a cut long identifier); the later one gets "_2", "_3", … so no file overwrites another.
export class KokAyirici {
  private readonly kullanilan = new Set<string>();

  ayir(kimlik: string): string {
    const taban = kimlik.replace(/[^A-Za-z0-9-]/g, '_').slice(0, KOK_SINIRI) || '_';
    let kok = taban;
    for (let n = 2; this.kullanilan.has(kok.toLowerCase()); n++) kok = `${taban}_${n}`;
    this.kullanilan.add(kok.toLowerCase());
    return kok;
  }
}

const iki = (n: number) => String(n).padStart(2, '0');

export const yerelGun = (an: Date) => `${an.getFullYear()}-${iki(an.getMonth() + 1)}-${iki(an.getDate())}`;
export const yerelDakika = (an: Date) => `${yerelGun(an)} ${iki(an.getHours())}.${iki(an.getMinutes())}`;

export const klasorAdi = (an: Date) => `Tomril dışa aktarım ${yerelDakika(an)}`;

// The home folder at the start of a path reads as "~" (macOS, Linux and Windows user folders).
export function evKisalt(yol: string): string {
  const bulunan = /^(\/Users\/[^/]+|\/home\/[^/]+|[A-Za-z]:[\\/]Users[\\/][^\\/]+)(?=$|[\\/])/.exec(yol);
  return bulunan ? `~${yol.slice(bulunan[1].length)}` : yol;
}
