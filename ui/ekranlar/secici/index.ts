// The pickers of the edit forms, shared with every form that chooses terms, persons or works.
export { KayitSecici, KAYIT_SECICI_SINIRI, type KayitSeciciOzellikleri } from './KayitSecici';
export { TerimSecici, type TerimSeciciOzellikleri } from './TerimSecici';
export { geciciMi, yeniKisiEtiketi, type FormYeniKisisi } from './yeni-kisi';
export { adayAyrintisi, adayEtiketi, kaynakliAdaylar, type KaynakliAdaylar } from './adaylar';
export { ARAMA_GECIKMESI, hataMetni, sonSonuc, useGecikmeliArama, type AramaDurumu } from './gecikmeli';
export { useYarimKalanlar, YarimKalanlarAlani, type YarimKalanlar } from './yarim-kalanlar';
