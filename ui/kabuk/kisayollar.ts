// Application-wide keyboard shortcuts. Keys are matched by their physical position, so they stay put
// on a Turkish keyboard, except the three zoom keys, which follow the character they produce.
import type { EylemOrtami, KabukEylemi } from './eylemler';
import { eylemiUygula } from './eylemler';

export interface KlavyeOlayi {
  code: string;
  key: string;
  metaKey: boolean;
  ctrlKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
}

const KODLAR: Readonly<Record<string, KabukEylemi>> = {
  KeyT: { tur: 'yeni-sekme' },
  KeyW: { tur: 'sekme-kapat' },
  BracketLeft: { tur: 'geri' },
  BracketRight: { tur: 'ileri' },
  Backslash: { tur: 'kenar' },
  Comma: { tur: 'ayarlar' },
};

export function kisayolEylemi(e: KlavyeOlayi): KabukEylemi | null {
  if (!(e.metaKey || e.ctrlKey) || e.altKey) return null;
  if (e.key === '+' || e.key === '=') return { tur: 'yakinlastir', yon: 1 };
  if (e.key === '-') return { tur: 'yakinlastir', yon: -1 };
  if (e.key === '0') return { tur: 'yakinlastir', yon: 0 };
  if (e.shiftKey) return null;
  const rakam = /^Digit([1-9])$/.exec(e.code);
  if (rakam) return { tur: 'sekmeye-gec', sira: Number(rakam[1]) };
  return KODLAR[e.code] ?? null;
}

// The shortcuts as the settings page lists them under "Genel".
export const GENEL_KISAYOLLAR: readonly { tuslar: string; ad: string }[] = [
  { tuslar: '⌘T', ad: 'Yeni sekme' },
  { tuslar: '⌘W', ad: 'Sekmeyi kapat' },
  { tuslar: '⌘[', ad: 'Sekmede geri' },
  { tuslar: '⌘]', ad: 'Sekmede ileri' },
  { tuslar: '⌘1 – ⌘9', ad: 'Sıradaki sekmeye geç' },
  { tuslar: '⌘\\', ad: 'Yan paneli gizle ya da göster' },
  { tuslar: '⌘,', ad: 'Ayarlar' },
  { tuslar: '⌘+', ad: 'Yazıyı büyüt' },
  { tuslar: '⌘−', ad: 'Yazıyı küçült' },
  { tuslar: '⌘0', ad: 'Yazıyı gerçek boyuta döndür' },
];

// Listens on the window after the screens (a screen that handled a key keeps it); a recognised
// shortcut is consumed so the web view does not act on it too.
export function kisayollariDinle(hedef: Pick<Window, 'addEventListener' | 'removeEventListener'>, ortam: EylemOrtami): () => void {
  const dinleyici = (olay: Event) => {
    const e = olay as KeyboardEvent;
    if (e.defaultPrevented) return;
    const eylem = kisayolEylemi(e);
    if (!eylem) return;
    e.preventDefault();
    eylemiUygula(eylem, ortam);
  };
  hedef.addEventListener('keydown', dinleyici);
  return () => hedef.removeEventListener('keydown', dinleyici);
}
