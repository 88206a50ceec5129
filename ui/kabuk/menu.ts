// The host's application menu names the chosen item in the event `menu`; the shell turns the twelve
// known ids into actions and ignores anything else.
import { olayiDinle } from '../kopru';
import { eylemiUygula, type EylemOrtami, type KabukEylemi } from './eylemler';

const MENU_EYLEMLERI: Readonly<Record<string, KabukEylemi>> = {
  hakkinda: { tur: 'hakkinda' },
  ayarlar: { tur: 'ayarlar' },
  'yazi-buyut': { tur: 'yakinlastir', yon: 1 },
  'yazi-kucult': { tur: 'yakinlastir', yon: -1 },
  'yazi-sifirla': { tur: 'yakinlastir', yon: 0 },
  kenar: { tur: 'kenar' },
  'yeni-sekme': { tur: 'yeni-sekme' },
  'sekme-kapat': { tur: 'sekme-kapat' },
  geri: { tur: 'geri' },
  ileri: { tur: 'ileri' },
  'tomril-sitesi': { tur: 'site' },
  'guncellemeleri-denetle': { tur: 'guncelleme-denetle' },
};

export const MENU_KIMLIKLERI: readonly string[] = Object.keys(MENU_EYLEMLERI);

export function menuEylemi(kimlik: unknown): KabukEylemi | null {
  return typeof kimlik === 'string' && Object.hasOwn(MENU_EYLEMLERI, kimlik) ? MENU_EYLEMLERI[kimlik] : null;
}

type Dinleyici = typeof olayiDinle;

// Resolves to the function that stops listening.
export function menuyuDinle(ortam: EylemOrtami, dinle: Dinleyici = olayiDinle): Promise<() => void> {
  return dinle<unknown>('menu', (kimlik) => {
    const eylem = menuEylemi(kimlik);
    if (eylem) eylemiUygula(eylem, ortam);
  });
}

// The download progress of an update install, for the updater's progress display.
export function guncellemeIlerlemesiniDinle<T = unknown>(
  isle: (ilerleme: T) => void,
  dinle: Dinleyici = olayiDinle,
): Promise<() => void> {
  return dinle<T>('guncelleme-ilerleme', isle);
}
