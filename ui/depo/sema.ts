// The vault's schema (version 4) as the statements that create it. Vaults made by earlier releases
// must keep opening, so table and column names, check lists and key shapes here never change; a new
// column goes to the end of its table and into EKLENEN_SUTUNLAR.
import type { Yurutucu } from '../kopru/veritabani';

export const SEMA_SURUMU = 4;

const bayrak = (s: string) => `${s} INTEGER NOT NULL DEFAULT 0 CHECK (${s} IN (0,1))`;
const olcek = (s: string) => `${s} INTEGER CHECK (${s} IS NULL OR ${s} BETWEEN 1 AND 10)`;
const degerKaynagi = (s: string) => `${s} TEXT CHECK (${s} IS NULL OR ${s} IN ('tahmin','dis','kullanici'))`;
const sabit = (s: string, deger: string) => `${s} TEXT GENERATED ALWAYS AS ('${deger}') VIRTUAL`;
const tablo = (ad: string, satirlar: string[], varsa = false) =>
  `CREATE TABLE ${varsa ? 'IF NOT EXISTS ' : ''}${ad} (\n  ${satirlar.join(',\n  ')}\n)`;

const BASLIK_KAYNAGI = `baslik_kaynak TEXT CHECK (baslik_kaynak IS NULL OR baslik_kaynak IN ('ceviri','trwiki','wikidata','editor'))`;
const TURKCE_CEVIRI = `turkce_ceviri TEXT CHECK (turkce_ceviri IS NULL OR turkce_ceviri IN ('var','yok','bilinmiyor'))`;
const GEREKCE = 'gerekce TEXT';

// Provenance columns shared by persons and works; core rows always carry a version and are never retired.
const kokenSutunlari = (ad: string) => [
  `kaynak TEXT NOT NULL DEFAULT 'yerel' CHECK (kaynak IN ('cekirdek','yerel'))`,
  'cekirdek_surum INTEGER',
  bayrak('kullanim_disi'),
  `yerine TEXT REFERENCES ${ad}(id)`,
  `CHECK (kaynak = 'yerel' OR (cekirdek_surum IS NOT NULL AND kullanim_disi = 0))`,
  'CHECK (kullanim_disi = 0 OR yerine IS NOT NULL)',
];

// ---- vocabulary ----

const META = tablo('meta', ['anahtar TEXT PRIMARY KEY', 'deger TEXT NOT NULL']);

const TERIM = tablo('terim', [
  'id TEXT PRIMARY KEY',
  `eksen TEXT NOT NULL CHECK (eksen IN ('disiplin','akim','donem','gelenek','bicim','dil','yer','rol'))`,
  'ad TEXT NOT NULL',
  'ingilizce TEXT',
  `yer_turu TEXT CHECK (yer_turu IS NULL OR yer_turu IN ('bolge','devlet','tarihi_devlet','sehir'))`,
  'yil_baslangic INTEGER',
  'yil_bitis INTEGER',
  'disiplin_id TEXT',
  'gelenek_id TEXT',
  'oncelik INTEGER CHECK (oncelik IS NULL OR oncelik BETWEEN 0 AND 3)',
  'oncelik_yerel INTEGER CHECK (oncelik_yerel IS NULL OR oncelik_yerel BETWEEN 0 AND 3)',
  'philpapers TEXT',
  'wikidata TEXT',
  'kaynak_kimlik TEXT',
  bayrak('dogrulandi'),
  bayrak('kullanim_disi'),
  'yerine TEXT',
  `kaynak TEXT NOT NULL CHECK (kaynak IN ('cekirdek','yerel'))`,
  'cekirdek_surum INTEGER',
  sabit('disiplin_eksen', 'disiplin'),
  sabit('gelenek_eksen', 'gelenek'),
  'UNIQUE (kaynak_kimlik)',
  'UNIQUE (eksen, ad)',
  'UNIQUE (id, eksen)',
  'FOREIGN KEY (disiplin_id, disiplin_eksen) REFERENCES terim(id, eksen)',
  'FOREIGN KEY (gelenek_id, gelenek_eksen) REFERENCES terim(id, eksen)',
  'FOREIGN KEY (yerine, eksen) REFERENCES terim(id, eksen)',
]);

