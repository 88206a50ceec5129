// The npm packages the UI carries: the production dependency tree of the root package.json, each
// package found the way Node finds it (the nearest node_modules folder upwards), with its declared
// licence and the text of its licence files.
import fs from 'node:fs';
import path from 'node:path';
import type { HamKayit } from './bildirim';

interface PaketJson {
  name?: string;
  version?: string;
  license?: unknown;
  licenses?: unknown;
  dependencies?: Record<string, string>;
  optionalDependencies?: Record<string, string>;
}

const LISANS_DOSYASI = /^(licen[cs]e|copying)/i;

function oku(dizin: string): PaketJson {
  return JSON.parse(fs.readFileSync(path.join(dizin, 'package.json'), 'utf8')) as PaketJson;
}

function paketiBul(nereden: string, ad: string): string | null {
  for (let d = nereden; ; d = path.dirname(d)) {
    const aday = path.join(d, 'node_modules', ad);
    if (fs.existsSync(path.join(aday, 'package.json'))) return fs.realpathSync(aday);
    if (path.dirname(d) === d) return null;
  }
}

function turu(l: unknown): string | null {
  if (typeof l === 'string') return l;
  const tur = typeof l === 'object' && l !== null ? (l as { type?: unknown }).type : undefined;
  return typeof tur === 'string' ? tur : null;
}

// `license` as a name, the old object form, or the older `licenses` list.
export function lisansAdi(p: PaketJson): string | null {
  if (p.license !== undefined) return turu(p.license);
  if (Array.isArray(p.licenses)) {
    const adlar = p.licenses.map(turu).filter((a): a is string => a !== null);
    return adlar.length ? adlar.join(' OR ') : null;
  }
  return null;
}

// Every licence file of the package (some carry one per licence), in name order.
export function lisansMetni(dizin: string): string | null {
  const dosyalar = fs
    .readdirSync(dizin, { withFileTypes: true })
    .filter((g) => g.isFile() && LISANS_DOSYASI.test(g.name))
    .map((g) => g.name)
    .sort();
  if (dosyalar.length === 0) return null;
  return dosyalar.map((d) => fs.readFileSync(path.join(dizin, d), 'utf8').trimEnd()).join('\n\n');
}

export function npmPaketleri(kok: string): HamKayit[] {
  const kayitlar: HamKayit[] = [];
  const gorulen = new Set<string>();
  const kuyruk = [{ dizin: kok, paket: oku(kok) }];
  while (kuyruk.length) {
    const { dizin, paket } = kuyruk.shift()!;
    const gerekli = Object.keys(paket.dependencies ?? {});
    const istege = Object.keys(paket.optionalDependencies ?? {});
    for (const ad of [...gerekli, ...istege]) {
      const yer = paketiBul(dizin, ad);
      if (yer === null) {
        // A missing optional package is simply not part of this build; a missing required one means
        // node_modules does not match the lock file, and the list would be wrong.
        if (istege.includes(ad)) continue;
        throw new Error(`lisanslar: ${ad} (${dizin} için) node_modules içinde yok`);
      }
      if (gorulen.has(yer)) continue;
      gorulen.add(yer);
      const p = oku(yer);
      kayitlar.push({ ad: p.name ?? ad, surum: p.version ?? '', lisans: lisansAdi(p), metin: lisansMetni(yer), bilesen: 'arayuz' });
      kuyruk.push({ dizin: yer, paket: p });
    }
  }
  return kayitlar;
}
