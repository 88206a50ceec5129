// A synthetic vault for the catalogue benchmark: 100,000 works, 30,000 persons and their links, with
// Turkish letters in titles and names so that the text fold has real work to do. Deterministic.
import type { Istemci, SqlDegeri } from '../../ui/kopru/veritabani';

export const ESER_SAYISI = 100_000;
export const KISI_SAYISI = 30_000;

function uretec(tohum: number) {
  let s = tohum >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

const KELIMELER = [
  'Kar', 'Deniz', 'Çalıkuşu', 'Gece', 'Işık', 'Yol', 'Ağaç', 'Şehir', 'Güneş', 'Ölüm', 'Aşk', 'Savaş', 'Barış',
  'Kitap', 'Ev', 'Dağ', 'Rüzgâr', 'Yabancı', 'Devlet', 'Zaman', 'Sessizlik', 'Kuyu', 'Ayna', 'Bahçe', 'Çöl',
  'Göl', 'Kule', 'Köprü', 'Sabah', 'Akşam', 'Düş', 'Hatıra', 'Nehir', 'Orman', 'Taş', 'Kapı', 'Pencere',
  'Yıldız', 'Ay', 'Bulut', 'Felsefe', 'Ahlâk', 'Mantık', 'Tarih', 'Şiir', 'Masal', 'Öykü', 'Mektup', 'Defter',
];
const BAGLAR = ['ve', 'ile', 'üzerine', 'için', 'gibi'];
const ADLAR = [
  'Ahmet', 'Mehmet', 'Ayşe', 'Fatma', 'Ali', 'Veli', 'Orhan', 'Yaşar', 'Nâzım', 'Halide', 'Sabahattin', 'Reşat',
  'Oğuz', 'Cemal', 'Şükrü', 'İsmet', 'Ümit', 'Gülten', 'Çiğdem', 'Ece', 'Işıl', 'Özge', 'Şule', 'Tarık', 'Zeynep',
];
const HECELER = ['ka', 'ra', 'de', 'mir', 'taş', 'öz', 'gül', 'can', 'er', 'dem', 'han', 'ak', 'yıl', 'dız', 'şen', 'çe', 'li', 'oğ', 'lu', 'bay', 'tür', 'kü'];

export interface SentetikKasa {
  kokDisiplin: string;
  kokRol: string;
  yerelEser: string;
}

async function topluEkle(k: Istemci, tablo: string, sutunlar: string[], satirlar: SqlDegeri[][]): Promise<void> {
  const sql = `INSERT INTO ${tablo} (${sutunlar.join(', ')}) VALUES (${sutunlar.map(() => '?').join(', ')})`;
  for (let i = 0; i < satirlar.length; i += 20_000) {
    const parca = satirlar.slice(i, i + 20_000);
    await k.islem((y) => y.calistirCoklu(sql, parca));
  }
}

export async function sentetikKasaDoldur(k: Istemci): Promise<SentetikKasa> {
  const r = uretec(42);
  const sec = <T>(l: readonly T[]) => l[Math.floor(r() * l.length)];

  // Terms: 10 root disciplines with 9 narrower each, forms, roles (one root with narrower ones), traditions, places.
  const terimler: SqlDegeri[][] = [];
  const ustler: SqlDegeri[][] = [];
  const disiplinler: string[] = [];
  for (let d = 0; d < 10; d++) {
    const kok = `terim-disiplin-d${d}`;
    terimler.push([kok, 'disiplin', `Disiplin ${d}`, 'cekirdek', 1]);
    disiplinler.push(kok);
    for (let a = 0; a < 9; a++) {
      const alt = `terim-disiplin-d${d}-${a}`;
      terimler.push([alt, 'disiplin', `Disiplin ${d}.${a}`, 'cekirdek', 1]);
      ustler.push([alt, kok, 0]);
      disiplinler.push(alt);
    }
  }
  const bicimler = Array.from({ length: 10 }, (_, i) => `terim-bicim-b${i}`);
  for (const [i, b] of bicimler.entries()) terimler.push([b, 'bicim', `Biçim ${i}`, 'cekirdek', 1]);
  const roller = ['terim-rol-yazar', 'terim-rol-romanci', 'terim-rol-sair', 'terim-rol-denemeci', 'terim-rol-filozof', 'terim-rol-cevirmen'];
  for (const rol of roller) terimler.push([rol, 'rol', rol.slice(10), 'cekirdek', 1]);
  for (const alt of roller.slice(1, 4)) ustler.push([alt, 'terim-rol-yazar', 0]);
  const gelenekler = Array.from({ length: 8 }, (_, i) => `terim-gelenek-g${i}`);
  for (const [i, g] of gelenekler.entries()) terimler.push([g, 'gelenek', `Gelenek ${i}`, 'cekirdek', 1]);
  const yerler = Array.from({ length: 40 }, (_, i) => `terim-yer-y${i}`);
  for (const [i, y] of yerler.entries()) terimler.push([y, 'yer', `Yer ${i}`, 'cekirdek', 1]);
  terimler.push(['terim-dil-turkce', 'dil', 'Türkçe', 'cekirdek', 1]);
  await topluEkle(k, 'terim', ['id', 'eksen', 'ad', 'kaynak', 'cekirdek_surum'], terimler);
  await topluEkle(k, 'terim_ust', ['terim_id', 'ust_id', 'sira'], ustler);

  const kisiler: SqlDegeri[][] = [];
  const kisiTerimleri: SqlDegeri[][] = [];
  const kisiBaskaAdlari: SqlDegeri[][] = [];
  for (let i = 0; i < KISI_SAYISI; i++) {
    const soyad = Array.from({ length: 2 + Math.floor(r() * 2) }, () => sec(HECELER)).join('');
    const ad = `${sec(ADLAR)} ${soyad[0].toLocaleUpperCase('tr')}${soyad.slice(1)}`;
    const yerel = i % 20 === 0;
    const id = `kisi-${yerel ? 'y-' : ''}k${i}`;
    const dogum = r() < 0.8 ? Math.floor(r() * 2400) - 400 : null;
    kisiler.push([id, ad, dogum, r() < 0.5 ? `Q${1_000_000 + i}` : null, yerel ? 'yerel' : 'cekirdek', yerel ? null : 1]);
    const rolSayisi = 1 + Math.floor(r() * 2);
    const secilen = new Set<string>();
    for (let j = 0; j < rolSayisi; j++) secilen.add(sec(roller));
    [...secilen].forEach((rol, sira) => kisiTerimleri.push([id, rol, 'rol', 'roller', sira]));
    if (r() < 0.3) kisiTerimleri.push([id, sec(gelenekler), 'gelenek', 'gelenek', 0]);
    kisiTerimleri.push([id, sec(yerler), 'yer', 'vatandaslik', 0]);
    if (r() < 0.1) kisiBaskaAdlari.push([id, `${soyad} ${sec(ADLAR)}`]);
  }
  await topluEkle(k, 'kisi', ['id', 'ad', 'dogum_yili', 'wikidata', 'kaynak', 'cekirdek_surum'], kisiler);
  await topluEkle(k, 'kisi_terim', ['kisi_id', 'terim_id', 'eksen', 'alan', 'sira'], kisiTerimleri);
  await topluEkle(k, 'kisi_baska_ad', ['kisi_id', 'deger'], kisiBaskaAdlari);

  const eserler: SqlDegeri[][] = [];
  const eserKisileri: SqlDegeri[][] = [];
  const eserTerimleri: SqlDegeri[][] = [];
  const eserBaskaAdlari: SqlDegeri[][] = [];
  const baskilar: SqlDegeri[][] = [];
  const baskiEserleri: SqlDegeri[][] = [];
  const okumalar: SqlDegeri[][] = [];
  const okumaEserleri: SqlDegeri[][] = [];
  const kutuphane: SqlDegeri[][] = [];
  let yerelEser = '';
  for (let i = 0; i < ESER_SAYISI; i++) {
    const kelimeSayisi = 1 + Math.floor(r() * 3);
    const parcalar = [sec(KELIMELER)];
    for (let j = 1; j < kelimeSayisi; j++) parcalar.push(sec(BAGLAR), sec(KELIMELER));
    const baslik = parcalar.join(' ');
    const yerel = i % 20 === 0;
    const id = `eser-${yerel ? 'y-' : ''}e${i}`;
    const z = () => (r() < 0.7 ? 1 + Math.floor(r() * 10) : null);
    eserler.push([id, baslik, r() < 0.3 ? `${baslik} (özgün)` : null, Math.floor(r() * 2500) - 500, z(), z(), z(),
      r() < 0.5 ? `Q${i}` : null, yerel ? 'yerel' : 'cekirdek', yerel ? null : 1]);
    const yazarSayisi = 1 + Math.floor(r() * 2);
    const yazarlar = new Set<string>();
    for (let j = 0; j < yazarSayisi; j++) yazarlar.add(kisiler[Math.floor(r() * KISI_SAYISI)][0] as string);
    [...yazarlar].forEach((kisi, sira) => eserKisileri.push([id, kisi, 'yazar', sira]));
    eserTerimleri.push([id, sec(disiplinler), 'disiplin', 0], [id, sec(bicimler), 'bicim', 0]);
    if (r() < 0.1) eserBaskaAdlari.push([id, `${sec(KELIMELER)} ${sec(KELIMELER)}`]);
    if (i % 5 === 0) {
      const b = `baski-${i}`;
      baskilar.push([b, baslik, 'Yayınevi', 1950 + Math.floor(r() * 70), 'basili']);
      baskiEserleri.push([b, id, 0]);
    }
    if (i % 33 === 0) {
      const o = `okuma-2024-${i}`;
      okumalar.push([o, sec(['okundu', 'okunuyor', 'planlandi', 'birakildi']), '2024-01-01']);
      okumaEserleri.push([o, id]);
    }
    if (i % 50 === 1) kutuphane.push([id, '2024-01-01']);
    if (yerel && i > ESER_SAYISI / 2 && yerelEser === '') yerelEser = id;
  }
  await topluEkle(k, 'eser', ['id', 'baslik', 'ozgun_baslik', 'yayin_yili', 'z_soyutluk', 'z_yapi', 'z_on_bilgi', 'wikidata', 'kaynak', 'cekirdek_surum'], eserler);
  await topluEkle(k, 'eser_kisi', ['eser_id', 'kisi_id', 'rol', 'sira'], eserKisileri);
  await topluEkle(k, 'eser_terim', ['eser_id', 'terim_id', 'eksen', 'sira'], eserTerimleri);
  await topluEkle(k, 'eser_baska_ad', ['eser_id', 'deger'], eserBaskaAdlari);
  await topluEkle(k, 'baski', ['id', 'baslik', 'yayinevi', 'yayin_yili', 'format'], baskilar);
  await topluEkle(k, 'baski_eser', ['baski_id', 'eser_id', 'sira'], baskiEserleri);
  await topluEkle(k, 'okuma', ['id', 'durum', 'baslangic'], okumalar);
  await topluEkle(k, 'okuma_eser', ['okuma_id', 'eser_id'], okumaEserleri);
  await topluEkle(k, 'kutuphane', ['eser_id', 'eklenme'], kutuphane);
  return { kokDisiplin: 'terim-disiplin-d3', kokRol: 'terim-rol-yazar', yerelEser };
}
