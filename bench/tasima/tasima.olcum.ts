// Times moving a vault of 100,000 works to another folder and back through the real host, against
// copying the same file (the physical limit: a move reads and writes every page at least once).
// Prints medians; it asserts nothing about time.
import { closeSync, copyFileSync, fsyncSync, mkdirSync, mkdtempSync, openSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, it } from 'vitest';
import { cagir } from '../../ui/kopru/cagri';
import { sunucuBaslat } from '../../tests/kopru/sunucu';
import { OLCUM_KASASI, olcumKasasiAc } from '../katalog/olcum-kasasi';

const TUR = Number(process.env.TUR ?? 5);

const ortanca = (d: number[]) => [...d].sort((a, b) => a - b)[Math.floor(d.length / 2)];
const sure = async (is: () => unknown) => {
  const bas = performance.now();
  await is();
  return performance.now() - bas;
};

describe('kasa tasima olcumu', () => {
  it('100.000 eserlik kasa: tasima ve geri tasima, duz kopyaya karsi', async () => {
    await olcumKasasiAc('olcum');
    await cagir('db_kapat', { ad: 'olcum' });

    const ev = mkdtempSync(join(tmpdir(), 'tomril-tasima-olcum-'));
    const veri = join(ev, 'veri', 'tomril');
    const disk = join(ev, 'disk');
    mkdirSync(veri, { recursive: true });
    mkdirSync(disk);
    const varsayilan = join(veri, 'kasa.db');
    copyFileSync(OLCUM_KASASI, varsayilan);
    const boyut = statSync(varsayilan).size;

    const s = await sunucuBaslat({ HOME: ev, XDG_DATA_HOME: join(ev, 'veri'), TOMRIL_KASA: '' });
    const gidis: number[] = [];
    const donus: number[] = [];
    const kopya: number[] = [];
    const kopyaSenk: number[] = [];
    try {
      for (let i = 0; i < TUR; i++) {
        await s.cagri('db_ac', { ad: 'kasa', yol: varsayilan });
        gidis.push(await sure(() => s.cagri('kasayi_tasi', { hedef: disk })));
        await s.cagri('db_ac', { ad: 'kasa', yol: join(disk, 'kasa.db') });
        donus.push(await sure(() => s.cagri('kasayi_tasi', { hedef: null })));

        const hedef = join(disk, 'kopya.db');
        kopya.push(await sure(() => copyFileSync(varsayilan, hedef)));
        rmSync(hedef);
        // The move's copy reaches the disk before the marker names it; so does this one.
        kopyaSenk.push(
          await sure(() => {
            copyFileSync(varsayilan, hedef);
            const fd = openSync(hedef, 'r+');
            fsyncSync(fd);
            closeSync(fd);
          }),
        );
        rmSync(hedef);
      }
    } finally {
      await s.durdur();
      rmSync(ev, { recursive: true, force: true });
    }
    const ms = (d: number[]) => `${ortanca(d).toFixed(0)} ms (en hizli ${Math.min(...d).toFixed(0)})`;
    console.log(
      [
        `kasa ${(boyut / 1e6).toFixed(1)} MB, ${TUR} tur`,
        `tasima (gidis):       ${ms(gidis)}`,
        `tasima (geri donus):  ${ms(donus)}`,
        `duz kopya:            ${ms(kopya)}`,
        `kopya + fsync:        ${ms(kopyaSenk)}`,
        `oran gidis / kopya+fsync: ${(ortanca(gidis) / ortanca(kopyaSenk)).toFixed(2)}`,
      ].join('\n'),
    );
  });
});
