// What shortcuts and menu items ask the shell to do, and doing it. The two sources map onto one set
// of actions so that ⌘T and "Sekme → Yeni Sekme" can never drift apart.
import type { TercihDeposu } from '../ayarlar/tercihler';
import { URUN_SITESI } from './disAdres';
import type { KenarDeposu } from './kenar';
import type { SekmeYoneticisi } from './sekmeler';
import { gecerliYol } from './sekmeler';
import { yol } from './yol';

export type KabukEylemi =
  | { tur: 'yeni-sekme' }
  | { tur: 'sekme-kapat' }
  | { tur: 'geri' }
  | { tur: 'ileri' }
  | { tur: 'sekmeye-gec'; sira: number }
  | { tur: 'kenar' }
  | { tur: 'ayarlar' }
  | { tur: 'hakkinda' }
  | { tur: 'yakinlastir'; yon: -1 | 0 | 1 }
  | { tur: 'site' }
  | { tur: 'guncelleme-denetle' };

export interface EylemOrtami {
  sekmeler: SekmeYoneticisi;
  tercihler: TercihDeposu;
  kenar: KenarDeposu;
  // The allow-listed browser opener.
  adresAc: (url: string) => Promise<void>;
  // The manual update check; it stays silent itself while network features are off.
  guncellemeDenetle?: () => void;
}

// Brings a settings tab to the front and turns it to the given page without a history entry.
export function ayarSayfasinaGit(sekmeler: SekmeYoneticisi, bolum: string): void {
  sekmeler.bolumeGit('ayarlar');
  const sekme = sekmeler.etkinSekme;
  if (!sekme) return;
  const simdiki = gecerliYol(sekme);
  sekmeler.yerindeGuncelle(sekme.id, yol('ayarlar', { ...simdiki.parametreler, bolum }));
}

export function eylemiUygula(eylem: KabukEylemi, o: EylemOrtami): void {
  const { sekmeler } = o;
  switch (eylem.tur) {
    case 'yeni-sekme':
      sekmeler.ac(yol('baslangic'));
      return;
    case 'sekme-kapat':
      if (sekmeler.durum.etkin !== null) sekmeler.kapat(sekmeler.durum.etkin);
      return;
    case 'geri':
      sekmeler.geri();
      return;
    case 'ileri':
      sekmeler.ileri();
      return;
    case 'sekmeye-gec':
      sekmeler.siradakineGec(eylem.sira);
      return;
    case 'kenar':
      o.kenar.gizliDegistir();
      return;
    case 'ayarlar':
      sekmeler.bolumeGit('ayarlar');
      return;
    case 'hakkinda':
      ayarSayfasinaGit(sekmeler, 'hakkinda');
      return;
    case 'yakinlastir':
      o.tercihler.yakinlastirmaAdimla(eylem.yon);
      return;
    case 'site':
      // Nothing to tell the user from a menu item that could not reach the browser.
      o.adresAc(URUN_SITESI).catch(() => undefined);
      return;
    case 'guncelleme-denetle':
      o.guncellemeDenetle?.();
      ayarSayfasinaGit(sekmeler, 'hakkinda');
      return;
  }
}
