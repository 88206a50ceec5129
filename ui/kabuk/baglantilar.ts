// Links inside the application are ordinary anchors with in-app paths; the shell catches their clicks
// and turns them into tab navigation instead of letting the web view load a page.
import { type SekmeYoneticisi } from './sekmeler';
import { yol, type Yol } from './yol';

const KAYIT_YOLU = /^\/(eser|kisi)\/([^/]+)\/?$/;

// "/" is the catalogue; "/eser/{id}" and "/kisi/{id}" (id percent-encoded, a trailing slash allowed)
// are records. Query and fragment do not matter; anything on another origin is not ours.
export function icYol(href: string, taban: string): Yol | null {
  let adres: URL;
  let kok: URL;
  try {
    kok = new URL(taban);
    adres = new URL(href, kok);
  } catch {
    return null;
  }
  // Compared by parts: a custom scheme's origin is opaque ("null") and would match any other.
  if (adres.protocol !== kok.protocol || adres.host !== kok.host) return null;
  if (adres.pathname === '/') return yol('katalog');
  const parca = KAYIT_YOLU.exec(adres.pathname);
  if (!parca) return null;
  let id: string;
  try {
    id = decodeURIComponent(parca[2]);
  } catch {
    return null;
  }
  return id === '' ? null : yol(parca[1] as 'eser' | 'kisi', { id });
}

export interface TiklamaOlayi {
  type: string;
  button: number;
  metaKey: boolean;
  ctrlKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
  defaultPrevented: boolean;
}

export interface BaglantiKarari {
  yol: Yol;
  arkaPlanda: boolean;
}

// Null leaves the click to whoever else wants it (the web view, a screen).
export function baglantiKarari(
  olay: TiklamaOlayi,
  baglanti: { href: string | null; target: string | null },
  taban: string,
): BaglantiKarari | null {
  if (olay.defaultPrevented || olay.shiftKey || olay.altKey) return null;
  if (baglanti.target && baglanti.target !== '_self') return null;
  if (baglanti.href === null) return null;
  let arkaPlanda: boolean;
  if (olay.type === 'auxclick' && olay.button === 1) arkaPlanda = true;
  else if (olay.type === 'click' && olay.button === 0) arkaPlanda = olay.metaKey || olay.ctrlKey;
  else return null;
  const hedef = icYol(baglanti.href, taban);
  return hedef ? { yol: hedef, arkaPlanda } : null;
}

function baglantiOgesi(hedef: EventTarget | null): Element | null {
  const oge = hedef instanceof Element ? hedef : hedef instanceof Node ? hedef.parentElement : null;
  return oge?.closest('a') ?? null;
}

// Listens where screens' own handlers have already run (bubbling), so a handled click stays theirs.
export function baglantilariYakala(
  kok: Pick<Document, 'addEventListener' | 'removeEventListener'>,
  sekmeler: SekmeYoneticisi,
  taban: () => string = () => document.baseURI,
): () => void {
  const dinleyici = (olay: Event) => {
    const e = olay as MouseEvent;
    const a = baglantiOgesi(e.target);
    if (!a) return;
    const karar = baglantiKarari(
      e,
      { href: a.getAttribute('href') ?? a.getAttribute('xlink:href'), target: a.getAttribute('target') },
      taban(),
    );
    if (!karar) return;
    e.preventDefault();
    if (karar.arkaPlanda) sekmeler.ac(karar.yol, true);
    else sekmeler.git(karar.yol);
  };
  kok.addEventListener('click', dinleyici);
  kok.addEventListener('auxclick', dinleyici);
  return () => {
    kok.removeEventListener('click', dinleyici);
    kok.removeEventListener('auxclick', dinleyici);
  };
}

// A web view that starts on an in-app path other than "/" (a link opened from outside) shows it in a
// new tab; the address then returns to "/" so a reload does not open it again.
export function acilisYolunuAl(
  sekmeler: SekmeYoneticisi,
  konum: Pick<Location, 'href' | 'pathname'> = window.location,
  tarihce: Pick<History, 'replaceState'> = window.history,
): void {
  if (konum.pathname === '/') return;
  const hedef = icYol(konum.href, konum.href);
  if (hedef) sekmeler.ac(hedef);
  tarihce.replaceState(null, '', '/');
}
