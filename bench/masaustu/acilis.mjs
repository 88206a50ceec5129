// Desktop start-up benchmark: cold start of the real window to the UI's first rendered screen, and
// the resident memory of the host and its web processes at rest. Runs under a private Xvfb display.
//
//   node bench/masaustu/acilis.mjs [path/to/tomril] [--tekrar N] [--bilesik]
//
// Each start gets a fresh HOME (no WebKit caches). The time is measured from spawning the program to
// the first contentful paint of the page (WebKit's paint timing, on the same wall clock), and also to
// the first frame after the UI's root has rendered. --bilesik keeps WebKit's
// compositing mode (by default it is off, as in CI, which renders in software).
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';

const argumanlar = process.argv.slice(2);
const ikili = resolve(argumanlar.find((a) => !a.startsWith('--') && !/^\d+$/.test(a)) ?? 'build/tomril');
const tekrar = Number(argumanlar[argumanlar.indexOf('--tekrar') + 1]) || 5;
const bilesik = argumanlar.includes('--bilesik');

function ekranBaslat() {
  const surec = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x900x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  return new Promise((coz, reddet) => {
    let tampon = '';
    surec.stdio[3].on('data', (p) => {
      tampon += p;
      if (tampon.includes('\n')) coz({ ad: `:${tampon.trim()}`, surec });
    });
    surec.once('exit', (k) => reddet(new Error(`Xvfb bitti (${k})`)));
  });
}

