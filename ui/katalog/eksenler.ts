// The eight axes of the controlled vocabulary, in the order they are listed to the assistant and validated.

export const EKSENLER = ['disiplin', 'akim', 'donem', 'gelenek', 'bicim', 'dil', 'yer', 'rol'] as const;
export type Eksen = (typeof EKSENLER)[number];

export const EKSEN_BILGISI: Readonly<Record<Eksen, { etiket: string; aciklama: string }>> = {
  disiplin: { etiket: 'Disiplin', aciklama: 'Alan (felsefe, etik, epistemoloji…)' },
  akim: { etiket: 'Akım', aciklama: 'Düşünce akımı (varoluşçuluk, pozitivizm…)' },
  donem: { etiket: 'Dönem', aciklama: 'Çağ (modern, çağdaş…)' },
  gelenek: { etiket: 'Gelenek', aciklama: 'Düşünce ya da edebiyat geleneği' },
  bicim: { etiket: 'Biçim', aciklama: 'Eserin biçimi (roman, diyalog, deneme…)' },
  dil: { etiket: 'Dil', aciklama: 'Eserin ya da kişinin yazı dili' },
  yer: { etiket: 'Yer', aciklama: 'Kişinin doğum yeri ve vatandaşlığı' },
  rol: { etiket: 'Rol', aciklama: 'Kişinin kim olduğu (filozof, çevirmen…)' },
};

// In a work's classification the language axis names the original language.
export const ESER_DIL_ETIKETI = 'Özgün dil';

export function eksenMi(metin: unknown): metin is Eksen {
  return typeof metin === 'string' && (EKSENLER as readonly string[]).includes(metin);
}
