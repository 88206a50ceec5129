// Opening the vault through the test bridge, as the UI does it: the first opening of an empty vault
// with the real core dataset (schema, merge, duplicate scan) and a later opening with nothing to
// merge. A measurement, never a pass/fail test.
// Usage: node_modules/.bin/tsx bench/acilis/acilis.ts [tomril] [cekirdek.db]   (TUR=rounds, default 5)
import { existsSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { sunucuBaslat } from '../../tests/kopru/sunucu';
import { kasayiAc, type AcilisSonucu } from '../../ui/depo/ac';

const IKILI = resolve(process.argv[2] ?? process.env.TOMRIL_IKILI ?? 'build/tomril');
const CEKIRDEK = resolve(process.argv[3] ?? `${dirname(IKILI)}/kaynaklar/cekirdek.db`);
const TUR = Number(process.env.TUR ?? 5);
const SONRAKI = 5; // later openings per round

if (!existsSync(CEKIRDEK)) {
  console.error(`cekirdek bulunamadi: ${CEKIRDEK} (once derleyin: cmake --build <dizin> --target cekirdek)`);
  process.exit(2);
}

function hazir(s: AcilisSonucu): Extract<AcilisSonucu, { durum: 'hazir' }> {
  if (s.durum !== 'hazir') throw new Error(`${s.baslik}: ${s.ayrinti}`);
  return s;
}

const ortanca = (l: number[]) => [...l].sort((a, b) => a - b)[Math.floor(l.length / 2)];
const ozet = (ad: string, l: number[]) =>
  console.log(`${ad.padEnd(34)} ortanca ${ortanca(l).toFixed(1)} ms  (en az ${Math.min(...l).toFixed(1)}, en cok ${Math.max(...l).toFixed(1)}, n=${l.length})`);

const ilk: number[] = [];
const sonraki: number[] = [];
let bilgi = '';
for (let tur = 0; tur < TUR; tur++) {
  const s = await sunucuBaslat({ TOMRIL_KAYNAKLAR: dirname(CEKIRDEK) }, IKILI);
  try {
    let t0 = performance.now();
    const acik = hazir(await kasayiAc(s.cagri));
    ilk.push(performance.now() - t0);
    const r = acik.rapor!;
    bilgi = `${acik.terimSayisi} terim, ${r.eserEklenen} eser, ${r.kisiEklenen} kisi (cekirdek surum ${acik.paketCekirdekSurum})`;
    for (let i = 0; i < SONRAKI; i++) {
      t0 = performance.now();
      const tekrar = hazir(await kasayiAc(s.cagri));
      sonraki.push(performance.now() - t0);
      if (tekrar.rapor !== null) throw new Error('ikinci acilista birlestirme beklenmiyordu');
    }
  } finally {
    await s.durdur();
  }
}

console.log(`ikili ${IKILI}\ncekirdek ${CEKIRDEK}: ${bilgi}`);
ozet('ilk acilis (sema+birlestirme+es)', ilk);
ozet('sonraki acilis (birlestirme yok)', sonraki);
