// The chats that are running and what the chat panel shows of them: streaming text, the tool being
// run, a rate-limit wait, the failure. Sending starts a turn in the background; stopping is
// cooperative and reaches the provider call in flight through its signal. Everything here is memory
// only: after a restart every chat is idle, and the saved messages stay consistent for the next turn.
import { araclar as tumAraclar, HAFIZA_ARACLARI, type AracTanimi } from './araclar';
import { sohbetBaglantisi, sohbetBaglantisiniKapat, type SohbetBaglantisi } from './baglanti';
import { donguyuCalistir, iptalEdilebilirBekle, ADIM_SINIRI, type DonguSonucu } from './dongu';
import { hafizaDurumu, type HafizaDurumu } from './hafiza';
import { hataEylemi, kullaniciMetni, type HataEylemi } from './hatalar';
import type { BaglantiYapici } from './saglayici';
import { baslikYap, sohbetOlustur, yeniSohbetKimligi, type AracCagrisi, type SaglayiciAdi } from './sohbetler';
import { sistemMetni } from './sistem-metni';

export interface CalismaDurumu {
  calisiyor: boolean;
  saglayici: SaglayiciAdi | null;
  model: string | null;
  akanMetin: string;
  aktifArac: AracCagrisi | null;
  bekleme: number | null;
  hata: string | null;
  hataEylemi: HataEylemi | null;
  not: string | null;
}

export const BOS_DURUM: CalismaDurumu = Object.freeze({
  calisiyor: false,
  saglayici: null,
  model: null,
  akanMetin: '',
  aktifArac: null,
  bekleme: null,
  hata: null,
  hataEylemi: null,
  not: null,
});

export const ADIM_SINIRI_NOTU = `Bu yanıt ${ADIM_SINIRI} adımda durdu; devam etmesini isteyebilirsiniz.`;

export interface Secim {
  saglayici: SaglayiciAdi;
  model: string;
}

export interface YoneticiSecenekleri {
  baglantiYap: BaglantiYapici;
  sohbetBaglantisi?: () => Promise<SohbetBaglantisi>;
  baglantiyiKapat?: () => Promise<void>;
  saat?: () => Date;
  bekle?: (ms: number, sinyal: AbortSignal) => Promise<void>;
  adimSiniri?: number;
  rastgele?: () => string;
}

const hataMetni = (e: unknown) => (e instanceof Error ? e.message : String(e));

export class SohbetYoneticisi {
  private readonly durumlar = new Map<string, CalismaDurumu>();
  private readonly denetleyiciler = new Map<string, AbortController>();
  private readonly turlar = new Map<string, Promise<void>>();
  private readonly sayaclar = new Map<string, number>();
  private listeSayaci_ = 0;
  private readonly dinleyiciler = new Set<() => void>();

  constructor(private readonly s: YoneticiSecenekleri) {}

  // ---- observing ----

  abone(dinleyici: () => void): () => void {
    this.dinleyiciler.add(dinleyici);
    return () => {
      this.dinleyiciler.delete(dinleyici);
    };
  }

  durum(sohbetId: string): CalismaDurumu {
    return this.durumlar.get(sohbetId) ?? BOS_DURUM;
  }

  sayac(sohbetId: string): number {
    return this.sayaclar.get(sohbetId) ?? 0;
  }

  get listeSayaci(): number {
    return this.listeSayaci_;
  }

  calisanlar(): string[] {
    return [...this.denetleyiciler.keys()];
  }

  private haberVer(): void {
    for (const d of [...this.dinleyiciler]) d();
  }

  private guncelle(sohbetId: string, degisen: Partial<CalismaDurumu>): void {
    this.durumlar.set(sohbetId, { ...this.durum(sohbetId), ...degisen });
    this.haberVer();
  }

  private sayaciArtir(sohbetId: string): void {
    this.sayaclar.set(sohbetId, this.sayac(sohbetId) + 1);
    this.haberVer();
  }

  listeSayaciniArtir(): void {
    this.listeSayaci_ += 1;
    this.haberVer();
  }

  // ---- commands ----

  private baglanti(): Promise<SohbetBaglantisi> {
    return (this.s.sohbetBaglantisi ?? sohbetBaglantisi)();
  }

  private simdi(): Date {
    return (this.s.saat ?? (() => new Date()))();
  }

  // Creates the chat when there is none, then starts a turn unless one is running; a text sent to a
  // running chat is dropped. Answers the chat's identifier once the turn has started.
  async gonder(sohbetId: string | null, metin: string, secim: Secim): Promise<string> {
    let id = sohbetId;
    if (id === null) {
      const an = this.simdi();
      const yeniId = yeniSohbetKimligi(an, (this.s.rastgele ?? (() => crypto.randomUUID()))());
      const { istemci, kuyruk } = await this.baglanti();
      await kuyruk.sirala(() =>
        sohbetOlustur(istemci, { id: yeniId, baslik: baslikYap(metin), saglayici: secim.saglayici, model: secim.model, zaman: an.toISOString() }),
      );
      this.listeSayaciniArtir();
      id = yeniId;
    }
    if (!this.denetleyiciler.has(id)) this.baslat(id, metin, secim);
    return id;
  }

