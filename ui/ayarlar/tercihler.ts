// The user's preferences: one JSON record in the web view's storage, never in the vault, so it
// survives moving or restoring the vault and is not exported. Loading is forgiving field by field;
// a record of an unknown format is ignored as a whole.
import { duzNesneMi, guvenliOku, guvenliYaz, jsonCoz, tarayiciDepolamasi, type Depolama } from './depolama';

export const TERCIH_ANAHTARI = 'tomril.ayarlar';
// An older version kept only the theme, under its own key.
export const ESKI_TEMA_ANAHTARI = 'tomril.tema';
const BICIM_SURUMU = 1;

export type Tema = 'acik' | 'koyu' | 'sistem';
export type EtkinTema = 'acik' | 'koyu';
export const YAKINLASTIRMA_ORANLARI = [0.9, 1, 1.1, 1.25] as const;
export type Yakinlastirma = (typeof YAKINLASTIRMA_ORANLARI)[number];
export type Yogunluk = 'rahat' | 'sik';
export type BaslikSirasi = 'turkce' | 'ozgun';
export type KanonKatmani = 0 | 1 | 2 | 3;
export type OkumaDurumu = 'planlandi' | 'okunuyor' | 'okundu' | 'birakildi';
export type Acilis = 'son-sekmeler' | 'baslangic';
export const SAGLAYICILAR = ['gemini', 'openai', 'anthropic', 'chatgpt'] as const;
export type Saglayici = (typeof SAGLAYICILAR)[number];

export interface OkumaAlanlari {
  puan: boolean;
  algilanan_zorluk: boolean;
  tempo: boolean;
  odak: boolean;
}

export interface YapayZekaTercihi {
  varsayilan: Saglayici | null;
  modeller: Partial<Record<Saglayici, string>>;
}

export interface Tercihler {
  tema: Tema;
  yakinlastirma: Yakinlastirma;
  yogunluk: Yogunluk;
  baslikSirasi: BaslikSirasi;
  kanonKatmani: KanonKatmani;
  okumaDurumu: OkumaDurumu;
  okumaAlanlari: OkumaAlanlari;
  yapayZeka: YapayZekaTercihi;
  agKapali: boolean;
  acilis: Acilis;
  sonGuncellemeDenetimi: string | null;
}

// Field order here is the order written to storage, after `surum`.
export function varsayilanTercihler(): Tercihler {
  return {
    tema: 'sistem',
    yakinlastirma: 1,
    yogunluk: 'rahat',
    baslikSirasi: 'turkce',
    kanonKatmani: 0,
    okumaDurumu: 'okundu',
    okumaAlanlari: { puan: true, algilanan_zorluk: true, tempo: true, odak: true },
    yapayZeka: { varsayilan: null, modeller: {} },
    agKapali: false,
    acilis: 'son-sekmeler',
    sonGuncellemeDenetimi: null,
  };
}

function secenek<T>(deger: unknown, izinli: readonly T[], varsayilan: T): T {
  return izinli.includes(deger as T) ? (deger as T) : varsayilan;
}

const TEMALAR: readonly Tema[] = ['acik', 'koyu', 'sistem'];
const OKUMA_ALAN_ADLARI = ['puan', 'algilanan_zorluk', 'tempo', 'odak'] as const;
const TARIH_DESENI = /^\d{4}-\d{2}-\d{2}$/;

export function saglayiciMi(x: unknown): x is Saglayici {
  return (SAGLAYICILAR as readonly unknown[]).includes(x);
}

function okumaAlanlariniCoz(x: unknown): OkumaAlanlari {
  const kayit = duzNesneMi(x) ? x : {};
  const sonuc = varsayilanTercihler().okumaAlanlari;
  for (const ad of OKUMA_ALAN_ADLARI) {
    if (typeof kayit[ad] === 'boolean') sonuc[ad] = kayit[ad];
  }
  return sonuc;
}

function yapayZekaCoz(x: unknown): YapayZekaTercihi {
  const kayit = duzNesneMi(x) ? x : {};
  const modeller: Partial<Record<Saglayici, string>> = {};
  if (duzNesneMi(kayit.modeller)) {
    for (const [anahtar, model] of Object.entries(kayit.modeller)) {
      if (saglayiciMi(anahtar) && typeof model === 'string' && model.trim() !== '') modeller[anahtar] = model;
    }
  }
  return { varsayilan: saglayiciMi(kayit.varsayilan) ? kayit.varsayilan : null, modeller };
}

// `kayit` is the stored text of `tomril.ayarlar` (null when absent or unreadable), `eskiTema` that of
// the legacy key; the legacy theme counts only when there is no record at all.
export function tercihleriCoz(kayit: string | null, eskiTema: string | null): Tercihler {
  const v = varsayilanTercihler();
  if (kayit === null) {
    if (eskiTema === 'acik' || eskiTema === 'koyu') v.tema = eskiTema;
    return v;
  }
  const x = jsonCoz(kayit);
  if (!duzNesneMi(x) || x.surum !== BICIM_SURUMU) return v;
  return {
    tema: secenek(x.tema, TEMALAR, v.tema),
    yakinlastirma: secenek(x.yakinlastirma, YAKINLASTIRMA_ORANLARI, v.yakinlastirma),
    yogunluk: secenek(x.yogunluk, ['rahat', 'sik'] as const, v.yogunluk),
    baslikSirasi: secenek(x.baslikSirasi, ['turkce', 'ozgun'] as const, v.baslikSirasi),
    kanonKatmani: secenek(x.kanonKatmani, [0, 1, 2, 3] as const, v.kanonKatmani),
    okumaDurumu: secenek(x.okumaDurumu, ['planlandi', 'okunuyor', 'okundu', 'birakildi'] as const, v.okumaDurumu),
    okumaAlanlari: okumaAlanlariniCoz(x.okumaAlanlari),
    yapayZeka: yapayZekaCoz(x.yapayZeka),
    agKapali: x.agKapali === true,
    acilis: secenek(x.acilis, ['son-sekmeler', 'baslangic'] as const, v.acilis),
    sonGuncellemeDenetimi:
      typeof x.sonGuncellemeDenetimi === 'string' && TARIH_DESENI.test(x.sonGuncellemeDenetimi)
        ? x.sonGuncellemeDenetimi
        : null,
  };
}

