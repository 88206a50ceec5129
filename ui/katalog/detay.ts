// Record detail reads: a work or a person with everything around it, every list in a fixed order, so
// that the pages and the assistant show the same things the same way.
import type { Yurutucu } from '../kopru/veritabani';
import type { Kaynak } from './degerler';
import { ESER_DONEMI } from './donem-sql';
import { eserListesi, type EserListeSatiri } from './eser-listesi';
import { eserKanonu, type EserKanonSatiri, type Iliski, kisiKanonu, type KisiKanonSatiri } from './kanon';
import type { EserKaydi, KisiKaydi } from './kayitlar';
import { baskaAdlar, yerineKimligi } from './kaynak';
import { YAZAR_ZORLUGU } from './kisi-sayilari';
import { eserYukle, kisiYukle } from './yukleme';

export type EserRolu = 'yazar' | 'editor';

export interface EserKisisi {
  kisi_id: string;
  ad: string;
  rol: EserRolu;
  sira: number;
}

export interface EserTerimi {
  terim_id: string;
  ad: string;
  eksen: string;
  sira: number;
}

export interface EserBaskisi {
  baski_id: string;
  baslik: string;
  yayinevi: string;
  yayin_yili: number;
  sahiplik: string | null;
  sayfa: number | null;
  format: string;
  z_dil: number | null;
  dogrulandi: boolean;
  cevirmenler: string | null;
}

export interface EserOkumasi {
  okuma_id: string;
  durum: string;
  baslangic: string | null;
  bitis: string | null;
  puan: number | null;
}

export interface EserIliskisi {
  tur: string;
  hedef_id: string;
  hedef_baslik: string;
  yon: 'giden' | 'gelen';
  gerekce: string | null;
}

export interface EserDetayi {
  eser: EserKaydi;
  kisiler: EserKisisi[];
  terimler: EserTerimi[];
  baskilar: EserBaskisi[];
  okumalar: EserOkumasi[];
  iliskiler: EserIliskisi[];
  kanon: EserKanonSatiri[];
  z_genel: number | null;
  donem_id: string | null;
  iliski: Iliski;
  okuma_sayisi: number;
  ilk_okuma: string | null;
  yerine: string | null;
  kaynak: Kaynak;
  kutuphanede: boolean;
  kutuphane_isareti: boolean;
  baslik_kaynak: string | null;
  turkce_ceviri: string | null;
  baska_adlar: string[];
}

export interface KisiTerimi {
  alan: string;
  terim_id: string;
  ad: string;
  eksen: string;
  sira: number;
}

export type KisininEseri = EserListeSatiri & { roller: EserRolu[] };

export interface KisiDetayi {
  kisi: KisiKaydi;
  terimler: KisiTerimi[];
  eserler: KisininEseri[];
  kanon: KisiKanonSatiri[];
  z_yazar: number | null;
  yerine: string | null;
  kaynak: Kaynak;
  baska_adlar: string[];
}

const ILISKILER_SQL =
  'SELECT tur, hedef_id, hedef_baslik, yon, gerekce FROM (' +
  "SELECT ee.tur AS tur, ee.hedef_id AS hedef_id, h.baslik AS hedef_baslik, 'giden' AS yon, 0 AS yon_sira, ee.gerekce AS gerekce " +
  'FROM eser_eser ee JOIN eser h ON h.id = ee.hedef_id AND h.kullanim_disi = 0 WHERE ee.kaynak_id = ? ' +
  'UNION ALL ' +
  "SELECT ee.tur AS tur, ee.kaynak_id AS hedef_id, k.baslik AS hedef_baslik, 'gelen' AS yon, 1 AS yon_sira, ee.gerekce AS gerekce " +
  'FROM eser_eser ee JOIN eser k ON k.id = ee.kaynak_id AND k.kullanim_disi = 0 WHERE ee.hedef_id = ?' +
  ') ORDER BY yon_sira, tur, hedef_id';

// The period is computed for this work alone (the smallest period when two cover it), which answers
// as the period view does without deriving every work's period first.
const OZET_SQL =
  `SELECT vz.z_genel AS z_genel, ${ESER_DONEMI} AS donem_id, vi.iliski AS iliski, ` +
  'COALESCE(vo.okuma_sayisi, 0) AS okuma_sayisi, vo.ilk_okuma AS ilk_okuma, e.kaynak AS kaynak, ' +
  'EXISTS (SELECT 1 FROM v_kutuphane vk WHERE vk.eser_id = e.id) AS kutuphanede, ' +
  'EXISTS (SELECT 1 FROM kutuphane ku WHERE ku.eser_id = e.id) AS kutuphane_isareti, ' +
  'e.baslik_kaynak AS baslik_kaynak, e.turkce_ceviri AS turkce_ceviri ' +
  'FROM eser e LEFT JOIN v_eser_z_genel vz ON vz.eser_id = e.id LEFT JOIN v_eser_iliski vi ON vi.eser_id = e.id ' +
  'LEFT JOIN v_eser_okuma_ozeti vo ON vo.eser_id = e.id WHERE e.id = ?';

interface EserOzeti {
  z_genel: number | null;
  donem_id: string | null;
  iliski: Iliski;
  okuma_sayisi: number;
  ilk_okuma: string | null;
  kaynak: Kaynak;
  kutuphanede: number;
  kutuphane_isareti: number;
  baslik_kaynak: string | null;
  turkce_ceviri: string | null;
}