const TERIM_ES_ANLAMLI = tablo('terim_es_anlamli', [
  'terim_id TEXT NOT NULL REFERENCES terim(id) ON DELETE CASCADE',
  'deger TEXT NOT NULL',
  'PRIMARY KEY (terim_id, deger)',
]);

const TERIM_UST = tablo('terim_ust', [
  'terim_id TEXT NOT NULL REFERENCES terim(id) ON DELETE CASCADE',
  'ust_id TEXT NOT NULL REFERENCES terim(id)',
  'sira INTEGER NOT NULL',
  'PRIMARY KEY (terim_id, ust_id)',
]);

const TERIM_ILGILI = tablo('terim_ilgili', [
  'terim_id TEXT NOT NULL REFERENCES terim(id) ON DELETE CASCADE',
  'hedef_id TEXT NOT NULL REFERENCES terim(id)',
  'PRIMARY KEY (terim_id, hedef_id)',
]);

const TERIM_YER = tablo('terim_yer', [
  'terim_id TEXT NOT NULL REFERENCES terim(id) ON DELETE CASCADE',
  'yer_id TEXT NOT NULL',
  sabit('yer_eksen', 'yer'),
  'sira INTEGER NOT NULL',
  'PRIMARY KEY (terim_id, yer_id)',
  'FOREIGN KEY (yer_id, yer_eksen) REFERENCES terim(id, eksen)',
]);

export const SOZLUK_LISTESI: readonly string[] = [
  META,
  TERIM,
  TERIM_ES_ANLAMLI,
  TERIM_UST,
  TERIM_ILGILI,
  TERIM_YER,
  'CREATE INDEX ix_terim_eksen ON terim(eksen)',
  'CREATE INDEX ix_terim_ust_ust ON terim_ust(ust_id)',
  'CREATE UNIQUE INDEX ux_terim_ust_birincil ON terim_ust(terim_id) WHERE sira = 0',
];

// ---- records ----

const KISI = tablo('kisi', [
  'id TEXT PRIMARY KEY',
  'ad TEXT NOT NULL',
  'ozgun_ad TEXT',
  'dogum_yili INTEGER',
  bayrak('dogum_yili_yaklasik'),
  'olum_yili INTEGER',
  bayrak('olum_yili_yaklasik'),
  degerKaynagi('kanon_kaynak'),
  'wikidata TEXT',
  bayrak('dogrulandi'),
  ...kokenSutunlari('kisi'),
]);

const ESER = tablo('eser', [
  'id TEXT PRIMARY KEY',
  'baslik TEXT NOT NULL',
  'ozgun_baslik TEXT',
  'yayin_yili INTEGER NOT NULL',
  bayrak('yayin_yili_yaklasik'),
  olcek('z_soyutluk'),
  degerKaynagi('z_soyutluk_kaynak'),
  olcek('z_yapi'),
  degerKaynagi('z_yapi_kaynak'),
  olcek('z_on_bilgi'),
  degerKaynagi('z_on_bilgi_kaynak'),
  'wikidata TEXT',
  BASLIK_KAYNAGI,
  TURKCE_CEVIRI,
  bayrak('dogrulandi'),
  ...kokenSutunlari('eser'),
]);

const BASKI = tablo('baski', [
  'id TEXT PRIMARY KEY',
  'baslik TEXT NOT NULL',
  'yayinevi TEXT NOT NULL',
  'yayin_yili INTEGER NOT NULL',
  'isbn TEXT',
  'sayfa INTEGER CHECK (sayfa IS NULL OR sayfa > 0)',
  `format TEXT NOT NULL CHECK (format IN ('basili','e-kitap','sesli','pdf'))`,
  olcek('z_dil'),
  degerKaynagi('z_dil_kaynak'),
  `sahiplik TEXT CHECK (sahiplik IS NULL OR sahiplik IN ('var','yok','siparis','kutuphane','odunc'))`,
  'edinme_tarihi TEXT',
  'fiyat REAL CHECK (fiyat IS NULL OR fiyat > 0)',
  'wikidata TEXT',
  bayrak('dogrulandi'),
]);

