// The shared connection state: which key providers have a key (or that the secret store could not be
// read), the ChatGPT status, and the model lists fetched so far. Screens read it through one store so
// a save on the settings page shows everywhere at once.
import { cagir } from '../kopru';
import { ANAHTAR_SAGLAYICILARI, type AnahtarSaglayicisi, type SaglayiciAdi } from './saglayicilar';

export interface ModelBilgisi {
  id: string;
  ad: string;
  enCokCikti: number | null;
  olusturma: number | null;
}

export type AnahtarDurumu = Record<AnahtarSaglayicisi, boolean> | 'okunamadi';
export type ChatgptDurumu = { bagli: boolean; e_posta: string | null } | 'okunamadi';

export interface BaglantiDurumu {
  okundu: boolean; // false until the first status read has finished
  anahtarlar: AnahtarDurumu;
  chatgpt: ChatgptDurumu;
  modeller: Partial<Record<SaglayiciAdi, ModelBilgisi[]>>;
}

async function anahtarDurumuOku(): Promise<AnahtarDurumu> {
  try {
    const d = (await cagir('anahtar_durumu')) as Record<string, unknown>;
    return {
      gemini: d.gemini === true,
      openai: d.openai === true,
      anthropic: d.anthropic === true,
    };
  } catch {
    return 'okunamadi';
  }
}

async function chatgptDurumuOku(): Promise<ChatgptDurumu> {
  try {
    const d = (await cagir('chatgpt_durumu')) as { bagli?: unknown; e_posta?: unknown };
    return { bagli: d.bagli === true, e_posta: typeof d.e_posta === 'string' ? d.e_posta : null };
  } catch {
    return 'okunamadi';
  }
}

export class Baglantilar {
  private d: BaglantiDurumu = {
    okundu: false,
    anahtarlar: 'okunamadi',
    chatgpt: 'okunamadi',
    modeller: {},
  };
  private dinleyiciler = new Set<() => void>();
  private bekleyen: Promise<void> | null = null;

  get durum(): BaglantiDurumu {
    return this.d;
  }

  abone(dinleyici: () => void): () => void {
    this.dinleyiciler.add(dinleyici);
    return () => this.dinleyiciler.delete(dinleyici);
  }

  private degistir(yeni: Partial<BaglantiDurumu>) {
    this.d = { ...this.d, ...yeni };
    for (const f of this.dinleyiciler) f();
  }

  // Reads the status once and shares the pending read; `zorla` always starts a new one.
  yenile(zorla = false): Promise<void> {
    if (this.bekleyen && !zorla) return this.bekleyen;
    const okuma = Promise.all([anahtarDurumuOku(), chatgptDurumuOku()]).then(([anahtarlar, chatgpt]) => {
      this.degistir({ okundu: true, anahtarlar, chatgpt });
    });
    this.bekleyen = okuma;
    return okuma;
  }

  // A ChatGPT sign-in never counts: no screen offers it, so chats use the key providers only.
  bagliMi(ad: SaglayiciAdi): boolean {
    if (ad === 'chatgpt') return false;
    const a = this.d.anahtarlar;
    return a !== 'okunamadi' && a[ad];
  }

  bagliSaglayicilar(): AnahtarSaglayicisi[] {
    return ANAHTAR_SAGLAYICILARI.filter((s) => this.bagliMi(s));
  }

  modelleriKoy(ad: SaglayiciAdi, modeller: ModelBilgisi[] | undefined) {
    const m = { ...this.d.modeller };
    if (modeller) m[ad] = modeller;
    else delete m[ad];
    this.degistir({ modeller: m });
  }
}

let paylasilan: Baglantilar | null = null;

export function baglantilar(): Baglantilar {
  paylasilan ??= new Baglantilar();
  return paylasilan;
}
