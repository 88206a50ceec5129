// The vault gate in Chromium: a marker that points at a disk that is not mounted, then opening in
// the default place. Set TOMRIL_EKRAN_DIZINI to keep screenshots of the loading line and the card.
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { cekirdekYap, surumlu } from '../../ui/depo/deneme-cekirdegi';
import '../kopru/kurulum'; // a test host to build the small core dataset with
import { tarayiciKipiBaslat, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let dizin: string;
let giris: string;
let sayfa: Page;
const ekranDizini = process.env.TOMRIL_EKRAN_DIZINI;

async function ekran(ad: string) {
  if (!ekranDizini) return;
  mkdirSync(ekranDizini, { recursive: true });
  await sayfa.screenshot({ path: join(ekranDizini, `${ad}.png`) });
}

beforeAll(async () => {
  // No TOMRIL_KASA: only then does the marker decide where the vault is.
  kip = await tarayiciKipiBaslat(async (d) => {
    const { t, e, k } = surumlu(1);
    const cekirdek = await cekirdekYap(
      1,
      { terim: [t('terim-disiplin-felsefe', 'Felsefe')], kisi: [k('kisi-a', 'Ahmet Ağaoğlu')], eser: [e('eser-1', 'Birinci')] },
      { yol: join(d, 'kaynaklar', 'cekirdek.db') },
    );
    await cekirdek.kapat();
    const veri = join(d, 'veri', 'tomril');
    mkdirSync(veri, { recursive: true });
    writeFileSync(join(veri, 'kasa-yeri.json'), '{"kasa":"/media/takili-degil/kasa.db","surum":1}');
    return { TOMRIL_KAYNAKLAR: join(d, 'kaynaklar') };
  });
  ({ dizin, giris, sayfa } = kip);
});

afterAll(async () => {
  await kip?.kapat();
});

describe('kasa kapisi', () => {
  it('takili olmayan diski gosteren isaret: "Kasa bulunamadı", sonra varsayilan yerde yeni kasa', async () => {
    // Hold the first path request so that the loading line can be seen.
    let birak!: () => void;
    const bekle = new Promise<void>((coz) => (birak = coz));
    await sayfa.route(
      '**/cagri/yol_kasa',
      async (r) => {
        await bekle;
        await r.continue();
      },
      { times: 1 },
    );
    await sayfa.goto(giris);
    const yukleniyor = sayfa.getByRole('status');
    await expect.poll(() => yukleniyor.textContent()).toBe('Kasa açılıyor…');
    await ekran('kasa-aciliyor');
    birak();

    const baslik = sayfa.getByRole('heading', { name: 'Kasa bulunamadı' });
    await baslik.waitFor();
    expect(await sayfa.getByText('Kasa açılamadı; uygulama veri göstermiyor.').isVisible()).toBe(true);
    expect(
      await sayfa.getByText("kasa-bulunamadi: kasa '/media/takili-degil/kasa.db' yerinde yok. Kasa tasinmis ve o disk takili olmayabilir.").isVisible(),
    ).toBe(true);
    const yenidenDene = sayfa.getByRole('button', { name: 'Yeniden dene' });
    const varsayilan = sayfa.getByRole('button', { name: 'Varsayılan yerde aç' });
    expect(await yenidenDene.isVisible()).toBe(true);
    expect(await varsayilan.isVisible()).toBe(true);
    await ekran('kasa-bulunamadi');

    // Retrying with the disk still missing ends the same way.
    await yenidenDene.click();
    await baslik.waitFor();

    await varsayilan.click();
    await expect.poll(() => sayfa.locator('h1').textContent()).toBe('Tomril');
    expect(await baslik.count()).toBe(0);
    expect(existsSync(join(dizin, 'veri', 'tomril', 'kasa-yeri.json'))).toBe(false);
    expect(existsSync(join(dizin, 'veri', 'tomril', 'kasa.db'))).toBe(true);
    await ekran('kasa-acik');
  });
});
