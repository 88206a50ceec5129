// What the conversation loop needs of a provider connection. Each real connection turns this
// provider-neutral request into one streamed call of its provider's API and the answer back into
// message parts; the loop knows nothing else about providers.
import sozlesme from '../../host/ag/ag-adresleri.json';
import type { AracTanimi } from './araclar';
import type { Durma, Kullanim, Mesaj, Parca, SaglayiciAdi } from './sohbetler';

export interface SaglayiciIstegi {
  model: string;
  sistem: string;
  araclar: readonly AracTanimi[];
  gecmis: readonly Mesaj[];
  sinyal: AbortSignal;
  metinGeldi: (parca: string) => void;
}

export interface SaglayiciYaniti {
  // Text and tool-call parts, in the model's order.
  parcalar: Parca[];
  ham?: unknown;
  durma: Extract<Durma, 'bitti' | 'uzunluk' | 'ret'>;
  kullanim: Kullanim;
}

export interface ModelKaydi {
  id: string;
  ad: string;
  enCokCikti: number | null;
  olusturma: number | null;
}

// Fails with a `ModelHatasi` or an abort; never with anything else.
export interface SaglayiciBaglantisi {
  saglayici: SaglayiciAdi;
  yanitla(istek: SaglayiciIstegi): Promise<SaglayiciYaniti>;
  modelleriListele(): Promise<ModelKaydi[]>;
}

export type BaglantiYapici = (saglayici: SaglayiciAdi) => SaglayiciBaglantisi;

// Display names come from the gateway contract, which both layers share.
export function gorunenAd(saglayici: string): string {
  if (saglayici === sozlesme.chatgpt.ad) return sozlesme.chatgpt.gorunen;
  return sozlesme.saglayicilar.find((s) => s.ad === saglayici)?.gorunen ?? saglayici;
}

export const CHATGPT_KULLANIM_SAYFASI = sozlesme.chatgpt.kullanim_sayfasi;
