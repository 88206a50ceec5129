// The persons list: text and term filters, the sort orders and paging, with its own count statement.
import type { SqlDegeri, Yurutucu } from '../kopru/veritabani';
import { AYIRICI, katliKullanimdaKosulu, katliKullanimdaSayimi, katliListele, katliMetinKosulu } from './katli-dizin';
import { katlaIslevi } from './katlama-islevi';
import { ESER_SAYISI, kisiSayilariHazir, YAZAR_ZORLUGU } from './kisi-sayilari';
import {
  ALT_AGAC_IN,
  aranacakMetin,
  type ListeSorgusu,
  derinSiraAnahtari,
  doluMetin,
  type ListeSonucu,
  sayfalamaSql,
  secim,
  terimListesi,
  type Yon,
  yonSql,
} from './liste-ortak';

export const KISI_SIRALAMALARI = ['ad', 'dogum', 'zorluk', 'eser_sayisi'] as const;
export type KisiSiralamasi = (typeof KISI_SIRALAMALARI)[number];

export interface KisiSuzgeci {
  metin?: string;
  roller?: string[];
  gelenek?: string;
  yer?: string;
  siralama?: KisiSiralamasi;
  yon?: Yon;
  limit?: number;
  atla?: number;
}

export interface KisiListeSatiri {
  id: string;
  ad: string;
  dogum_yili: number | null;
  dogum_yili_yaklasik: boolean;
  olum_yili: number | null;
  olum_yili_yaklasik: boolean;
  roller: string | null;
  gelenek_adi: string | null;
  eser_sayisi: number;
  okunan_sayisi: number;
  z_yazar: number | null;
  kaynak: 'cekirdek' | 'yerel';
}

const OKUNAN_SAYISI =
  '(SELECT COUNT(DISTINCT ek.eser_id) FROM eser_kisi ek JOIN eser e ON e.id = ek.eser_id AND e.kullanim_disi = 0 ' +
  'WHERE ek.kisi_id = k.id AND EXISTS (SELECT 1 FROM v_eser_okuma_ozeti vo WHERE vo.eser_id = ek.eser_id))';

const SUTUNLAR = [
  'k.id AS id',
  'k.ad AS ad',
  'k.dogum_yili AS dogum_yili',
  'k.dogum_yili_yaklasik AS dogum_yili_yaklasik',
  'k.olum_yili AS olum_yili',
  'k.olum_yili_yaklasik AS olum_yili_yaklasik',
  "(SELECT group_concat(ad, ', ') FROM (SELECT t.ad AS ad FROM kisi_terim kt JOIN terim t ON t.id = kt.terim_id WHERE kt.kisi_id = k.id AND kt.alan = 'roller' ORDER BY kt.sira, kt.terim_id)) AS roller",
  "(SELECT t.ad FROM kisi_terim kt JOIN terim t ON t.id = kt.terim_id WHERE kt.kisi_id = k.id AND kt.alan = 'gelenek' ORDER BY kt.sira, kt.terim_id LIMIT 1) AS gelenek_adi",
  `${ESER_SAYISI} AS eser_sayisi`,
  `${OKUNAN_SAYISI} AS okunan_sayisi`,
  `${YAZAR_ZORLUGU} AS z_yazar`,
  'k.kaynak AS kaynak',
].join(', ');


// With a text over the copies, the persons matching it are looked up one by one among the term's
// persons (as for works); otherwise the term's persons lead.
const terimKosulu = (alan: string, r: string, metinle: boolean) =>
  metinle
    ? `EXISTS (SELECT 1 FROM kisi_terim kt3 WHERE kt3.kisi_id = ${r}.id AND kt3.alan = '${alan}' AND +kt3.terim_id IN ${ALT_AGAC_IN})`
    : `${r}.id IN (SELECT kt3.kisi_id FROM kisi_terim kt3 WHERE kt3.alan = '${alan}' AND kt3.terim_id IN ${ALT_AGAC_IN})`;

