// Test-only: the real vault with the shipped core dataset on the test host, the assistant's connection
// to it, and a scripted provider that plays back a fixed sequence of answers.
import { kasayiAc, type HazirAcilis } from '../depo/ac';
import type { Istemci } from '../kopru/veritabani';
import { sohbetBaglantisi, type SohbetBaglantisi } from './baglanti';
import type { SaglayiciBaglantisi, SaglayiciIstegi, SaglayiciYaniti } from './saglayici';
import type { AracCagrisi, Mesaj, Parca, SaglayiciAdi } from './sohbetler';

export interface GercekKasa {
  kasa: Istemci; // the screens' connection
  sohbet: SohbetBaglantisi; // the assistant's
}

let acik: Promise<GercekKasa> | null = null;

export function gercekKasa(): Promise<GercekKasa> {
  acik ??= (async () => {
    const r = await kasayiAc();
    if (r.durum !== 'hazir') throw new Error(`kasa acilamadi: ${r.ayrinti}`);
    return { kasa: (r as HazirAcilis).kasa, sohbet: await sohbetBaglantisi() };
  })();
  return acik;
}

// One answer of the script: parts with optional streamed pieces, a failure, or a function of the request.
export type SenaryoAdimi =
  | { parcalar: Parca[]; akis?: string[]; durma?: SaglayiciYaniti['durma']; ham?: unknown }
  | { hata: unknown; akis?: string[] }
  | ((istek: SaglayiciIstegi) => Promise<SaglayiciYaniti>);

export interface SenaryoluSaglayici extends SaglayiciBaglantisi {
  istekler: { gecmis: Mesaj[]; araclar: string[]; sistem: string }[];
}

export const metinParcasi = (metin: string): Parca => ({ tur: 'metin', metin });
export const cagri = (kimlik: string, ad: string, girdi: Record<string, unknown> = {}): AracCagrisi => ({
  tur: 'arac_cagrisi',
  kimlik,
  ad,
  girdi,
});

export function senaryoluSaglayici(adimlar: SenaryoAdimi[], saglayici: SaglayiciAdi = 'anthropic'): SenaryoluSaglayici {
  let sira = 0;
  const istekler: SenaryoluSaglayici['istekler'] = [];
  return {
    saglayici,
    istekler,
    async yanitla(istek) {
      istekler.push({ gecmis: structuredClone(istek.gecmis) as Mesaj[], araclar: istek.araclar.map((a) => a.ad), sistem: istek.sistem });
      const adim = adimlar[Math.min(sira++, adimlar.length - 1)];
      if (typeof adim === 'function') return adim(istek);
      for (const p of adim.akis ?? []) istek.metinGeldi(p);
      if ('hata' in adim) throw adim.hata;
      return { parcalar: adim.parcalar, ham: adim.ham, durma: adim.durma ?? 'bitti', kullanim: { giris: 10, cikis: 5, onbellek: 0 } };
    },
    async modelleriListele() {
      return [];
    },
  };
}
