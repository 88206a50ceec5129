// Times the catalogue lists and the duplicate scan on a synthetic vault through the real host.
// Prints medians; it asserts nothing about time.
import { readdirSync, readFileSync } from 'node:fs';
import { describe, it } from 'vitest';
import { eserListesiSorgusu, type EserSuzgeci } from '../../ui/katalog/eser-listesi';
import { esTaramasi } from '../../ui/katalog/esler';
import { katlaSql } from '../../ui/katalog/katlama';
import { katlaIslevi } from '../../ui/katalog/katlama-islevi';
import { katliDizinHazir, katliDizinKur } from '../../ui/katalog/katli-dizin';
import { kisiListesiSorgusu, type KisiSuzgeci, YAZAR_ZORLUGU } from '../../ui/katalog/kisi-listesi';
import { eserTerimSayilari, kisiTerimSayilari } from '../../ui/katalog/terim-agaci';
import { cagir } from '../../ui/kopru/cagri';
import { istemciYap } from '../../ui/kopru/veritabani';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { OLCUM_KASASI, olcumKasasiAc } from './olcum-kasasi';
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

interface Olcum {
  ortanca: number;
  cpu: number;
  sonuc: unknown;
}

async function olc(ad: string, is: () => Promise<unknown>, tekrar = 20, isinma = 2): Promise<Olcum> {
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
  return { ortanca, cpu, sonuc };
}

// Plain statement against the one over the folded copies, in the same run: both figures, the ratio,
// and whether both gave the same rows.
async function karsilastir(
  ad: string,
  duz: { pencere: () => Promise<unknown>; sayim: () => Promise<unknown> },
  katli: { pencere: () => Promise<unknown>; sayim: () => Promise<unknown> },
  tekrar = 20,
): Promise<void> {
  const dp = await olc(`${ad}: pencere`, duz.pencere, tekrar);
  const ds = await olc(`${ad}: sayim`, duz.sayim, tekrar);
  const kp = await olc(`${ad}: pencere (katli)`, katli.pencere, tekrar);
  const ks = await olc(`${ad}: sayim (katli)`, katli.sayim, tekrar);
  const ayni = JSON.stringify(dp.sonuc) === JSON.stringify(kp.sonuc) && JSON.stringify(ds.sonuc) === JSON.stringify(ks.sonuc);
  const toplam = (a: Olcum, b: Olcum, k: 'cpu' | 'ortanca') => (a[k] + b[k]).toFixed(1);
  console.log(
    `  => ${ad}: ifade + sayim host CPU ${toplam(dp, ds, 'cpu')} -> ${toplam(kp, ks, 'cpu')} ms ` +
      `(oran ${((kp.cpu + ks.cpu) / Math.max(0.1, dp.cpu + ds.cpu)).toFixed(2)}), duvar ortancasi ${toplam(dp, ds, 'ortanca')} -> ${toplam(kp, ks, 'ortanca')} ms, ` +
      `ayni sonuc: ${ayni ? 'evet' : 'HAYIR'}`,
  );
}

