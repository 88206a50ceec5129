// The UI's single way to call host commands. The accessor looks at `__TOMRIL_KOPRU__` at every use, so
// an embedding environment (a test harness) can answer commands without the native host.

export type Argumanlar = Record<string, unknown>;
export type CagriFonksiyonu = (komut: string, argumanlar?: Argumanlar) => Promise<unknown>;

declare global {
  // eslint-disable-next-line no-var
  var __TOMRIL_KOPRU__: unknown;
}

// POSTs to a path of the host that served this page (the asset scheme on the desktop, the loopback
// server in browser mode). Answers are {"sonuc": v} or {"hata": "text"}; a refusal rejects with the text.
export async function hostIstegi(yol: string, govde: unknown): Promise<unknown> {
  let yanit: Response;
  try {
    yanit = await fetch(yol, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(govde),
      credentials: 'same-origin',
    });
  } catch (e) {
    throw `kopru-hatasi: ${e instanceof Error ? e.message : String(e)}`;
  }
  let veri: { sonuc?: unknown; hata?: unknown; parcalar?: unknown };
  try {
    veri = await yanit.json();
  } catch {
    throw `kopru-hatasi: yanit cozulemedi (${yanit.status})`;
  }
  if (typeof veri.hata === 'string') throw veri.hata;
  return veri.sonuc ?? null;
}

const platformCagrisi: CagriFonksiyonu = (komut, argumanlar) =>
  hostIstegi(`/cagri/${encodeURIComponent(komut)}`, argumanlar ?? {});

export function cagriFonksiyonu(): CagriFonksiyonu {
  const ozel = globalThis.__TOMRIL_KOPRU__;
  if (typeof ozel === 'function') return ozel as CagriFonksiyonu;
  return platformCagrisi;
}

export function cagir<T = unknown>(
  komut: string,
  argumanlar: Argumanlar = {},
  cagri: CagriFonksiyonu = cagriFonksiyonu(),
): Promise<T> {
  return cagri(komut, argumanlar) as Promise<T>;
}
