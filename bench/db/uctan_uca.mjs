// End to end: a 10,000-row x 10-column query through the test bridge (HTTP, host, JSON, parse in
// Node) against better-sqlite3 reading the same file in this process; and 100,000 inserts in one
// transaction both ways. A measurement, never a pass/fail test. Usage: node --expose-gc uctan_uca.mjs <tomril>
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { request } from 'node:http';
import { createInterface } from 'node:readline';
import Database from 'better-sqlite3';

const IKILI = resolve(process.argv[2] ?? 'build/tomril');
const TUR = Number(process.env.TUR ?? 25);
const EKLEME_TUR = Number(process.env.EKLEME_TUR ?? 11);
const TIK = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim());
const SATIR = 10_000;
const EKLEME = 100_000;
const SORGU = 'SELECT id, n1, n2, r1, r2, r3, baslik, yazar, yer, notlar FROM eser ORDER BY id';
const EKLE = 'INSERT INTO okuma(sayfa, puan, not_metni) VALUES (?, ?, ?)';

const basliklar = ['Çalıkuşu', 'Saatleri Ayarlama Enstitüsü', 'İnce Memed', 'Tutunamayanlar', 'Kürk Mantolu Madonna', 'Huzur', 'Sessiz Ev', 'Aylak Adam'];
const yazarlar = ['Reşat Nuri Güntekin', 'Ahmet Hamdi Tanpınar', 'Yaşar Kemal', 'Oğuz Atay', 'Sabahattin Ali', 'Orhan Pamuk', 'Yusuf Atılgan'];
const yerler = ['İstanbul', 'Ankara', 'İzmir', 'Çukurova', 'Eskişehir', 'Muğla'];

const dizin = mkdtempSync(join(tmpdir(), 'tomril-bench-'));
const yol = join(dizin, 'kasa.db');

// The same rows as the host-side benchmark.
const db = new Database(yol);
db.pragma('journal_mode = wal');
db.exec(`CREATE TABLE eser(id INTEGER PRIMARY KEY, n1 INTEGER, n2 INTEGER, r1 REAL, r2 REAL, r3 REAL,
           baslik TEXT, yazar TEXT, yer TEXT, notlar TEXT);
         CREATE TABLE okuma(id INTEGER PRIMARY KEY, sayfa INTEGER, puan REAL, not_metni TEXT);`);
const doldur = db.prepare('INSERT INTO eser VALUES (?,?,?,?,?,?,?,?,?,?)');
db.transaction(() => {
  for (let i = 1; i <= SATIR; i++)
    doldur.run(i, 1850 + (i % 170), i * 104729, i / 7, 3.5 + (i % 3) * 0.5, 1e-3 * i,
      `${basliklar[i % 8]} (${i}. baskı)`, yazarlar[i % 7], yerler[i % 6],
      `Okunacaklar listesinde; ödünç verildi, geri gelmedi — ${i * 7}`);
})();

const surec = spawn(IKILI, ['--sunucu'], {
  env: { PATH: process.env.PATH ?? '/usr/bin:/bin', HOME: dizin, XDG_STATE_HOME: join(dizin, 'durum') },
  stdio: ['pipe', 'pipe', 'inherit'],
});
const { adres, belirtec } = JSON.parse(
  await new Promise((coz, reddet) => {
    createInterface({ input: surec.stdout }).once('line', coz);
    surec.once('error', reddet);
  }),
);
// Node's fetch asks for compressed answers by default; `sikistirmasiz` asks for the plain text, as
// the desktop transport gets it.
async function cagir(komut, argumanlar, sikistirmasiz = false) {
  const yanit = await fetch(`${adres}/cagri/${komut}`, {
    method: 'POST',
    headers: {
      'X-Tomril-Belirtec': belirtec,
      'Content-Type': 'application/json',
      ...(sikistirmasiz ? { 'Accept-Encoding': 'identity' } : {}),
    },
    body: JSON.stringify(argumanlar),
  });
  const veri = await yanit.json();
  if (typeof veri.hata === 'string') throw new Error(veri.hata);
  return veri.sonuc;
}

// Bulk writes through Node's own HTTP client, the body encoded to UTF-8 once: Node's fetch spends more
// CPU streaming a 5 MB text than the host spends reading and binding it (both figures are printed),
// and a web view hands its body to the network code without that cost.
function httpIleCagir(komut, argumanlar) {
  const govde = Buffer.from(JSON.stringify(argumanlar));
  return new Promise((coz, reddet) => {
    const istek = request(
      `${adres}/cagri/${komut}`,
      { method: 'POST', headers: { 'X-Tomril-Belirtec': belirtec, 'Content-Type': 'application/json', 'Content-Length': govde.length } },
      (yanit) => {
        const parcalar = [];
        yanit.on('data', (p) => parcalar.push(p));
        yanit.on('end', () => {
          const veri = JSON.parse(Buffer.concat(parcalar).toString('utf8'));
          if (typeof veri.hata === 'string') reddet(new Error(veri.hata));
          else coz(veri.sonuc);
        });
      },
    );
    istek.on('error', reddet);
    istek.end(govde);
  });
}

