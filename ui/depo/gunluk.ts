// A line in the application's log from the UI. Logging must never fail the work it describes, so
// a refusal of the host is swallowed.
import { cagriFonksiyonu, type CagriFonksiyonu } from '../kopru/cagri';

export type GunlukDuzeyi = 'info' | 'warn' | 'error';

export async function gunluk(duzey: GunlukDuzeyi, metin: string, cagri: CagriFonksiyonu = cagriFonksiyonu()): Promise<void> {
  try {
    await cagri('gunluge_yaz', { duzey, mesaj: metin });
  } catch {
    // nothing to do: there is no other place to report it
  }
}
