// The detail reads in the shape the assistant receives: fewer fields, the other side's identifiers
// under plain names, provenance in the user's words, and a hint instead of nothing when the record is
// missing.
import type { Yurutucu } from '../kopru/veritabani';
import type { Kaynak } from './degerler';
import { eserDetayi, type EserOkumasi, type EserRolu, kisiDetayi } from './detay';
import { eserIliskileri, type Iliski, type Katman } from './kanon';

export type AsistanKaynagi = 'secki' | 'yerel';

export interface AsistanHatasi {
  hata: string;
  oneri: string;
}

export interface AsistanEseri {
  id: string;
  baslik: string;
  ozgun_baslik: string | null;
  yayin_yili: number;
  yayin_yili_yaklasik: boolean;
  kisiler: { id: string; ad: string; rol: EserRolu }[];
  baska_adlar: string[];
  terimler: { id: string; ad: string; eksen: string }[];
  kanon: { baglam_turu: 'terim' | 'kisi'; baglam_id: string; baglam_ad: string | null; katman: Katman; gerekce: string | null }[];
  iliskiler: { tur: string; yon: 'giden' | 'gelen'; eser_id: string; baslik: string; gerekce: string | null }[];
  turkce_ceviri: string | null;
  baskilar: { id: string; baslik: string; yayinevi: string; yayin_yili: number; cevirmenler: string | null }[];
  iliski: Iliski;
  okumalar: EserOkumasi[];
  kutuphanede: boolean;
  kaynak: AsistanKaynagi;
  yerine?: string;
}

export interface AsistanKisisi {
  id: string;
  ad: string;
  dogum_yili: number | null;
  olum_yili: number | null;
  baska_adlar: string[];
  terimler: { alan: string; id: string; ad: string }[];
  kanon: { katman: Katman; eser_id: string; baslik: string; gerekce: string | null; iliski: Iliski }[];
  eserler: { id: string; baslik: string; yayin_yili: number; roller: EserRolu[]; iliski: string }[];
  kaynak: AsistanKaynagi;
  yerine?: string;
}

const asistanKaynagi = (k: Kaynak): AsistanKaynagi => (k === 'cekirdek' ? 'secki' : 'yerel');
// An identifier the model gave as something other than text is looked up as the empty one.
const kimlikMetni = (id: unknown) => (typeof id === 'string' ? id : '');
const yerineVarsa = (yerine: string | null) => (yerine === null ? {} : { yerine });

export async function asistanEseri(y: Yurutucu, kimlik: unknown): Promise<AsistanEseri | AsistanHatasi> {
  const id = kimlikMetni(kimlik);
  const d = await eserDetayi(y, id);
  if (!d) return { hata: `'${id}' kimlikli eser yok.`, oneri: 'eser_ara ile kimliği bul.' };
  return {
    id: d.eser.id,
    baslik: d.eser.baslik,
    ozgun_baslik: d.eser.ozgun_baslik,
    yayin_yili: d.eser.yayin_yili,
    yayin_yili_yaklasik: d.eser.yayin_yili_yaklasik,
    kisiler: d.kisiler.map((k) => ({ id: k.kisi_id, ad: k.ad, rol: k.rol })),
    baska_adlar: d.baska_adlar,
    terimler: d.terimler.map((t) => ({ id: t.terim_id, ad: t.ad, eksen: t.eksen })),
    kanon: d.kanon.map(({ baglam_turu, baglam_id, baglam_ad, katman, gerekce }) => ({
      baglam_turu,
      baglam_id,
      baglam_ad,
      katman,
      gerekce,
    })),
    iliskiler: d.iliskiler.map((i) => ({ tur: i.tur, yon: i.yon, eser_id: i.hedef_id, baslik: i.hedef_baslik, gerekce: i.gerekce })),
    turkce_ceviri: d.turkce_ceviri,
    baskilar: d.baskilar.map((b) => ({
      id: b.baski_id,
      baslik: b.baslik,
      yayinevi: b.yayinevi,
      yayin_yili: b.yayin_yili,
      cevirmenler: b.cevirmenler,
    })),
    iliski: d.iliski,
    okumalar: d.okumalar,
    kutuphanede: d.kutuphanede,
    kaynak: asistanKaynagi(d.kaynak),
    ...yerineVarsa(d.yerine),
  };
}

export async function asistanKisisi(y: Yurutucu, kimlik: unknown): Promise<AsistanKisisi | AsistanHatasi> {
  const id = kimlikMetni(kimlik);
  const d = await kisiDetayi(y, id);
  if (!d) return { hata: `'${id}' kimlikli kişi yok.`, oneri: 'kisi_ara ile kimliği bul.' };
  const kanonIliskileri = await eserIliskileri(y, d.kanon.map((s) => s.eser_id));
  return {
    id: d.kisi.id,
    ad: d.kisi.ad,
    dogum_yili: d.kisi.dogum_yili,
    olum_yili: d.kisi.olum_yili,
    baska_adlar: d.baska_adlar,
    terimler: d.terimler.map((t) => ({ alan: t.alan, id: t.terim_id, ad: t.ad })),
    kanon: d.kanon.map((s) => ({
      katman: s.katman,
      eser_id: s.eser_id,
      baslik: s.baslik,
      gerekce: s.gerekce,
      iliski: kanonIliskileri.get(s.eser_id)!,
    })),
    eserler: d.eserler.map((e) => ({ id: e.id, baslik: e.baslik, yayin_yili: e.yayin_yili, roller: e.roller, iliski: e.iliski })),
    kaynak: asistanKaynagi(d.kaynak),
    ...yerineVarsa(d.yerine),
  };
}