export async function eserDetayi(y: Yurutucu, id: string): Promise<EserDetayi | null> {
  const eser = await eserYukle(y, id);
  if (!eser) return null;
  const [kisiler, terimler, baskilar, okumalar, iliskiler, kanon, [ozet], yerine, adlar] = await Promise.all([
    y.sorgula<EserKisisi>(
      'SELECT ek.kisi_id AS kisi_id, k.ad AS ad, ek.rol AS rol, ek.sira AS sira FROM eser_kisi ek JOIN kisi k ON k.id = ek.kisi_id ' +
        "WHERE ek.eser_id = ? ORDER BY CASE ek.rol WHEN 'yazar' THEN 0 WHEN 'editor' THEN 1 ELSE 2 END, ek.sira, ek.kisi_id",
      [id],
    ),
    y.sorgula<EserTerimi>(
      'SELECT et.terim_id AS terim_id, t.ad AS ad, et.eksen AS eksen, et.sira AS sira FROM eser_terim et ' +
        'JOIN terim t ON t.id = et.terim_id AND t.eksen = et.eksen WHERE et.eser_id = ? ORDER BY et.eksen, et.sira, et.terim_id',
      [id],
    ),
    y.sorgula<Omit<EserBaskisi, 'dogrulandi'> & { dogrulandi: number }>(
      'SELECT b.id AS baski_id, b.baslik AS baslik, b.yayinevi AS yayinevi, b.yayin_yili AS yayin_yili, b.sahiplik AS sahiplik, ' +
        'b.sayfa AS sayfa, b.format AS format, b.z_dil AS z_dil, b.dogrulandi AS dogrulandi, ' +
        "(SELECT group_concat(ad, ', ') FROM (SELECT k.ad AS ad FROM baski_kisi bk JOIN kisi k ON k.id = bk.kisi_id " +
        "WHERE bk.baski_id = b.id AND bk.rol = 'cevirmen' ORDER BY bk.sira, k.id)) AS cevirmenler " +
        'FROM baski_eser be JOIN baski b ON b.id = be.baski_id WHERE be.eser_id = ? ORDER BY b.yayin_yili, b.id',
      [id],
    ),
    y.sorgula<EserOkumasi>(
      'SELECT o.id AS okuma_id, o.durum AS durum, o.baslangic AS baslangic, o.bitis AS bitis, o.puan AS puan ' +
        'FROM okuma_eser oe JOIN okuma o ON o.id = oe.okuma_id WHERE oe.eser_id = ? ' +
        'ORDER BY COALESCE(o.bitis, o.baslangic) ASC NULLS LAST, o.id ASC',
      [id],
    ),
    y.sorgula<EserIliskisi>(ILISKILER_SQL, [id, id]),
    eserKanonu(y, id),
    y.sorgula<EserOzeti>(OZET_SQL, [id]),
    yerineKimligi(y, 'eser', id),
    baskaAdlar(y, 'eser', id),
  ]);
  return {
    eser,
    kisiler,
    terimler,
    baskilar: baskilar.map((b) => ({ ...b, dogrulandi: b.dogrulandi === 1 })),
    okumalar,
    iliskiler,
    kanon,
    z_genel: ozet.z_genel,
    donem_id: ozet.donem_id,
    iliski: ozet.iliski,
    okuma_sayisi: ozet.okuma_sayisi,
    ilk_okuma: ozet.ilk_okuma,
    yerine,
    kaynak: ozet.kaynak,
    kutuphanede: ozet.kutuphanede === 1,
    kutuphane_isareti: ozet.kutuphane_isareti === 1,
    baslik_kaynak: ozet.baslik_kaynak,
    turkce_ceviri: ozet.turkce_ceviri,
    baska_adlar: adlar,
  };
}

const ROL_SIRASI = "CASE ek.rol WHEN 'yazar' THEN 0 WHEN 'editor' THEN 1 ELSE 2 END";

export async function kisiDetayi(y: Yurutucu, id: string): Promise<KisiDetayi | null> {
  const kisi = await kisiYukle(y, id);
  if (!kisi) return null;
  const [terimler, eserler, roller, kanon, [koken], yerine, adlar] = await Promise.all([
    y.sorgula<KisiTerimi>(
      'SELECT kt.alan AS alan, kt.terim_id AS terim_id, t.ad AS ad, kt.eksen AS eksen, kt.sira AS sira FROM kisi_terim kt ' +
        'JOIN terim t ON t.id = kt.terim_id AND t.eksen = kt.eksen WHERE kt.kisi_id = ? ORDER BY kt.alan, kt.sira, kt.terim_id',
      [id],
    ),
    eserListesi(y, { kisi: id }),
    y.sorgula<{ eser_id: string; rol: EserRolu }>(
      `SELECT ek.eser_id AS eser_id, ek.rol AS rol FROM eser_kisi ek WHERE ek.kisi_id = ? ORDER BY ek.eser_id, ${ROL_SIRASI}`,
      [id],
    ),
    kisiKanonu(y, id),
    y.sorgula<{ kaynak: Kaynak; z_yazar: number | null }>(
      `SELECT k.kaynak AS kaynak, ${YAZAR_ZORLUGU} AS z_yazar FROM kisi k WHERE k.id = ?`,
      [id],
    ),
    yerineKimligi(y, 'kisi', id),
    baskaAdlar(y, 'kisi', id),
  ]);
  const eserRolleri = new Map<string, EserRolu[]>();
  for (const r of roller) {
    const liste = eserRolleri.get(r.eser_id);
    if (liste) liste.push(r.rol);
    else eserRolleri.set(r.eser_id, [r.rol]);
  }
  return {
    kisi,
    terimler,
    eserler: eserler.satirlar.map((e) => ({ ...e, roller: eserRolleri.get(e.id) ?? [] })),
    kanon,
    z_yazar: koken.z_yazar,
    yerine,
    kaynak: koken.kaynak,
    baska_adlar: adlar,
  };
}
