// The shell's tabs: each keeps its own history of locations. Every change is announced to the
// screens and written to storage, so a restart brings the same tabs back (titles are re-read by the
// screens, not stored).
import { duzNesneMi, guvenliOku, guvenliYaz, jsonCoz, tarayiciDepolamasi, type Depolama } from '../ayarlar/depolama';
import type { Acilis } from '../ayarlar/tercihler';
import { bolumu, EKRAN_ETIKETLERI, type Bolum } from './ekranlar';
import { ayniYol, yol, yoluCoz, type Yol } from './yol';

export const SEKME_ANAHTARI = 'tomril.sekmeler';
export const GECMIS_SINIRI = 50;
const BICIM_SURUMU = 1;

export interface Sekme {
  readonly id: string;
  readonly gecmis: readonly Yol[];
  readonly konum: number;
  readonly baslik: string | null;
  readonly baglam: string | null;
}

export interface SekmeKumesi {
  readonly sekmeler: readonly Sekme[];
  readonly etkin: string | null;
}

const KATALOG: Yol = yol('katalog');

// The history entry at the current index; an index outside the history falls back to the catalogue.
export function gecerliYol(sekme: Sekme): Yol {
  return sekme.gecmis[sekme.konum] ?? KATALOG;
}

let kimlikSayaci = 0;

// "s", the time in milliseconds in base 36, then a counter that grows for the life of the page.
export function sekmeKimligiUret(simdi: number = Date.now()): string {
  kimlikSayaci += 1;
  return `s${simdi.toString(36)}${kimlikSayaci}`;
}

export function pencereBasligi(sekme: Sekme | null): string {
  if (!sekme) return 'Tomril';
  const { ekran } = gecerliYol(sekme);
  if (ekran !== 'eser' && ekran !== 'kisi') return EKRAN_ETIKETLERI[ekran];
  // Until the record screen has read its title, the section alone.
  const bolum = EKRAN_ETIKETLERI[bolumu(ekran)];
  return sekme.baslik ? `${bolum} › ${sekme.baslik}` : bolum;
}

export function sekmeKumesiniYaz(kume: SekmeKumesi): string {
  return JSON.stringify({
    surum: BICIM_SURUMU,
    etkin: kume.etkin,
    sekmeler: kume.sekmeler.map((s) => ({ id: s.id, gecmis: s.gecmis, konum: s.konum })),
  });
}

// Accepts a stored tab set only when all of it is sound; a single bad tab discards the whole set, as
// a partial restore could leave the active id pointing nowhere.
export function sekmeKumesiniCoz(metin: string | null): SekmeKumesi | null {
  const x = jsonCoz(metin);
  if (!duzNesneMi(x) || x.surum !== BICIM_SURUMU || !Array.isArray(x.sekmeler)) return null;
  if (x.etkin !== null && typeof x.etkin !== 'string') return null;
  const sekmeler: Sekme[] = [];
  const kimlikler = new Set<string>();
  for (const s of x.sekmeler as unknown[]) {
    if (!duzNesneMi(s) || typeof s.id !== 'string' || kimlikler.has(s.id)) return null;
    if (!Array.isArray(s.gecmis) || s.gecmis.length === 0) return null;
    const gecmis = (s.gecmis as unknown[]).map(yoluCoz);
    if (gecmis.some((g) => g === null)) return null;
    if (typeof s.konum !== 'number' || !Number.isInteger(s.konum) || s.konum < 0 || s.konum >= gecmis.length) {
      return null;
    }
    kimlikler.add(s.id);
    sekmeler.push({ id: s.id, gecmis: gecmis as Yol[], konum: s.konum, baslik: null, baglam: null });
  }
  if (sekmeler.length === 0 ? x.etkin !== null : x.etkin === null || !kimlikler.has(x.etkin)) return null;
  return { sekmeler, etkin: x.etkin };
}

