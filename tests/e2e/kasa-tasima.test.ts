// Moving the vault in Chromium: a folder picked with the scripted picker, a refusal, the move with
// its reload, a work written at the new place, the move back, and the work found in the data folder.
// Set TOMRIL_EKRAN_DIZINI to keep screenshots.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { kucukCekirdekle } from './kucuk-cekirdek';
import { ekranGoruntusu, kabuguAc, kopruCagrisi, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let sayfa: Page;
const ekran = (ad: string) => ekranGoruntusu(sayfa, ad);
const cagri = (komut: string, arg: unknown = {}) => kopruCagrisi(sayfa, komut, arg);

const bolum = () => sayfa.getByRole('region', { name: 'Kasanın yeri' });
const yol = () => bolum().locator('[data-kasa-yolu]').textContent();
const dugme = (ad: string) => bolum().getByRole('button', { name: ad, exact: true });
const hata = () => bolum().getByRole('alert');
const diyalog = (baslik: string) => sayfa.getByRole('alertdialog', { name: baslik });
const secici = (dizin: string) => join(dizin, 'secici.json');
const BASLIK = 'Kasanın taşınacağı klasörü seçin';

async function kasaSayfasiniAc() {
  await sayfa.keyboard.press('Control+Comma');
  await sayfa.getByRole('navigation', { name: 'Ayar sayfaları' }).getByRole('button', { name: 'Kasa ve veri' }).click();
  await bolum().waitFor();
}

// Confirms the open dialog and waits for the whole UI to come back from its reload.
async function onaylaVeYenilenmeyiBekle(baslik: string) {
  const yeniden = sayfa.waitForEvent('load');
  await diyalog(baslik).getByRole('button', { name: 'Taşı' }).click();
  await yeniden;
  await sayfa.getByRole('tab').first().waitFor();
  await kasaSayfasiniAc();
}

beforeAll(async () => {
  kip = await kabuguAc(async (dizin) => {
    // The vault in its default place: a vault named by TOMRIL_KASA cannot be moved.
    const { TOMRIL_KASA: _yok, ...ek } = await kucukCekirdekle(3, ({ e }) => ({ eser: [e('eser-1', 'Birinci')] }))(dizin);
    return { ...ek, TOMRIL_DENEME_SECICI: secici(dizin) };
  });
  sayfa = kip.sayfa;
});

afterAll(async () => {
  await kip?.kapat();
});

describe('kasanin yeri', () => {
  it('seçilen klasöre taşır, orada yazılanı varsayılan yere geri taşır', async () => {
    const veri = join(kip.dizin, 'veri', 'tomril');
    const varsayilan = join(veri, 'kasa.db');
    const disk = join(kip.dizin, 'disk');
    mkdirSync(disk);
    writeFileSync(
      secici(kip.dizin),
      JSON.stringify([
        null,
        { tur: 'klasor', baslik: BASLIK, yol: veri },
        { tur: 'klasor', baslik: BASLIK, yol: disk },
      ]),
    );

    await kasaSayfasiniAc();
    await expect.poll(yol).toBe(varsayilan);
    await expect.poll(() => dugme('Taşı…').isEnabled()).toBe(true);
    expect(await bolum().getByText('Kasa varsayılan yerinden taşınmış.').count()).toBe(0);
    expect(await dugme('Varsayılan yere geri taşı').count()).toBe(0);
    await ekran('kasa-yeri');

    // A cancelled picker does nothing; the vault's own folder is refused with its message.
    await dugme('Taşı…').click();
    await expect.poll(() => dugme('Taşı…').isEnabled()).toBe(true);
    expect(await hata().count()).toBe(0);
    await dugme('Taşı…').click();
    await expect.poll(() => hata().textContent()).toBe('Kasa zaten bu klasörde.');

    await dugme('Taşı…').click();
    const tasinsin = diyalog('Kasa taşınsın mı?');
    await tasinsin.waitFor();
    expect(await tasinsin.locator('p').allTextContents()).toEqual([
      `Kasa ${disk} klasörüne taşınır. Önce bir yedek alınır; yedekler uygulamanın veri klasöründe kalır.`,
      'Kasa eşitlenen bir klasöre (iCloud, Dropbox) konmaz: eşitleme istemcisi açık bir veritabanı dosyasını bozabilir. İki makine için dışa aktarımı kullanın.',
      'Kasa çıkarılabilir bir diskteyse, disk takılı değilken Tomril açılmaz ve bunu söyler.',
    ]);
    await ekran('kasa-yeri-onay');
    await onaylaVeYenilenmeyiBekle('Kasa taşınsın mı?');

    await expect.poll(yol).toBe(join(disk, 'kasa.db'));
    expect(await bolum().getByText('Kasa varsayılan yerinden taşınmış.').count()).toBe(1);
    expect(JSON.parse(readFileSync(join(veri, 'kasa-yeri.json'), 'utf8'))).toEqual({ kasa: join(disk, 'kasa.db'), surum: 1 });
    expect(existsSync(varsayilan)).toBe(false);
    const yedekler = (await cagri('yedekleri_listele')) as { ad: string }[];
    expect(yedekler.some((y) => y.ad.endsWith('-tasima-oncesi.db'))).toBe(true);
    await ekran('kasa-yeri-tasinmis');

    // The reopened UI writes to the vault at its new place.
    await cagri('db_calistir', {
      ad: 'kasa',
      sql: "INSERT INTO eser (id, baslik, yayin_yili) VALUES ('eser-y-diskte', 'Diskte Yazılan', 2024)",
      parametreler: [],
    });

    await dugme('Varsayılan yere geri taşı').click();
    const donsun = diyalog('Kasa varsayılan yerine dönsün mü?');
    await donsun.waitFor();
    expect(await donsun.locator('p').first().textContent()).toBe('Kasa uygulamanın veri klasörüne döner. Önce bir yedek alınır.');
    await onaylaVeYenilenmeyiBekle('Kasa varsayılan yerine dönsün mü?');

    await expect.poll(yol).toBe(varsayilan);
    expect(existsSync(join(veri, 'kasa-yeri.json'))).toBe(false);
    expect(existsSync(join(disk, 'kasa.db'))).toBe(false);
    const bulunan = (await cagri('db_sorgula', {
      ad: 'kasa',
      sql: "SELECT baslik FROM eser WHERE id = 'eser-y-diskte'",
      parametreler: [],
    })) as { baslik: string }[];
    expect(bulunan).toEqual([{ baslik: 'Diskte Yazılan' }]);
    expect(await hata().count()).toBe(0);

    await sayfa.getByRole('button', { name: 'Koyu', exact: true }).click();
    await ekran('kasa-yeri-koyu');
  });
});
