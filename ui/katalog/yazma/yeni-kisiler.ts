// Persons typed into a work's or edition's person field before they exist: each stands in the lists
// under a temporary identifier (`yeni-<n>`) until the write gives it a real one.
import type { Yurutucu } from '../../kopru/veritabani';
import type { Bulgu } from '../bulgu';
import { kisiDogrula } from '../dogrulama';
import type { KisiKaydi } from '../kayitlar';
import { kisiKimligi } from '../kimlik';
import { yerelKimlikAyir } from '../kimlik-ayirma';
import { girdiNesnesi, metin, type Girdi } from '../normallestirme';

export interface YeniKisi {
  gecici: string;
  ad: string;
  dogum_yili?: number | null;
  olum_yili?: number | null;
}

// The role a new person gets from the field that names it.
export const ALAN_ROLU: Readonly<Record<string, string>> = {
  yazar: 'terim-rol-yazar',
  editor: 'terim-rol-editor',
  cevirmen: 'terim-rol-cevirmen',
};

export type YeniKisiSonucu =
  | { tamam: true; girdi: Girdi; kisiler: KisiKaydi[]; yapilanlar: Set<string> }
  | { tamam: false; bulgular: Bulgu[] };

// The next temporary identifier of a form: one more than the largest number already used.
export function sonrakiGeciciKimlik(kullanilanlar: Iterable<string>): string {
  let enBuyuk = 0;
  for (const k of kullanilanlar) {
    const m = /^yeni-(\d+)$/.exec(k);
    if (m) enBuyuk = Math.max(enBuyuk, Number(m[1]));
  }
  return `yeni-${enBuyuk + 1}`;
}

const listeMi = (v: unknown): v is unknown[] => Array.isArray(v);
const icerir = (v: unknown, k: string) => (listeMi(v) ? v.includes(k) : v === k);
const degistir = (v: unknown, eslem: ReadonlyMap<string, string>): unknown => {
  const bir = (x: unknown) => (typeof x === 'string' && eslem.has(x) ? eslem.get(x)! : x);
  return listeMi(v) ? v.map(bir) : bir(v);
};

async function kimlikVarMi(y: Yurutucu, id: string): Promise<boolean> {
  return (await y.sorgula('SELECT 1 FROM kisi WHERE id = ?', [id])).length > 0;
}

// An identifier an earlier new person of this write already took gets `-2`, `-3`, … in place of its
// trailing number. Ones the vault holds are skipped too, so a new person never lands on a stored one.
async function yazimdaBosKimlik(y: Yurutucu, aday: string, alinan: ReadonlySet<string>): Promise<string> {
  if (!alinan.has(aday)) return aday;
  const kok = aday.replace(/-\d+$/, '');
  for (let n = 2; ; n++) {
    const k = `${kok}-${n}`;
    if (!alinan.has(k) && !(await kimlikVarMi(y, k))) return k;
  }
}

export async function yeniKisileriCoz(
  y: Yurutucu,
  hamGirdi: Girdi,
  kisiAlanlari: readonly string[],
): Promise<YeniKisiSonucu> {
  const { yeniKisiler: ham, ...girdi } = hamGirdi;
  const yeniKisiler = (listeMi(ham) ? ham : []).map(girdiNesnesi).filter((k) => typeof k.gecici === 'string');
  const eslem = new Map<string, string>();
  const kisiler: KisiKaydi[] = [];

  for (const yk of yeniKisiler) {
    const gecici = yk.gecici as string;
    const roller = kisiAlanlari.filter((a) => icerir(girdi[a], gecici)).map((a) => ALAN_ROLU[a]);
    // Typed in and then removed from every list: not created.
    if (roller.length === 0) continue;
    const ad = metin(yk.ad);
    const id = ad === undefined ? undefined : await yazimdaBosKimlik(y, await yerelKimlikAyir(y, 'kisi', kisiKimligi(ad)), new Set(eslem.values()));
    const { kayit, bulgular } = kisiDogrula({ id, ad: yk.ad, dogum_yili: yk.dogum_yili, olum_yili: yk.olum_yili, roller });
    if (kayit === null) {
      return { tamam: false, bulgular: bulgular.map((b) => ({ ...b, alan: `yeniKisiler.${gecici}` })) };
    }
    eslem.set(gecici, kayit.id);
    kisiler.push(kayit);
  }

  for (const alan of kisiAlanlari) if (alan in girdi) girdi[alan] = degistir(girdi[alan], eslem);
  return { tamam: true, girdi, kisiler, yapilanlar: new Set(eslem.values()) };
}
