// Platform operations the UI calls directly (not host commands): version, host events, zoom of the
// main web view, opening an allowed address in the default browser.
import { hostIstegi } from './cagri';
import { aliciEkle } from './tasima';

export type OlayAdi = 'menu' | 'guncelleme-ilerleme';

export async function uygulamaSurumu(): Promise<string> {
  return (await hostIstegi('/platform/surum', {})) as string;
}

// Resolves to the function that stops listening.
export async function olayiDinle<T = unknown>(ad: OlayAdi, dinleyici: (yuk: T) => void): Promise<() => void> {
  const birak = aliciEkle((ileti) => {
    if (ileti.tur === 'olay' && ileti.ad === ad) dinleyici(ileti.yuk as T);
  });
  return () => {
    birak();
  };
}

export async function yakinlastir(oran: number): Promise<void> {
  await hostIstegi('/platform/yakinlastir', { oran });
}

// Only the product site, the Claude Desktop download page, the ChatGPT usage page and the three key
// pages are opened; anything else is refused by the host with "kapsam-disi-adres: {url}".
export async function adresiAc(url: string): Promise<void> {
  await hostIstegi('/platform/adres_ac', { url });
}