// The schema migration rebuilds `okuma` under another name from this same definition.
export function okumaTablosuSql(ad = 'okuma'): string {
  return tablo(ad, [
    'id TEXT PRIMARY KEY',
    'baski_id TEXT REFERENCES baski(id)',
    `durum TEXT NOT NULL CHECK (durum IN ('planlandi','okunuyor','okundu','birakildi'))`,
    'baslangic TEXT',
    'bitis TEXT',
    'birakma_sayfasi INTEGER CHECK (birakma_sayfasi IS NULL OR birakma_sayfasi > 0)',
    olcek('algilanan_zorluk'),
    olcek('puan'),
    `tempo TEXT CHECK (tempo IS NULL OR tempo IN ('yavas','orta','hizli'))`,
    `odak TEXT CHECK (odak IS NULL OR odak IN ('olay','karakter','karisik'))`,
    'notlar TEXT',
  ]);
}

export const OKUMA_BASKI_DIZINI = 'CREATE INDEX ix_okuma_baski ON okuma(baski_id)';

// ---- links ----

const ESER_TERIM = tablo('eser_terim', [
  'eser_id TEXT NOT NULL REFERENCES eser(id) ON DELETE CASCADE',
  'terim_id TEXT NOT NULL',
  'eksen TEXT NOT NULL',
  'sira INTEGER NOT NULL',
  'PRIMARY KEY (eser_id, terim_id, eksen)',
  'FOREIGN KEY (terim_id, eksen) REFERENCES terim(id, eksen)',
]);

const KISI_TERIM = tablo('kisi_terim', [
  'kisi_id TEXT NOT NULL REFERENCES kisi(id) ON DELETE CASCADE',
  'terim_id TEXT NOT NULL',
  'eksen TEXT NOT NULL',
  'alan TEXT NOT NULL',
  'sira INTEGER NOT NULL',
  'PRIMARY KEY (kisi_id, alan, terim_id)',
  'FOREIGN KEY (terim_id, eksen) REFERENCES terim(id, eksen)',
]);

const ESER_KISI = tablo('eser_kisi', [
  'eser_id TEXT NOT NULL REFERENCES eser(id) ON DELETE CASCADE',
  'kisi_id TEXT NOT NULL REFERENCES kisi(id)',
  `rol TEXT NOT NULL CHECK (rol IN ('yazar','editor'))`,
  'sira INTEGER NOT NULL',
  'PRIMARY KEY (eser_id, kisi_id, rol)',
]);

const BASKI_ESER = tablo('baski_eser', [
  'baski_id TEXT NOT NULL REFERENCES baski(id) ON DELETE CASCADE',
  'eser_id TEXT NOT NULL REFERENCES eser(id)',
  'sira INTEGER NOT NULL',
  'PRIMARY KEY (baski_id, eser_id)',
]);

const BASKI_KISI = tablo('baski_kisi', [
  'baski_id TEXT NOT NULL REFERENCES baski(id) ON DELETE CASCADE',
  'kisi_id TEXT NOT NULL REFERENCES kisi(id)',
  `rol TEXT NOT NULL CHECK (rol = 'cevirmen')`,
  'sira INTEGER NOT NULL',
  'PRIMARY KEY (baski_id, kisi_id, rol)',
]);

const BASKI_DIL = tablo('baski_dil', [
  'baski_id TEXT PRIMARY KEY REFERENCES baski(id) ON DELETE CASCADE',
  'terim_id TEXT NOT NULL',
  sabit('dil_eksen', 'dil'),
  'FOREIGN KEY (terim_id, dil_eksen) REFERENCES terim(id, eksen)',
]);

