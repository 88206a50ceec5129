// Backup file names, their kinds, and how a backup is shown. A name carries its local moment and
// kind ("kasa-20250102-030405-elle.db"); the name is all the list knows about a backup.

export type YedekTuru = 'otomatik' | 'elle' | 'donus-oncesi' | 'tasima-oncesi' | `goc-sema${number}`;

const DESEN = /^kasa-(\d{4})(\d{2})(\d{2})-(\d{2})(\d{2})(\d{2})-(otomatik|elle|donus-oncesi|tasima-oncesi|goc-sema(\d+))\.db$/;

const iki = (n: number) => String(n).padStart(2, '0');

export function yedekAdi(an: Date, tur: YedekTuru): string {
  const tarih = `${an.getFullYear()}${iki(an.getMonth() + 1)}${iki(an.getDate())}`;
  const saat = `${iki(an.getHours())}${iki(an.getMinutes())}${iki(an.getSeconds())}`;
  return `kasa-${tarih}-${saat}-${tur}.db`;
}

// The hidden name a backup is written under until it is complete; the host's completing step gives
// it its own name (and knows the same rule), and tidies away any such copy left unfinished.
export function yarimAdi(ad: string): string {
  return `.${ad}.yarim`;
}

// The kind and moment of a backup name, or null for any other file. A date that does not exist
// (the 31st of February) or a local time skipped by a clock change is not a backup's.
export function yedekAdiniCoz(ad: string): { tur: YedekTuru; an: Date } | null {
  const m = DESEN.exec(ad);
  if (m === null) return null;
  const [yil, ay, gun, saat, dakika, saniye] = m.slice(1, 7).map(Number);
  const an = new Date(yil, ay - 1, gun, saat, dakika, saniye);
  const gercek =
    an.getFullYear() === yil &&
    an.getMonth() === ay - 1 &&
    an.getDate() === gun &&
    an.getHours() === saat &&
    an.getMinutes() === dakika &&
    an.getSeconds() === saniye;
  return gercek ? { tur: m[7] as YedekTuru, an } : null;
}

const ETIKETLER: Record<string, string> = {
  otomatik: 'Otomatik',
  elle: 'Elle',
  'donus-oncesi': 'Dönüş öncesi',
  'tasima-oncesi': 'Taşıma öncesi',
};

export function turEtiketi(tur: YedekTuru): string {
  const goc = /^goc-sema(\d+)$/.exec(tur);
  return goc ? `Göç öncesi (şema ${goc[1]})` : ETIKETLER[tur];
}

export const AYLAR = ['Ocak', 'Şubat', 'Mart', 'Nisan', 'Mayıs', 'Haziran', 'Temmuz', 'Ağustos', 'Eylül', 'Ekim', 'Kasım', 'Aralık'];

// "5 Ocak 2023 09.30"
export function tarihMetni(an: Date): string {
  return `${an.getDate()} ${AYLAR[an.getMonth()]} ${an.getFullYear()} ${iki(an.getHours())}.${iki(an.getMinutes())}`;
}

// "512 B", "13 KB", "4,2 MB", "1,1 GB"
export function boyutMetni(bayt: number): string {
  const K = 1024;
  if (bayt < K) return `${bayt} B`;
  if (bayt < K ** 2) return `${Math.round(bayt / K)} KB`;
  const ondalik = (n: number) => n.toFixed(1).replace('.', ',');
  return bayt < K ** 3 ? `${ondalik(bayt / K ** 2)} MB` : `${ondalik(bayt / K ** 3)} GB`;
}
