// Times the catalogue on a synthetic vault through the real host: the lists over the folded copies
// against their plain statements, persons by author difficulty, the filter axis counts against their
// plain statement, the background comparison after another connection's commit, the start screen's
// reads and the duplicate scan. Prints medians, host CPU and ratios; it asserts nothing about time.
// Run with (ES_TARAMASI=0 leaves out the duplicate scans; TOMRIL_OLCUM_KASA keeps the vault):
//   TOMRIL_OLCUM_KASA=/tmp/olcum.db ES_TARAMASI=0 TOMRIL_IKILI=build/tomril npx vitest run --config bench/katalog/vitest.config.ts bench/katalog/katalog.olcum.ts
import { readdirSync, readFileSync } from 'node:fs';
import { describe, it } from 'vitest';
import { enCokEserliKisiler, kokSayilari, suAnOkunanlar, zamanCubuklari } from '../../ui/katalog/baslangic';
import { eserListesiSorgusu, type EserSuzgeci } from '../../ui/katalog/eser-listesi';
import { esTaramasi } from '../../ui/katalog/esler';
import { genelBakis, kapsamGrafigi, type Grafik } from '../../ui/katalog/harita';
import { kasaOzeti, type KasaOzeti } from '../../ui/katalog/kasa-ozeti';
import { katlaSql } from '../../ui/katalog/katlama';
import { katlaIslevi } from '../../ui/katalog/katlama-islevi';
import { katliDizinHazir, katliDizinKur } from '../../ui/katalog/katli-dizin';
import { kisiListesiSorgusu, type KisiSuzgeci } from '../../ui/katalog/kisi-listesi';
import { kisiSayilariHazir, YAZAR_ZORLUGU } from '../../ui/katalog/kisi-sayilari';
import { eserTerimSayilari, kisiTerimSayilari } from '../../ui/katalog/terim-agaci';
import { duzTerimSayimi } from '../../ui/katalog/terim-sayimi-duz';
import { kenarSayaclariniOku } from '../../ui/katalog/kenar-sayaclari';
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
    // Persons by author difficulty: from the connection's figures when current; computing everyone's
    // figures again (as after another connection's commit); and, in the same run, the sort before (the
    // view's join order, and the figure computed for each person in the order); last, bringing the
    // figures up to date after this connection edits one work.
    {
      const q = kisiListesiSorgusu({ siralama: 'zorluk', limit: 30, atla: 0 }, true, true);
      await kisiSayilariHazir(k);
      const simdi = await olc('kisiler yazar zorlugu, baglantinin sayilarindan', () => k.sorgula(q.sql, q.parametreler), 10, 1);
      const hesap = await olc(
        'kisiler: butun kisilerin sayilarini yeniden hesaplama',
        async () => {
          await k.calistir('DELETE FROM temp.katli_kisi_sayilari_durum');
          return kisiSayilariHazir(k);
        },
        3,
        0,
      );
      const katilim = / LEFT JOIN temp\.katli_kisi_sayilari ks ON ks\.kisi_id = k\.id/;
      const gorunum = await olc(
        'kisiler yazar zorlugu, gorunumle (onceki)',
        () => k.sorgula(q.sql.replace(katilim, ' LEFT JOIN v_kisi_z_yazar vz ON vz.kisi_id = k.id').replace(/ks\.z_yazar/g, 'vz.z_yazar'), q.parametreler),
        2,
        0,
      );
      const kisiBasina = await olc(
        'kisiler yazar zorlugu, kisi basina (onceki)',
        () => k.sorgula(q.sql.replace(katilim, '').replace(/ks\.z_yazar/g, YAZAR_ZORLUGU), q.parametreler),
        2,
        0,
      );
      // An edit of one work's scores by this connection: only its authors' figures are computed again.
      const duzeltme = await olc(
        'kisiler: bir eserin puani degisince sayilari tazeleme',
        async () => {
          await k.calistir('UPDATE eser SET z_yapi = COALESCE(z_yapi, 5) % 10 + 1 WHERE id = (SELECT MIN(id) FROM eser)');
          return kisiSayilariHazir(k);
        },
        10,
        1,
      );
      console.log(
        `  => yazar zorluguna gore kisiler: host CPU ${simdi.cpu.toFixed(1)} ms (bir eserin puani degisince ${duzeltme.cpu.toFixed(1)} ms'de tazelenir, ` +
          `baska bir baglantinin yazisindan sonra ${hesap.cpu.toFixed(0)} ms'de hepsi yeniden hesaplanir); ` +
          `gorunumle ${gorunum.cpu.toFixed(0)} ms, kisi basina ${kisiBasina.cpu.toFixed(0)} ms; ayni sonuc: ${JSON.stringify(simdi.sonuc) === JSON.stringify(gorunum.sonuc) && JSON.stringify(simdi.sonuc) === JSON.stringify(kisiBasina.sonuc) ? 'evet' : 'HAYIR'}`,
      );
    }

    // Filter axis counts: each term with the works or persons under it, against the plain statement.
    const sayim = async (ad: string, baglanti: 'eser_terim' | 'kisi_terim', deger: string, hizli: () => Promise<unknown>) => {
      const h = await olc(`eksen sayimi: ${ad}`, hizli, 5, 1);
      const d = await olc(`eksen sayimi: ${ad} (duz ifade)`, () => k.sorgula(duzTerimSayimi(baglanti), [deger]), 2, 0);
      console.log(
        `  => eksen sayimi ${ad}: host CPU ${d.cpu.toFixed(1)} -> ${h.cpu.toFixed(1)} ms (oran ${(h.cpu / Math.max(0.1, d.cpu)).toFixed(2)}), ` +
          `ayni sonuc: ${JSON.stringify(h.sonuc) === JSON.stringify(d.sonuc) ? 'evet' : 'HAYIR'}`,
      );
    };
    for (const eksen of ['disiplin', 'bicim']) await sayim(`eser ${eksen}`, 'eser_terim', eksen, () => eserTerimSayilari(k, eksen));
    for (const alan of ['roller', 'gelenek', 'vatandaslik']) await sayim(`kisi ${alan}`, 'kisi_terim', alan, () => kisiTerimSayilari(k, alan));

    // Another connection's commit: the copies are compared again in the background, in pieces, while
    // the lists run their plain statements. First the comparison alone, then with a list every 100 ms,
    // which waits for one piece at most.
    await cagir('db_ac', { ad: 'olcum-diger', yol: OLCUM_KASASI });
    const diger = istemciYap('olcum-diger');
    const liste = eserListesiSorgusu({ siralama: 'baslik', limit: 30, atla: 0 });
    for (const listeyle of [false, true]) {
      await diger.calistir('UPDATE eser SET baslik = ? WHERE id = ?', [`Deniz ${listeyle}`, 'eser-e1']);
      const pid = hostSureci();
      const cpuBas = hostCpuMs(pid);
      const bas = performance.now();
      const bekleyisler: number[] = [];
      while (!(await katliDizinHazir(k))) {
        if (listeyle) {
          const b = performance.now();
          await k.sorgula(liste.sql, liste.parametreler);
          bekleyisler.push(performance.now() - b);
        }
        await new Promise((c) => setTimeout(c, listeyle ? 100 : 20));
      }
      bekleyisler.sort((a, b) => a - b);
      console.log(
        `arkada tazeleme${listeyle ? ', arada listelerle' : ''}: ${(performance.now() - bas).toFixed(0)} ms duvar, host CPU ${(hostCpuMs(pid) - cpuBas).toFixed(0)} ms` +
          (listeyle
            ? `; arada ${bekleyisler.length} liste, ortanca ${bekleyisler[Math.floor(bekleyisler.length / 2)]?.toFixed(1)} ms, en uzun ${bekleyisler.at(-1)?.toFixed(1)} ms`
            : ''),
      );
    }
    await diger.kapat();

    // The start screen's reads, each as its panel asks for it on opening.
    {
      const ozet = (await olc('baslangic: kasa ozeti', () => kasaOzeti(k), 3, 1)).sonuc as KasaOzeti;
      await olc('baslangic: kok sayilari', () => kokSayilari(k, ozet.kokler), 3, 1);
      await olc('baslangic: su an okunanlar', () => suAnOkunanlar(k), 3, 1);
      await olc('baslangic: en cok eserli kisiler', () => enCokEserliKisiler(k), 3, 1);
      await olc('baslangic: zaman cubuklari', () => zamanCubuklari(k), 3, 1);
      await olc('baslangic: kenar sayaclari', () => kenarSayaclariniOku(k), 3, 1);
      const genel = (await olc('baslangic: genel bakis grafigi', () => genelBakis(k), 3, 1)).sonuc as Grafik;
      const kok = genel.dugumler.find((d) => d.tur === 'eser')?.id;
      if (kok !== undefined) await olc('baslangic: ilk eserin cevresi', () => kapsamGrafigi(k, { tur: 'eser', id: kok, derinlik: 1 }), 3, 1);
    }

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
