// Where each list and reference field of a record is stored. The orders here are also the order in
// which writes store the lists.
import type { Eksen } from './eksenler';

// A work's term fields are told apart by axis (`eser_terim.eksen`).
export const ESER_TERIM_ALANLARI: readonly (readonly [alan: string, eksen: Eksen])[] = [
  ['ozgun_dil', 'dil'],
  ['disiplin', 'disiplin'],
  ['akim', 'akim'],
  ['gelenek', 'gelenek'],
  ['bicim', 'bicim'],
  ['yer', 'yer'],
  ['donem_elle', 'donem'],
];

// A person's term fields are told apart by `kisi_terim.alan`, so two may share an axis.
export const KISI_TERIM_ALANLARI: readonly (readonly [alan: string, eksen: Eksen])[] = [
  ['dogum_yeri', 'yer'],
  ['vatandaslik', 'yer'],
  ['yazi_dili', 'dil'],
  ['gelenek', 'gelenek'],
  ['akim', 'akim'],
  ['roller', 'rol'],
  ['disiplin', 'disiplin'],
];

// `eser_kisi.rol` is the field name.
export const ESER_KISI_ALANLARI = ['yazar', 'editor'] as const;

// `eser_eser.tur` is the field name; these lists have no order column.
export const ESER_ILISKI_ALANLARI = ['onkosul', 'yanit_verir', 'devami', 'birlikte'] as const;

// A person's canon lists are `kanon` rows in the person's context, one layer per field.
export const KISI_KATMAN_ALANLARI = [
  ['katman_1', 1],
  ['katman_2', 2],
  ['katman_3', 3],
] as const;