const OKUMA_ESER = tablo('okuma_eser', [
  'okuma_id TEXT NOT NULL REFERENCES okuma(id) ON DELETE CASCADE',
  'eser_id TEXT NOT NULL REFERENCES eser(id)',
  'PRIMARY KEY (okuma_id, eser_id)',
]);

const OKUMA_RUH_HALI = tablo('okuma_ruh_hali', [
  'okuma_id TEXT NOT NULL REFERENCES okuma(id) ON DELETE CASCADE',
  'deger TEXT NOT NULL',
  'PRIMARY KEY (okuma_id, deger)',
]);

const ESER_ESER = tablo('eser_eser', [
  'kaynak_id TEXT NOT NULL REFERENCES eser(id) ON DELETE CASCADE',
  'hedef_id TEXT NOT NULL REFERENCES eser(id)',
  `tur TEXT NOT NULL CHECK (tur IN ('onkosul','yanit_verir','devami','birlikte'))`,
  GEREKCE,
  'PRIMARY KEY (kaynak_id, hedef_id, tur)',
]);

const baskaAdTablosu = (tur: 'eser' | 'kisi') =>
  tablo(
    `${tur}_baska_ad`,
    [`${tur}_id TEXT NOT NULL REFERENCES ${tur}(id) ON DELETE CASCADE`, 'deger TEXT NOT NULL', `PRIMARY KEY (${tur}_id, deger)`],
    true,
  );

// ---- canon, library, duplicates, approvals ----

// The generated columns tie the context to the right table by its type.
const KANON = tablo('kanon', [
  `baglam_turu TEXT NOT NULL CHECK (baglam_turu IN ('terim','kisi'))`,
  'baglam_id TEXT NOT NULL',
  'eser_id TEXT NOT NULL REFERENCES eser(id) ON DELETE CASCADE',
  'katman INTEGER NOT NULL CHECK (katman IN (1,2,3))',
  degerKaynagi('kaynak'),
  GEREKCE,
  `baglam_terim_id TEXT GENERATED ALWAYS AS (CASE WHEN baglam_turu = 'terim' THEN baglam_id END) VIRTUAL`,
  `baglam_kisi_id TEXT GENERATED ALWAYS AS (CASE WHEN baglam_turu = 'kisi' THEN baglam_id END) VIRTUAL`,
  'PRIMARY KEY (baglam_turu, baglam_id, eser_id)',
  'FOREIGN KEY (baglam_terim_id) REFERENCES terim(id)',
  'FOREIGN KEY (baglam_kisi_id) REFERENCES kisi(id)',
]);

const KUTUPHANE = tablo('kutuphane', [
  'eser_id TEXT PRIMARY KEY REFERENCES eser(id) ON DELETE CASCADE',
  'eklenme TEXT NOT NULL',
]);

const OLASI_ES = tablo('olasi_es', [
  'yerel_id TEXT NOT NULL',
  'cekirdek_id TEXT NOT NULL',
  `tur TEXT NOT NULL CHECK (tur IN ('eser','kisi'))`,
  `neden TEXT NOT NULL CHECK (neden IN ('wikidata','benzerlik'))`,
  `karar TEXT CHECK (karar IS NULL OR karar IN ('ayni','farkli'))`,
  'PRIMARY KEY (yerel_id, cekirdek_id)',
]);

const ONAY_FARKI = tablo(
  'onay_farki',
  [
    `tur TEXT NOT NULL CHECK (tur IN ('eser','kisi','baski'))`,
    'kayit_id TEXT NOT NULL',
    'alan TEXT NOT NULL',
    'eski TEXT',
    'yeni TEXT',
    'PRIMARY KEY (tur, kayit_id, alan)',
  ],
  true,
);

