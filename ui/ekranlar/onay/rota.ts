// Where the approval section keeps its state in the route: `sekme` = `esler` for the pairs sub-tab
// (left out for the approval list) and `tur` for the kind filter (left out for all kinds). Any other
// value reads as the default.
import type { OnayTuru } from '../../katalog/onay';
import { yol, type Yol } from '../../kabuk';

export type OnaySekmesi = 'bekleyen' | 'esler';

export const ONAY_SEKMELERI: readonly { deger: OnaySekmesi; etiket: string }[] = [
  { deger: 'bekleyen', etiket: 'Onay bekleyen' },
  { deger: 'esler', etiket: 'Olası eşler' },
];

export const TUR_ETIKETLERI: Readonly<Record<OnayTuru, string>> = { eser: 'Eser', kisi: 'Kişi', baski: 'Baskı' };
export const ONAY_TURLERI: readonly OnayTuru[] = ['eser', 'kisi', 'baski'];

export interface OnayRotasi {
  sekme: OnaySekmesi;
  tur: OnayTuru | null;
}

export function onayRotasiniOku(parametreler: Readonly<Record<string, string>>): OnayRotasi {
  const tur = parametreler.tur;
  return {
    sekme: parametreler.sekme === 'esler' ? 'esler' : 'bekleyen',
    tur: (ONAY_TURLERI as readonly string[]).includes(tur) ? (tur as OnayTuru) : null,
  };
}

export function onayYolu({ sekme, tur }: OnayRotasi): Yol {
  const parametreler: Record<string, string> = {};
  if (sekme === 'esler') parametreler.sekme = 'esler';
  if (tur !== null) parametreler.tur = tur;
  return yol('onay', parametreler);
}

// The other sub-tab; with two, either arrow lands on it.
export const oburSekme = (s: OnaySekmesi): OnaySekmesi => (s === 'esler' ? 'bekleyen' : 'esler');
