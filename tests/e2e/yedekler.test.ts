// The backups section of the vault page in Chromium: taking and deleting backups, inspecting a file
// picked from disk, a return that fails because its file vanished, and a return that swaps the vault
// and reloads the UI. Set TOMRIL_EKRAN_DIZINI to keep screenshots.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { boyutMetni, tarihMetni, yedekAdiniCoz } from '../../ui/depo/yedek-adi';
import { kucukCekirdekle } from './kucuk-cekirdek';
import { ekranGoruntusu, kabuguAc, kopruCagrisi, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let sayfa: Page;
const ekran = (ad: string) => ekranGoruntusu(sayfa, ad);

// Another connection to the same vault file changes it the way another process would.
const cagri = (komut: string, arg: unknown = {}) => kopruCagrisi(sayfa, komut, arg);
const sql = (q: string, p: unknown[] = []) => cagri('db_calistir', { ad: 'disari', sql: q, parametreler: p });
const sayi = async (q: string) => ((await cagri('db_sorgula', { ad: 'disari', sql: q, parametreler: [] })) as { n: number }[])[0].n;
const dosyalar = async () => ((await cagri('yedekleri_listele')) as { ad: string; boyut: number }[]).filter((d) => yedekAdiniCoz(d.ad));
const adi = async (sonEk: string) => (await dosyalar()).find((d) => d.ad.endsWith(sonEk))!;
const tarih = (ad: string) => tarihMetni(yedekAdiniCoz(ad)!.an);

const bolum = () => sayfa.getByRole('region', { name: 'Yedekler' });
const ozet = () => bolum().locator('[data-yedek-ozeti]').textContent();
const satirlar = () => bolum().getByRole('list', { name: 'Yedek listesi' }).getByRole('listitem');
const satir = (tur: string) => satirlar().filter({ hasText: tur });
const hata = () => bolum().getByRole('alert');
const dugme = (ad: string) => bolum().getByRole('button', { name: ad, exact: true });
const donusDiyalogu = () => sayfa.getByRole('alertdialog', { name: 'Bu yedeğe dönülsün mü?' });
const silmeDiyalogu = () => sayfa.getByRole('alertdialog', { name: 'Bu yedek silinsin mi?' });

async function kasaSayfasiniAc() {
  await sayfa.keyboard.press('Control+Comma');
  await sayfa.getByRole('navigation', { name: 'Ayar sayfaları' }).getByRole('button', { name: 'Kasa ve veri' }).click();
  await bolum().waitFor();
}

const secici = (dizin: string) => join(dizin, 'secici.json');

// A backup's name holds its second, and a second backup of one kind within that second is the first
// file; a test that needs two separate files waits for the next second.
const sonrakiSaniye = () => new Promise((r) => setTimeout(r, 1010 - (Date.now() % 1000)));

beforeAll(async () => {
  kip = await kabuguAc(async (dizin) => {
    writeFileSync(join(dizin, 'notlar.txt'), 'bir kasa değil, düz bir metin\n');
    return { ...(await kucukCekirdekle(3, ({ e }) => ({ eser: [e('eser-1', 'Birinci')] }))(dizin)), TOMRIL_DENEME_SECICI: secici(dizin) };
  });
  sayfa = kip.sayfa;
  await cagri('db_ac', { ad: 'disari', yol: join(kip.dizin, 'kasa.db') });
});

afterAll(async () => {
  await kip?.kapat();
});

describe('yedekler bolumu', () => {
  it('Şimdi yedekle elle bir yedek alır ve listeler; Sil diyalogla sorar ve siler', async () => {
    // The daily backup runs a few seconds after the vault opened; this test starts from it.
    await expect.poll(async () => (await dosyalar()).length, { timeout: 20_000 }).toBe(1);
    await kasaSayfasiniAc();
    const otomatik = await adi('-otomatik.db');
    await expect.poll(ozet).toBe(`Son yedek: ${tarih(otomatik.ad)}`);
    expect(await satirlar().count()).toBe(1);

    await dugme('Şimdi yedekle').click();
    await expect.poll(() => satirlar().count()).toBe(2);
    const elle = await adi('-elle.db');
    expect(await satir('Elle').textContent()).toBe(`${tarih(elle.ad)}Elle${boyutMetni(elle.boyut)}Dön…Sil`);
    expect(await satir('Otomatik').textContent()).toBe(`${tarih(otomatik.ad)}Otomatik${boyutMetni(otomatik.boyut)}Dön…Sil`);
    expect(await ozet()).toBe(`Son yedek: ${tarih(elle.ad)}`);
    expect(await dugme('Şimdi yedekle').isEnabled()).toBe(true);
    await ekran('yedekler-liste');

    // "Vazgeç" leaves the file; "Sil" removes only that one.
    await dugme(`Sil: ${tarih(elle.ad)} (elle)`).click();
    expect(await silmeDiyalogu().locator('p').first().textContent()).toBe(
      `${tarih(elle.ad)} tarihli elle yedek kalıcı olarak silinir. Kasanıza dokunulmaz.`,
    );
    await ekran('yedekler-silme-diyalogu');
    await silmeDiyalogu().getByRole('button', { name: 'Vazgeç' }).click();
    expect(await silmeDiyalogu().count()).toBe(0);
    expect((await dosyalar()).map((d) => d.ad).sort()).toEqual([elle.ad, otomatik.ad].sort());

    await dugme(`Sil: ${tarih(elle.ad)} (elle)`).click();
    await silmeDiyalogu().getByRole('button', { name: 'Sil' }).click();
    await expect.poll(() => satirlar().count()).toBe(1);
    expect((await dosyalar()).map((d) => d.ad)).toEqual([otomatik.ad]);
    expect(await ozet()).toBe(`Son yedek: ${tarih(otomatik.ad)}`);

    await dugme(`Sil: ${tarih(otomatik.ad)} (otomatik)`).click();
    await silmeDiyalogu().getByRole('button', { name: 'Sil' }).click();
    await expect.poll(ozet).toBe('Henüz yedek yok.');
    expect(await bolum().getByRole('list').count()).toBe(0);
    expect(await hata().count()).toBe(0);
  });

  it('Dosyadan dön…: vazgeçilen seçim bir şey yapmaz, kasa olmayan dosya reddedilir, kasa kopyası dosya adıyla sorulur', async () => {
    const kopya = join(kip.dizin, 'eski-kasam.db');
    await sql('VACUUM INTO ?', [kopya]);
    const baslik = 'Dönülecek kasayı seçin';
    writeFileSync(
      secici(kip.dizin),
      JSON.stringify([null, { tur: 'dosya', baslik, yol: join(kip.dizin, 'notlar.txt') }, { tur: 'dosya', baslik, yol: kopya }]),
    );

    await dugme('Dosyadan dön…').click();
    await expect.poll(() => dugme('Dosyadan dön…').isEnabled()).toBe(true);
    expect(await hata().count()).toBe(0);
    expect(await donusDiyalogu().count()).toBe(0);

    await dugme('Dosyadan dön…').click();
    await expect.poll(() => hata().textContent()).toBe('Bu dosya bir Tomril kasası değil.');

    await dugme('Dosyadan dön…').click();
    await donusDiyalogu().waitFor();
    expect(await hata().count()).toBe(0);
    expect(await donusDiyalogu().locator('p').first().textContent()).toBe('Kasanız eski-kasam.db yedeğindeki haline döner.');
    await donusDiyalogu().getByRole('button', { name: 'Vazgeç' }).click();
    expect(await donusDiyalogu().count()).toBe(0);
    expect(await dosyalar()).toEqual([]);
  });

  it('Dön… yedeği şimdiki kasayla karşılaştırır; dosyası kaybolan yedeğe dönülemez, sağlam olana dönülür ve arayüz yeniden açılır', async () => {
    await dugme('Şimdi yedekle').click();
    await expect.poll(() => satirlar().count()).toBe(1);
    const elle = await adi('-elle.db');
    const etiket = `${tarih(elle.ad)} (elle)`;

    await sql("INSERT INTO eser (id, baslik, yayin_yili) VALUES ('eser-y-sonradan', 'Sonradan Eklenen', 2001)");
    await sql("INSERT INTO kutuphane (eser_id, eklenme) VALUES ('eser-y-sonradan', '2025-03-01T10:00:00Z'), ('eser-1', '2025-03-01T10:00:00Z')");

    await dugme(`Dön: ${etiket}`).click();
    await donusDiyalogu().waitFor();
    expect(await donusDiyalogu().locator('p').first().textContent()).toBe(`Kasanız ${etiket} yedeğindeki haline döner.`);
    const tablo = await donusDiyalogu()
      .locator('tr')
      .evaluateAll((tr) => tr.map((r) => [...r.children].map((h) => h.textContent)));
    expect(tablo).toEqual([
      ['', 'Yedek', 'Şimdiki'],
      ['Sizin eserleriniz', '0', '1'],
      ['Sizin kişileriniz', '0', '0'],
      ['Okuma', '0', '0'],
      ['Kütüphane işareti', '0', '2'],
      ['Şema', '4', '4'],
    ]);
    expect(await donusDiyalogu().textContent()).toContain('Şimdiki kasanızın yedeği alınır; istediğinizde ona geri dönebilirsiniz.');
    await ekran('yedekler-donus-diyalogu');

    // The file goes away while the question is open: the vault stays as it is, the list follows.
    await cagri('yedek_sil', { ad: elle.ad });
    await donusDiyalogu().getByRole('button', { name: 'Dön', exact: true }).click();
    await expect.poll(() => hata().textContent()).toMatch(/^Dönülemedi, kasanız değişmedi: .+/);
    expect(await bolum().getByRole('status').count()).toBe(0);
    expect(await sayi("SELECT COUNT(*) AS n FROM eser WHERE id = 'eser-y-sonradan'")).toBe(1);
    await expect.poll(() => satirlar().count()).toBe(1);
    expect(await satirlar().first().textContent()).toContain('Dönüş öncesi');

    // A backup of the changed vault, then a change after it, and the return undoes that change.
    const oncesi = await adi('-donus-oncesi.db');
    await sql("DELETE FROM kutuphane WHERE eser_id = 'eser-1'");
    await sql("INSERT INTO eser (id, baslik, yayin_yili) VALUES ('eser-y-en-son', 'En Son', 2002)");
    await dugme(`Dön: ${tarih(oncesi.ad)} (dönüş öncesi)`).click();
    await donusDiyalogu().waitFor();
    await sonrakiSaniye();
    const yeniden = sayfa.waitForEvent('load');
    await donusDiyalogu().getByRole('button', { name: 'Dön', exact: true }).click();
    await yeniden;
    await sayfa.getByRole('tab').first().waitFor();

    expect(await sayi("SELECT COUNT(*) AS n FROM eser WHERE id = 'eser-y-en-son'")).toBe(0);
    expect(await sayi("SELECT COUNT(*) AS n FROM eser WHERE id = 'eser-y-sonradan'")).toBe(1);
    expect(await sayi('SELECT COUNT(*) AS n FROM kutuphane')).toBe(2);
    expect(await sayi("SELECT COUNT(*) AS n FROM eser WHERE id = 'eser-1' AND kaynak = 'cekirdek'")).toBe(1);

    // Both pre-return backups stay: the one returned to and the one of the state just left.
    await kasaSayfasiniAc();
    await expect.poll(async () => (await satirlar().allTextContents()).filter((t) => t.includes('Dönüş öncesi')).length).toBe(2);
    expect(await hata().count()).toBe(0);
  });
});
