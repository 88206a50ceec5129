// What the vault location section shows and allows, from the vault's location and the Claude
// Desktop status; kept apart from the component so that the rules can be read and tested alone.

export interface KasaKonumBilgisi {
  yol: string;
  isaretli: boolean;
  ortam_ezmesi: boolean;
}

// The parts of the Claude Desktop status the move depends on.
export interface ClaudeDurumOzeti {
  desteklenmiyor?: boolean;
  okunamadi?: boolean;
  eklenti?: { guncel: boolean | null } | null;
}

export interface TasimaUygunlugu {
  uygun: boolean;
  not: string | null;
  // Whether the note ends with the link to the AI settings.
  yapayZekaBaglantisi: boolean;
}

export const TASIMA_NOTLARI = {
  okunamadi: 'Kasanın yeri okunamadı.',
  ortam: 'Geliştirme kasası (TOMRIL_KASA): taşıma kapalı.',
  eskiEklenti: 'Önce Claude eklentisini güncelleyin: eski eklenti kasanın yeni yerini bilmez.',
  claudeBilinmiyor:
    "Claude eklentisinin durumu okunamadı. Eklenti kuruluysa taşımadan sonra Ayarlar → Yapay zekâ'dan güncel olduğuna bakın.",
} as const;

// `claude` is null when the status could not be had at all (the command failed or is missing).
export function tasimaUygunlugu(konum: KasaKonumBilgisi | null, claude: ClaudeDurumOzeti | null): TasimaUygunlugu {
  if (konum === null) return { uygun: false, not: TASIMA_NOTLARI.okunamadi, yapayZekaBaglantisi: false };
  if (konum.ortam_ezmesi) return { uygun: false, not: TASIMA_NOTLARI.ortam, yapayZekaBaglantisi: false };
  // A platform without Claude Desktop has no extension that could hold the old path.
  if (claude?.desteklenmiyor === true) return { uygun: true, not: null, yapayZekaBaglantisi: false };
  if (claude?.eklenti && claude.eklenti.guncel === false)
    return { uygun: false, not: TASIMA_NOTLARI.eskiEklenti, yapayZekaBaglantisi: true };
  if (claude === null || claude.okunamadi === true || (claude.eklenti != null && claude.eklenti.guncel == null))
    return { uygun: true, not: TASIMA_NOTLARI.claudeBilinmiyor, yapayZekaBaglantisi: true };
  return { uygun: true, not: null, yapayZekaBaglantisi: false };
}

// The user's home folder shortened to "~" (macOS and Linux home folders).
export function kisaYol(yol: string): string {
  const m = /^\/(?:Users|home)\/[^/]+(?=\/|$)/.exec(yol);
  return m ? `~${yol.slice(m[0].length)}` : yol;
}

export function onayMetinleri(hedef: string | null): { baslik: string; metin: string } {
  return hedef === null
    ? { baslik: 'Kasa varsayılan yerine dönsün mü?', metin: 'Kasa uygulamanın veri klasörüne döner. Önce bir yedek alınır.' }
    : {
        baslik: 'Kasa taşınsın mı?',
        metin: `Kasa ${kisaYol(hedef)} klasörüne taşınır. Önce bir yedek alınır; yedekler uygulamanın veri klasöründe kalır.`,
      };
}
