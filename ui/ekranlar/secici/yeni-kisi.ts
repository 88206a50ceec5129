// A person typed into a person picker before it exists. The years are kept as typed when they do
// not read as numbers, so the write's validation reports them under the field that names the person.
export interface FormYeniKisisi {
  gecici: string;
  ad: string;
  dogum_yili: number | string | null;
  olum_yili: number | string | null;
}

export const yeniKisiEtiketi = (k: Pick<FormYeniKisisi, 'ad'>) => `${k.ad} (yeni)`;

export const geciciMi = (kimlik: string) => kimlik.startsWith('yeni-');
