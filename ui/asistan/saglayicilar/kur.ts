// Making a provider connection: the only place that pulls the providers' clients in.
import type { BaglantiYapici, SaglayiciBaglantisi } from '../saglayici';
import type { SaglayiciAdi } from '../sohbetler';
import { anthropicBaglantisi } from './anthropic';
import { geminiBaglantisi } from './gemini';
import { openAiBaglantisi } from './openai';
import type { Getir } from './ortak';

export function baglantiKur(saglayici: SaglayiciAdi, getir: Getir): SaglayiciBaglantisi {
  switch (saglayici) {
    case 'gemini':
      return geminiBaglantisi(getir);
    case 'anthropic':
      return anthropicBaglantisi(getir);
    case 'openai':
    case 'chatgpt':
      return openAiBaglantisi(getir, saglayici);
  }
}

// A maker of connections for the engine: each turn and each listing gets a new fetch of its own.
export const baglantiYapicisi =
  (getirYap: (saglayici: SaglayiciAdi) => Getir): BaglantiYapici =>
  (saglayici) =>
    baglantiKur(saglayici, getirYap(saglayici));