describe('katalog olcumu', () => {
  it(`${ESER_SAYISI} eser, ${KISI_SAYISI} kisi`, async () => {
    const { k, bilgi } = await olcumKasasiAc();
    const { kokDisiplin, kokRol, yerelEser } = bilgi;

    const kur = await olc('katli kopyalarin kurulumu', () => katliDizinKur(k), 1, 0);
    console.log(`  => katli kopyalar ${kur.cpu.toFixed(0)} ms host CPU ile kuruldu`);

    const eser = async (ad: string, s: EserSuzgeci) => {
      const d = eserListesiSorgusu(s);
      const q = eserListesiSorgusu(s, true);
      await karsilastir(
        `eserler ${ad}`,
        { pencere: () => k.sorgula(d.sql, d.parametreler), sayim: async () => (await k.sorgula(d.sayimSql, d.sayimParametreleri))[0] },
        { pencere: () => k.sorgula(q.sql, q.parametreler), sayim: async () => (await k.sorgula(q.sayimSql, q.sayimParametreleri))[0] },
      );
    };
    const kisi = async (ad: string, s: KisiSuzgeci, tekrar = 20) => {
      const d = kisiListesiSorgusu(s);
      const q = kisiListesiSorgusu(s, true);
      await karsilastir(
        `kisiler ${ad}`,
        { pencere: () => k.sorgula(d.sql, d.parametreler), sayim: async () => (await k.sorgula(d.sayimSql, d.sayimParametreleri))[0] },
        { pencere: () => k.sorgula(q.sql, q.parametreler), sayim: async () => (await k.sorgula(q.sayimSql, q.sayimParametreleri))[0] },
        tekrar,
      );
    };

    await eser('metin + terim, baslik, 30', { metin: 'Deniz', terimler: [kokDisiplin], siralama: 'baslik', limit: 30, atla: 0 });
    await eser('metin + terim, baslik, 30 (atla 300)', { metin: 'Deniz', terimler: [kokDisiplin], siralama: 'baslik', limit: 30, atla: 300 });
    await eser('suzgecsiz, baslik, 30', { siralama: 'baslik', limit: 30, atla: 0 });
    await eser('yalniz metin, baslik, 30', { metin: 'ışık', limit: 30, atla: 0 });
    await eser('kisa metin, ozgun baslik sirasi, azalan, 30', { metin: 'a', baslikSirasi: 'ozgun', yon: 'azalan', limit: 30, atla: 0 });
    await kisi('metin + rol, ad, 30', { metin: 'ah', roller: [kokRol], siralama: 'ad', limit: 30, atla: 0 });
    await kisi('suzgecsiz, ad, 30', { siralama: 'ad', limit: 30, atla: 0 });
    await kisi('suzgecsiz, yazar zorlugu, 30', { siralama: 'zorluk', limit: 30, atla: 0 }, 5);
    // The sort before: the author difficulty computed for each person in the order, one ranking per person.
    {
      const q = kisiListesiSorgusu({ siralama: 'zorluk', limit: 30, atla: 0 });
      const eski = q.sql.replace(/ LEFT JOIN \(SELECT kisi_id, z_yazar FROM v_kisi_z_yazar\) vz ON vz\.kisi_id = k\.id/g, '').replace(/vz\.z_yazar/g, YAZAR_ZORLUGU);
      await olc('kisiler yazar zorlugu, kisi basina siralama (onceki)', () => k.sorgula(eski, q.parametreler), 2, 0);
    }

    // Filter axis counts: each term with the works or persons under it.
    for (const eksen of ['disiplin', 'bicim']) await olc(`eksen sayimi: eser ${eksen}`, () => eserTerimSayilari(k, eksen), 3, 1);
    for (const alan of ['roller', 'gelenek', 'vatandaslik']) await olc(`eksen sayimi: kisi ${alan}`, () => kisiTerimSayilari(k, alan), 5, 1);

    // Another connection's commit: the next list first brings the copies up to date.
    await cagir('db_ac', { ad: 'olcum-diger', yol: OLCUM_KASASI });
    const diger = istemciYap('olcum-diger');
    let n = 0;
    await olc(
      'baska baglantinin yazisindan sonra tazeleme',
      async () => {
        await diger.calistir('UPDATE eser SET baslik = ? WHERE id = ?', [`Deniz ${n++}`, 'eser-e1']);
        const bas = hostCpuMs(hostSureci());
        await katliDizinHazir(k);
        return hostCpuMs(hostSureci()) - bas;
      },
      5,
      0,
    );
    await diger.kapat();

    // ES_TARAMASI=0 leaves out the duplicate scans (seconds each), when only the lists are of interest.
    if (process.env.ES_TARAMASI !== '0') {
      await olc('es taramasi: bir yerel eser x butun cekirdek', () => esTaramasi(k, { tur: 'eser', id: yerelEser }));
      // After a core merge: every local work and person against the whole core. The comparison keeps
      // Node busy for seconds; on a loaded machine the bridge may drop its idle connection meanwhile.
      try {
        await olc('es taramasi: butun yereller x butun cekirdek', () => esTaramasi(k), 1, 0);
      } catch (hata) {
        console.log(`es taramasi: butun yereller x butun cekirdek: kopru hatasi (${String(hata)})`);
      }
    }

    // The same title scan with the nested REPLACE fold, once, for comparison.
    for (const [ad, katla] of [['kayitli islev', katlaIslevi], ['ic ice REPLACE', katlaSql]] as const) {
      const bas2 = performance.now();
      const [s] = await k.sorgula(`SELECT COUNT(*) AS n FROM eser e WHERE instr(${katla('e.baslik')}, ?) > 0`, ['deniz']);
      console.log(`baslik taramasi, ${ad}: ${(performance.now() - bas2).toFixed(1)} ms (${JSON.stringify(s)})`);
    }
  });
});
