// The gateway fetch adapter: a fetch function that never opens a connection itself. Each request
// goes to the host as an `ag_istegi` record; the chunk messages that come back are rebuilt into a
// streaming Response. Stopping the signal (or cancelling the body) cancels the host request.
import { cagir, cagriFonksiyonu, Kanal } from '../kopru';

export type Baslik = [string, string];

export interface AgIstegi {
  kimlik: string;
  saglayici: string;
  url: string;
  yontem: string;
  basliklar: Baslik[];
  govde: string | null;
}

export type AgParcasi =
  | { tur: 'baslik'; durum: number; basliklar: Baslik[] }
  | { tur: 'parca'; metin: string }
  | { tur: 'son' }
  | { tur: 'hata'; kod: string; ileti: string };

export interface Tasima {
  // Completes when the host command has returned, after every message reached `mesaj`.
  gonder(istek: AgIstegi, mesaj: (parca: AgParcasi) => void): Promise<void>;
  iptal(kimlik: string): Promise<void>;
}

export class AgKapaliHatasi extends Error {
  constructor() {
    super('ag-kapali: ağ özellikleri kapalı');
    this.name = 'AgKapaliHatasi';
  }
}

// A type error, as the platform's fetch failures are, so the SDKs treat it as a connection failure.
export class KapiHatasi extends TypeError {
  constructor(
    readonly kod: string,
    readonly ileti: string,
  ) {
    super(`ag-${kod}: ${ileti}`);
    this.name = 'KapiHatasi';
  }
}

// The gateway code behind a failure, looked for along its `cause` chain (the SDKs wrap fetch errors).
export function kapiKodu(hata: unknown): string | null {
  let h: unknown = hata;
  for (let i = 0; i < 6 && h != null; i++) {
    if (h instanceof AgKapaliHatasi) return 'ag-kapali';
    if (h instanceof KapiHatasi) return h.kod;
    h = typeof h === 'object' ? (h as { cause?: unknown }).cause : undefined;
  }
  return null;
}

function durmaNedeni(sinyal: AbortSignal | undefined): unknown {
  return sinyal?.reason !== undefined ? sinyal.reason : new DOMException('İstek durduruldu.', 'AbortError');
}

// The host's channel when the page runs in the application; the override hook's collected answer
// (all chunks at once) when an embedding environment answers the calls.
export function varsayilanTasima(): Tasima {
  const ozel = globalThis.__TOMRIL_KOPRU__;
  if (typeof ozel === 'function') {
    const cagri = cagriFonksiyonu();
    return {
      async gonder(istek, mesaj) {
        const yanit = (await cagri('ag_istegi', { istek })) as { parcalar?: AgParcasi[] } | null;
        for (const p of yanit?.parcalar ?? []) mesaj(p);
      },
      async iptal(kimlik) {
        await cagri('ag_istegini_iptal', { kimlik });
      },
    };
  }
  return {
    async gonder(istek, mesaj) {
      const kanal = new Kanal<AgParcasi>(mesaj);
      await cagir('ag_istegi', { istek, kanal });
      await kanal.bitti; // the end mark follows the last message on the same stream
    },
    async iptal(kimlik) {
      await cagir('ag_istegini_iptal', { kimlik });
    },
  };
}

export interface AgGetirSecenekleri {
  agKapali: () => boolean;
  tasima?: Tasima;
  kimlikUret?: () => string;
}

const GOVDESIZ = new Set([101, 204, 205, 304]);

export function agGetir(saglayici: string, secenekler: AgGetirSecenekleri): typeof fetch {
  const { agKapali, kimlikUret = () => crypto.randomUUID() } = secenekler;

  return async (girdi: RequestInfo | URL, init?: RequestInit): Promise<Response> => {
    if (agKapali()) throw new AgKapaliHatasi();
    const istek = new Request(girdi, init);
    const sinyal = init?.signal ?? (girdi instanceof Request ? girdi.signal : undefined) ?? undefined;
    if (sinyal?.aborted) throw durmaNedeni(sinyal);

    const tasima = secenekler.tasima ?? varsayilanTasima();
    const yontem = istek.method;
    const kayit: AgIstegi = {
      kimlik: kimlikUret(),
      saglayici,
      url: istek.url,
      yontem,
      basliklar: [...istek.headers],
      govde: yontem === 'GET' || yontem === 'HEAD' ? null : await istek.text(),
    };

    return new Promise<Response>((coz, reddet) => {
      let bitti = false;
      let basladi = false;
      let akis!: ReadableStreamDefaultController<Uint8Array>;
      const kodlayici = new TextEncoder();
      const iptalEt = () => void tasima.iptal(kayit.kimlik).catch(() => {});

      const bitir = (hata?: unknown) => {
        if (bitti) return;
        bitti = true;
        sinyal?.removeEventListener('abort', durdur);
        if (hata === undefined) {
          try {
            akis.close();
          } catch {
            // the reader already went away
          }
        } else if (!basladi) reddet(hata);
        else {
          try {
            akis.error(hata);
          } catch {
            // the reader already went away
          }
        }
      };
      // The caller sees the stop at once (the SDKs expect fetch to settle on abort); the host request
      // is cancelled beside it and its late messages are ignored.
      function durdur() {
        if (bitti) return;
        iptalEt();
        bitir(durmaNedeni(sinyal));
      }
      sinyal?.addEventListener('abort', durdur, { once: true });

      const govde = new ReadableStream<Uint8Array>({
        start(c) {
          akis = c;
        },
        cancel() {
          if (!bitti) {
            bitti = true;
            sinyal?.removeEventListener('abort', durdur);
            iptalEt();
          }
        },
      });

      const mesaj = (p: AgParcasi) => {
        if (bitti) return;
        switch (p.tur) {
          case 'baslik': {
            if (basladi) return;
            const basliklar = new Headers();
            for (const [ad, deger] of p.basliklar) {
              try {
                basliklar.append(ad, deger);
              } catch {
                // a name the platform refuses is left out
              }
            }
            let yanit: Response;
            try {
              yanit = new Response(GOVDESIZ.has(p.durum) ? null : govde, { status: p.durum, headers: basliklar });
            } catch {
              bitir(new KapiHatasi('baglanti', `HTTP ${p.durum} yanıtı okunamadı.`));
              iptalEt();
              return;
            }
            Object.defineProperty(yanit, 'url', { value: kayit.url });
            basladi = true;
            coz(yanit);
            return;
          }
          case 'parca':
            if (basladi) akis.enqueue(kodlayici.encode(p.metin));
            return;
          case 'son':
            if (!basladi) bitir(new KapiHatasi('baglanti', 'Yanıt yarıda kesildi.'));
            else bitir();
            return;
          case 'hata':
            bitir(p.kod === 'iptal' ? durmaNedeni(sinyal) : new KapiHatasi(p.kod, p.ileti));
            return;
        }
      };

      tasima.gonder(kayit, mesaj).then(
        () => bitir(new KapiHatasi('baglanti', 'Yanıt yarıda kesildi.')),
        (e: unknown) => bitir(new KapiHatasi('baglanti', e instanceof Error ? e.message : String(e))),
      );
    });
  };
}
