// Asks the layout worker for positions and remembers them per scope, so that drawing a scope again
// (after adding neighbours or toggling a filter) moves as little as possible.
import { yerlesimYap, type YerlesimIstegi, type YerlesimSonucu } from '../../katalog/harita-yerlesim';

type Bekleyen = { coz: (s: YerlesimSonucu) => void; reddet: (h: Error) => void };

let isci: Worker | null | undefined;
let sira = 0;
const bekleyenler = new Map<number, Bekleyen>();

function isciAl(): Worker | null {
  if (isci !== undefined) return isci;
  try {
    isci = new Worker(new URL('./yerlesim.worker.ts', import.meta.url), { type: 'module' });
    isci.onmessage = (e: MessageEvent<{ no: number; sonuc?: YerlesimSonucu; hata?: string }>) => {
      const b = bekleyenler.get(e.data.no);
      if (!b) return;
      bekleyenler.delete(e.data.no);
      if (e.data.sonuc) b.coz(e.data.sonuc);
      else b.reddet(new Error(e.data.hata ?? 'yerlesim-hatasi'));
    };
    isci.onerror = () => {
      // A worker that cannot start (an old engine, a refused script): lay out here instead.
      for (const b of bekleyenler.values()) b.reddet(new Error('yerlesim-iscisi-calismadi'));
      bekleyenler.clear();
      isci = null;
    };
  } catch {
    isci = null;
  }
  return isci;
}

export function yerlesimIste(istek: YerlesimIstegi): Promise<YerlesimSonucu> {
  const w = isciAl();
  if (!w) return Promise.resolve(yerlesimYap(istek));
  const no = ++sira;
  return new Promise<YerlesimSonucu>((coz, reddet) => {
    bekleyenler.set(no, { coz, reddet });
    w.postMessage({ no, istek });
  }).catch(() => yerlesimYap(istek));
}

// The 20 most recent scopes' positions, newest last.
const BELLEK_SINIRI = 20;
const bellek = new Map<string, Record<string, { x: number; y: number }>>();

export function hatirlananKonumlar(anahtar: string): Record<string, { x: number; y: number }> | undefined {
  const k = bellek.get(anahtar);
  if (k) {
    bellek.delete(anahtar);
    bellek.set(anahtar, k);
  }
  return k;
}

export function konumlariHatirla(anahtar: string, konumlar: Record<string, { x: number; y: number }>): void {
  bellek.delete(anahtar);
  bellek.set(anahtar, { ...(bellek.get(anahtar) ?? {}), ...konumlar });
  while (bellek.size > BELLEK_SINIRI) bellek.delete(bellek.keys().next().value!);
}