export const KATALOG_LISTESI: readonly string[] = [
  KISI,
  ESER,
  BASKI,
  okumaTablosuSql(),
  OKUMA_BASKI_DIZINI,
  ESER_TERIM,
  'CREATE INDEX ix_eser_terim_terim ON eser_terim(terim_id, eksen)',
  KISI_TERIM,
  'CREATE INDEX ix_kisi_terim_terim ON kisi_terim(terim_id, eksen)',
  ESER_KISI,
  'CREATE INDEX ix_eser_kisi_kisi ON eser_kisi(kisi_id)',
  BASKI_ESER,
  'CREATE INDEX ix_baski_eser_eser ON baski_eser(eser_id)',
  BASKI_KISI,
  'CREATE INDEX ix_baski_kisi_kisi ON baski_kisi(kisi_id)',
  BASKI_DIL,
  OKUMA_ESER,
  'CREATE INDEX ix_okuma_eser_eser ON okuma_eser(eser_id)',
  OKUMA_RUH_HALI,
  ESER_ESER,
  'CREATE INDEX ix_eser_eser_hedef ON eser_eser(hedef_id)',
  KANON,
  'CREATE INDEX ix_kanon_eser ON kanon(eser_id)',
  KUTUPHANE,
  OLASI_ES,
  ONAY_FARKI,
  baskaAdTablosu('eser'),
  baskaAdTablosu('kisi'),
];

// ---- assistant tables (only ever created through the ensure list) ----

const SOHBET = tablo(
  'sohbet',
  ['id TEXT PRIMARY KEY', 'baslik TEXT NOT NULL', 'olusturma TEXT NOT NULL', 'guncelleme TEXT NOT NULL', 'saglayici TEXT', 'model TEXT'],
  true,
);

const SOHBET_MESAJ = tablo(
  'sohbet_mesaj',
  [
    'sohbet_id TEXT NOT NULL REFERENCES sohbet(id) ON DELETE CASCADE',
    'sira INTEGER NOT NULL',
    `rol TEXT NOT NULL CHECK (rol IN ('kullanici','asistan','arac'))`,
    'icerik TEXT NOT NULL',
    'ham TEXT',
    'saglayici TEXT',
    'model TEXT',
    `durma TEXT CHECK (durma IS NULL OR durma IN ('bitti','uzunluk','ret','iptal','hata'))`,
    'giris_token INTEGER',
    'cikis_token INTEGER',
    'onbellek_token INTEGER',
    'zaman TEXT NOT NULL',
    'PRIMARY KEY (sohbet_id, sira)',
  ],
  true,
);

const HAFIZA = tablo(
  'hafiza',
  [
    'id INTEGER PRIMARY KEY AUTOINCREMENT',
    'metin TEXT NOT NULL CHECK (length(metin) BETWEEN 1 AND 300)',
    `yazan TEXT NOT NULL CHECK (yazan IN ('elle','yapay_zeka'))`,
    'olusturma TEXT NOT NULL',
    'guncelleme TEXT NOT NULL',
  ],
  true,
);

// Safe to run on every opening: everything here is IF NOT EXISTS.
export const GUVENCE_LISTESI: readonly string[] = [
  ONAY_FARKI,
  baskaAdTablosu('eser'),
  baskaAdTablosu('kisi'),
  SOHBET,
  SOHBET_MESAJ,
  'CREATE INDEX IF NOT EXISTS sohbet_mesaj_zaman ON sohbet_mesaj(zaman)',
  HAFIZA,
];

export interface EklenenSutun {
  tablo: string;
  sutun: string;
  tanim: string;
}

// Columns that later releases appended to existing tables; an older vault gains them by ALTER TABLE.
export const EKLENEN_SUTUNLAR: readonly EklenenSutun[] = [
  { tablo: 'eser', sutun: 'baslik_kaynak', tanim: BASLIK_KAYNAGI },
  { tablo: 'eser', sutun: 'turkce_ceviri', tanim: TURKCE_CEVIRI },
  { tablo: 'kanon', sutun: 'gerekce', tanim: GEREKCE },
  { tablo: 'eser_eser', sutun: 'gerekce', tanim: GEREKCE },
];

