// Starts the real host as a test bridge (`tomril --sunucu`) in an isolated home, and calls it the
// way the UI's override hook expects.
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import type { CagriFonksiyonu } from '../../ui/kopru';

export const IKILI = resolve(process.env.TOMRIL_IKILI ?? 'build/tomril');

export interface TestSunucusu {
  adres: string;
  belirtec: string;
  dizin: string; // the isolated HOME; XDG folders and the vault live under it
  pid: number;
  cagri: CagriFonksiyonu;
  durdur(): Promise<void>;
  // Kills the host with SIGKILL, leaving it no chance to clean up, and waits until it is gone.
  oldur(): Promise<void>;
}

// The environment of a host confined to one temporary folder: home and XDG folders live under it.
export function yalitilmisOrtam(dizin: string): Record<string, string> {
  return {
    PATH: process.env.PATH ?? '/usr/bin:/bin',
    HOME: dizin,
    XDG_DATA_HOME: join(dizin, 'veri'),
    XDG_STATE_HOME: join(dizin, 'durum'),
    XDG_CONFIG_HOME: join(dizin, 'ayar'),
  };
}

// `dizin` starts the host again in the home of an earlier one (after it was killed, for instance).
export async function sunucuBaslat(
  ortam: Record<string, string> = {},
  ikili = IKILI,
  dizin = mkdtempSync(join(tmpdir(), 'tomril-test-')),
): Promise<TestSunucusu> {
  const surec: ChildProcess = spawn(ikili, ['--sunucu'], {
    env: {
      ...yalitilmisOrtam(dizin),
      TOMRIL_KASA: join(dizin, 'kasa', 'kasa.db'),
      ...ortam,
    },
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const ilkSatir = await new Promise<string>((coz, reddet) => {
    const satirlar = createInterface({ input: surec.stdout! });
    satirlar.once('line', (satir) => coz(satir));
    surec.once('exit', (kod) => reddet(new Error(`tomril --sunucu erken bitti (${kod})`)));
    surec.once('error', reddet);
  });
  const { adres, belirtec } = JSON.parse(ilkSatir) as { adres: string; belirtec: string };

  const cagri: CagriFonksiyonu = async (komut, argumanlar) => {
    const yanit = await fetch(`${adres}/cagri/${encodeURIComponent(komut)}`, {
      method: 'POST',
      headers: { 'X-Tomril-Belirtec': belirtec, 'Content-Type': 'application/json' },
      body: JSON.stringify(argumanlar ?? {}),
    });
    const veri = (await yanit.json()) as { sonuc?: unknown; hata?: string; parcalar?: unknown[] };
    if (typeof veri.hata === 'string') throw veri.hata;
    return 'parcalar' in veri ? { parcalar: veri.parcalar } : veri.sonuc;
  };

  const durdur = async () => {
    if (surec.exitCode === null && surec.signalCode === null) {
      const bitti = new Promise((coz) => surec.once('exit', coz));
      surec.stdin!.end(); // the bridge ends when its stdin closes
      await bitti;
    }
    rmSync(dizin, { recursive: true, force: true });
  };
  const oldur = async () => {
    if (surec.exitCode !== null || surec.signalCode !== null) return;
    const bitti = new Promise((coz) => surec.once('exit', coz));
    surec.kill('SIGKILL');
    await bitti;
  };
  return { adres, belirtec, dizin, pid: surec.pid!, cagri, durdur, oldur };
}
