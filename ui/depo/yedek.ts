// Backups of the vault: listing them, taking one through the vault's own connection, and the daily
// automatic backup with its rotation. The host only lists, deletes and tidies the files.
import { cagriFonksiyonu, type CagriFonksiyonu } from '../kopru/cagri';
import type { Istemci } from '../kopru/veritabani';
import { dosyaYolu } from './ac';
import { gunluk } from './gunluk';
import { hataMetni } from './hazirla';
import { yarimAdi, yedekAdi, yedekAdiniCoz, type YedekTuru } from './yedek-adi';

// One file of the backups folder as the host lists it.
export interface YedekDosyasi {
  ad: string;
  boyut: number;
}

export interface Yedek extends YedekDosyasi {
  tur: YedekTuru;
  an: Date;
}

// Automatic backups beyond this many, newest first, are deleted by the daily run.
const SAKLANAN_OTOMATIK = 7;

// The backups folder's files that carry a backup name, newest first; ties by name descending.
export async function yedekleriListele(cagri: CagriFonksiyonu = cagriFonksiyonu()): Promise<Yedek[]> {
  const dosyalar = (await cagri('yedekleri_listele', {})) as YedekDosyasi[];
  const yedekler: Yedek[] = [];
  for (const d of dosyalar) {
    const cozulen = yedekAdiniCoz(d.ad);
    if (cozulen !== null) yedekler.push({ ...d, ...cozulen });
  }
  return yedekler.sort((a, b) => b.an.getTime() - a.an.getTime() || (a.ad < b.ad ? 1 : a.ad > b.ad ? -1 : 0));
}

// Backups and the tidy-up take turns within this page: the tidy-up removes any hidden copy, and one
// being written must not be among them.
let sira: Promise<unknown> = Promise.resolve();
function sirayla<T>(is: () => Promise<T>): Promise<T> {
  const sonuc = sira.then(is, is);
  sira = sonuc.catch(() => undefined);
  return sonuc;
}

// Copies the vault into the backups folder and returns the file name. A second backup of one kind
// within the same second is the first one. The copy is written under a hidden name and takes its
// own only when complete, so a copy cut short (the application killed, the disk full) is never
// listed as a backup; what it leaves is tidied away.
export function yedekAl(
  kasa: Istemci,
  tur: YedekTuru,
  simdi: Date = new Date(),
  cagri: CagriFonksiyonu = cagriFonksiyonu(),
): Promise<string> {
  return sirayla(async () => {
    const dizin = (await cagri('yol_yedekler', {})) as string;
    const ad = yedekAdi(simdi, tur);
    if ((await yedekleriListele(cagri)).some((y) => y.ad === ad)) return ad;
    // A copy left under the same hidden name would make VACUUM INTO refuse.
    await cagri('yarim_yedekleri_sil', {});
    try {
      await kasa.calistir('VACUUM INTO ?', [dosyaYolu(dizin, yarimAdi(ad))]);
      await cagri('yedek_tamamla', { ad });
    } catch (hata) {
      await cagri('yarim_yedekleri_sil', {}).catch(() => undefined);
      throw hata;
    }
    await gunluk('info', `Yedek alındı: ${ad}`, cagri);
    return ad;
  });
}

// Removes what backups cut short left in the folder; returns how many files went.
export function yarimYedekleriSil(cagri: CagriFonksiyonu = cagriFonksiyonu()): Promise<number> {
  return sirayla(async () => (await cagri('yarim_yedekleri_sil', {})) as number);
}

export interface GunlukYedekSonucu {
  alindi: boolean;
  silinen: number;
  hata: string | null;
}

const ayniGun = (a: Date, b: Date) =>
  a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();

// The daily run: tidy old migration backups in, take today's automatic backup unless the user
// already took one today, and keep the newest automatic ones. It never throws: it must not
// disturb the user, so a failure is logged and returned.
export async function gunlukYedek(
  kasa: Istemci,
  simdi: Date = new Date(),
  cagri: CagriFonksiyonu = cagriFonksiyonu(),
): Promise<GunlukYedekSonucu> {
  const sonuc: GunlukYedekSonucu = { alindi: false, silinen: 0, hata: null };
  try {
    await yarimYedekleriSil(cagri);
    const tasinan = (await cagri('eski_goc_yedeklerini_tasi', {})) as number;
    if (tasinan > 0) await gunluk('info', `Eski göç yedekleri taşındı: ${tasinan}`, cagri);

    let liste = await yedekleriListele(cagri);
    const bugunAlindi = liste.some((y) => (y.tur === 'otomatik' || y.tur === 'elle') && ayniGun(y.an, simdi));
    if (!bugunAlindi) {
      await yedekAl(kasa, 'otomatik', simdi, cagri);
      sonuc.alindi = true;
      liste = await yedekleriListele(cagri);
    }

    for (const eski of liste.filter((y) => y.tur === 'otomatik').slice(SAKLANAN_OTOMATIK)) {
      await cagri('yedek_sil', { ad: eski.ad });
      sonuc.silinen += 1;
    }
  } catch (e) {
    sonuc.hata = hataMetni(e);
    await gunluk('warn', `Otomatik yedek alınamadı: ${sonuc.hata}`, cagri);
  }
  return sonuc;
}

let zamanlandi = false;

// Starts the daily run once per page load, a little after the vault has opened, so that it does
// not compete with the first screen's reads. Later calls (a retried opening) do nothing.
export function gunlukYedegiZamanla(kasa: Istemci, gecikme = 3000, cagri: CagriFonksiyonu = cagriFonksiyonu()): void {
  if (zamanlandi) return;
  zamanlandi = true;
  setTimeout(() => void gunlukYedek(kasa, new Date(), cagri), gecikme);
}
