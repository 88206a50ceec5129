// The diagnostics report a user pastes into a problem report: versions, the system, where the vault
// is, how much it holds, the Claude Desktop status and the preferences. Nothing in it names or quotes
// a record, and no key or token is ever within the UI's reach, so none can slip in.
import { OKUMA_DURUMLARI } from '../../katalog/degerler';
import { kasaOzeti } from '../../katalog/kasa-ozeti';
import { evKisalt } from '../../katalog/disa-aktarim/bicim';
import { cagriFonksiyonu, type CagriFonksiyonu } from '../../kopru/cagri';
import { uygulamaSurumu } from '../../kopru/platform';
import type { Yurutucu } from '../../kopru/veritabani';
import { kenarSayaclariniOku } from '../../katalog/kenar-sayaclari';
import { claudeGorunumu, type ClaudeDurumu } from './claude-desktop';

export interface SistemBilgisi {
  os_surum: string;
  mimari: string;
}

export interface TaniSayilari {
  seckiEser: number;
  seckiKisi: number;
  yerelEser: number;
  yerelKisi: number;
  okuma: number;
  okunuyor: number;
  onay: number;
}

// Every item is read on its own; null stands for one that could not be read.
export interface TaniVerisi {
  uygulama: string | null;
  paketCekirdek: string | null;
  kasaCekirdek: string | null;
  sema: string | null;
  sistem: SistemBilgisi | null;
  kasaYolu: string | null;
  sayilar: TaniSayilari | null;
  claude: string;
  tercihler: unknown;
}

const BILINMIYOR = 'bilinmiyor';

function deger(x: unknown): string {
  if (x === null || x === undefined) return BILINMIYOR;
  const metin = String(x);
  return metin.trim() === '' ? BILINMIYOR : metin;
}

// The host's system text names the system itself except on macOS, where it is the bare version.
export function sistemAdi(kullaniciAraci: string): string | null {
  return /Macintosh|Mac OS X/.test(kullaniciAraci) ? 'macOS' : null;
}

export function taniRaporu(v: TaniVerisi, sistem: string | null = 'macOS'): string {
  const s = v.sayilar;
  const os = deger(v.sistem?.os_surum);
  return [
    'Tomril tanılama',
    `Tomril: ${deger(v.uygulama)}`,
    `Çekirdek: uygulama ${deger(v.paketCekirdek)}, kasa ${deger(v.kasaCekirdek)}`,
    `Şema: ${deger(v.sema)}`,
    `Sistem: ${sistem ? `${sistem} ` : ''}${os} (${deger(v.sistem?.mimari)})`,
    `Kasa: ${v.kasaYolu ? evKisalt(v.kasaYolu) : BILINMIYOR}`,
    s
      ? `Sayılar: seçki ${s.seckiEser} eser, ${s.seckiKisi} kişi; yerel ${s.yerelEser} eser, ${s.yerelKisi} kişi; ` +
        `okuma ${s.okuma} (okunuyor ${s.okunuyor}); onay bekleyen ${s.onay}`
      : 'Sayılar: okunamadı',
    `Claude Desktop: ${v.claude}`,
    `Ayarlar: ${v.tercihler === null || v.tercihler === undefined ? BILINMIYOR : JSON.stringify(v.tercihler)}`,
  ].join('\n');
}

export interface TaniKaynaklari {
  kasa: Yurutucu;
  paketCekirdekSurum: string | null;
  tercihler: () => unknown;
  cagri?: CagriFonksiyonu;
  surum?: () => Promise<string>;
  simdi?: Date;
}

const okunamazsaNull = <T>(p: Promise<T>): Promise<T | null> => p.then((x) => x ?? null, () => null);

// All reads start together and the report waits for every one; a failure blanks only its own item.
export async function taniVerisiOku(k: TaniKaynaklari): Promise<TaniVerisi> {
  const cagri = k.cagri ?? cagriFonksiyonu();
  const [uygulama, meta, sistem, kasaYolu, ozet, onay, claude] = await Promise.all([
    okunamazsaNull((k.surum ?? uygulamaSurumu)()),
    okunamazsaNull(
      k.kasa.sorgula<{ anahtar: string; deger: unknown }>(
        "SELECT anahtar, deger FROM meta WHERE anahtar IN ('cekirdek_surum', 'sema_surumu')",
      ),
    ),
    okunamazsaNull(cagri('sistem_bilgisi', {}) as Promise<SistemBilgisi>),
    okunamazsaNull(cagri('yol_kasa', {}) as Promise<string>),
    okunamazsaNull(kasaOzeti(k.kasa)),
    kenarSayaclariniOku(k.kasa).then(
      (s) => s.onay,
      () => 0,
    ),
    okunamazsaNull(cagri('claude_durumu', {}) as Promise<ClaudeDurumu>),
  ]);
  const metaDegeri = (ad: string) => {
    const x = meta?.find((m) => m.anahtar === ad)?.deger;
    return x === null || x === undefined ? null : String(x);
  };
  const okumalar = ozet?.kullanici?.okuma;
  let tercihler: unknown = null;
  try {
    tercihler = structuredClone(k.tercihler());
  } catch {
    // an unreadable preferences object is reported as unknown
  }
  return {
    uygulama: uygulama || null,
    paketCekirdek: k.paketCekirdekSurum,
    kasaCekirdek: metaDegeri('cekirdek_surum'),
    sema: metaDegeri('sema_surumu'),
    sistem,
    kasaYolu: typeof kasaYolu === 'string' && kasaYolu !== '' ? kasaYolu : null,
    sayilar:
      ozet && okumalar
        ? {
            seckiEser: ozet.secki.eser,
            seckiKisi: ozet.secki.kisi,
            yerelEser: ozet.kullanici.yerel_eser,
            yerelKisi: ozet.kullanici.yerel_kisi,
            okuma: OKUMA_DURUMLARI.reduce((a, d) => a + (okumalar[d] ?? 0), 0),
            okunuyor: okumalar.okunuyor,
            onay,
          }
        : null,
    claude: claudeGorunumu(claude, (k.simdi ?? new Date()).getTime()).metin,
    tercihler,
  };
}

export const KOPYALANDI = 'Panoya kopyalandı.';
export const PANO_YOK = 'Pano kullanılamadı; metni seçip kopyalayın:';

// Writes the text to the clipboard; false when the clipboard is missing or refuses.
export async function panoyaYaz(metin: string, pano: Pick<Clipboard, 'writeText'> | undefined = globalThis.navigator?.clipboard): Promise<boolean> {
  if (!pano) return false;
  try {
    await pano.writeText(metin);
    return true;
  } catch {
    return false;
  }
}
