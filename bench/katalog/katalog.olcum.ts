// Times the catalogue lists and the duplicate scan on a synthetic vault through the real host.
// Prints medians; it asserts nothing about time.
import { readdirSync, readFileSync } from 'node:fs';
import { describe, it } from 'vitest';
import { eserListesiSorgusu, type EserSuzgeci } from '../../ui/katalog/eser-listesi';
import { esTaramasi } from '../../ui/katalog/esler';
import { katlaSql } from '../../ui/katalog/katlama';
import { katlaIslevi } from '../../ui/katalog/katlama-islevi';
import { kisiListesiSorgusu, type KisiSuzgeci } from '../../ui/katalog/kisi-listesi';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { olcumKasasiAc } from './olcum-kasasi';
import { ESER_SAYISI, KISI_SAYISI } from './sentetik-kasa';

// The machines are shared, so wall time swings with the load: besides the median and the fastest run,
// the host's own CPU time per call is read from /proc (the bridge process whose HOME is this run's).
function hostSureci(): string {
  const dizin = testSunucusu().dizin;
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const komut = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (komut.includes('--sunucu') && readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').includes(`HOME=${dizin}`)) return pid;
    } catch {
      // a process that ended meanwhile
    }
  }
  throw new Error('kopru sureci bulunamadi');
}

function hostCpuMs(pid: string): number {
  const alanlar = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return ((Number(alanlar[11]) + Number(alanlar[12])) * 1000) / 100; // utime + stime, in ticks of 10 ms
}

async function olc(ad: string, is: () => Promise<unknown>, tekrar = 20, isinma = 2): Promise<void> {
  const pid = hostSureci();
  for (let i = 0; i < isinma; i++) await is();
  const sureler: number[] = [];
  let sonuc: unknown;
  const cpuBas = hostCpuMs(pid);
  for (let i = 0; i < tekrar; i++) {
    const bas = performance.now();
    sonuc = await is();
    sureler.push(performance.now() - bas);
  }
  const cpu = (hostCpuMs(pid) - cpuBas) / tekrar;
  sureler.sort((a, b) => a - b);
  const ortanca = sureler[Math.floor(sureler.length / 2)];
  const ozet = Array.isArray(sonuc) ? `${sonuc.length} satir` : JSON.stringify(sonuc);
  console.log(
    `${ad.padEnd(52)} ortanca ${ortanca.toFixed(1).padStart(6)} ms  en iyi ${sureler[0].toFixed(1).padStart(6)} ms  host CPU ${cpu.toFixed(1).padStart(6)} ms  (${ozet})`,
  );
}

describe('katalog olcumu', () => {
  it(`${ESER_SAYISI} eser, ${KISI_SAYISI} kisi`, async () => {
    const { k, bilgi } = await olcumKasasiAc();
    const { kokDisiplin, kokRol, yerelEser } = bilgi;

    const eser = async (ad: string, s: EserSuzgeci) => {
      const q = eserListesiSorgusu(s);
      await olc(`eserler ${ad}: pencere`, () => k.sorgula(q.sql, q.parametreler));
      await olc(`eserler ${ad}: sayim`, async () => (await k.sorgula(q.sayimSql, q.sayimParametreleri))[0]);
    };
    const kisi = async (ad: string, s: KisiSuzgeci) => {
      const q = kisiListesiSorgusu(s);
      await olc(`kisiler ${ad}: pencere`, () => k.sorgula(q.sql, q.parametreler));
      await olc(`kisiler ${ad}: sayim`, async () => (await k.sorgula(q.sayimSql, q.sayimParametreleri))[0]);
    };

    await eser('metin + terim, baslik, 30', { metin: 'Deniz', terimler: [kokDisiplin], siralama: 'baslik', limit: 30, atla: 0 });
    await eser('metin + terim, baslik, 30 (atla 300)', { metin: 'Deniz', terimler: [kokDisiplin], siralama: 'baslik', limit: 30, atla: 300 });
    await eser('suzgecsiz, baslik, 30', { siralama: 'baslik', limit: 30, atla: 0 });
    await eser('yalniz metin, baslik, 30', { metin: 'ışık', limit: 30, atla: 0 });
    await kisi('metin + rol, ad, 30', { metin: 'ah', roller: [kokRol], siralama: 'ad', limit: 30, atla: 0 });
    await kisi('suzgecsiz, ad, 30', { siralama: 'ad', limit: 30, atla: 0 });
    await kisi('suzgecsiz, yazar zorlugu, 30', { siralama: 'zorluk', limit: 30, atla: 0 });
    await olc('es taramasi: bir yerel eser x butun cekirdek', () => esTaramasi(k, { tur: 'eser', id: yerelEser }));
    // After a core merge: every local work and person against the whole core. The comparison keeps
    // Node busy for seconds; on a loaded machine the bridge may drop its idle connection meanwhile.
    try {
      await olc('es taramasi: butun yereller x butun cekirdek', () => esTaramasi(k), 1, 0);
    } catch (hata) {
      console.log(`es taramasi: butun yereller x butun cekirdek: kopru hatasi (${String(hata)})`);
    }

    // The same title scan with the nested REPLACE fold, once, for comparison.
    for (const [ad, katla] of [['kayitli islev', katlaIslevi], ['ic ice REPLACE', katlaSql]] as const) {
      const bas2 = performance.now();
      const [s] = await k.sorgula(`SELECT COUNT(*) AS n FROM eser e WHERE instr(${katla('e.baslik')}, ?) > 0`, ['deniz']);
      console.log(`baslik taramasi, ${ad}: ${(performance.now() - bas2).toFixed(1)} ms (${JSON.stringify(s)})`);
    }
  });
});