// As for works: the window is chosen first, then the columns are computed for its rows alone. With
// `katli` the connection's folded copies (katli-dizin.ts) give the folded names, and the copy leads;
// with `sayilarVar` the connection's figures (kisi-sayilari.ts) give every person's author difficulty
// and number of works.
export function kisiListesiSorgusu(s: KisiSuzgeci = {}, katliVar = false, sayilarVar = false): ListeSorgusu {
  const q = aranacakMetin(s.metin);
  // The copy joins the searched names with U+001F: a query holding it could match across two of them.
  const katli = katliVar && !(q?.includes(AYIRICI) ?? false);
  const r = katli ? 'kk' : 'k';
  const kosullar = [katli ? katliKullanimdaKosulu(r) : `${r}.kullanim_disi = 0`];
  const parametreler: SqlDegeri[] = [];

  if (q !== null) {
    const metin = katli ? katliMetinKosulu('katli_kisi', 'kk', q) : null;
    kosullar.push(
      metin !== null
        ? metin.sql
        : `(instr(${katlaIslevi('k.ad')}, ?) > 0 OR (k.ozgun_ad IS NOT NULL AND instr(${katlaIslevi('k.ozgun_ad')}, ?) > 0)` +
            ` OR k.id IN (SELECT kb2.kisi_id FROM kisi_baska_ad kb2 WHERE instr(${katlaIslevi('kb2.deger')}, ?) > 0))`,
    );
    parametreler.push(...(metin !== null ? metin.parametreler : [q, q, q]));
  }
  for (const t of terimListesi(s.roller)) {
    kosullar.push(terimKosulu('roller', r, katli && q !== null));
    parametreler.push(t);
  }
  const gelenek = doluMetin(s.gelenek);
  if (gelenek !== null) {
    kosullar.push(terimKosulu('gelenek', r, katli && q !== null));
    parametreler.push(gelenek);
  }
  // `yer` is citizenship, not birthplace.
  const yer = doluMetin(s.yer);
  if (yer !== null) {
    kosullar.push(terimKosulu('vatandaslik', r, katli && q !== null));
    parametreler.push(yer);
  }

  const siralama = secim(s.siralama, KISI_SIRALAMALARI, 'ad');
  // Sorting by a figure computed from the persons' works: the connection's figures when they are
  // current, else the figure computed for each person in the order.
  const anahtar = {
    ad: katli ? derinSiraAnahtari('kk.ad_k', q !== null, s.limit, s.atla) : katlaIslevi('k.ad'),
    dogum: 'k.dogum_yili',
    zorluk: sayilarVar ? 'ks.z_yazar' : YAZAR_ZORLUGU,
    eser_sayisi: sayilarVar ? 'COALESCE(ks.eser_sayisi, 0)' : ESER_SAYISI,
  }[siralama];
  // A folded name is never null (the name is required): the copy's key needs no NULLS LAST, and
  // without it the copy's index gives the order.
  const sira = `ORDER BY ${anahtar} ${yonSql(s.yon)}${katli && siralama === 'ad' ? '' : ' NULLS LAST'}, ${r}.id ASC`;
  const where = `WHERE ${kosullar.join(' AND ')}`;
  const sayfa = sayfalamaSql(s.limit, s.atla);
  const sayilar = sayilarVar && (siralama === 'zorluk' || siralama === 'eser_sayisi') ? ' LEFT JOIN temp.katli_kisi_sayilari ks ON ks.kisi_id = k.id' : '';
  // The person's own row is read only by the orders other than the name.
  const kaynak = katli
    ? `FROM temp.katli_kisi kk${siralama === 'ad' ? '' : ' CROSS JOIN kisi k ON k.id = kk.id'}`
    : 'FROM kisi k';

  // The window carries its sort key out, so the rows keep its order without computing the key again.
  const pencere = `SELECT ${r}.id AS id, ${anahtar} AS sira_anahtari ${kaynak}${sayilar} ${where} ${sira}${sayfa.sql}`;
  const sutunlarla = (ek: string) =>
    `SELECT ${SUTUNLAR}${ek} FROM (${pencere}) w JOIN kisi k ON k.id = w.id ORDER BY w.sira_anahtari ${yonSql(s.yon)} NULLS LAST, w.id ASC`;
  return {
    sql: sutunlarla(''),
    sutunlarla,
    parametreler: [...parametreler, ...sayfa.parametreler],
    sayimSql:
      katli && kosullar.length === 1
        ? katliKullanimdaSayimi('katli_kisi')
        : `SELECT COUNT(*) AS toplam ${katli ? 'FROM temp.katli_kisi kk' : 'FROM kisi k'} ${where}`,
    sayimParametreleri: parametreler,
  };
}

type HamSatir = Omit<KisiListeSatiri, 'dogum_yili_yaklasik' | 'olum_yili_yaklasik'> & {
  dogum_yili_yaklasik: number;
  olum_yili_yaklasik: number;
};

export async function kisiListesi(y: Yurutucu, s: KisiSuzgeci = {}): Promise<ListeSonucu<KisiListeSatiri>> {
  // The figures are worth computing for everyone when the order is by them and no text narrows the persons.
  const sayilar = (s.siralama === 'zorluk' || s.siralama === 'eser_sayisi') && aranacakMetin(s.metin) === null && (await kisiSayilariHazir(y));
  const { satirlar, toplam } = await katliListele<HamSatir>(y, (katli) => kisiListesiSorgusu(s, katli, sayilar));
  return {
    satirlar: satirlar.map((r) => ({
      ...r,
      dogum_yili_yaklasik: r.dogum_yili_yaklasik === 1,
      olum_yili_yaklasik: r.olum_yili_yaklasik === 1,
    })),
    toplam,
  };
}
