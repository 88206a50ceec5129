// Builds cekirdek.db from the readable source in resources/secki. The file is written by the real
// host through the same storage commands and client the application uses, with the tables made by the
// application's own schema code, so the core can never drift from the vault it is merged into.
//
//   npx tsx tools/secki/derle.ts --cikti build/kaynaklar/cekirdek.db [--kaynak resources/secki] [--ikili build/tomril]
//
// Bad source data is refused before anything is written: every finding is printed with its file and
// entry, and the exit status is 1. The same source always gives the same bytes.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { sunucuBaslat } from '../../tests/kopru/sunucu';
import { KATALOG_LISTESI, SOZLUK_LISTESI } from '../../ui/depo/sema';
import type { CagriFonksiyonu } from '../../ui/kopru/cagri';
import { istemciYap, type SqlDegeri, type Yurutucu } from '../../ui/kopru/veritabani';
import { bulguyuYaz, denetle, VARSAYILAN_KAYNAK, type SeckiBulgusu } from './denetle';
import { CEKIRDEK_TABLOLARI, tabloSatirlari, type SurumBilgisi, type Tablolar } from './satirlar';
import { CEKIRDEK_SURUM, CEKIRDEK_TARIH } from './surum';
import { seckiyiYukle } from './yukle';

// Refused source data: the message lists every error, one per line.
export class SeckiHatasi extends Error {
  constructor(readonly bulgular: SeckiBulgusu[]) {
    super(`Seçki kaynağı reddedildi (${bulgular.length} hata):\n${bulgular.map(bulguyuYaz).join('\n')}`);
    this.name = 'SeckiHatasi';
  }
}

// The table a schema statement creates, or the table an index is on.
function hedefTablo(sql: string): string | null {
  const m = /^CREATE\s+(?:UNIQUE\s+)?(TABLE|INDEX)\s+(?:IF NOT EXISTS\s+)?(\w+)(?:\s+ON\s+(\w+))?/i.exec(sql);
  if (!m) return null;
  return m[1].toUpperCase() === 'TABLE' ? m[2] : (m[3] ?? null);
}

// The vault's own statements for the tables the core holds: their constraints and indexes refuse
// at write time anything the checker might have let through.
export function cekirdekSemasi(): string[] {
  const istenen = new Set<string>(CEKIRDEK_TABLOLARI);
  const secilen = [...SOZLUK_LISTESI, ...KATALOG_LISTESI].filter((sql) => istenen.has(hedefTablo(sql) ?? ''));
  const bulunan = new Set(secilen.filter((sql) => /^CREATE\s+TABLE/i.test(sql)).map(hedefTablo));
  const eksik = CEKIRDEK_TABLOLARI.filter((t) => !bulunan.has(t));
  if (eksik.length) throw new Error(`kasa şemasında çekirdek tabloları yok: ${eksik.join(', ')}`);
  return secilen;
}

async function tabloyuYaz(y: Yurutucu, tablo: string, satirlar: Tablolar[keyof Tablolar]): Promise<void> {
  if (satirlar.length === 0) return;
  const sutunlar = Object.keys(satirlar[0]);
  // Generated columns cannot be written; a key that is no column is a fault in the row builder.
  const gercek = new Set(
    (await y.sorgula<{ name: string }>('SELECT name FROM pragma_table_xinfo(?) WHERE hidden NOT IN (2, 3)', [tablo])).map((s) => s.name),
  );
  const yabanci = sutunlar.filter((s) => !gercek.has(s));
  if (yabanci.length) throw new Error(`${tablo} tablosunda olmayan sütunlar: ${yabanci.join(', ')}`);
  const liste = satirlar.map((s) => {
    if (Object.keys(s).length !== sutunlar.length) throw new Error(`${tablo} satırlarının sütunları aynı değil`);
    return sutunlar.map((ad) => s[ad] as SqlDegeri);
  });
  await y.calistirCoklu(`INSERT INTO ${tablo} (${sutunlar.join(', ')}) VALUES (${sutunlar.map(() => '?').join(', ')})`, liste);
}

export interface DerlemeSecenekleri {
  kaynak: string;
  cikti: string;
  cagri: CagriFonksiyonu; // a bridge to a running host
  surum?: SurumBilgisi;
}

export interface DerlemeOzeti {
  satirlar: Record<string, number>;
  uyarilar: SeckiBulgusu[];
}

let baglantiSayaci = 0;

// The host's errors arrive as plain texts; make them errors with a stack.
const hataYap = (e: unknown) => (e instanceof Error ? e : new Error(String(e)));

