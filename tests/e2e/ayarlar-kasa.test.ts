// The settings pages that show the vault in Chromium: what the selection holds, and the integrity
// check beside the backups (one task at a time, and a way to the backups when it finds problems).
// Set TOMRIL_EKRAN_DIZINI to keep screenshots.
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { kucukCekirdekle } from './kucuk-cekirdek';
import { ekranGoruntusu, kabuguAc, kopruCagrisi, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let sayfa: Page;

const sayfaDugmesi = (ad: string) => sayfa.getByRole('navigation', { name: 'Ayar sayfaları' }).getByRole('button', { name: ad });
const yedekler = () => sayfa.getByRole('region', { name: 'Yedekler' });
const denetle = () => sayfa.getByRole('button', { name: 'Denetle' });

// Holds the page's storage calls whose SQL contains `metin` until the returned function is called;
// from then on they pass at once.
async function beklet(metin: string): Promise<() => void> {
  let birak!: () => void;
  const kapi = new Promise<void>((coz) => (birak = coz));
  await sayfa.route(/\/cagri\/db_(calistir|sorgula)$/, async (r) => {
    if ((r.request().postData() ?? '').includes(metin)) await kapi;
    await r.fallback();
  });
  return birak;
}

beforeAll(async () => {
  kip = await kabuguAc(
    kucukCekirdekle(3, ({ t, e, k }) => ({
      terim: [t('terim-disiplin-felsefe', 'Felsefe')],
      kisi: [k('kisi-a', 'Ahmet Ağaoğlu')],
      eser: [e('eser-1', 'Birinci'), e('eser-2', 'İkinci'), e('eser-3', 'Üçüncü')],
      eser_eser: [{ kaynak_id: 'eser-2', hedef_id: 'eser-1', tur: 'onkosul' }],
      kanon: [
        { baglam_turu: 'terim', baglam_id: 'terim-disiplin-felsefe', eser_id: 'eser-1', katman: 1 },
        { baglam_turu: 'kisi', baglam_id: 'kisi-a', eser_id: 'eser-2', katman: 2 },
      ],
    })),
  );
  sayfa = kip.sayfa;
  await sayfa.keyboard.press('Control+Comma');
});

afterAll(async () => {
  await kip?.kapat();
});

describe('kasayi gosteren ayar sayfalari', () => {
  it('Seçki sayfasi seckinin kasadaki sayilarini yazar', async () => {
    await sayfaDugmesi('Seçki').click();
    const sayilar = sayfa.locator('[data-secki-sayilari]');
    await expect.poll(() => sayilar.textContent()).toBe('3 eser · 1 kişi · 2 kanon satırı · 1 ilişki');
    for (const tema of ['Açık', 'Koyu']) {
      await sayfa.evaluate((koyu) => document.documentElement.classList.toggle('dark', koyu), tema === 'Koyu');
      await ekranGoruntusu(sayfa, `ayarlar-secki-sayilari-${tema}`);
    }
  });

  it('yedek alinirken denetim, denetim surerken yedekler bekler; bulgu olunca Yedeklere git yedeklere goturur', async () => {
    await sayfaDugmesi('Kasa ve veri').click();
    await yedekler().waitFor();

    const yedekBitsin = await beklet('VACUUM INTO');
    await yedekler().getByRole('button', { name: 'Şimdi yedekle' }).click();
    await expect.poll(() => yedekler().getByRole('status').textContent()).toBe('Yedekleniyor…');
    expect(await denetle().isDisabled()).toBe(true);
    yedekBitsin();
    await expect.poll(() => denetle().isDisabled()).toBe(false);

    // A reading that names no work, written by another connection, gives the check a finding.
    await kopruCagrisi(sayfa, 'db_ac', { ad: 'disari', yol: join(kip.dizin, 'kasa.db') });
    await kopruCagrisi(sayfa, 'db_calistir', { ad: 'disari', sql: "INSERT INTO okuma (id, durum) VALUES ('okuma-2026-001', 'okundu')", parametreler: [] });

    const denetimBitsin = await beklet('integrity_check');
    await denetle().click();
    await expect.poll(() => yedekler().getByRole('button', { name: 'Şimdi yedekle' }).isDisabled()).toBe(true);
    expect(await denetle().isDisabled()).toBe(true);
    denetimBitsin();
    const bulgular = sayfa.getByRole('list', { name: 'Bulgular' });
    await expect.poll(() => bulgular.textContent()).toBe('1 okumanın eseri yok.okuma-2026-001');
    expect(await yedekler().getByRole('button', { name: 'Şimdi yedekle' }).isDisabled()).toBe(false);

    // With a short window the backups are scrolled away; the link brings them back.
    await sayfa.setViewportSize({ width: 1200, height: 360 });
    await sayfa.getByRole('button', { name: 'Yedeklere git' }).scrollIntoViewIfNeeded();
    const ust = () => yedekler().evaluate((e) => Math.round(e.getBoundingClientRect().top));
    expect(await ust()).toBeLessThan(0);
    for (const tema of ['Açık', 'Koyu']) {
      await sayfa.evaluate((koyu) => document.documentElement.classList.toggle('dark', koyu), tema === 'Koyu');
      await ekranGoruntusu(sayfa, `ayarlar-butunluk-bulgulari-${tema}`);
    }
    await sayfa.getByRole('button', { name: 'Yedeklere git' }).click();
    await expect.poll(ust).toBeGreaterThanOrEqual(0);
    expect(await ust()).toBeLessThan(360);
    await sayfa.setViewportSize({ width: 1200, height: 780 });
  });
});
