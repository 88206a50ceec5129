// Opening the vault when the page loads: resolve the paths, open the vault and the core dataset,
// prepare the vault, and hand the application its client. Failures become a result with a heading,
// never an exception.
import { cagriFonksiyonu, type CagriFonksiyonu } from '../kopru/cagri';
import { siraliIstemci } from '../kopru/sirali-istemci';
import { istemciYap, type Istemci, type Yurutucu } from '../kopru/veritabani';
import { katliKopyalariIste } from '../katalog/katli-dizin';
import { ozetCumlesi, type BirlestirmeRaporu } from './birlestirme';
import { gunluk } from './gunluk';
import { hataMetni, hazirla, type HazirlaSecenekleri } from './hazirla';
import { yedekAl } from './yedek';
import { yedekAdi } from './yedek-adi';

export interface HazirAcilis {
  durum: 'hazir';
  kasa: Istemci;
  kasaYolu: string;
  cekirdekYolu: string;
  rapor: BirlestirmeRaporu | null;
  terimSayisi: number;
  cekirdekSurum: string | null;
  cekirdekTarih: string | null;
  paketCekirdekSurum: string | null;
}

export interface HataliAcilis {
  durum: 'hata';
  baslik: string;
  ayrinti: string;
}

export type AcilisSonucu = HazirAcilis | HataliAcilis;

export type Hazirlayici = (kasa: Istemci, cekirdek: Yurutucu, secenekler: HazirlaSecenekleri) => Promise<BirlestirmeRaporu | null>;

// Tested in this order; the first code found in the error text chooses the heading.
const BASLIKLAR: readonly (readonly [kodlar: readonly string[], baslik: string])[] = [
  [['sema-surumu-uyusmaz'], 'Kasa şema sürümü uyuşmuyor'],
  [['goc-basarisiz'], 'Kasa yeni sürüme taşınamadı'],
  [['cekirdek-bulunamadi', 'cekirdek-cozulemedi'], 'Çekirdek sözlük bulunamadı'],
  [['ev-dizini-bulunamadi'], 'Kasa yolu çözülemedi'],
  [['kasa-dizini-yaratilamadi'], 'Kasa dizini oluşturulamadı'],
  [['kasa-bulunamadi'], 'Kasa bulunamadı'],
  [['kasa-isareti-bozuk'], 'Kasanın yer işareti bozuk'],
];

export function hataBasligi(metin: string): string {
  for (const [kodlar, baslik] of BASLIKLAR) if (kodlar.some((k) => metin.includes(k))) return baslik;
  return 'Kasa açılamadı';
}

// Joins a file name to a folder written in the platform's own way (a backslash folder on Windows).
export function dosyaYolu(dizin: string, ad: string): string {
  const ayirici = dizin.includes('\\') && !dizin.includes('/') ? '\\' : '/';
  const kok = dizin.length > 1 && dizin.endsWith(ayirici) ? dizin.slice(0, -1) : dizin;
  return `${kok}${ayirici}${ad}`;
}


// "kasa-{YYYYMMDD}-{HHMMSS}-goc-sema{N}.db" in local time; the backups screen knows it by its suffix.
export function gocYedegiAdi(an: Date, surum: number): string {
  return yedekAdi(an, `goc-sema${surum}`);
}

// The core version shipped with this application, known once the vault has opened.
let paketSurumu: string | null = null;

export function paketCekirdekSurumu(): string | null {
  return paketSurumu;
}

// A large catalogue's lists and counts read most of the file: its pages stay in memory (up to 64 MB,
// taken only as pages are read) instead of being read back from the system for every statement.
export const KASA_ONBELLEGI = 'PRAGMA main.cache_size = -65536';

async function kapat(cagri: CagriFonksiyonu, ad: string): Promise<void> {
  try {
    await cagri('db_kapat', { ad });
  } catch {
    // not open, or already gone: either way nothing is left to close
  }
}

export async function kasayiAc(
  cagri: CagriFonksiyonu = cagriFonksiyonu(),
  hazirlayici: Hazirlayici = hazirla,
  saat: () => Date = () => new Date(),
): Promise<AcilisSonucu> {
  try {
    const kasaYolu = (await cagri('yol_kasa', {})) as string;
    const cekirdekYolu = (await cagri('yol_cekirdek', {})) as string;

    await cagri('db_ac', { ad: 'kasa', yol: kasaYolu, secenekler: { journalKipi: 'wal', mesgulZamanAsimi: 5000 } });
    await cagri('db_ac', { ad: 'cekirdek', yol: cekirdekYolu, secenekler: { saltOkunur: true } });
    // Screens, the change poll and background jobs share this client; they take turns on it.
    const kasa = siraliIstemci(istemciYap('kasa', cagri));
    const cekirdek = istemciYap('cekirdek', cagri);
    await kasa.calistir(KASA_ONBELLEGI);

    let rapor: BirlestirmeRaporu | null;
    let paketCekirdekSurum: string | null = null;
    try {
      // The migration's safety copy is a backup like the others: finished before it takes its name.
      rapor = await hazirlayici(kasa, cekirdek, { gocYedegi: (surum) => yedekAl(kasa, `goc-sema${surum}`, saat(), cagri), saat });
      try {
        const [satir] = await cekirdek.sorgula<{ deger: unknown }>("SELECT deger FROM meta WHERE anahtar = 'cekirdek_surum'");
        paketCekirdekSurum = satir === undefined ? null : String(satir.deger);
      } catch {
        paketCekirdekSurum = null;
      }
    } finally {
      // The core connection lives only for the opening.
      await kapat(cagri, 'cekirdek');
    }

    const [sayim] = await kasa.sorgula<{ n: unknown }>('SELECT COUNT(*) AS n FROM terim');
    const meta = new Map(
      (await kasa.sorgula<{ anahtar: string; deger: unknown }>(
        "SELECT anahtar, deger FROM meta WHERE anahtar IN ('cekirdek_surum', 'cekirdek_tarih')",
      )).map((m) => [m.anahtar, String(m.deger)]),
    );
    const cekirdekSurum = meta.get('cekirdek_surum') ?? null;
    paketSurumu = paketCekirdekSurum;

    let satir = `Kasa açıldı: çekirdek kasa ${cekirdekSurum ?? '?'}, uygulama ${paketCekirdekSurum ?? '?'}`;
    if (rapor !== null) satir += `; birleştirme: ${ozetCumlesi(rapor)}`;
    await gunluk('info', satir, cagri);
    // The lists' folded copies are made in the background from the first list on; until they are
    // ready the lists run their plain statements, and the opening does not wait for them.
    katliKopyalariIste(kasa, (m) => gunluk('warn', m, cagri));

    return {
      durum: 'hazir',
      kasa,
      kasaYolu,
      cekirdekYolu,
      rapor,
      terimSayisi: typeof sayim?.n === 'number' ? sayim.n : 0,
      cekirdekSurum,
      cekirdekTarih: meta.get('cekirdek_tarih') ?? null,
      paketCekirdekSurum,
    };
  } catch (e) {
    const ayrinti = hataMetni(e);
    // Both closed, so that a retry starts clean.
    await kapat(cagri, 'cekirdek');
    await kapat(cagri, 'kasa');
    return { durum: 'hata', baslik: hataBasligi(ayrinti), ayrinti };
  }
}

// Every request for the opening during a page's life shares the first one.
let acilis: Promise<AcilisSonucu> | null = null;

export function birKezAc(): Promise<AcilisSonucu> {
  acilis ??= kasayiAc();
  return acilis;
}

// The next request opens anew (after a failed opening, when the user retries).
export function unut(): void {
  acilis = null;
}
