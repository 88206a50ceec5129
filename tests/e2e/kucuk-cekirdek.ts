// A small core dataset built in the isolated home before the host starts, with a vault beside it:
// for tests that need a few known records rather than the real dataset.
import { join } from 'node:path';
import { cekirdekYap, surumlu, type CekirdekVerisi } from '../../ui/depo/deneme-cekirdegi';
import '../kopru/kurulum'; // a test host in the importing file, to build the core file with

export function kucukCekirdekle(surum: number, veri: (r: ReturnType<typeof surumlu>) => CekirdekVerisi) {
  return async (dizin: string) => {
    const cekirdek = await cekirdekYap(surum, veri(surumlu(surum)), { yol: join(dizin, 'kaynaklar', 'cekirdek.db') });
    await cekirdek.kapat();
    return { TOMRIL_KAYNAKLAR: join(dizin, 'kaynaklar'), TOMRIL_KASA: join(dizin, 'kasa.db') };
  };
}
