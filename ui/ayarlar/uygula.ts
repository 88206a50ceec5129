// Puts the preferences into effect on the document and the host window.
import { yakinlastir as hostYakinlastir } from '../kopru';
import type { TercihDeposu } from './tercihler';

export interface UygulamaOrtami {
  kok?: HTMLElement;
  yakinlastir?: (oran: number) => Promise<void>;
}

// Applies now and after every change; returns the function that stops following the store.
export function tercihleriUygula(depo: TercihDeposu, ortam: UygulamaOrtami = {}): () => void {
  const kok = ortam.kok ?? document.documentElement;
  const yakinlastir = ortam.yakinlastir ?? hostYakinlastir;
  let sonOran: number | null = null;

  const uygula = () => {
    const koyu = depo.etkinTema === 'koyu';
    kok.classList.toggle('dark', koyu);
    const oran = depo.tercihler.yakinlastirma;
    if (oran !== sonOran) {
      sonOran = oran;
      // The zoom is a comfort: a host that cannot scale its view must not disturb anything.
      void Promise.resolve()
        .then(() => yakinlastir(oran))
        .catch(() => undefined);
    }
  };
  uygula();
  return depo.abone(uygula);
}