export function tercihleriYaz(t: Tercihler): string {
  return JSON.stringify({ surum: BICIM_SURUMU, ...t });
}

// Direction 0 resets to 1; otherwise one place along the list, held at both ends. A factor that is
// not on the list moves from the nearest step in the asked direction.
export function yakinlastirmaAdimi(gecerli: number, yon: -1 | 0 | 1): Yakinlastirma {
  if (yon === 0) return 1;
  const oranlar = YAKINLASTIRMA_ORANLARI;
  const sira = oranlar.indexOf(gecerli as Yakinlastirma);
  if (sira >= 0) return oranlar[Math.min(oranlar.length - 1, Math.max(0, sira + yon))];
  if (yon > 0) return oranlar.find((o) => o > gecerli) ?? oranlar[oranlar.length - 1];
  return [...oranlar].reverse().find((o) => o < gecerli) ?? oranlar[0];
}

export function etkinTemaCoz(tema: Tema, sistemKoyu: boolean): EtkinTema {
  if (tema === 'sistem') return sistemKoyu ? 'koyu' : 'acik';
  return tema;
}

// Local calendar date as YYYY-MM-DD; screens take "today" from here.
export { yerelTarih } from '../katalog/yazma/kutuphane';

// The part of `MediaQueryList` the store uses; injectable so tests can flip the system scheme.
export interface RenkSorgusu {
  readonly matches: boolean;
  addEventListener(tur: 'change', dinleyici: () => void): void;
  removeEventListener(tur: 'change', dinleyici: () => void): void;
}

function sistemKoyuSorgusu(): RenkSorgusu | null {
  try {
    return typeof window !== 'undefined' && typeof window.matchMedia === 'function'
      ? window.matchMedia('(prefers-color-scheme: dark)')
      : null;
  } catch {
    return null;
  }
}

export interface TercihDeposuSecenekleri {
  depolama?: Depolama | null;
  koyuSorgusu?: RenkSorgusu | null;
}

export class TercihDeposu {
  private kayit: Tercihler;
  private sistemKoyu: boolean;
  private readonly depolama: Depolama | null;
  private readonly koyuSorgusu: RenkSorgusu | null;
  private readonly dinleyiciler = new Set<() => void>();
  private readonly sistemDegisti = () => {
    const onceki = this.etkinTema;
    this.sistemKoyu = this.koyuSorgusu?.matches ?? false;
    if (this.etkinTema !== onceki) this.duyur();
  };

  constructor(secenekler: TercihDeposuSecenekleri = {}) {
    this.depolama = secenekler.depolama === undefined ? tarayiciDepolamasi() : secenekler.depolama;
    this.koyuSorgusu = secenekler.koyuSorgusu === undefined ? sistemKoyuSorgusu() : secenekler.koyuSorgusu;
    this.kayit = tercihleriCoz(
      guvenliOku(this.depolama, TERCIH_ANAHTARI),
      guvenliOku(this.depolama, ESKI_TEMA_ANAHTARI),
    );
    this.sistemKoyu = this.koyuSorgusu?.matches ?? false;
    this.koyuSorgusu?.addEventListener('change', this.sistemDegisti);
  }

  // The live record; a new object after every change, so it can be compared by identity.
  get tercihler(): Tercihler {
    return this.kayit;
  }

  get etkinTema(): EtkinTema {
    return etkinTemaCoz(this.kayit.tema, this.sistemKoyu);
  }

  degistir(kismi: Partial<Tercihler>): void {
    const yeni: Tercihler = { ...this.kayit };
    let degisti = false;
    for (const ad of Object.keys(kismi) as (keyof Tercihler)[]) {
      if (!Object.hasOwn(this.kayit, ad)) continue;
      const deger = kismi[ad];
      if (deger === undefined || deger === this.kayit[ad]) continue;
      (yeni as unknown as Record<string, unknown>)[ad] =
        typeof deger === 'object' && deger !== null ? { ...deger } : deger;
      degisti = true;
    }
    if (degisti) this.kayit = yeni;
    guvenliYaz(this.depolama, TERCIH_ANAHTARI, tercihleriYaz(this.kayit));
    if (degisti) this.duyur();
  }

  sifirla(): void {
    this.kayit = varsayilanTercihler();
    guvenliYaz(this.depolama, TERCIH_ANAHTARI, tercihleriYaz(this.kayit));
    this.duyur();
  }

  yakinlastirmaAdimla(yon: -1 | 0 | 1): void {
    this.degistir({ yakinlastirma: yakinlastirmaAdimi(this.kayit.yakinlastirma, yon) });
  }

  abone(dinleyici: () => void): () => void {
    this.dinleyiciler.add(dinleyici);
    return () => {
      this.dinleyiciler.delete(dinleyici);
    };
  }

  kapat(): void {
    this.koyuSorgusu?.removeEventListener('change', this.sistemDegisti);
    this.dinleyiciler.clear();
  }

  private duyur(): void {
    for (const d of [...this.dinleyiciler]) d();
  }
}

let ortakDepo: TercihDeposu | null = null;

// The application's one store, created on first use.
export function tercihDeposu(): TercihDeposu {
  ortakDepo ??= new TercihDeposu();
  return ortakDepo;
}