// ---- views ----

const V_TERIM_ONCELIK = `CREATE VIEW v_terim_oncelik AS
WITH RECURSIVE zincir(id, deger, seviye) AS (
  SELECT id, COALESCE(oncelik_yerel, oncelik), 0
  FROM terim
  WHERE COALESCE(oncelik_yerel, oncelik) IS NOT NULL
  UNION ALL
  SELECT t.id, z.deger, z.seviye + 1
  FROM zincir z
  JOIN terim_ust tu ON tu.ust_id = z.id AND tu.sira = 0
  JOIN terim t ON t.id = tu.terim_id AND t.oncelik_yerel IS NULL AND t.oncelik IS NULL
)
SELECT t.id AS id,
  COALESCE((SELECT z.deger FROM zincir z WHERE z.id = t.id ORDER BY z.seviye LIMIT 1), 0) AS oncelik_cozulmus
FROM terim t`;

export const SOZLUK_GORUNUMLERI: readonly string[] = [V_TERIM_ONCELIK];

const V_ESER_Z_GENEL = `CREATE VIEW v_eser_z_genel AS
SELECT e.id AS eser_id, (e.z_soyutluk + e.z_yapi + e.z_on_bilgi) / 3.0 AS z_genel
FROM eser e`;

const V_BASKI_Z_TOPLAM = `CREATE VIEW v_baski_z_toplam AS
SELECT b.id AS baski_id, (eser_ort.ortalama_z_genel + b.z_dil) / 2.0 AS z_toplam
FROM baski b
JOIN (
  SELECT be.baski_id AS baski_id, AVG(vz.z_genel) AS ortalama_z_genel
  FROM baski_eser be
  JOIN v_eser_z_genel vz ON vz.eser_id = be.eser_id
  GROUP BY be.baski_id
) eser_ort ON eser_ort.baski_id = b.id`;

const V_KISI_Z_YAZAR = `CREATE VIEW v_kisi_z_yazar AS
WITH sirali AS (
  SELECT ek.kisi_id AS kisi_id, ezg.z_genel AS z_genel,
    ROW_NUMBER() OVER (PARTITION BY ek.kisi_id ORDER BY ezg.z_genel) AS sira_no,
    COUNT(*) OVER (PARTITION BY ek.kisi_id) AS adet
  FROM eser_kisi ek
  JOIN v_eser_z_genel ezg ON ezg.eser_id = ek.eser_id
  WHERE ek.rol = 'yazar' AND ezg.z_genel IS NOT NULL
)
SELECT kisi_id, AVG(z_genel) AS z_yazar
FROM sirali
WHERE adet >= 2 AND sira_no IN ((adet + 1) / 2, (adet + 2) / 2)
GROUP BY kisi_id`;

const V_ESER_ILISKI = `CREATE VIEW v_eser_iliski AS
SELECT e.id AS eser_id,
  COALESCE((
    SELECT o.durum
    FROM okuma_eser oe
    JOIN okuma o ON o.id = oe.okuma_id
    WHERE oe.eser_id = e.id
    ORDER BY COALESCE(o.bitis, o.baslangic) DESC NULLS LAST, o.id DESC
    LIMIT 1
  ), 'aday') AS iliski
FROM eser e`;

