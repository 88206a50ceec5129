// Exporting the vault to a folder: the files go to the host in batches (so the screen can tell how far
// it is and memory stays bounded), then the vault copy is made under a temporary name and renamed into
// place, so neither a failure nor a killed process leaves a cut file under a final name.
import { gunluk } from '../../depo/gunluk';
import { cagriFonksiyonu, type CagriFonksiyonu } from '../../kopru/cagri';
import { paneldenSec } from '../../kopru/paneller';
import { uygulamaSurumu } from '../../kopru/platform';
import type { Yurutucu } from '../../kopru/veritabani';
import { klasorAdi } from './bicim';
import { disaAktarimDosyalari, kayitToplami, sayilariOku, type DisaAktarimDosyasi } from './olustur';

export const KLASOR_SORUSU = 'Dışa aktarımın konacağı klasörü seçin';

export type DisaAktarimAdimi = 'okuma' | 'yazma' | 'kopya';

export interface DisaAktarimIlerlemesi {
  adim: DisaAktarimAdimi;
  yazilan: number; // records written so far
  toplam: number;
}

// A batch closes at this many characters of content or this many files, whichever comes first.
const PARTI_METNI = 2_000_000;
const PARTI_DOSYASI = 500;

const GECICI_KOPYA = '.kasa.db.yaziliyor';

export interface DisaAktarimSecenekleri {
  hedef: string; // the folder the user picked
  an?: Date;
  surum?: string | null;
  ilerleme?: (i: DisaAktarimIlerlemesi) => void;
  cagri?: CagriFonksiyonu;
}

// Writes the export into a new folder inside `hedef` and returns that folder's path. `y` is the
// vault client outside any transaction: the vault copy must not run inside one.
export async function klasoreAktar(y: Yurutucu, s: DisaAktarimSecenekleri): Promise<string> {
  const cagri = s.cagri ?? cagriFonksiyonu();
  const an = s.an ?? new Date();
  const sayilar = await sayilariOku(y);
  const toplam = kayitToplami(sayilar);
  let yazilan = 0;
  s.ilerleme?.({ adim: 'okuma', yazilan, toplam });

  let klasor: string | null = null;
  let parti: DisaAktarimDosyasi[] = [];
  let partiMetni = 0;
  const gonder = async () => {
    const dosyalar = parti.map(({ yol, icerik }) => ({ yol, icerik }));
    if (klasor === null) klasor = (await cagri('disa_aktarim_yaz', { hedef: s.hedef, ad: klasorAdi(an), dosyalar })) as string;
    else await cagri('disa_aktarim_ekle', { klasor, dosyalar });
    yazilan += parti.reduce((t, d) => t + d.kayit, 0);
    parti = [];
    partiMetni = 0;
    s.ilerleme?.({ adim: 'yazma', yazilan, toplam });
  };
  for await (const d of disaAktarimDosyalari(y, { an, surum: s.surum ?? null, sayilar })) {
    parti.push(d);
    partiMetni += d.icerik.length;
    if (partiMetni >= PARTI_METNI || parti.length >= PARTI_DOSYASI) await gonder();
  }
  await gonder();
  const yol = klasor as unknown as string;

  s.ilerleme?.({ adim: 'kopya', yazilan, toplam });
  await y.calistir('VACUUM INTO ?', [`${yol}/${GECICI_KOPYA}`]);
  await cagri('disa_aktarim_adlandir', { klasor: yol, eski: GECICI_KOPYA, yeni: 'kasa.db' });
  return yol;
}

// The whole action behind "Dışa aktar…": pick a folder (none: nothing happens, null), export, log and
// reveal the folder. Logging and revealing never fail the export.
export async function disaAktar(
  y: Yurutucu,
  ilerleme?: (i: DisaAktarimIlerlemesi) => void,
  cagri: CagriFonksiyonu = cagriFonksiyonu(),
  surumOku: () => Promise<string> = uygulamaSurumu,
): Promise<string | null> {
  const hedef = await paneldenSec(cagri, 'klasor', KLASOR_SORUSU);
  if (hedef === null) return null;
  let surum: string | null = null;
  try {
    surum = (await surumOku()) || null;
  } catch {
    surum = null;
  }
  const yol = await klasoreAktar(y, { hedef, surum, ilerleme, cagri });
  await gunluk('info', `Dışa aktarıldı: ${yol}`, cagri);
  await cagri('konumu_goster', { yol }).catch(() => undefined);
  return yol;
}