function pencereAc(ekran) {
  const dizin = mkdtempSync(join(tmpdir(), 'tomril-olcum-'));
  const ortam = {
    PATH: process.env.PATH,
    LANG: 'C.UTF-8',
    HOME: dizin,
    TOMRIL_KASA: join(dizin, 'kasa', 'kasa.db'),
    DISPLAY: ekran.ad,
    NO_AT_BRIDGE: '1',
    GSETTINGS_BACKEND: 'memory',
    DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(dizin, 'veri-yolu-yok')}`,
    TOMRIL_DENEME_DENETIM: '1',
    ...(bilesik ? {} : { WEBKIT_DISABLE_COMPOSITING_MODE: '1' }),
  };
  const baslangic = Date.now();
  const surec = spawn(ikili, [], { env: ortam, stdio: ['pipe', 'pipe', 'ignore'] });
  const bekleyen = new Map();
  let hazirCoz;
  const hazir = new Promise((coz) => (hazirCoz = coz));
  createInterface({ input: surec.stdout }).on('line', (satir) => {
    const ileti = JSON.parse(satir);
    if (ileti.gozlem === 'hazir') hazirCoz(Date.now());
    else if (bekleyen.has(ileti.no)) {
      bekleyen.get(ileti.no)(ileti);
      bekleyen.delete(ileti.no);
    }
  });
  let sayac = 0;
  const sayfada = (betik) =>
    new Promise((coz, reddet) => {
      const no = ++sayac;
      bekleyen.set(no, (i) => (i.hata ? reddet(new Error(i.hata)) : coz(i.sonuc)));
      surec.stdin.write(JSON.stringify({ no, betik }) + '\n');
    });
  const kapat = () =>
    new Promise((coz) => {
      surec.once('exit', () => {
        rmSync(dizin, { recursive: true, force: true });
        coz();
      });
      surec.stdin.end();
    });
  return { surec, baslangic, hazir, sayfada, kapat };
}

// Wall-clock times (ms since the epoch) of the first contentful paint and of the moment the UI's root
// has rendered content and a frame has been drawn after it.
const ILK_EKRAN = `
  while (!document.getElementById('kok')?.childElementCount) await new Promise((r) => setTimeout(r, 5));
  await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  const boya = performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint');
  return { boya: boya ? performance.timeOrigin + boya.startTime : null, surum: performance.timeOrigin + performance.now() };`;

// The host and every process below it (web process, network process, sandbox helpers).
function agac(kok) {
  const cocuklar = new Map();
  for (const ad of readdirSync('/proc')) {
    if (!/^\d+$/.test(ad)) continue;
    try {
      const stat = readFileSync(`/proc/${ad}/stat`, 'utf8');
      const ebeveyn = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!cocuklar.has(ebeveyn)) cocuklar.set(ebeveyn, []);
      cocuklar.get(ebeveyn).push(Number(ad));
    } catch {
      /* gone meanwhile */
    }
  }
  const sonuc = [];
  const yigin = [kok];
  while (yigin.length) {
    const pid = yigin.pop();
    sonuc.push(pid);
    yigin.push(...(cocuklar.get(pid) ?? []));
  }
  return sonuc;
}

function bellek(pid) {
  const ad = readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  const durum = readFileSync(`/proc/${pid}/status`, 'utf8');
  const rss = Number(/VmRSS:\s+(\d+)/.exec(durum)?.[1] ?? 0) / 1024;
  let pss = 0;
  try {
    pss = Number(/^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))?.[1] ?? 0) / 1024;
  } catch {
    /* not readable */
  }
  return { pid, ad, rss, pss };
}

const ortanca = (d) => [...d].sort((a, b) => a - b)[Math.floor(d.length / 2)];
const mb = (x) => `${x.toFixed(0)} MB`;

const ekran = await ekranBaslat();
const boyalar = [];
const surumler = [];
const hazirlar = [];
let son;
try {
  for (let i = 0; i < tekrar; i++) {
    const p = pencereAc(ekran);
    hazirlar.push((await p.hazir) - p.baslangic);
    const { boya, surum } = await p.sayfada(ILK_EKRAN);
    if (boya !== null) boyalar.push(boya - p.baslangic);
    surumler.push(surum - p.baslangic);
    if (i < tekrar - 1) {
      await p.kapat();
      // The web and network processes of the run before end on their own shortly after the host.
      await new Promise((r) => setTimeout(r, 1500));
    } else son = p;
  }

  // At rest: the last window, a few seconds after its start, untouched.
  await new Promise((r) => setTimeout(r, 5000));
  const surecler = agac(son.surec.pid).map(bellek).filter((b) => b.rss > 0);
  await son.kapat();

  console.log(`Tomril masaustu acilisi (${tekrar} soguk baslangic, ${bilesik ? 'bilesik kip acik' : 'bilesik kip kapali'})`);
  if (boyalar.length)
    console.log(`  ilk boyama (first-contentful-paint): ortanca ${ortanca(boyalar).toFixed(0)} ms, en az ${Math.min(...boyalar).toFixed(0)}, en cok ${Math.max(...boyalar).toFixed(0)}`);
  console.log(`  arayuz koku cizildi:                 ortanca ${ortanca(surumler).toFixed(0)} ms, en az ${Math.min(...surumler).toFixed(0)}, en cok ${Math.max(...surumler).toFixed(0)}`);
  console.log(`  sayfa hazir bildirdi:                ortanca ${ortanca(hazirlar).toFixed(0)} ms`);
  console.log('  dinlenirken bellek (RSS / PSS):');
  for (const b of surecler) console.log(`    ${b.ad.padEnd(22)} ${mb(b.rss).padStart(7)} / ${mb(b.pss)}`);
  const toplam = (alan, suz = () => true) => surecler.filter(suz).reduce((t, b) => t + b[alan], 0);
  const asil = (b) => b.pid === son.surec.pid || b.ad.startsWith('WebKitWebProces');
  console.log(`  host + web sureci:   RSS ${mb(toplam('rss', asil))}, PSS ${mb(toplam('pss', asil))}`);
  console.log(`  tum surec agaci:     RSS ${mb(toplam('rss'))}, PSS ${mb(toplam('pss'))}`);
} finally {
  ekran.surec.kill('SIGTERM');
}
