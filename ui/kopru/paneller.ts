// The host's open-file and pick-folder panels. They need a window system: in browser mode on a
// machine without one they cannot open, and then the user types the path instead, in a dialog the
// shell provides. The host checks whatever path comes back as it checks a panel's answer.
import type { CagriFonksiyonu } from './cagri';

export type PanelTuru = 'klasor' | 'dosya';
export type YolSorucusu = (istek: { tur: PanelTuru; baslik: string }) => Promise<string | null>;

const EKRAN_YOK = 'panel-acilamadi: ekran yok';
const KOMUTLAR: Readonly<Record<PanelTuru, string>> = { klasor: 'klasor_sec', dosya: 'dosya_sec' };

let sorucu: YolSorucusu | null = null;

// Resolves to the function that takes it away again.
export function yolSorucusuKur(s: YolSorucusu): () => void {
  sorucu = s;
  return () => {
    if (sorucu === s) sorucu = null;
  };
}

// The chosen path, or null when the user cancelled.
export async function paneldenSec(cagri: CagriFonksiyonu, tur: PanelTuru, baslik: string): Promise<string | null> {
  try {
    return ((await cagri(KOMUTLAR[tur], { baslik })) as string | null) ?? null;
  } catch (e) {
    if (sorucu === null || !String(e).startsWith(EKRAN_YOK)) throw e;
    return sorucu({ tur, baslik });
  }
}
