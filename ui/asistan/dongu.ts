// One turn of a chat: save the user's text, ask the model with the whole chat as history, run the tools
// it calls, save their results and ask again, until it answers without tools, stops for another
// reason, fails, is stopped, or reaches the step limit. Everything is saved as it happens, so a chat
// can be reopened, continued or retried at any point.
import type { Istemci } from '../kopru/veritabani';
import { aracCalistir, type AracTanimi } from './araclar';
import { ModelHatasi, durdurmaMi } from './hatalar';
import type { SeriKuyruk } from './kuyruk';
import type { SaglayiciBaglantisi, SaglayiciYaniti } from './saglayici';
import { mesajEkle, sohbetMesajlari, type AracCagrisi, type AracSonucu, type Mesaj, type YeniMesaj } from './sohbetler';

export const ADIM_SINIRI = 12;
export const EN_UZUN_BEKLEME_SN = 30;
export const YOGUN_BEKLEME_SN = 5;

export const YARIDA_KESILDI = 'Araç çalıştırılamadı: yanıt yarıda kesildi.';

// ---- history ----

const cagrilar = (m: Mesaj) => m.parcalar.filter((p): p is AracCagrisi => p.tur === 'arac_cagrisi');

// What the provider is given: every tool call answered exactly once, right after the call (with a
// stand-in result when the turn stopped before its result was saved), no empty assistant message,
// and no provider form of a turn that did not complete.
export function gecmisiHazirla(mesajlar: readonly Mesaj[]): Mesaj[] {
  const gecmis: Mesaj[] = [];
  for (let i = 0; i < mesajlar.length; i++) {
    const m = mesajlar[i];
    if (m.rol === 'kullanici') {
      gecmis.push(m);
      continue;
    }
    if (m.rol === 'arac') continue; // one not taken by the assistant message before it
    if (m.parcalar.length === 0) continue;
    if (m.durma === 'iptal' || m.durma === 'hata') {
      const { ham: _ham, ...hamsiz } = m;
      gecmis.push(hamsiz);
    } else gecmis.push(m);
    const istenen = cagrilar(m);
    if (istenen.length === 0) continue;
    const alinan = new Map<string, AracSonucu>();
    const sonraki = mesajlar[i + 1];
    let arac: Mesaj | undefined;
    if (sonraki?.rol === 'arac') {
      arac = sonraki;
      for (const p of sonraki.parcalar) if (p.tur === 'arac_sonucu' && !alinan.has(p.kimlik)) alinan.set(p.kimlik, p);
      i += 1;
    }
    gecmis.push({
      sira: arac?.sira ?? m.sira,
      rol: 'arac',
      parcalar: istenen.map(
        (c) => alinan.get(c.kimlik) ?? { tur: 'arac_sonucu', kimlik: c.kimlik, ad: c.ad, cikti: YARIDA_KESILDI, hata: true },
      ),
      saglayici: null,
      model: null,
      durma: null,
      kullanim: null,
      zaman: arac?.zaman ?? m.zaman,
    });
  }
  return gecmis;
}

// ---- waiting ----

export const durduruldu = () => new DOMException('Durduruldu.', 'AbortError');

// Resolves after `ms`; a stop cancels the timer and fails the wait with an abort.
export function iptalEdilebilirBekle(ms: number, sinyal: AbortSignal): Promise<void> {
  return new Promise((coz, reddet) => {
    if (sinyal.aborted) {
      reddet(durduruldu());
      return;
    }
    const durdur = () => {
      clearTimeout(zamanlayici);
      reddet(durduruldu());
    };
    const zamanlayici = setTimeout(() => {
      sinyal.removeEventListener('abort', durdur);
      coz();
    }, ms);
    sinyal.addEventListener('abort', durdur, { once: true });
  });
}

// ---- the loop ----

export interface DonguOlaylari {
  adimBasladi(adim: number): void;
  metin(parca: string): void;
  aracBasladi(cagri: AracCagrisi): void;
  aracBitti(sonuc: AracSonucu): void;
  bekliyor(saniye: number): void;
  mesajYazildi(mesaj: YeniMesaj & { sira: number }): void;
}

export interface DonguGirdisi {
  istemci: Istemci;
  kuyruk: SeriKuyruk;
  sohbetId: string;
  metin: string | null; // null: continue from the saved history
  baglanti: SaglayiciBaglantisi;
  model: string;
  sistem: string;
  araclar: readonly AracTanimi[]; // offered to the model
  tumAraclar?: readonly AracTanimi[]; // what a call may reach; a withheld tool then answers its own refusal
  saat?: () => Date;
  sinyal: AbortSignal;
  bekle?: (ms: number, sinyal: AbortSignal) => Promise<void>;
  olaylar?: Partial<DonguOlaylari>;
  adimSiniri?: number;
}

