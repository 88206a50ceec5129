// The works list: every filter, the sort orders and paging, with the total counted by its own statement.
import type { SqlDegeri, Yurutucu } from '../kopru/veritabani';
import { ESER_DONEMI } from './donem-sql';
import { AYIRICI, katliKullanimdaKosulu, katliKullanimdaSayimi, katliListele, katliMetinKosulu } from './katli-dizin';
import { katlaIslevi } from './katlama-islevi';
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
  yazarlarSql,
  type Yon,
  yonSql,
} from './liste-ortak';

export const ESER_SIRALAMALARI = ['baslik', 'yil', 'zorluk', 'son_okuma'] as const;
export type EserSiralamasi = (typeof ESER_SIRALAMALARI)[number];

export interface EserSuzgeci {
  metin?: string;
  terimler?: string[];
  yilBaslangic?: number;
  yilBitis?: number;
  kisi?: string;
  kutuphane?: boolean;
  turkce?: boolean;
  kanon?: { baglam_id: string; enCok: number };
  okunmus?: boolean;
  siralama?: EserSiralamasi;
  yon?: Yon;
  baslikSirasi?: 'turkce' | 'ozgun';
  limit?: number;
  atla?: number;
}

export interface EserListeSatiri {
  id: string;
  baslik: string;
  ozgun_baslik: string | null;
  yazarlar: string | null;
  yayin_yili: number;
  yayin_yili_yaklasik: number;
  donem_id: string | null;
  iliski: string;
  z_genel: number | null;
  okuma_sayisi: number | null;
  son_okuma: string | null;
  disiplin_adi: string | null;
  bicim_adi: string | null;
  baski_yayinevi: string | null;
  baski_yili: number | null;
  kaynak: 'cekirdek' | 'yerel';
  turkce_ceviri: string | null;
  kanon_katman: number | null;
}

export const TURKCE_DIL_TERIMI = 'terim-dil-turkce';

const ilkTerimAdi = (eksen: string) =>
  `(SELECT t.ad FROM eser_terim et JOIN terim t ON t.id = et.terim_id WHERE et.eser_id = e.id AND et.eksen = '${eksen}' ORDER BY et.sira, et.terim_id LIMIT 1)`;
const ilkBaski = (sutun: string) =>
  `(SELECT b.${sutun} FROM baski_eser be JOIN baski b ON b.id = be.baski_id WHERE be.eser_id = e.id ORDER BY b.yayin_yili, b.id LIMIT 1)`;

// Row columns over `e` (the work) and `w` (the chosen window, which carries the canon layer).
// Two periods of one period table may cover a work; the list keeps the one with the smallest id.
const SUTUNLAR = [
  'e.id AS id',
  'e.baslik AS baslik',
  'e.ozgun_baslik AS ozgun_baslik',
  `${yazarlarSql()} AS yazarlar`,
  'e.yayin_yili AS yayin_yili',
  'e.yayin_yili_yaklasik AS yayin_yili_yaklasik',
  `${ESER_DONEMI} AS donem_id`,
  'vi.iliski AS iliski',
  'vz.z_genel AS z_genel',
  'vo.okuma_sayisi AS okuma_sayisi',
  'vo.son_okuma AS son_okuma',
  `${ilkTerimAdi('disiplin')} AS disiplin_adi`,
  `${ilkTerimAdi('bicim')} AS bicim_adi`,
  `${ilkBaski('yayinevi')} AS baski_yayinevi`,
  `${ilkBaski('yayin_yili')} AS baski_yili`,
  'e.kaynak AS kaynak',
  'e.turkce_ceviri AS turkce_ceviri',
  'w.kanon_katman AS kanon_katman',
].join(', ');

const GORUNUMLER = {
  vi: 'LEFT JOIN v_eser_iliski vi ON vi.eser_id = e.id',
  vz: 'LEFT JOIN v_eser_z_genel vz ON vz.eser_id = e.id',
  vo: 'LEFT JOIN v_eser_okuma_ozeti vo ON vo.eser_id = e.id',
} as const;
type Gorunum = keyof typeof GORUNUMLER;

const KANON_KATMANI =
  "(SELECT k.katman FROM kanon k WHERE k.baglam_turu = 'terim' AND k.baglam_id = ? AND k.eser_id = e.id)";

