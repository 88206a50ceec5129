// The readings log: the per-state lists with their prerequisite counts, the years of finished
// readings, the one-step actions that move a reading along its life cycle, and what a row says.
import type { Istemci, Yurutucu } from '../kopru/veritabani';
import { hataVarMi, type Bulgu } from './bulgu';
import { OKUMA_DURUMLARI, type OkumaDurumu, type Tempo } from './degerler';
import { okumaDogrula } from './dogrulama';
import { etiket, kucukHarf, suredirMetni, TEMPO_ETIKETLERI } from './gosterim';
import type { OkumaKaydi } from './kayitlar';
import { okumaKimligi } from './kimlik';
import { bellekteSayfala, type Sayfa, type SayfaZarfi } from './sayfalama';
import { okumaGuncelle, okumaOlustur } from './yazma/okuma';
import { okumaYukle } from './yukleme';
import { girilenSayi } from './girilen-sayi';
import { yazarlarSql } from './liste-ortak';

export interface OkumaSatiri {
  okuma_id: string;
  // The reading's first work; null only for a reading that lists no work at all.
  eser_id: string | null;
  baslik: string | null;
  ozgun_baslik: string | null;
  yazarlar: string | null;
  eser_sayisi: number;
  baski_id: string | null;
  baski_yayinevi: string | null;
  baski_yili: number | null;
  sayfa: number | null;
  durum: OkumaDurumu;
  baslangic: string | null;
  bitis: string | null;
  birakma_sayfasi: number | null;
  puan: number | null;
  algilanan_zorluk: number | null;
  tempo: Tempo | null;
  onkosul_toplam: number;
  onkosul_okunan: number;
}

// The first work comes first in the edition's order; works the edition does not hold come last.
const ILK_ESER =
  '(SELECT oe.eser_id FROM okuma_eser oe LEFT JOIN baski_eser be ON be.baski_id = o.baski_id AND be.eser_id = oe.eser_id' +
  ' WHERE oe.okuma_id = o.id ORDER BY be.sira ASC NULLS LAST, oe.eser_id ASC LIMIT 1)';

// Distinct prerequisites of the reading's works; "read" means the work has a reading that is more
// than planned, which is what the readings summary counts.
const ONKOSULLAR =
  "FROM eser_eser ee WHERE ee.tur = 'onkosul' AND ee.kaynak_id IN (SELECT oe2.eser_id FROM okuma_eser oe2 WHERE oe2.okuma_id = o.id)";

// `yilKosulu` is one of two fixed texts, never a value.
const satirSql = (yilKosulu: string) => `SELECT o.id AS okuma_id, e.id AS eser_id, e.baslik AS baslik, e.ozgun_baslik AS ozgun_baslik,
  ${yazarlarSql()} AS yazarlar,
  (SELECT COUNT(*) FROM okuma_eser oe3 WHERE oe3.okuma_id = o.id) AS eser_sayisi,
  o.baski_id AS baski_id, b.yayinevi AS baski_yayinevi, b.yayin_yili AS baski_yili, b.sayfa AS sayfa,
  o.durum AS durum, o.baslangic AS baslangic, o.bitis AS bitis, o.birakma_sayfasi AS birakma_sayfasi,
  o.puan AS puan, o.algilanan_zorluk AS algilanan_zorluk, o.tempo AS tempo,
  (SELECT COUNT(DISTINCT ee.hedef_id) ${ONKOSULLAR}) AS onkosul_toplam,
  (SELECT COUNT(DISTINCT ee.hedef_id) ${ONKOSULLAR} AND ee.hedef_id IN (SELECT eser_id FROM v_eser_okuma_ozeti)) AS onkosul_okunan
FROM (SELECT o.*, ${ILK_ESER} AS ilk_eser FROM okuma o WHERE o.durum = ?${yilKosulu}) o
LEFT JOIN eser e ON e.id = o.ilk_eser
LEFT JOIN baski b ON b.id = o.baski_id`;

