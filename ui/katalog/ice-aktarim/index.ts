// Importing the CSV export of another reading service: read the file, match its rows, show what would
// be written, then write it all in one transaction.
import type { Yurutucu } from '../../kopru/veritabani';
import { dosyayiOku, metneCevir, type Bicim } from './dosya';
import { eslestir, kasaDizini, type Eslesme, type KasaDizini } from './eslestirme';
import type { OkunamayanSatir } from './plan';
import { satiriOku, type AktarimSatiri } from './satir';
import type { Ilerleme } from './yazim';

export { BICIM_ADLARI, DosyaHatasi, HATALAR, type Bicim } from './dosya';
export type { Aday, Eslesme, KasaDizini } from './eslestirme';
export { isbnDili, planla, type Karar, type OkunamayanSatir, type Plan, type YeniEserVarsayilanlari } from './plan';
export type { AktarimSatiri } from './satir';
export { iceAktar, planiHesapla, type Asama, type Ilerleme, type YazimGirdisi, type YazimSonucu } from './yazim';

export interface Onizleme {
  bicim: Bicim;
  satirlar: AktarimSatiri[];
  okunamayan: OkunamayanSatir[];
  eslesmeler: Map<number, Eslesme>;
  dizin: KasaDizini;
}

// Long loops hand the screen back now and then, so that a large file never freezes it.
const PARCA = 250;
const nefes = () => new Promise<void>((coz) => setTimeout(coz, 0));

export async function onizlemeHazirla(
  y: Yurutucu,
  baytlar: Uint8Array,
  bugun: string,
  ilerleme: Ilerleme = () => {},
): Promise<Onizleme> {
  const dosya = dosyayiOku(metneCevir(baytlar));
  const satirlar: AktarimSatiri[] = [];
  const okunamayan: OkunamayanSatir[] = [];
  const toplam = dosya.satirlar.length;
  for (let i = 0; i < toplam; i++) {
    const s = satiriOku(dosya.bicim, dosya.satirlar[i], bugun);
    if (s.tur === 'satir') satirlar.push(s.satir);
    else okunamayan.push({ sira: s.sira, baslik: s.baslik, nedenler: s.nedenler });
    if ((i + 1) % PARCA === 0) {
      ilerleme('okunuyor', i + 1, toplam);
      await nefes();
    }
  }
  ilerleme('okunuyor', toplam, toplam);
  const dizin = await kasaDizini(y);
  const eslesmeler = new Map<number, Eslesme>();
  for (let i = 0; i < satirlar.length; i++) {
    eslesmeler.set(satirlar[i].sira, eslestir(dizin, satirlar[i]));
    if ((i + 1) % PARCA === 0) {
      ilerleme('eslestiriliyor', i + 1, satirlar.length);
      await nefes();
    }
  }
  ilerleme('eslestiriliyor', satirlar.length, satirlar.length);
  return { bicim: dosya.bicim, satirlar, okunamayan, eslesmeler, dizin };
}
