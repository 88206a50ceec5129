export { duzNesneMi, guvenliOku, guvenliYaz, jsonCoz, tarayiciDepolamasi, type Depolama } from './depolama';
export { useEtkinTema, useTercihler } from './kanca';
export {
  ESKI_TEMA_ANAHTARI,
  etkinTemaCoz,
  SAGLAYICILAR,
  saglayiciMi,
  TercihDeposu,
  tercihDeposu,
  TERCIH_ANAHTARI,
  tercihleriCoz,
  tercihleriYaz,
  varsayilanTercihler,
  YAKINLASTIRMA_ORANLARI,
  yakinlastirmaAdimi,
  yerelTarih,
  type Acilis,
  type BaslikSirasi,
  type EtkinTema,
  type KanonKatmani,
  type OkumaAlanlari,
  type OkumaDurumu,
  type RenkSorgusu,
  type Saglayici,
  type Tema,
  type TercihDeposuSecenekleri,
  type Tercihler,
  type Yakinlastirma,
  type YapayZekaTercihi,
  type Yogunluk,
} from './tercihler';
export { tercihleriUygula, type UygulamaOrtami } from './uygula';
export { VarsayilanaDondur } from './VarsayilanaDondur';
