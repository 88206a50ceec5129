// The map's layout off the page's thread, so drawing, scrolling and typing never wait for it.
import { yerlesimYap, type YerlesimIstegi } from '../../katalog/harita-yerlesim';

self.onmessage = (e: MessageEvent<{ no: number; istek: YerlesimIstegi }>) => {
  const { no, istek } = e.data;
  try {
    self.postMessage({ no, sonuc: yerlesimYap(istek) });
  } catch (hata) {
    self.postMessage({ no, hata: String(hata) });
  }
};