const ortanca = (dizi) => [...dizi].sort((a, b) => a - b)[Math.floor(dizi.length / 2)];
// Processor time of the host process in ms (user + system), from /proc.
function hostIslemci() {
  const alanlar = readFileSync(`/proc/${surec.pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return ((Number(alanlar[11]) + Number(alanlar[12])) * 1000) / TIK;
}
// Wall time and processor time of both processes: on a busy machine the processor time is the steadier figure.
// Each side starts from a collected heap (node --expose-gc): otherwise one side's garbage, such as the
// bridge's 5 MB request text, is collected during the other side's turn and counted there.
async function olc(is) {
  globalThis.gc?.();
  const h = hostIslemci();
  const c = process.cpuUsage();
  const t = performance.now();
  await is();
  const duvar = performance.now() - t;
  const d = process.cpuUsage(c);
  return { duvar, islemci: (d.user + d.system) / 1000 + (hostIslemci() - h) };
}

try {
  await cagir('db_ac', { ad: 'kasa', yol, secenekler: { journalKipi: 'wal', mesgulZamanAsimi: 5000 } });

  // Query: the sides alternate so that the machine's load falls on all of them alike.
  const olcumler = { kopru: [], kopru_sikistirmasiz: [], better_sqlite3: [] };
  const sorgu = db.prepare(SORGU);
  const kopruden = (sikistirmasiz) => async () => {
    const satirlar = await cagir('db_sorgula', { ad: 'kasa', sql: SORGU, parametreler: [] }, sikistirmasiz);
    if (satirlar.length !== SATIR) throw new Error('satir sayisi');
  };
  for (let i = 0; i < TUR + 3; i++) {
    const a = await olc(kopruden(false));
    const b = await olc(kopruden(true));
    const c = await olc(async () => {
      if (sorgu.all().length !== SATIR) throw new Error('satir sayisi');
    });
    if (i < 3) continue; // the first rounds warm everything up
    olcumler.kopru.push(a);
    olcumler.kopru_sikistirmasiz.push(b);
    olcumler.better_sqlite3.push(c);
  }

  // Bulk insert in one transaction.
  const liste = Array.from({ length: EKLEME }, (_, i) => [(i % 900) + 1, 1 + (i % 9) * 0.5, `Çok beğendim, yeniden okunacak ${i}`]);
  const ekle = db.prepare(EKLE);
  const topluPeer = db.transaction((l) => {
    for (const s of l) ekle.run(s[0], s[1], s[2]);
  });
  const ekleme = { kopru: [], kopru_fetch: [], better_sqlite3: [] };
  const topluKopruden = (gonder) => async () => {
    const t = await gonder('db_islem_basla', { ad: 'kasa' });
    await gonder('db_calistir_coklu', { ad: t, sql: EKLE, liste });
    await gonder('db_islem_bitir', { tutamac: t, isle: true });
  };
  for (let i = 0; i < EKLEME_TUR + 2; i++) {
    const tur = {};
    db.exec('DELETE FROM okuma');
    tur.kopru = await olc(topluKopruden(httpIleCagir));
    db.exec('DELETE FROM okuma');
    tur.kopru_fetch = await olc(topluKopruden((komut, argumanlar) => cagir(komut, argumanlar, true)));
    db.exec('DELETE FROM okuma');
    tur.better_sqlite3 = await olc(async () => topluPeer(liste));
    if (i < 2) continue; // warming up, as for the query
    for (const [ad, olcum] of Object.entries(tur)) ekleme[ad].push(olcum);
  }

  const ozet = (olcum) => ({
    duvar_ms: +ortanca(olcum.map((o) => o.duvar)).toFixed(1),
    islemci_ms: +ortanca(olcum.map((o) => o.islemci)).toFixed(1),
  });
  const sonuc = { sorgu: {}, ekleme: {} };
  for (const [ad, olcum] of Object.entries(olcumler)) sonuc.sorgu[ad] = ozet(olcum);
  for (const [ad, olcum] of Object.entries(ekleme)) sonuc.ekleme[ad] = ozet(olcum);
  const oran = (a, b, k) => +(a[k] / b[k]).toFixed(2);
  const p = sonuc.sorgu.better_sqlite3;
  sonuc.sorgu_orani = {
    kopru_duvar: oran(sonuc.sorgu.kopru, p, 'duvar_ms'),
    kopru_islemci: oran(sonuc.sorgu.kopru, p, 'islemci_ms'),
    sikistirmasiz_duvar: oran(sonuc.sorgu.kopru_sikistirmasiz, p, 'duvar_ms'),
    sikistirmasiz_islemci: oran(sonuc.sorgu.kopru_sikistirmasiz, p, 'islemci_ms'),
  };
  const hizOrani = (kopru) => ({
    duvar: oran(sonuc.ekleme.better_sqlite3, kopru, 'duvar_ms'),
    islemci: oran(sonuc.ekleme.better_sqlite3, kopru, 'islemci_ms'),
  });
  sonuc.ekleme_hiz_orani = hizOrani(sonuc.ekleme.kopru);
  sonuc.ekleme_hiz_orani_fetch = hizOrani(sonuc.ekleme.kopru_fetch);
  console.log(JSON.stringify(sonuc, null, 2));
} finally {
  surec.stdin.end();
  await new Promise((coz) => (surec.exitCode !== null ? coz() : surec.once('exit', coz)));
  db.close();
  rmSync(dizin, { recursive: true, force: true });
}