export type DonguSonucu =
  | { durum: 'bitti' | 'uzunluk' | 'ret' | 'iptal' | 'adim-siniri' }
  | { durum: 'hata'; hata: ModelHatasi };

function modelHatasi(hata: unknown): ModelHatasi {
  if (hata instanceof ModelHatasi) return hata;
  return new ModelHatasi('baglanti', hata instanceof Error ? hata.message : String(hata));
}

function beklemeSn(h: ModelHatasi): number | undefined {
  if (h.tur === 'hiz') return h.bekleSn;
  if (h.tur === 'yogun') return YOGUN_BEKLEME_SN;
  return undefined;
}

export async function donguyuCalistir(g: DonguGirdisi): Promise<DonguSonucu> {
  const saat = g.saat ?? (() => new Date());
  const bekle = g.bekle ?? iptalEdilebilirBekle;
  const olay = g.olaylar ?? {};
  const sinir = g.adimSiniri ?? ADIM_SINIRI;
  const calisabilir = g.tumAraclar ?? g.araclar;
  const saglayici = g.baglanti.saglayici;

  const kaydet = async (m: Omit<YeniMesaj, 'zaman'>) => {
    const mesaj: YeniMesaj = { ...m, zaman: saat().toISOString() };
    const sira = await g.kuyruk.sirala(() => mesajEkle(g.istemci, g.sohbetId, mesaj));
    olay.mesajYazildi?.({ ...mesaj, sira });
  };
  const yarimMetin = async (metin: string, durma: 'iptal' | 'hata') => {
    if (metin === '') return;
    await kaydet({ rol: 'asistan', parcalar: [{ tur: 'metin', metin }], saglayici, model: g.model, durma });
  };

  if (g.metin !== null) await kaydet({ rol: 'kullanici', parcalar: [{ tur: 'metin', metin: g.metin }] });

  for (let adim = 0; ; adim++) {
    if (g.sinyal.aborted) return { durum: 'iptal' };
    if (adim >= sinir) return { durum: 'adim-siniri' };
    const gecmis = gecmisiHazirla(await g.kuyruk.sirala(() => sohbetMesajlari(g.istemci, g.sohbetId)));

    let akan = '';
    let yanit: SaglayiciYaniti | null = null;
    for (let denendi = false; yanit === null; ) {
      akan = '';
      olay.adimBasladi?.(adim);
      try {
        yanit = await g.baglanti.yanitla({
          model: g.model,
          sistem: g.sistem,
          araclar: g.araclar,
          gecmis,
          sinyal: g.sinyal,
          metinGeldi: (parca) => {
            akan += parca;
            olay.metin?.(parca);
          },
        });
      } catch (e) {
        if (g.sinyal.aborted || durdurmaMi(e)) {
          await yarimMetin(akan, 'iptal');
          return { durum: 'iptal' };
        }
        const h = modelHatasi(e);
        const sn = beklemeSn(h);
        if (!denendi && akan === '' && sn !== undefined && sn <= EN_UZUN_BEKLEME_SN) {
          denendi = true;
          olay.bekliyor?.(sn);
          try {
            await bekle(sn * 1000, g.sinyal);
          } catch {
            return { durum: 'iptal' };
          }
          continue;
        }
        await yarimMetin(akan, 'hata');
        return { durum: 'hata', hata: h };
      }
    }

    await kaydet({
      rol: 'asistan',
      parcalar: yanit.parcalar,
      ham: yanit.ham,
      saglayici,
      model: g.model,
      durma: yanit.durma,
      kullanim: yanit.kullanim,
    });
    if (yanit.durma !== 'bitti') return { durum: yanit.durma };

    const istenen = yanit.parcalar.filter((p): p is AracCagrisi => p.tur === 'arac_cagrisi');
    if (istenen.length === 0) return { durum: 'bitti' };

    const sonuclar: AracSonucu[] = [];
    for (const c of istenen) {
      if (g.sinyal.aborted) break;
      olay.aracBasladi?.(c);
      const s = await aracCalistir(calisabilir, g.istemci, g.kuyruk, c);
      sonuclar.push(s);
      olay.aracBitti?.(s);
    }
    if (sonuclar.length > 0) await kaydet({ rol: 'arac', parcalar: sonuclar });
    if (g.sinyal.aborted) return { durum: 'iptal' };
  }
}