const SIRALAMALAR: Readonly<Record<OkumaDurumu, string>> = {
  okunuyor: 'o.baslangic ASC NULLS LAST',
  planlandi: 'CASE WHEN onkosul_okunan = onkosul_toplam THEN 0 ELSE 1 END',
  birakildi: 'COALESCE(o.bitis, o.baslangic) DESC NULLS LAST',
  okundu: 'COALESCE(o.bitis, o.baslangic) DESC NULLS LAST',
};

// A year as it stands at the head of a date and in the screen's route.
export const dortHaneliYil = (yil: number) => String(yil).padStart(4, '0');

// The readings of one state; with a year, only those whose reference date falls in it.
export function durumOkumalari(y: Yurutucu, durum: OkumaDurumu, yil: number | null = null): Promise<OkumaSatiri[]> {
  const yilKosulu = yil === null ? '' : ' AND substr(COALESCE(o.bitis, o.baslangic), 1, 4) = ?';
  const sql = `${satirSql(yilKosulu)} ORDER BY ${SIRALAMALAR[durum]}, o.id ASC`;
  return y.sorgula<OkumaSatiri>(sql, yil === null ? [durum] : [durum, dortHaneliYil(yil)]);
}

export interface YilSayisi {
  yil: number;
  sayi: number;
}

// Latest year first; a finished reading without any date belongs to no year.
export function okunanYillar(y: Yurutucu): Promise<YilSayisi[]> {
  return y.sorgula<YilSayisi>(
    "SELECT CAST(substr(COALESCE(o.bitis, o.baslangic), 1, 4) AS INTEGER) AS yil, COUNT(*) AS sayi FROM okuma o WHERE o.durum = 'okundu' AND COALESCE(o.bitis, o.baslangic) IS NOT NULL GROUP BY 1 ORDER BY 1 DESC",
  );
}

// ---- actions ----

export const GECISLER = ['basla', 'bitir', 'birak', 'puanla', 'yeniden'] as const;
export type Gecis = (typeof GECISLER)[number];

interface GecisTanimi {
  etiket: string;
  kaynak: OkumaDurumu;
  // The record field the form's date goes to, or none when the action takes no date.
  tarihAlani: 'baslangic' | 'bitis' | null;
  alanlar: readonly FormAlani[];
}

export type FormAlani = 'tarih' | 'puan' | 'algilanan_zorluk' | 'birakma_sayfasi';
export type GecisDegerleri = Record<FormAlani, string>;

export const GECIS_TANIMLARI: Readonly<Record<Gecis, GecisTanimi>> = {
  basla: { etiket: 'Başla', kaynak: 'planlandi', tarihAlani: 'baslangic', alanlar: ['tarih'] },
  bitir: { etiket: 'Bitti', kaynak: 'okunuyor', tarihAlani: 'bitis', alanlar: ['tarih', 'puan', 'algilanan_zorluk'] },
  birak: { etiket: 'Bıraktım', kaynak: 'okunuyor', tarihAlani: 'bitis', alanlar: ['tarih', 'birakma_sayfasi'] },
  puanla: { etiket: 'Puanla', kaynak: 'okundu', tarihAlani: null, alanlar: ['puan', 'algilanan_zorluk'] },
  yeniden: { etiket: 'Yeniden başla', kaynak: 'birakildi', tarihAlani: 'baslangic', alanlar: ['tarih'] },
};

export function izinliGecisler(durum: OkumaDurumu): Gecis[] {
  return GECISLER.filter((g) => GECIS_TANIMLARI[g].kaynak === durum);
}

// The date is today for the actions that take one; score and difficulty start from the stored values.
export function formVarsayilanlari(
  s: { puan: number | null; algilanan_zorluk: number | null },
  gecis: Gecis,
  bugun: string,
): GecisDegerleri {
  return {
    tarih: GECIS_TANIMLARI[gecis].tarihAlani === null ? '' : bugun,
    puan: s.puan === null ? '' : String(s.puan),
    algilanan_zorluk: s.algilanan_zorluk === null ? '' : String(s.algilanan_zorluk),
    birakma_sayfasi: '',
  };
}

