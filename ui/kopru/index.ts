export { cagir, cagriFonksiyonu, type Argumanlar, type CagriFonksiyonu } from './cagri';
export { Kanal } from './kanal';
export { adresiAc, olayiDinle, uygulamaSurumu, yakinlastir, type OlayAdi } from './platform';
export { istemciYap, type Istemci, type Satir, type SqlDegeri, type Yurutucu } from './veritabani';
export { paneldenSec, yolSorucusuKur, type PanelTuru, type YolSorucusu } from './paneller';
