export { AgKapaliHatasi, agGetir, KapiHatasi, kapiKodu, varsayilanTasima, type AgIstegi, type AgParcasi, type Tasima } from './getir';
export { baglantilar, Baglantilar, type AnahtarDurumu, type BaglantiDurumu, type ChatgptDurumu, type ModelBilgisi } from './baglantilar';
export { agDurdurucusuEkle, agIsleriniDurdur } from './durdurma';
export {
  ANAHTAR_SAGLAYICI_BILGILERI,
  ANAHTAR_SAGLAYICILARI,
  CHATGPT_BILGISI,
  gorunenAd,
  TARAYICI_ADRESLERI,
  TUM_SAGLAYICILAR,
  type AnahtarSaglayiciBilgisi,
  type AnahtarSaglayicisi,
  type SaglayiciAdi,
} from './saglayicilar';
export {
  anahtariKaydetVeSina,
  anahtariSil,
  modelListeleyiciKoy,
  modelleriListele,
  kullaniciMetni,
  type KaydetmeSonucu,
  type ModelListeleyici,
  type VarsayilanBaglanti,
} from './anahtar-islemleri';
