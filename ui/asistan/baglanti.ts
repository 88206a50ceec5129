// The assistant's own connection to the vault file, `sohbet`, and the one queue every operation on it
// goes through. It is opened on first use and closed before the vault file is replaced or moved, so
// that no statement of the assistant meets a half-swapped file.
import { cagriFonksiyonu, type CagriFonksiyonu } from '../kopru/cagri';
import { istemciYap, type Istemci } from '../kopru/veritabani';
import { SeriKuyruk } from './kuyruk';

export const SOHBET_BAGLANTISI = 'sohbet';

export interface SohbetBaglantisi {
  istemci: Istemci;
  kuyruk: SeriKuyruk;
}

const kuyruk = new SeriKuyruk();
let acik: Istemci | null = null;

export function sohbetKuyrugu(): SeriKuyruk {
  return kuyruk;
}

async function ac(cagri: CagriFonksiyonu): Promise<Istemci> {
  if (acik !== null) return acik;
  const yol = (await cagri('yol_kasa', {})) as string;
  await cagri('db_ac', { ad: SOHBET_BAGLANTISI, yol, secenekler: { journalKipi: 'wal', mesgulZamanAsimi: 5000 } });
  acik = istemciYap(SOHBET_BAGLANTISI, cagri);
  return acik;
}

// Opens the connection if needed; the opening itself takes its turn in the queue.
export async function sohbetBaglantisi(cagri: CagriFonksiyonu = cagriFonksiyonu()): Promise<SohbetBaglantisi> {
  const istemci = await kuyruk.sirala(() => ac(cagri));
  return { istemci, kuyruk };
}

// Runs one operation on the chat connection in its turn.
export async function sohbette<T>(is: (istemci: Istemci) => Promise<T>, cagri: CagriFonksiyonu = cagriFonksiyonu()): Promise<T> {
  return kuyruk.sirala(async () => is(await ac(cagri)));
}

// Closes after everything already queued; the next use opens it again.
export function sohbetBaglantisiniKapat(cagri: CagriFonksiyonu = cagriFonksiyonu()): Promise<void> {
  return kuyruk.sirala(async () => {
    if (acik === null) return;
    acik = null;
    await cagri('db_kapat', { ad: SOHBET_BAGLANTISI }).catch(() => undefined);
  });
}