export type GecisSonucu =
  | { tur: 'yazildi'; id: string }
  | { tur: 'bulunamadi' }
  | { tur: 'izinsiz'; durum: OkumaDurumu }
  | { tur: 'gecersiz'; alanlar: Partial<Record<FormAlani, Bulgu[]>>; genel: Bulgu[] }
  | { tur: 'hata'; metin: string };

function yeniKayit(k: OkumaKaydi, gecis: Gecis, form: Partial<GecisDegerleri>, yil: number): Record<string, unknown> {
  const tarih = girilenSayi(form.tarih);
  switch (gecis) {
    case 'basla':
      return { ...k, durum: 'okunuyor', baslangic: tarih };
    case 'bitir':
      return { ...k, durum: 'okundu', bitis: tarih, puan: girilenSayi(form.puan), algilanan_zorluk: girilenSayi(form.algilanan_zorluk) };
    case 'birak':
      return { ...k, durum: 'birakildi', bitis: tarih, birakma_sayfasi: girilenSayi(form.birakma_sayfasi) };
    case 'puanla':
      return { ...k, puan: girilenSayi(form.puan), algilanan_zorluk: girilenSayi(form.algilanan_zorluk) };
    case 'yeniden':
      // A reading of its own: only the edition and the works carry over.
      return { id: okumaKimligi(yil, 0), baski: k.baski, eserler: k.eserler, durum: 'okunuyor', baslangic: tarih };
  }
}

// Findings land under the form field they concern; the action's date column is the form's date.
function formBulgulari(gecis: Gecis, bulgular: readonly Bulgu[]): Extract<GecisSonucu, { tur: 'gecersiz' }> {
  const { tarihAlani, alanlar: formAlanlari } = GECIS_TANIMLARI[gecis];
  const alanlar: Partial<Record<FormAlani, Bulgu[]>> = {};
  const genel: Bulgu[] = [];
  for (const b of bulgular) {
    const alan = b.alan !== undefined && b.alan === tarihAlani ? 'tarih' : (b.alan as FormAlani | undefined);
    if (alan !== undefined && formAlanlari.includes(alan)) (alanlar[alan] ??= []).push(b);
    else genel.push(b);
  }
  return { tur: 'gecersiz', alanlar, genel };
}

// Load, check the state, validate and write, all in one transaction, so the state checked is the one
// changed. `simdi` gives the year of a reading started again.
export async function gecisUygula(
  istemci: Istemci,
  okumaId: string,
  gecis: Gecis,
  form: Partial<GecisDegerleri>,
  simdi = new Date(),
): Promise<GecisSonucu> {
  try {
    return await istemci.islem(async (y): Promise<GecisSonucu> => {
      const kayitli = await okumaYukle(y, okumaId);
      if (kayitli === null) return { tur: 'bulunamadi' };
      if (GECIS_TANIMLARI[gecis].kaynak !== kayitli.durum) return { tur: 'izinsiz', durum: kayitli.durum };
      const yil = simdi.getFullYear();
      const { kayit, bulgular } = okumaDogrula(yeniKayit(kayitli, gecis, form, yil));
      if (kayit === null || hataVarMi(bulgular)) return formBulgulari(gecis, bulgular);
      const sonuc = gecis === 'yeniden' ? await okumaOlustur(y, kayit, yil) : await okumaGuncelle(y, kayit);
      return { tur: 'yazildi', id: sonuc.id! };
    });
  } catch (e) {
    return { tur: 'hata', metin: e instanceof Error ? e.message : String(e) };
  }
}

// ---- what a row says ----

export interface GosterilenAlanlar {
  puan: boolean;
  algilanan_zorluk: boolean;
  tempo: boolean;
}