// Where a dragged tab lands: before the first tab whose middle lies right of the pointer; when moving
// rightwards the dragged tab's own place closes up, hence one less.
export function birakmaSirasi(ortalar: readonly number[], imlecX: number, kaynakSirasi: number): number {
  let hedef = ortalar.findIndex((orta) => orta > imlecX);
  if (hedef < 0) hedef = ortalar.length;
  return hedef > kaynakSirasi ? hedef - 1 : hedef;
}

export interface SekmeYoneticisiSecenekleri {
  depolama?: Depolama | null;
  saat?: () => number;
  baslangic?: SekmeKumesi;
}

export class SekmeYoneticisi {
  private kume: SekmeKumesi;
  private readonly depolama: Depolama | null;
  private readonly saat: () => number;
  private readonly dinleyiciler = new Set<() => void>();

  constructor(secenekler: SekmeYoneticisiSecenekleri = {}) {
    this.depolama = secenekler.depolama === undefined ? tarayiciDepolamasi() : secenekler.depolama;
    this.saat = secenekler.saat ?? Date.now;
    this.kume = secenekler.baslangic ?? { sekmeler: [], etkin: null };
  }

  // Restores the stored tabs, or starts with one tab on the start screen. With the preference
  // `acilis` set to "baslangic" the start screen then comes to the front.
  static yukle(secenekler: Omit<SekmeYoneticisiSecenekleri, 'baslangic'> & { acilis?: Acilis } = {}): SekmeYoneticisi {
    const depolama = secenekler.depolama === undefined ? tarayiciDepolamasi() : secenekler.depolama;
    const kayitli = sekmeKumesiniCoz(guvenliOku(depolama, SEKME_ANAHTARI));
    const yonetici = new SekmeYoneticisi({ ...secenekler, depolama, baslangic: kayitli ?? undefined });
    if (!kayitli) yonetici.ac(yol('baslangic'));
    else if (secenekler.acilis === 'baslangic') yonetici.bolumeGit('baslangic');
    return yonetici;
  }

  get durum(): SekmeKumesi {
    return this.kume;
  }

  get etkinSekme(): Sekme | null {
    return this.sekme(this.kume.etkin);
  }

  sekme(id: string | null): Sekme | null {
    return id === null ? null : (this.kume.sekmeler.find((s) => s.id === id) ?? null);
  }

  abone(dinleyici: () => void): () => void {
    this.dinleyiciler.add(dinleyici);
    return () => {
      this.dinleyiciler.delete(dinleyici);
    };
  }

  // A new tab right after the active one (at the end when none is active).
  ac(hedef: Yol, arkaPlanda = false): string {
    const { sekmeler, etkin } = this.kume;
    let id = sekmeKimligiUret(this.saat());
    while (sekmeler.some((s) => s.id === id)) id = sekmeKimligiUret(this.saat());
    const yeni: Sekme = { id, gecmis: [hedef], konum: 0, baslik: null, baglam: null };
    const etkinSira = sekmeler.findIndex((s) => s.id === etkin);
    const sira = etkinSira < 0 ? sekmeler.length : etkinSira + 1;
    this.guncelle({
      sekmeler: [...sekmeler.slice(0, sira), yeni, ...sekmeler.slice(sira)],
      etkin: arkaPlanda ? etkin : id,
    });
    return id;
  }

  // Navigates inside a tab; forward entries are dropped and the history keeps its last 50 entries.
  git(hedef: Yol, id: string | null = this.kume.etkin): void {
    if (id === null) {
      this.ac(hedef);
      return;
    }
    this.sekmeyiDegistir(id, (s) => {
      if (ayniYol(gecerliYol(s), hedef)) return s;
      const gecmis = [...s.gecmis.slice(0, s.konum + 1), hedef].slice(-GECMIS_SINIRI);
      return { ...s, gecmis, konum: gecmis.length - 1, baslik: null, baglam: null };
    });
  }

  geri(): void {
    this.adimla(-1);
  }

  ileri(): void {
    this.adimla(1);
  }

