// Where a refused write's findings show in a form: under the field they concern, a new person's
// under the person field that names it, and the rest above the form.
import type { Bulgu } from '../../katalog/bulgu';
import type { FormYeniKisisi } from '../secici/yeni-kisi';

export interface YerlesikBulgular {
  alanlar: Readonly<Record<string, readonly Bulgu[]>>;
  genel: readonly Bulgu[];
}

export const BULGU_YOK: YerlesikBulgular = { alanlar: {}, genel: [] };

export interface FormBilgisi {
  // Record field → the form field that shows it (a score's source shows with its score).
  alanlar: Readonly<Record<string, string>>;
  // The person fields in form order, with their current lists.
  kisiAlanlari?: readonly (readonly [alan: string, liste: readonly string[]])[];
  yeniKisiler?: readonly FormYeniKisisi[];
  // What the user reads when the stored record is gone (another surface deleted it).
  bulunamadi?: string;
}

// The record pages' words for a work or person that is gone.
export const kayitBulunamadi = (tur: 'eser' | 'kisi', id: string) =>
  `${tur === 'eser' ? 'Eser' : 'Kişi'} bulunamadı: '${id}' kasada yok. Bağlantı eski olabilir ya da kayıt silinmiş olabilir.`;

const YENI_KISI = /^yeniKisiler\.(.+)$/;

export function bulgulariYerlestir(bulgular: readonly Bulgu[], form: FormBilgisi): YerlesikBulgular {
  const alanlar: Record<string, Bulgu[]> = {};
  const genel: Bulgu[] = [];
  // An identifier is made from the name, so a missing one only repeats the missing name.
  const baskaHataVar = bulgular.some((b) => b.sertlik === 'hata' && b.kod !== 'id-eksik');
  for (const b of bulgular) {
    if (b.kod === 'id-eksik' && baskaHataVar) continue;
    if (b.kod === 'id-bulunamadi' && form.bulunamadi !== undefined) {
      genel.push({ ...b, mesaj: form.bulunamadi });
      continue;
    }
    const yeni = b.alan === undefined ? null : YENI_KISI.exec(b.alan);
    if (yeni) {
      const gecici = yeni[1];
      const kisi = form.yeniKisiler?.find((k) => k.gecici === gecici);
      const alan = form.kisiAlanlari?.find(([, liste]) => liste.includes(gecici))?.[0];
      if (alan !== undefined) {
        (alanlar[alan] ??= []).push(kisi ? { ...b, mesaj: `${kisi.ad} (yeni): ${b.mesaj}` } : b);
        continue;
      }
    }
    const alan = b.alan === undefined ? undefined : form.alanlar[b.alan];
    if (alan === undefined) genel.push(b);
    else (alanlar[alan] ??= []).push(b);
  }
  return { alanlar, genel };
}