export async function cekirdekDerle({ kaynak, cikti, cagri, surum }: DerlemeSecenekleri): Promise<DerlemeOzeti> {
  const secki = seckiyiYukle(kaynak);
  const denetim = denetle(secki);
  const hatalar = denetim.bulgular.filter((b) => b.sertlik === 'hata');
  if (hatalar.length) throw new SeckiHatasi(hatalar);
  const tablolar = tabloSatirlari(secki, denetim, surum ?? { surum: CEKIRDEK_SURUM, tarih: CEKIRDEK_TARIH });

  // Written beside the target and renamed over it only when complete, so a failed build never
  // leaves a half-written core where the application looks for one.
  const hedef = path.resolve(cikti);
  fs.mkdirSync(path.dirname(hedef), { recursive: true });
  const gecici = `${hedef}.${process.pid}.${++baglantiSayaci}.yeni`;
  const temizle = () => {
    for (const f of [gecici, `${gecici}-journal`]) fs.rmSync(f, { force: true });
  };
  temizle();
  const ad = `cekirdek-derleme-${process.pid}-${baglantiSayaci}`;
  // A rollback journal rather than WAL: the application opens this file read-only, possibly from a
  // folder it cannot write, where a WAL file could not be read.
  await cagri('db_ac', { ad, yol: gecici, secenekler: { journalKipi: 'delete' } }).catch((e) => {
    temizle();
    throw hataYap(e);
  });
  const istemci = istemciYap(ad, cagri);
  try {
    await istemci.islem(async (y) => {
      await y.calistir('PRAGMA defer_foreign_keys = ON');
      for (const sql of cekirdekSemasi()) await y.calistir(sql);
      for (const tablo of CEKIRDEK_TABLOLARI) await tabloyuYaz(y, tablo, tablolar[tablo]);
    });
    await istemci.kapat();
  } catch (e) {
    await istemci.kapat().catch(() => undefined);
    temizle();
    throw hataYap(e);
  }
  fs.renameSync(gecici, hedef);
  return {
    satirlar: Object.fromEntries(CEKIRDEK_TABLOLARI.map((t) => [t, tablolar[t].length])),
    uyarilar: denetim.bulgular.filter((b) => b.sertlik === 'uyari'),
  };
}

const DEPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

async function ana(): Promise<number> {
  const { values } = parseArgs({
    options: { kaynak: { type: 'string' }, cikti: { type: 'string' }, ikili: { type: 'string' } },
  });
  const kaynak = path.resolve(values.kaynak ?? VARSAYILAN_KAYNAK);
  const cikti = path.resolve(values.cikti ?? path.join(DEPO, 'build', 'kaynaklar', 'cekirdek.db'));
  const ikili = path.resolve(values.ikili ?? process.env.TOMRIL_IKILI ?? path.join(DEPO, 'build', 'tomril'));
  const baslangic = performance.now();
  let sunucu: Awaited<ReturnType<typeof sunucuBaslat>>;
  try {
    sunucu = await sunucuBaslat({}, ikili);
  } catch (e) {
    console.error(`${path.basename(cikti)} yazılamadı: ${ikili} başlatılamadı (${hataYap(e).message})`);
    return 1;
  }
  try {
    const ozet = await cekirdekDerle({ kaynak, cikti, cagri: sunucu.cagri });
    for (const u of ozet.uyarilar) console.error(bulguyuYaz(u));
    const s = ozet.satirlar;
    const gosterilen = path.relative(process.cwd(), cikti);
    console.log(
      `${gosterilen.startsWith('..') ? cikti : gosterilen} yazıldı (sürüm ${CEKIRDEK_SURUM}, ${CEKIRDEK_TARIH}): ` +
        `${s.terim} terim, ${s.kisi} kişi, ${s.eser} eser, ${s.kanon} kanon satırı, ${s.eser_eser} ilişki; ` +
        `${ozet.uyarilar.length} uyarı; ${Math.round(performance.now() - baslangic)} ms`,
    );
    return 0;
  } catch (e) {
    if (e instanceof SeckiHatasi) {
      for (const b of e.bulgular) console.error(bulguyuYaz(b));
      console.error(`${e.bulgular.length} hata; ${path.basename(cikti)} yazılmadı.`);
    } else {
      console.error(`${path.basename(cikti)} yazılamadı: ${hataYap(e).message}`);
    }
    return 1;
  } finally {
    await sunucu.durdur();
  }
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  ana().then((kod) => {
    process.exitCode = kod;
  });
}
