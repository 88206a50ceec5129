// The synthetic vault the catalogue benchmarks share, opened on the test host. TOMRIL_OLCUM_KASA names a
// file to keep between runs: filled on the first run, reused after.
import { existsSync } from 'node:fs';
import { KASA_ONBELLEGI } from '../../ui/depo/ac';
import { semayiGuvenceAl, semayiOlustur } from '../../ui/depo/sema';
import { cagir } from '../../ui/kopru/cagri';
import { istemciYap, type Istemci } from '../../ui/kopru/veritabani';
import { sentetikKasaDoldur, type SentetikKasa } from './sentetik-kasa';

export const OLCUM_KASASI = process.env.TOMRIL_OLCUM_KASA ?? `${process.env.TMPDIR ?? '/tmp'}/tomril-olcum-${process.pid}.db`;
const HAZIR: SentetikKasa = { kokDisiplin: 'terim-disiplin-d3', kokRol: 'terim-rol-yazar', yerelEser: 'eser-y-e50020' };

export async function olcumKasasiAc(ad = 'olcum'): Promise<{ k: Istemci; bilgi: SentetikKasa }> {
  const vardi = existsSync(OLCUM_KASASI);
  await cagir('db_ac', { ad, yol: OLCUM_KASASI });
  const k = istemciYap(ad);
  await k.calistir(KASA_ONBELLEGI);
  if (vardi) return { k, bilgi: HAZIR };
  await k.islem((y) => semayiOlustur(y, { katalog: true, gorunumler: true }));
  await k.islem((y) => semayiGuvenceAl(y));
  const bas = performance.now();
  const bilgi = await sentetikKasaDoldur(k);
  console.log(`sentetik kasa ${((performance.now() - bas) / 1000).toFixed(1)} s`);
  return { k, bilgi };
}