// A manual period wins; else the work's tradition's periods covering its year; else, only when the
// tradition gave nothing, the periods of its root discipline's own table.
const V_ESER_DONEM = `CREATE VIEW v_eser_donem AS
WITH RECURSIVE disiplin_zinciri(id, kok) AS (
  SELECT id, id FROM terim WHERE eksen = 'disiplin'
  UNION
  SELECT dz.id, tu.ust_id
  FROM disiplin_zinciri dz
  JOIN terim_ust tu ON tu.terim_id = dz.kok AND tu.sira = 0
),
disiplin_koku AS (
  SELECT dz.id AS id, dz.kok AS kok
  FROM disiplin_zinciri dz
  WHERE NOT EXISTS (SELECT 1 FROM terim_ust tu WHERE tu.terim_id = dz.kok AND tu.sira = 0)
),
bilgi AS MATERIALIZED (
  SELECT e.id AS eser_id, e.yayin_yili AS yayin_yili,
    (SELECT et.terim_id FROM eser_terim et
      WHERE et.eser_id = e.id AND et.eksen = 'gelenek' AND et.sira = 0) AS gelenek_id,
    (SELECT dk.kok FROM eser_terim et JOIN disiplin_koku dk ON dk.id = et.terim_id
      WHERE et.eser_id = e.id AND et.eksen = 'disiplin' AND et.sira = 0) AS kok_disiplin_id,
    (SELECT et.terim_id FROM eser_terim et
      WHERE et.eser_id = e.id AND et.eksen = 'donem' AND et.sira = 0) AS elle_donem_id
  FROM eser e
),
gelenek_eslesme AS (
  SELECT b.eser_id AS eser_id, t.id AS donem_id
  FROM bilgi b
  JOIN terim t ON t.eksen = 'donem' AND t.kullanim_disi = 0 AND t.gelenek_id = b.gelenek_id
    AND t.yil_baslangic <= b.yayin_yili AND (t.yil_bitis IS NULL OR b.yayin_yili < t.yil_bitis)
),
disiplin_eslesme AS (
  SELECT b.eser_id AS eser_id, t.id AS donem_id
  FROM bilgi b
  JOIN terim t ON t.eksen = 'donem' AND t.kullanim_disi = 0 AND t.disiplin_id = b.kok_disiplin_id
    AND t.gelenek_id IS NULL
    AND t.yil_baslangic <= b.yayin_yili AND (t.yil_bitis IS NULL OR b.yayin_yili < t.yil_bitis)
)
SELECT b.eser_id AS eser_id, b.elle_donem_id AS donem_id
FROM bilgi b
WHERE b.elle_donem_id IS NOT NULL
UNION ALL
SELECT g.eser_id, g.donem_id
FROM gelenek_eslesme g
JOIN bilgi b ON b.eser_id = g.eser_id
WHERE b.elle_donem_id IS NULL
UNION ALL
SELECT d.eser_id, d.donem_id
FROM disiplin_eslesme d
JOIN bilgi b ON b.eser_id = d.eser_id
WHERE b.elle_donem_id IS NULL
  AND NOT EXISTS (SELECT 1 FROM gelenek_eslesme g WHERE g.eser_id = d.eser_id)`;

const V_ESER_OKUMA_OZETI = `CREATE VIEW v_eser_okuma_ozeti AS
SELECT oe.eser_id AS eser_id,
  COUNT(*) AS okuma_sayisi,
  MIN(o.baslangic) AS ilk_okuma,
  MAX(COALESCE(o.bitis, o.baslangic)) AS son_okuma
FROM okuma_eser oe
JOIN okuma o ON o.id = oe.okuma_id
WHERE o.durum != 'planlandi'
GROUP BY oe.eser_id`;

const V_KUTUPHANE = `CREATE VIEW v_kutuphane AS
SELECT e.id AS eser_id
FROM eser e
WHERE e.kullanim_disi = 0
  AND (e.kaynak = 'yerel'
    OR EXISTS (SELECT 1 FROM kutuphane k WHERE k.eser_id = e.id)
    OR EXISTS (SELECT 1 FROM okuma_eser oe WHERE oe.eser_id = e.id))`;

