// Host -> page messages (events and channel messages), in the order the host sent them. On the
// desktop the host evaluates `__tomrilDagit(ileti)` after the page says it is ready; in browser mode
// they arrive on one Server-Sent-Events stream for this page's session.

export type HostIletisi =
  | { tur: 'olay'; ad: string; yuk: unknown }
  | { tur: 'kanal'; kanal: string; mesaj: unknown }
  | { tur: 'kanal-son'; kanal: string };

type Alici = (ileti: HostIletisi) => void;

interface MasaustuKoprusu {
  postMessage(ileti: unknown): void;
}

declare global {
  interface Window {
    __tomrilDagit?: (ileti: HostIletisi) => void;
    webkit?: { messageHandlers?: Record<string, MasaustuKoprusu | undefined> };
  }
}

const alicilar = new Set<Alici>();
let oturum: string | null = null;

function dagit(ileti: HostIletisi) {
  for (const a of alicilar) a(ileti);
}

function masaustuKoprusu(): MasaustuKoprusu | undefined {
  return typeof window === 'undefined' ? undefined : window.webkit?.messageHandlers?.tomril;
}

// The session id names this page to the host; channel tokens carry it. Connecting is idempotent.
export function oturumKimligi(): string {
  if (oturum !== null) return oturum;
  oturum = crypto.randomUUID();
  const masaustu = masaustuKoprusu();
  if (masaustu) {
    window.__tomrilDagit = dagit;
    masaustu.postMessage({ tur: 'hazir', oturum });
  } else {
    const akis = new EventSource(`/olaylar?oturum=${encodeURIComponent(oturum)}`);
    akis.onmessage = (e) => dagit(JSON.parse(e.data) as HostIletisi);
  }
  return oturum;
}

export function aliciEkle(alici: Alici): () => void {
  oturumKimligi();
  alicilar.add(alici);
  return () => alicilar.delete(alici);
}

export function masaustundeMi(): boolean {
  return masaustuKoprusu() !== undefined;
}

// On the desktop the host holds events back until the page announces itself; say so as soon as the
// bridge loads, so that the window knows its UI is up. Browser mode connects its stream lazily.
if (masaustundeMi()) oturumKimligi();
