// Shared building blocks of every screen. Colours come only from the theme tokens in stil.css.
export { AcilirPanel, AcilirPanelCapasi, AcilirPanelIcerigi, AcilirPanelKapat, AcilirPanelTetigi } from './AcilirPanel';
export { AcKapa, type AcKapaOzellikleri } from './AcKapa';
export { AltSekmeIcerigi, AltSekmeListesi, AltSekmeler, AltSekmeTetigi } from './AltSekmeler';
export { AramaliSecici, katla, seciciSuz, type AramaliSeciciOzellikleri, type SeciciOgesi } from './AramaliSecici';
export {
  Diyalog,
  DiyalogAciklamasi,
  DiyalogAlti,
  DiyalogBasligi,
  DiyalogIcerigi,
  DiyalogKapat,
  DiyalogTetigi,
  DiyalogUstu,
  OnayDiyalogu,
  type OnayDiyaloguOzellikleri,
} from './Diyalog';
export { Dugme, dugmeSinifi, type DugmeBoyutu, type DugmeOzellikleri, type DugmeTuru } from './Dugme';
export { DurumSatiri, HataSatiri, IletiSatiri } from './Durum';
export { Etiket, Girdi } from './Girdi';
export { TarihGirdisi } from './TarihGirdisi';
export { tarihiCoz, tarihiGoster } from './tarih-bicimi';
export { Kart, KartAciklamasi, KartAlti, KartBasligi, KartIcerigi, KartUst } from './Kart';
export { Rozet, type RozetTuru } from './Rozet';
export { SecenekGrubu } from './SecenekGrubu';
export { Secim, type Secenek } from './Secim';
export { sinif } from './sinif';
export { ZorlukCubugu, zorlukDerecesi } from './ZorlukCubugu';
