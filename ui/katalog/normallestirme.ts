// The small rules every validator reads its input through, and the collector of findings.
import type { Bulgu } from './bulgu';
import { PUAN_KAYNAKLARI, type PuanKaynagi } from './degerler';

export type Girdi = Record<string, unknown>;

export function girdiNesnesi(girdi: unknown): Girdi {
  return typeof girdi === 'object' && girdi !== null && !Array.isArray(girdi) ? (girdi as Girdi) : {};
}

// Text: anything that is not a string is absent; a string is trimmed; an empty result is absent.
export function metin(v: unknown): string | undefined {
  if (typeof v !== 'string') return undefined;
  const t = v.trim();
  return t === '' ? undefined : t;
}

// Given at all: not missing, not null and not a blank text (forms send blanks for empty inputs).
export function varMi(v: unknown): boolean {
  return v !== undefined && v !== null && !(typeof v === 'string' && v.trim() === '');
}

// A number with no fractional part; numeric strings are not integers.
export function tamSayiMi(v: unknown): v is number {
  return typeof v === 'number' && Number.isInteger(v);
}

export function puanMi(v: unknown): v is number {
  return tamSayiMi(v) && v >= 1 && v <= 10;
}

// `YYYY-AA-GG` naming a real calendar day: the parts must survive a round trip through a UTC date.
export function tarihMi(v: unknown): v is string {
  if (typeof v !== 'string' || !/^\d{4}-\d{2}-\d{2}$/.test(v)) return false;
  const [yil, ay, gun] = v.split('-').map(Number);
  const t = new Date(0);
  t.setUTCFullYear(yil, ay - 1, gun); // unlike Date.UTC, keeps years 0–99 as they are
  return t.getUTCFullYear() === yil && t.getUTCMonth() === ay - 1 && t.getUTCDate() === gun;
}

export function secenekMesaji(alan: string, degerler: readonly string[]): string {
  return `\`${alan}\` şunlardan biri olmalı: ${degerler.join(', ')}.`;
}

export class Denetim {
  readonly bulgular: Bulgu[] = [];
  kayitId: string | undefined;

  constructor(readonly girdi: Girdi) {}

  private ekle(sertlik: Bulgu['sertlik'], kod: string, mesaj: string, alan?: string): void {
    const b: Bulgu = { sertlik, kod, mesaj };
    if (this.kayitId !== undefined) b.kayitId = this.kayitId;
    if (alan !== undefined) b.alan = alan;
    this.bulgular.push(b);
  }

  hata(kod: string, mesaj: string, alan?: string): void {
    this.ekle('hata', kod, mesaj, alan);
  }

  uyari(kod: string, mesaj: string, alan?: string): void {
    this.ekle('uyari', kod, mesaj, alan);
  }

  get hataVar(): boolean {
    return this.bulgular.some((b) => b.sertlik === 'hata');
  }

  metin(alan: string): string | null {
    return metin(this.girdi[alan]) ?? null;
  }

  // Missing → empty; a single value → a list of one; blanks dropped; repeats dropped with a warning.
  liste(alan: string): string[] {
    const ham = this.girdi[alan];
    const ogeler = ham === undefined || ham === null ? [] : Array.isArray(ham) ? ham : [ham];
    const sonuc: string[] = [];
    for (const oge of ogeler) {
      const deger = metin(oge);
      if (deger === undefined) continue;
      if (sonuc.includes(deger)) {
        this.uyari('yinelenen-oge', `\`${alan}\` listesinde '${deger}' yineleniyor; atlandı.`, alan);
        continue;
      }
      sonuc.push(deger);
    }
    return sonuc;
  }

  // An enumerated value: absent → null; anything outside the list → the given error code.
  secenek<T extends string>(alan: string, degerler: readonly T[], kod: string): T | null {
    const v = this.girdi[alan];
    if (!varMi(v)) return null;
    if (typeof v === 'string' && (degerler as readonly string[]).includes(v)) return v as T;
    this.hata(kod, secenekMesaji(alan, degerler), alan);
    return null;
  }

  tarih(alan: string): string | null {
    const v = this.girdi[alan];
    if (!varMi(v)) return null;
    const t = typeof v === 'string' ? v.trim() : v;
    if (tarihMi(t)) return t;
    this.hata('tarih-bicimi', `\`${alan}\` 'YYYY-AA-GG' biçiminde geçerli bir tarih olmalı.`, alan);
    return null;
  }

  // A 1–10 score and its value source; each needs the other. `baglac` is the particle of the
  // missing-score message: the work's scores say "da", the edition's `z_dil` says "de".
  puanVeKaynak(alan: string, baglac: 'da' | 'de'): { puan: number | null; kaynak: PuanKaynagi | null } {
    const kaynakAlani = `${alan}_kaynak`;
    const puanVar = varMi(this.girdi[alan]);
    const kaynakVar = varMi(this.girdi[kaynakAlani]);
    let puan: number | null = null;
    if (puanVar) {
      if (puanMi(this.girdi[alan])) puan = this.girdi[alan] as number;
      else this.hata('puan-araligi', `\`${alan}\` 1 ile 10 arasında bir tam sayı olmalı.`, alan);
    }
    const kaynak = this.secenek(kaynakAlani, PUAN_KAYNAKLARI, 'kaynak-gecersiz');
    if (puanVar && !kaynakVar) {
      this.hata('kaynak-eksik', `\`${alan}\` doluysa \`${kaynakAlani}\` da zorunludur.`, kaynakAlani);
    }
    if (kaynakVar && !puanVar) {
      this.hata('puan-eksik', `\`${kaynakAlani}\` doluysa \`${alan}\` ${baglac} zorunludur.`, alan);
    }
    return { puan, kaynak };
  }
}
