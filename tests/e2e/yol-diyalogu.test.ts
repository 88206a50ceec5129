// Browser mode on a machine without a window system, where the host's file and folder panels cannot
// open: the vault page asks for the path in a dialog instead, and what is typed is used as a panel's
// answer would be.
import { mkdirSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { ekranGoruntusu, kabuguAc, kasali, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let sayfa: Page;

const bolum = (ad: string) => sayfa.getByRole('region', { name: ad });
const diyalog = () => sayfa.getByRole('dialog');

beforeAll(async () => {
  // No scripted panel and no display in the host's environment: the real panel reports "ekran yok".
  kip = await kabuguAc(kasali);
  sayfa = kip.sayfa;
  await sayfa.keyboard.press('Control+Comma');
  await sayfa.getByRole('navigation', { name: 'Ayar sayfaları' }).getByRole('button', { name: 'Kasa ve veri' }).click();
  await bolum('Dışa aktarım').waitFor();
});

afterAll(async () => {
  await kip?.kapat();
});

describe('panel acilamayinca yol sorulur', () => {
  it('dışa aktarım yazılan klasöre gider; tam olmayan yol reddedilir', async () => {
    const hedef = join(kip.dizin, 'aktarimlar');
    mkdirSync(hedef);
    await bolum('Dışa aktarım').getByRole('button', { name: 'Dışa aktar…' }).click();
    await diyalog().getByRole('heading', { name: 'Dışa aktarımın konacağı klasörü seçin' }).waitFor();
    expect(await diyalog().textContent()).toContain('Bu bilgisayarda pencere sistemi olmadığı için seçim paneli açılamadı. Yolu elle yazın.');
    const alan = diyalog().getByLabel('Klasörün yolu');
    await alan.fill('aktarimlar');
    await diyalog().getByRole('button', { name: 'Seç' }).click();
    expect(await diyalog().getByRole('alert').textContent()).toBe('Tam yolu yazın: “/” ile başlamalı.');
    await ekranGoruntusu(sayfa, 'yol-diyalogu');

    await alan.fill(`  ${hedef}  `);
    await alan.press('Enter');
    await bolum('Dışa aktarım').locator('[data-disa-aktarim-sonucu]').waitFor({ timeout: 60_000 });
    expect(await diyalog().count()).toBe(0);
    const [klasor] = readdirSync(hedef);
    expect(readdirSync(join(hedef, klasor))).toContain('kasa.db');
  });

  it('dosyadan dönüş: Vazgeç hiçbir şey yapmaz, var olmayan dosyada host reddi görünür', async () => {
    const dugme = bolum('Yedekler').getByRole('button', { name: 'Dosyadan dön…' });
    await dugme.click();
    await diyalog().getByLabel('Dosyanın yolu').waitFor();
    await diyalog().getByRole('button', { name: 'Vazgeç' }).click();
    await expect.poll(() => diyalog().count()).toBe(0);
    expect(await bolum('Yedekler').getByRole('alert').count()).toBe(0);

    await dugme.click();
    await diyalog().getByLabel('Dosyanın yolu').fill(join(kip.dizin, 'yok.db'));
    await diyalog().getByRole('button', { name: 'Seç' }).click();
    await bolum('Yedekler').getByRole('alert').waitFor();
    expect(await bolum('Yedekler').getByRole('alert').textContent()).toBe('Yedek okunamadı: unable to open database file');
  });
});
