// The real desktop window under a private Xvfb display, observed through the host's test hook
// (TOMRIL_DENEME_DENETIM=1: scripts on stdin run in the page, answers come back on stdout).
import { execFile, spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { promisify } from 'node:util';
import { IKILI, yalitilmisOrtam } from '../kopru/sunucu';

const calistir = promisify(execFile);

export interface Ekran {
  ad: string; // ":N"
  durdur(): Promise<void>;
}

// Xvfb picks a free display itself and writes its number to fd 3.
export async function ekranBaslat(): Promise<Ekran> {
  const surec = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x900x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const no = await new Promise<string>((coz, reddet) => {
    let tampon = '';
    surec.stdio[3]!.on('data', (parca: Buffer) => {
      tampon += parca.toString();
      if (tampon.includes('\n')) coz(tampon.trim());
    });
    surec.once('exit', (kod) => reddet(new Error(`Xvfb bitti (${kod})`)));
    surec.once('error', reddet);
  });
  return { ad: `:${no}`, durdur: () => bitir(surec, 'SIGTERM') };
}

function bitir(surec: ChildProcess, sinyal: NodeJS.Signals): Promise<void> {
  if (surec.exitCode !== null || surec.signalCode !== null) return Promise.resolve();
  return new Promise((coz) => {
    const zaman = setTimeout(() => surec.kill('SIGKILL'), 10000);
    surec.once('exit', () => {
      clearTimeout(zaman);
      coz();
    });
    surec.kill(sinyal);
  });
}

export function xdotool(ekran: Ekran, ...argumanlar: string[]): Promise<string> {
  return calistir('xdotool', argumanlar, { env: { ...process.env, LANG: 'C.UTF-8', DISPLAY: ekran.ad } }).then((c) => c.stdout.trim());
}

export function ortamYap(dizin: string, ekran: Ekran | null, ek: Record<string, string> = {}): NodeJS.ProcessEnv {
  return {
    ...yalitilmisOrtam(dizin),
    LANG: 'C.UTF-8', // window titles with Turkish letters reach X only in a UTF-8 locale
    XDG_CACHE_HOME: join(dizin, 'onbellek'),
    TOMRIL_KASA: join(dizin, 'kasa', 'kasa.db'),
    // No session bus and no accessibility bus: nothing is started beside the program that could
    // outlive the test.
    ...(ekran
      ? {
          DISPLAY: ekran.ad,
          WEBKIT_DISABLE_COMPOSITING_MODE: '1',
          NO_AT_BRIDGE: '1',
          GSETTINGS_BACKEND: 'memory', // the file panel keeps its settings in dconf otherwise
          DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(dizin, 'oturum-veri-yolu-yok')}`,
        }
      : {}),
    ...ek,
  };
}

export interface Pencere {
  surec: ChildProcess;
  dizin: string;
  hazir: Promise<string>; // resolves with the page's session once the UI has announced itself
  // Runs `betik` as the body of an async function in the page and resolves with its JSON value.
  sayfada<T = unknown>(betik: string): Promise<T>;
  kimlik(): Promise<string>; // the X window id of "Tomril"
  durdur(): Promise<number | null>;
}

export async function pencereAc(ekran: Ekran, ek: Record<string, string> = {}): Promise<Pencere> {
  const dizin = mkdtempSync(join(tmpdir(), 'tomril-masaustu-'));
  const surec = spawn(IKILI, [], {
    env: ortamYap(dizin, ekran, { TOMRIL_DENEME_DENETIM: '1', ...ek }),
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const bekleyenler = new Map<number, { coz: (v: unknown) => void; reddet: (h: Error) => void }>();
  let hazirCoz!: (oturum: string) => void;
  const hazir = new Promise<string>((coz, reddet) => {
    hazirCoz = coz;
    surec.once('exit', (kod) => reddet(new Error(`tomril erken bitti (${kod})`)));
  });
  createInterface({ input: surec.stdout! }).on('line', (satir) => {
    let ileti: { gozlem?: string; oturum?: string; no?: number; sonuc?: unknown; hata?: string };
    try {
      ileti = JSON.parse(satir);
    } catch {
      return;
    }
    if (ileti.gozlem === 'hazir') hazirCoz(ileti.oturum!);
    else if (typeof ileti.no === 'number') {
      const b = bekleyenler.get(ileti.no);
      bekleyenler.delete(ileti.no);
      if (ileti.hata !== undefined) b?.reddet(new Error(ileti.hata));
      else b?.coz(ileti.sonuc);
    }
  });
  let sayac = 0;
  let pencereKimligi: string | undefined;
  return {
    surec,
    dizin,
    hazir,
    sayfada: <T>(betik: string) =>
      new Promise<T>((coz, reddet) => {
        const no = ++sayac;
        bekleyenler.set(no, { coz: coz as (v: unknown) => void, reddet });
        surec.stdin!.write(JSON.stringify({ no, betik }) + '\n');
      }),
    kimlik: async () =>
      (pencereKimligi ??= (await xdotool(ekran, 'search', '--sync', '--onlyvisible', '--name', '^Tomril$')).split('\n')[0]),
    durdur: async () => {
      if (surec.exitCode === null && surec.signalCode === null) {
        const bitti = new Promise<void>((coz) => surec.once('exit', () => coz()));
        surec.stdin!.end(); // the hook ends the run when its input closes
        await Promise.race([bitti, new Promise((coz) => setTimeout(coz, 10000))]);
        await bitir(surec, 'SIGKILL');
      }
      rmSync(dizin, { recursive: true, force: true });
      return surec.exitCode;
    },
  };
}