// Term contexts count every work of a narrower term of the same axis too (lowest layer wins).
const V_KAPSAMA = `CREATE VIEW v_kapsama AS
WITH RECURSIVE terim_kanonu(baglam_id, eser_id, katman, eksen) AS (
  SELECT k.baglam_id, k.eser_id, k.katman, t.eksen
  FROM kanon k
  JOIN terim t ON t.id = k.baglam_id AND t.kullanim_disi = 0
  JOIN eser e ON e.id = k.eser_id AND e.kullanim_disi = 0
  WHERE k.baglam_turu = 'terim'
  UNION
  SELECT u.ust_id, tk.eser_id, tk.katman, tk.eksen
  FROM terim_kanonu tk
  JOIN terim_ust u ON u.terim_id = tk.baglam_id
  JOIN terim t ON t.id = u.ust_id AND t.kullanim_disi = 0 AND t.eksen = tk.eksen
),
baglam_eser AS (
  SELECT 'terim' AS baglam_turu, baglam_id, eser_id, MIN(katman) AS katman
  FROM terim_kanonu
  GROUP BY baglam_id, eser_id
  UNION ALL
  SELECT 'kisi', k.baglam_id, k.eser_id, MIN(k.katman)
  FROM kanon k
  JOIN eser e ON e.id = k.eser_id AND e.kullanim_disi = 0
  WHERE k.baglam_turu = 'kisi'
  GROUP BY k.baglam_id, k.eser_id
)
SELECT be.baglam_turu AS baglam_turu, be.baglam_id AS baglam_id, be.katman AS katman,
  COUNT(*) AS toplam,
  SUM(CASE WHEN vi.iliski = 'okundu' THEN 1 ELSE 0 END) AS okunan
FROM baglam_eser be
LEFT JOIN v_eser_iliski vi ON vi.eser_id = be.eser_id
GROUP BY be.baglam_turu, be.baglam_id, be.katman`;

export const KATALOG_GORUNUMLERI: readonly string[] = [
  V_ESER_Z_GENEL,
  V_BASKI_Z_TOPLAM,
  V_KISI_Z_YAZAR,
  V_ESER_ILISKI,
  V_ESER_DONEM,
  V_ESER_OKUMA_OZETI,
  V_KUTUPHANE,
  V_KAPSAMA,
];

export interface OlusturmaSecenekleri {
  katalog: boolean;
  gorunumler: boolean;
}

// Creates the schema in a vault that has none. The caller wraps it in a transaction.
export async function semayiOlustur(y: Yurutucu, { katalog, gorunumler }: OlusturmaSecenekleri): Promise<void> {
  const liste = [
    ...SOZLUK_LISTESI,
    ...(katalog ? KATALOG_LISTESI : []),
    ...(gorunumler ? SOZLUK_GORUNUMLERI : []),
    ...(katalog && gorunumler ? KATALOG_GORUNUMLERI : []),
  ];
  for (const sql of liste) await y.calistir(sql);
}

export function eklenenSutunSql(s: EklenenSutun): string {
  return `ALTER TABLE ${s.tablo} ADD COLUMN ${s.tanim}`;
}

// Runs the ensure list, then appends the added columns a vault still lacks. Idempotent.
export async function semayiGuvenceAl(y: Yurutucu): Promise<void> {
  for (const sql of GUVENCE_LISTESI) await y.calistir(sql);
  const tablolar = [...new Set(EKLENEN_SUTUNLAR.map((s) => s.tablo))];
  const satirlar = await y.sorgula<{ tablo: string; sutun: string }>(
    `SELECT m.name AS tablo, p.name AS sutun FROM sqlite_master m JOIN pragma_table_info(m.name) p
     WHERE m.type = 'table' AND m.name IN (${tablolar.map(() => '?').join(', ')})`,
    tablolar,
  );
  const mevcutTablolar = new Set(satirlar.map((s) => s.tablo));
  const mevcutSutunlar = new Set(satirlar.map((s) => `${s.tablo}.${s.sutun}`));
  for (const s of EKLENEN_SUTUNLAR) {
    // A vault with only the vocabulary has no catalogue tables to extend.
    if (mevcutTablolar.has(s.tablo) && !mevcutSutunlar.has(`${s.tablo}.${s.sutun}`)) {
      await y.calistir(eklenenSutunSql(s));
    }
  }
}