  kapat(id: string): void {
    const { sekmeler, etkin } = this.kume;
    const sira = sekmeler.findIndex((s) => s.id === id);
    if (sira < 0) return;
    const kalan = sekmeler.filter((s) => s.id !== id);
    const yeniEtkin = etkin === id ? (kalan[Math.min(sira, kalan.length - 1)]?.id ?? null) : etkin;
    this.guncelle({ sekmeler: kalan, etkin: yeniEtkin });
  }

  tasi(id: string, hedefSira: number): void {
    const { sekmeler, etkin } = this.kume;
    const sira = sekmeler.findIndex((s) => s.id === id);
    if (sira < 0 || Number.isNaN(hedefSira)) return;
    const hedef = Math.min(sekmeler.length - 1, Math.max(0, Math.trunc(hedefSira)));
    if (hedef === sira) return;
    const kalan = sekmeler.filter((s) => s.id !== id);
    kalan.splice(hedef, 0, sekmeler[sira]);
    this.guncelle({ sekmeler: kalan, etkin });
  }

  etkinlestir(id: string): void {
    if (id === this.kume.etkin || !this.sekme(id)) return;
    this.guncelle({ ...this.kume, etkin: id });
  }

  // 1–8 pick that tab, 9 the last one; a position without a tab does nothing.
  siradakineGec(n: number): void {
    const { sekmeler } = this.kume;
    const hedef = n === 9 ? sekmeler[sekmeler.length - 1] : n >= 1 && n <= 8 ? sekmeler[n - 1] : undefined;
    if (hedef) this.etkinlestir(hedef.id);
  }

  // The first tab showing that screen, else a new tab on it.
  bolumeGit(bolum: Bolum): void {
    const var_ = this.kume.sekmeler.find((s) => gecerliYol(s).ekran === bolum);
    if (var_) this.etkinlestir(var_.id);
    else this.ac(yol(bolum));
  }

  // A change within the same screen (a filter, a settings page) that is not worth a history entry;
  // the title and context stay.
  yerindeGuncelle(id: string, hedef: Yol): void {
    this.sekmeyiDegistir(id, (s) => {
      const simdiki = gecerliYol(s);
      if (simdiki.ekran !== hedef.ekran || ayniYol(simdiki, hedef)) return s;
      return { ...s, gecmis: this.yerine(s, hedef) };
    });
  }

  // Replaces the current entry with any location; the title and context go with the old one.
  degistir(id: string, hedef: Yol): void {
    this.sekmeyiDegistir(id, (s) =>
      ayniYol(gecerliYol(s), hedef) ? s : { ...s, gecmis: this.yerine(s, hedef), baslik: null, baglam: null },
    );
  }

  basligiKoy(id: string, baslik: string | null, baglam: string | null): void {
    this.sekmeyiDegistir(id, (s) => (s.baslik === baslik && s.baglam === baglam ? s : { ...s, baslik, baglam }));
  }

  private yerine(s: Sekme, hedef: Yol): Yol[] {
    const gecmis = [...s.gecmis];
    if (s.konum >= 0 && s.konum < gecmis.length) gecmis[s.konum] = hedef;
    return gecmis;
  }

  private adimla(yon: -1 | 1): void {
    const id = this.kume.etkin;
    if (id === null) return;
    this.sekmeyiDegistir(id, (s) => {
      const konum = s.konum + yon;
      if (konum < 0 || konum >= s.gecmis.length) return s;
      return { ...s, konum, baslik: null, baglam: null };
    });
  }

  private sekmeyiDegistir(id: string, donustur: (s: Sekme) => Sekme): void {
    const { sekmeler, etkin } = this.kume;
    const sira = sekmeler.findIndex((s) => s.id === id);
    if (sira < 0) return;
    const yeni = donustur(sekmeler[sira]);
    if (yeni === sekmeler[sira]) return;
    this.guncelle({ sekmeler: sekmeler.map((s, i) => (i === sira ? yeni : s)), etkin });
  }

  private guncelle(kume: SekmeKumesi): void {
    this.kume = kume;
    guvenliYaz(this.depolama, SEKME_ANAHTARI, sekmeKumesiniYaz(kume));
    for (const d of [...this.dinleyiciler]) d();
  }
}
