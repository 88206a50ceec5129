// Test-only: a small vocabulary and a few core records that the write tests share.
import { denemeKasasi, ekle, terim } from '../../depo/deneme-kasasi';
import type { Istemci } from '../../kopru/veritabani';

const TERIMLER: readonly (readonly [string, string])[] = [
  ['terim-rol-yazar', 'Yazar'],
  ['terim-rol-editor', 'Editör'],
  ['terim-rol-cevirmen', 'Çevirmen'],
  ['terim-rol-romanci', 'Romancı'],
  ['terim-disiplin-edebiyat', 'Edebiyat'],
  ['terim-disiplin-felsefe', 'Felsefe'],
  ['terim-disiplin-etik', 'Etik'],
  ['terim-akim-etik', 'Etik'],
  ['terim-akim-varolusculuk', 'Varoluşçuluk'],
  ['terim-dil-turkce', 'Türkçe'],
  ['terim-dil-fransizca', 'Fransızca'],
  ['terim-bicim-roman', 'Roman'],
  ['terim-bicim-deneme', 'Deneme'],
  ['terim-gelenek-turk-edebiyati', 'Türk edebiyatı'],
  ['terim-yer-istanbul', 'İstanbul'],
];

export const CEKIRDEK_KISI = 'kisi-victor-hugo';
export const CEKIRDEK_ESER = 'eser-victor-hugo-sefiller';

export async function yazmaKasasi(): Promise<Istemci> {
  const k = await denemeKasasi();
  await ekle(k, 'terim', ...TERIMLER.map(([id, ad]) => terim(id, ad)));
  await ekle(k, 'kisi', {
    id: CEKIRDEK_KISI, ad: 'Victor Hugo', dogum_yili: 1802, olum_yili: 1885, dogrulandi: 1, kaynak: 'cekirdek', cekirdek_surum: 1,
  });
  await ekle(k, 'eser', {
    id: CEKIRDEK_ESER, baslik: 'Sefiller', yayin_yili: 1862, dogrulandi: 1, kaynak: 'cekirdek', cekirdek_surum: 1,
  });
  await ekle(k, 'eser_kisi', { eser_id: CEKIRDEK_ESER, kisi_id: CEKIRDEK_KISI, rol: 'yazar', sira: 0 });
  return k;
}

// A valid work form; `ek` overrides or adds fields.
export function eserGirdisi(ek: Record<string, unknown> = {}): Record<string, unknown> {
  return {
    baslik: 'Sessiz Ev',
    yazar: [],
    yayin_yili: 1983,
    ozgun_dil: ['terim-dil-turkce'],
    disiplin: ['terim-disiplin-edebiyat'],
    bicim: ['terim-bicim-roman'],
    ...ek,
  };
}

export function kisiGirdisi(ek: Record<string, unknown> = {}): Record<string, unknown> {
  return { ad: 'Ayşe Örnek', roller: ['terim-rol-yazar'], ...ek };
}

export function baskiGirdisi(ek: Record<string, unknown> = {}): Record<string, unknown> {
  return {
    eserler: [CEKIRDEK_ESER],
    baslik: 'Sefiller',
    dil: 'terim-dil-turkce',
    yayinevi: 'İş Bankası',
    yayin_yili: 2019,
    format: 'basili',
    ...ek,
  };
}
