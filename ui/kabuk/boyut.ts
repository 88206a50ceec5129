// Maps and charts size themselves from their container; when another tab comes to the front they
// must measure again, so the shell announces a window resize on the next frame.
import type { SekmeYoneticisi } from './sekmeler';

export interface BoyutPenceresi {
  requestAnimationFrame(geri: () => void): number;
  dispatchEvent(olay: Event): boolean;
}

export function etkinDegisinceBoyutDuyur(sekmeler: SekmeYoneticisi, pencere: BoyutPenceresi = window): () => void {
  let sonEtkin = sekmeler.durum.etkin;
  return sekmeler.abone(() => {
    const etkin = sekmeler.durum.etkin;
    if (etkin === sonEtkin) return;
    sonEtkin = etkin;
    pencere.requestAnimationFrame(() => pencere.dispatchEvent(new Event('resize')));
  });
}
