// Texts of the "Seçkinin durumu" section: the core version, its date and the last merge's summary.
import type { BirlestirmeSayilari, SonBirlestirme } from '../../depo/birlestirme';
import type { KasaOzeti } from '../../katalog/kasa-ozeti';
import { sayiMetni } from '../../katalog/gosterim';

const UZUN_TARIH = new Intl.DateTimeFormat('tr-TR', { day: 'numeric', month: 'long', year: 'numeric' });

// A date as "3 Mart 2026"; a text that is not a date is shown as written.
export function uzunTarih(metin: string): string {
  const gun = /^(\d{4})-(\d{2})-(\d{2})$/.exec(metin);
  // A bare date is a calendar day, not an instant: read it in local time so it never slips a day.
  const an = gun ? new Date(Number(gun[1]), Number(gun[2]) - 1, Number(gun[3])) : new Date(metin);
  return Number.isNaN(an.getTime()) ? metin : UZUN_TARIH.format(an);
}

export function cekirdekSatiri(surum: string | null, tarih: string | null): string {
  return `Çekirdek ${surum ?? '—'}${tarih ? ` · ${uzunTarih(tarih)}` : ''}`;
}

// What the selection holds in this vault: "1.273 eser · 771 kişi · 1.171 kanon satırı · 73 ilişki".
export function seckiSayilari(s: KasaOzeti['secki']): string {
  return `${sayiMetni(s.eser)} eser · ${sayiMetni(s.kisi)} kişi · ${sayiMetni(s.kanon)} kanon satırı · ${sayiMetni(s.iliski)} ilişki`;
}

export const OZETI_YOK =
  'Özeti yok: kasa bu sürümden önce güncellendi. Bir sonraki seçki güncellemesinde burada görünür.';

function sayilar(s: BirlestirmeSayilari): string | null {
  const parcalar = [
    [s.eklenen, 'eklendi'],
    [s.guncellenen, 'güncellendi'],
    [s.silinen, 'çıkarıldı'],
  ]
    .filter(([n]) => (n as number) > 0)
    .map(([n, fiil]) => `${n} ${fiil}`);
  return parcalar.length ? parcalar.join(', ') : null;
}

export interface BirlestirmeGosterimi {
  baslik: string;
  satirlar: string[];
}

export function birlestirmeGosterimi(b: SonBirlestirme): BirlestirmeGosterimi {
  const baslik = `${b.onceki_surum === null ? `İlk kurulum, ${b.yeni_surum}` : `${b.onceki_surum} → ${b.yeni_surum}`} · ${uzunTarih(b.tarih)}`;
  const satirlar = (
    [
      ['Eser', b.eser],
      ['Kişi', b.kisi],
      ['Sözlük', b.terim],
    ] as const
  )
    .map(([ad, s]) => {
      const metin = sayilar(s);
      return metin ? `${ad}: ${metin}` : null;
    })
    .filter((x): x is string => x !== null);
  const yerellesen = b.eser.yerellesen + b.kisi.yerellesen + b.terim.yerellesen;
  if (yerellesen > 0) {
    satirlar.push(`${yerellesen} kayıt seçkiden çıktı ama kullanıldığı için kasanızda yerel kayıt olarak kaldı.`);
  }
  if (satirlar.length === 0) satirlar.push('Kayıtlarda değişiklik yok.');
  return { baslik, satirlar };
}