type DurumBilgisi = Pick<
  OkumaSatiri,
  'durum' | 'baslangic' | 'bitis' | 'birakma_sayfasi' | 'sayfa' | 'puan' | 'algilanan_zorluk' | 'tempo' | 'onkosul_toplam' | 'onkosul_okunan'
>;

export function onkosulNotu(s: Pick<OkumaSatiri, 'onkosul_toplam' | 'onkosul_okunan'>): string | null {
  if (s.onkosul_toplam === 0) return null;
  return s.onkosul_okunan === s.onkosul_toplam ? 'ön koşullar okundu' : `ön koşul ${s.onkosul_okunan}/${s.onkosul_toplam}`;
}

function durumParcalari(s: DurumBilgisi, bugun: string, alanlar: GosterilenAlanlar): (string | null)[] {
  switch (s.durum) {
    case 'okunuyor': {
      const tempo = s.tempo !== null && alanlar.tempo ? `${kucukHarf(etiket(TEMPO_ETIKETLERI, s.tempo)!)} tempo` : null;
      return [suredirMetni(s.baslangic, bugun), tempo];
    }
    case 'birakildi': {
      const sayfa = s.birakma_sayfasi === null ? null : s.sayfa === null ? `s. ${s.birakma_sayfasi}` : `s. ${s.birakma_sayfasi} / ${s.sayfa}`;
      return [sayfa, s.bitis];
    }
    case 'okundu':
      return [
        s.bitis ?? s.baslangic,
        s.puan !== null && alanlar.puan ? `puan ${s.puan}` : null,
        s.algilanan_zorluk !== null && alanlar.algilanan_zorluk ? `zorluk ${s.algilanan_zorluk}` : null,
      ];
    default:
      return [];
  }
}

// One line under the title: how the reading stands, then the prerequisite note. `bugun` is today's
// local date; hidden fields stay out.
export function durumSatiri(s: DurumBilgisi, bugun: string, alanlar: GosterilenAlanlar): string {
  return [...durumParcalari(s, bugun, alanlar), onkosulNotu(s)].filter((p): p is string => !!p).join(' · ');
}

// ---- the assistant's list ----

export const OKUMA_YOK_ONERISI = 'Bu durumda okuma kaydı yok.';
const ASISTAN_SIRASI: readonly OkumaDurumu[] = ['okunuyor', 'planlandi', 'okundu', 'birakildi'];

export interface AsistanOkumaSatiri {
  okuma_id: string;
  eser_id: string | null;
  baslik: string | null;
  yazarlar: string | null;
  eser_sayisi?: number;
  durum: OkumaDurumu;
  baslangic: string | null;
  bitis: string | null;
  puan: number | null;
  baski: { id: string; yayinevi: string | null; yayin_yili: number | null } | null;
}

function asistanSatiri(s: OkumaSatiri): AsistanOkumaSatiri {
  return {
    okuma_id: s.okuma_id,
    eser_id: s.eser_id,
    baslik: s.baslik,
    yazarlar: s.yazarlar,
    ...(s.eser_sayisi > 1 ? { eser_sayisi: s.eser_sayisi } : {}),
    durum: s.durum,
    baslangic: s.baslangic,
    bitis: s.bitis,
    puan: s.puan,
    baski: s.baski_id === null ? null : { id: s.baski_id, yayinevi: s.baski_yayinevi, yayin_yili: s.baski_yili },
  };
}

// The asked state, or every state in the assistant's order, each in its own list order, paged over
// the whole concatenation.
export async function asistanOkumaListesi(y: Yurutucu, durum: unknown, sayfa: Sayfa): Promise<SayfaZarfi<AsistanOkumaSatiri>> {
  const durumlar = (OKUMA_DURUMLARI as readonly unknown[]).includes(durum) ? [durum as OkumaDurumu] : ASISTAN_SIRASI;
  const hepsi: AsistanOkumaSatiri[] = [];
  for (const d of durumlar) hepsi.push(...(await durumOkumalari(y, d)).map(asistanSatiri));
  return bellekteSayfala(hepsi, sayfa, OKUMA_YOK_ONERISI);
}