// The window is chosen first, joining only the views its conditions and order read (each gives at
// most one row per work), and the row columns are then computed for the window's rows alone; the count
// needs no view but the readings summary. The result equals joining every view around the whole
// statement, without paying for every work's columns on each page.
//
// With `katli` the connection's folded copies (katli-dizin.ts) stand in for folding titles and names
// row by row: the same conditions and the same order, read from texts folded in advance. The copy of
// the work is the outer loop, so a condition on it is checked before the work's row is read.
export function eserListesiSorgusu(s: EserSuzgeci = {}, katliVar = false): ListeSorgusu {
  const q = aranacakMetin(s.metin);
  // The copy joins the searched texts with U+001F: a query holding it could match across two of them.
  const katli = katliVar && !(q?.includes(AYIRICI) ?? false);
  // `r` is the alias the id and the retired flag are read from: the copy when there is one.
  const r = katli ? 'ke' : 'e';
  const kosullar = [katli ? katliKullanimdaKosulu(r) : `${r}.kullanim_disi = 0`];
  const kosulParametreleri: SqlDegeri[] = [];
  const gerekenler = new Set<Gorunum>();
  // Whether a condition reads the work's own row (beyond its id and retired flag).
  let eserGerekli = !katli;

  if (q !== null) {
    // The query is never empty, so a missing source title cannot match and is not folded. Authors and
    // other names are folded once each in a subquery, not once per work that links them.
    const metin = katli ? katliMetinKosulu('katli_eser', 'ke', q) : null;
    kosullar.push(
      metin !== null
        ? metin.sql
        : `(instr(${katlaIslevi('e.baslik')}, ?) > 0 OR (e.ozgun_baslik IS NOT NULL AND instr(${katlaIslevi('e.ozgun_baslik')}, ?) > 0)` +
            ` OR e.id IN (SELECT ek2.eser_id FROM eser_kisi ek2 WHERE ek2.rol = 'yazar' AND ek2.kisi_id IN (SELECT k2.id FROM kisi k2 WHERE instr(${katlaIslevi('k2.ad')}, ?) > 0))` +
            ` OR e.id IN (SELECT eb2.eser_id FROM eser_baska_ad eb2 WHERE instr(${katlaIslevi('eb2.deger')}, ?) > 0))`,
    );
    kosulParametreleri.push(...(metin !== null ? metin.parametreler : [q, q, q, q]));
  }
  for (const t of terimListesi(s.terimler)) {
    // Over the copies with a text, the pass over them leads and only works that match the text are
    // looked up among the term's works (each work's few terms read once, then checked against the
    // subtree: the `+` keeps SQLite from probing the index once per term of the subtree); without a
    // text the term's works lead.
    kosullar.push(
      katli && q !== null
        ? `EXISTS (SELECT 1 FROM eser_terim et2 WHERE et2.eser_id = ke.id AND +et2.terim_id IN ${ALT_AGAC_IN})`
        : `${r}.id IN (SELECT et2.eser_id FROM eser_terim et2 WHERE et2.terim_id IN ${ALT_AGAC_IN})`,
    );
    kosulParametreleri.push(t);
  }
  if (typeof s.yilBaslangic === 'number' && Number.isFinite(s.yilBaslangic)) {
    kosullar.push('e.yayin_yili >= ?');
    kosulParametreleri.push(s.yilBaslangic);
    eserGerekli = true;
  }
  if (typeof s.yilBitis === 'number' && Number.isFinite(s.yilBitis)) {
    kosullar.push('e.yayin_yili <= ?');
    kosulParametreleri.push(s.yilBitis);
    eserGerekli = true;
  }
  const kisi = doluMetin(s.kisi);
  if (kisi !== null) {
    kosullar.push(`EXISTS (SELECT 1 FROM eser_kisi ek3 WHERE ek3.eser_id = ${r}.id AND ek3.kisi_id = ?)`);
    kosulParametreleri.push(kisi);
  }
  if (s.kutuphane === true) kosullar.push(`${r}.id IN (SELECT eser_id FROM v_kutuphane)`);
  if (s.turkce === true) {
    kosullar.push(
      "(e.turkce_ceviri = 'var' OR (e.turkce_ceviri IS NULL AND EXISTS (SELECT 1 FROM baski_eser be4 JOIN baski_dil bd4 ON bd4.baski_id = be4.baski_id WHERE be4.eser_id = e.id AND bd4.terim_id = ?)))",
    );
    kosulParametreleri.push(TURKCE_DIL_TERIMI);
    eserGerekli = true;
  }
  const kanonBaglami = doluMetin(s.kanon?.baglam_id);
  if (kanonBaglami !== null) {
    const enCok = s.kanon?.enCok;
    kosullar.push(
      `EXISTS (SELECT 1 FROM kanon k5 WHERE k5.baglam_turu = 'terim' AND k5.baglam_id = ? AND k5.eser_id = ${r}.id AND k5.katman <= ?)`,
    );
    kosulParametreleri.push(kanonBaglami, typeof enCok === 'number' && Number.isFinite(enCok) ? enCok : 3);
  }
  if (s.okunmus === true || s.okunmus === false) {
    kosullar.push(`vo.okuma_sayisi IS ${s.okunmus ? 'NOT NULL' : 'NULL'}`);
    gerekenler.add('vo');
  }

  const siralama = secim(s.siralama, ESER_SIRALAMALARI, 'baslik');
  const yon = yonSql(s.yon);
  const ozgunSirasi = s.baslikSirasi === 'ozgun';
  const anahtar = {
    baslik: katli
      ? derinSiraAnahtari(ozgunSirasi ? 'ke.ozgun_sira_k' : 'ke.baslik_k', q !== null, s.limit, s.atla)
      : ozgunSirasi
        ? katlaIslevi("COALESCE(NULLIF(TRIM(e.ozgun_baslik), ''), e.baslik)")
        : katlaIslevi('e.baslik'),
    yil: 'e.yayin_yili',
    zorluk: 'vz.z_genel',
    son_okuma: 'vo.son_okuma',
  }[siralama];
  if (siralama === 'zorluk') gerekenler.add('vz');
  if (siralama === 'son_okuma') gerekenler.add('vo');
  if (siralama === 'yil') eserGerekli = true;
  // A folded title is never null (the title is required), so the copy's key needs no NULLS LAST, and
  // without it an index on the copy gives the order.
  const nullSonda = katli && siralama === 'baslik' ? '' : ' NULLS LAST';
  const siraSql = (katman: string, id: string) =>
    `ORDER BY ${kanonBaglami !== null ? `${katman} ASC, ` : ''}${anahtar} ${yon}${nullSonda}, ${id} ASC`;

  const where = `WHERE ${kosullar.join(' AND ')}`;
  const katilimlar = (secilen: Iterable<Gorunum>) =>
    [...secilen].map((g) => (katli ? GORUNUMLER[g].replace('= e.id', '= ke.id') : GORUNUMLER[g])).join(' ');
  const sayfa = sayfalamaSql(s.limit, s.atla);
  const katmanSutunu = kanonBaglami !== null ? (katli ? KANON_KATMANI.replace('= e.id', '= ke.id') : KANON_KATMANI) : 'NULL';
  const katmanParametresi = kanonBaglami !== null ? [kanonBaglami] : [];
  // The copy leads; the work's row is joined only when a condition or the order reads it.
  const kaynak = (eserle: boolean) =>
    katli ? `FROM temp.katli_eser ke${eserle ? ' CROSS JOIN eser e ON e.id = ke.id' : ''}` : 'FROM eser e';

  const pencere =
    `SELECT ${r}.id AS id, ${katmanSutunu} AS kanon_katman ${kaynak(eserGerekli)} ${katilimlar(gerekenler)} ${where} ` +
    `${siraSql('kanon_katman', `${r}.id`)}${sayfa.sql}`;
  // The outer order repeats the window's; with the copy the window's order is kept by joining the
  // copy again, so both sort on the same key.
  const kopya = katli ? 'JOIN temp.katli_eser ke ON ke.id = w.id ' : '';
  const govde = `FROM (${pencere}) w ${kopya}JOIN eser e ON e.id = w.id ${katilimlar(['vi', 'vz', 'vo'])} ${siraSql('w.kanon_katman', 'e.id')}`;
  const sutunlarla = (ek: string) => `SELECT ${SUTUNLAR}${ek} ${govde}`;
  return {
    sql: sutunlarla(''),
    sutunlarla,
    parametreler: [...katmanParametresi, ...kosulParametreleri, ...sayfa.parametreler],
    sayimSql:
      katli && kosullar.length === 1
        ? katliKullanimdaSayimi('katli_eser')
        : `SELECT COUNT(*) AS toplam ${kaynak(eserGerekli)} ${katilimlar(gerekenler)} ${where}`,
    sayimParametreleri: kosulParametreleri,
  };
}

export async function eserListesi(y: Yurutucu, s: EserSuzgeci = {}): Promise<ListeSonucu<EserListeSatiri>> {
  return katliListele<EserListeSatiri>(y, (katli) => eserListesiSorgusu(s, katli));
}
