// The assistant's read of a term's context: the context with one page of its canon list, and plain
// answers that tell the model what to do instead when there is nothing to show.
import type { Yurutucu } from '../kopru/veritabani';
import { kimlikTuru } from './kimlik';
import { enCokKatman, terimBaglami, type TerimBaglami, terimKanonu, type TerimKanonSatiri } from './kanon';
import { sayfayiOku, sayfaZarfi, type SayfaZarfi } from './sayfalama';

export interface BaglamGirdisi {
  id?: unknown;
  alt_agac?: unknown;
  en_cok_katman?: unknown;
  sinir?: unknown;
  atla?: unknown;
}

export type AsistanKanonSatiri = Omit<TerimKanonSatiri, 'dugum_id' | 'dugum_ad'> & {
  // The narrower term the row came from; absent for the term's own rows.
  dugum?: string;
};

export type BaglamYaniti =
  | (TerimBaglami & { kanon: SayfaZarfi<AsistanKanonSatiri> & { kip: 'kendi' | 'alt_agac' } })
  | { hata: string; oneri: string };

const KENDI_BOS = 'Bu düğümün kendi kanonu boş; alt düğümlere bak ya da alt_agac: true ile yeniden çağır.';
const ALT_AGAC_BOS = 'Bu alt ağaçta kanon yok.';

export async function baglamGetir(y: Yurutucu, girdi: BaglamGirdisi): Promise<BaglamYaniti> {
  const id = typeof girdi.id === 'string' ? girdi.id : '';
  if (kimlikTuru(id) === 'kisi') return { hata: 'baglam_getir terim bağlamı içindir.', oneri: 'Kişinin kanonu için kisi_getir.' };
  const baglam = await terimBaglami(y, id);
  if (!baglam) {
    return {
      hata: `'${id}' kimlikli terim yok.`,
      oneri: 'sozluk_ara ile terimi ara (eksen: disiplin, gelenek ya da akim) ve dönen kimliği ver.',
    };
  }
  const altAgac = girdi.alt_agac === true;
  const sayfa = sayfayiOku(girdi.sinir, girdi.atla);
  const { satirlar, toplam } = await terimKanonu(y, id, {
    altAgac,
    enCok: enCokKatman(girdi.en_cok_katman),
    limit: sayfa.sinir,
    atla: sayfa.atla,
  });
  const asistanSatirlari = satirlar.map(({ dugum_id, dugum_ad, ...satir }): AsistanKanonSatiri =>
    dugum_id === id ? satir : { ...satir, dugum: dugum_ad },
  );
  return {
    ...baglam,
    kanon: {
      kip: altAgac ? 'alt_agac' : 'kendi',
      ...sayfaZarfi(toplam, asistanSatirlari, sayfa.atla, altAgac ? ALT_AGAC_BOS : KENDI_BOS),
    },
  };
}