  // Answers from the saved history: after the step limit, or to retry after a failure.
  devam(sohbetId: string, secim: Secim): void {
    if (!this.denetleyiciler.has(sohbetId)) this.baslat(sohbetId, null, secim);
  }

  durdur(sohbetId: string): void {
    this.denetleyiciler.get(sohbetId)?.abort();
  }

  // Signals every running chat and waits until each turn has settled.
  async hepsiniDurdur(): Promise<void> {
    for (const d of this.denetleyiciler.values()) d.abort();
    await Promise.all([...this.turlar.values()]);
  }

  // Before the vault file is replaced or moved: nothing of the assistant may still be running on it.
  async kapat(): Promise<void> {
    await this.hepsiniDurdur();
    await (this.s.baglantiyiKapat ?? sohbetBaglantisiniKapat)();
  }

  // The turn in flight, for callers that need to wait for it.
  bitince(sohbetId: string): Promise<void> {
    return this.turlar.get(sohbetId) ?? Promise.resolve();
  }

  // ---- the runner ----

  private baslat(sohbetId: string, metin: string | null, secim: Secim): void {
    const denetleyici = new AbortController();
    this.denetleyiciler.set(sohbetId, denetleyici);
    this.durumlar.set(sohbetId, { ...BOS_DURUM, calisiyor: true, saglayici: secim.saglayici, model: secim.model });
    this.haberVer();
    const tur = this.calistir(sohbetId, metin, secim, denetleyici).finally(() => {
      if (this.denetleyiciler.get(sohbetId) === denetleyici) this.denetleyiciler.delete(sohbetId);
      if (this.turlar.get(sohbetId) === tur) this.turlar.delete(sohbetId);
      this.guncelle(sohbetId, { calisiyor: false, akanMetin: '', aktifArac: null, bekleme: null });
      this.sayaciArtir(sohbetId);
    });
    this.turlar.set(sohbetId, tur);
  }

  private async calistir(sohbetId: string, metin: string | null, secim: Secim, denetleyici: AbortController): Promise<void> {
    let sonuc: DonguSonucu;
    try {
      const { istemci, kuyruk } = await this.baglanti();
      const baglanti = this.s.baglantiYap(secim.saglayici);
      const liste = tumAraclar();
      let hafiza: HafizaDurumu | null;
      try {
        hafiza = await kuyruk.sirala(() => hafizaDurumu(istemci));
      } catch {
        hafiza = null;
      }
      const sunulan: readonly AracTanimi[] = hafiza !== null && !hafiza.acik ? liste.filter((a) => !HAFIZA_ARACLARI.includes(a.ad)) : liste;
      sonuc = await donguyuCalistir({
        istemci,
        kuyruk,
        sohbetId,
        metin,
        baglanti,
        model: secim.model,
        sistem: sistemMetni(hafiza, this.simdi()),
        araclar: sunulan,
        tumAraclar: liste,
        saat: this.s.saat,
        sinyal: denetleyici.signal,
        bekle: this.s.bekle ?? iptalEdilebilirBekle,
        adimSiniri: this.s.adimSiniri,
        olaylar: {
          adimBasladi: () => this.guncelle(sohbetId, { akanMetin: '', bekleme: null }),
          metin: (p) => this.guncelle(sohbetId, { akanMetin: this.durum(sohbetId).akanMetin + p }),
          aracBasladi: (c) => this.guncelle(sohbetId, { aktifArac: c }),
          aracBitti: () => this.guncelle(sohbetId, { aktifArac: null }),
          bekliyor: (sn) => this.guncelle(sohbetId, { bekleme: sn }),
          mesajYazildi: () => {
            this.guncelle(sohbetId, { akanMetin: '' });
            this.sayaciArtir(sohbetId);
          },
        },
      });
    } catch (e) {
      this.guncelle(sohbetId, { hata: hataMetni(e) });
      return;
    }
    if (sonuc.durum === 'hata') {
      this.guncelle(sohbetId, {
        hata: kullaniciMetni(sonuc.hata, secim.saglayici),
        hataEylemi: hataEylemi(sonuc.hata, secim.saglayici),
      });
    } else if (sonuc.durum === 'adim-siniri') {
      this.guncelle(sohbetId, { not: ADIM_SINIRI_NOTU });
    }
  }
}

// ---- the application's one manager ----

let saglayiciYapicisi: BaglantiYapici | null = null;

// The provider connections plug in here.
export function saglayicilariKur(yapici: BaglantiYapici): void {
  saglayiciYapicisi = yapici;
}

let yonetici: SohbetYoneticisi | null = null;

export function sohbetYoneticisi(): SohbetYoneticisi {
  yonetici ??= new SohbetYoneticisi({
    baglantiYap: (saglayici) => {
      if (saglayiciYapicisi === null) throw new Error(`Bu sürümde ${saglayici} bağlantısı kurulamıyor.`);
      return saglayiciYapicisi(saglayici);
    },
  });
  return yonetici;
}

// Stops every running chat, waits for them, and closes the assistant's connection: called before the
// vault's file is replaced by a backup or moved.
export async function asistaniKapat(): Promise<void> {
  if (yonetici !== null) await yonetici.kapat();
  else await sohbetBaglantisiniKapat();
}
