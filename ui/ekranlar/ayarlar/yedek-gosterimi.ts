// How the backups section names a backup and compares one with the current vault.
import type { YedekOzeti, YedekSayimi } from '../../depo/donus';
import type { Yedek } from '../../depo/yedek';
import { tarihMetni, turEtiketi } from '../../depo/yedek-adi';

// "5 Ocak 2023 09.30 (dönüş öncesi)": a backup inside a sentence or a button's name.
export function yedekEtiketi(y: Pick<Yedek, 'an' | 'tur'>): string {
  return `${tarihMetni(y.an)} (${turEtiketi(y.tur).toLocaleLowerCase('tr')})`;
}

export function silmeMetni(y: Pick<Yedek, 'an' | 'tur'>): string {
  return `${tarihMetni(y.an)} tarihli ${turEtiketi(y.tur).toLocaleLowerCase('tr')} yedek kalıcı olarak silinir. Kasanıza dokunulmaz.`;
}

// The last part of a path written with either separator: a chosen file is labelled by its name.
export function dosyaAdi(yol: string): string {
  return yol.split(/[\\/]/).filter(Boolean).pop() ?? yol;
}

// What the current vault holds, for the comparison; null when it could not be read.
export interface SimdikiKasa extends YedekSayimi {
  semaSurumu: string | null;
}

export interface KarsilastirmaSatiri {
  ad: string;
  yedek: string;
  simdiki: string;
}

const SAYI = new Intl.NumberFormat('tr-TR');
const YOK = '—';

export function karsilastirma(yedek: YedekOzeti, simdiki: SimdikiKasa | null): KarsilastirmaSatiri[] {
  const sayi = (n: number | undefined) => (n === undefined ? YOK : SAYI.format(n));
  return [
    { ad: 'Sizin eserleriniz', yedek: sayi(yedek.eser), simdiki: sayi(simdiki?.eser) },
    { ad: 'Sizin kişileriniz', yedek: sayi(yedek.kisi), simdiki: sayi(simdiki?.kisi) },
    { ad: 'Okuma', yedek: sayi(yedek.okuma), simdiki: sayi(simdiki?.okuma) },
    { ad: 'Kütüphane işareti', yedek: sayi(yedek.kutuphane), simdiki: sayi(simdiki?.kutuphane) },
    { ad: 'Şema', yedek: String(yedek.semaSurumu), simdiki: simdiki?.semaSurumu ?? YOK },
  ];
}
