// Assembles the notices file from the gathered packages: one entry per name and version with every
// component that uses it, each distinct licence text stored once under a key derived from the text,
// everything sorted so the same inputs always give the same bytes.
import { createHash } from 'node:crypto';
import { BILESENLER, type Bilesen, type Lisanslar, type LisansKaydi } from '../../ui/ekranlar/ayarlar/lisans-bicimi.js';

export interface HamKayit {
  ad: string;
  surum: string;
  lisans: string | null;
  metin: string | null; // the licence text itself
  bilesen: Bilesen;
}

const karsilastir = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

function metinAnahtari(metin: string): string {
  return createHash('sha256').update(metin).digest('hex').slice(0, 16);
}

// Line endings and trailing blanks differ between copies of the same licence.
export function metniDuzenle(metin: string): string | null {
  const d = metin.replace(/^\uFEFF/, '').replace(/\r\n?/g, '\n').trimEnd();
  return d.trim() ? d : null;
}

export function bildirimYap(kayitlar: readonly HamKayit[]): Lisanslar {
  const metinler = new Map<string, string>();
  const paketler = new Map<string, LisansKaydi>();
  for (const k of kayitlar) {
    const metin = k.metin === null ? null : metniDuzenle(k.metin);
    let anahtar: string | null = null;
    if (metin !== null) {
      anahtar = metinAnahtari(metin);
      metinler.set(anahtar, metin);
    }
    const kimlik = `${k.ad}@${k.surum}`;
    const onceki = paketler.get(kimlik);
    if (onceki) {
      if (!onceki.bilesenler.includes(k.bilesen)) onceki.bilesenler.push(k.bilesen);
      onceki.lisans ??= k.lisans;
      onceki.metin ??= anahtar;
    } else {
      paketler.set(kimlik, { ad: k.ad, surum: k.surum, lisans: k.lisans, metin: anahtar, bilesenler: [k.bilesen] });
    }
  }
  const sirali = [...paketler.values()].sort((a, b) => karsilastir(a.ad, b.ad) || karsilastir(a.surum, b.surum));
  for (const p of sirali) p.bilesenler.sort((a, b) => BILESENLER.indexOf(a) - BILESENLER.indexOf(b));
  // Only texts some entry still points at; a merged duplicate may have dropped its own.
  const kullanilan = new Set(sirali.map((p) => p.metin));
  const anahtarlar = [...metinler.keys()].filter((a) => kullanilan.has(a)).sort(karsilastir);
  return { paketler: sirali, metinler: Object.fromEntries(anahtarlar.map((a) => [a, metinler.get(a)!])) };
}
