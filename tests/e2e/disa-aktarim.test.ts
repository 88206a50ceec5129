// The export section of the vault page in Chromium over a vault with the real core dataset: a cancelled
// folder panel does nothing, a file picked instead of a folder shows the host's refusal, and an export
// into a picked folder shows its progress and leaves every file on disk, read back here.
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import Papa from 'papaparse';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { parse as yamlOku } from 'yaml';
import type { Page } from 'playwright-core';
import { ekranGoruntusu, kabuguAc, kasali, kopruCagrisi, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let sayfa: Page;

const BASLIK = 'Dışa aktarımın konacağı klasörü seçin';
const NOT = 'İlk bölüm, "ağır"\nama güzel';
const secici = (dizin: string) => join(dizin, 'secici.json');
const cagri = (komut: string, arg: unknown) => kopruCagrisi(sayfa, komut, arg);
const sql = (q: string, p: unknown[] = []) => cagri('db_calistir', { ad: 'disari', sql: q, parametreler: p });

const hedef = () => join(kip.dizin, 'aktarimlar');
const dosya = () => join(kip.dizin, 'bir-dosya.txt');

const bolum = () => sayfa.getByRole('region', { name: 'Dışa aktarım' });
const dugme = () => bolum().getByRole('button', { name: 'Dışa aktar…' });

beforeAll(async () => {
  kip = await kabuguAc((dizin) => ({ ...kasali(dizin), TOMRIL_DENEME_SECICI: secici(dizin) }));
  sayfa = kip.sayfa;
  // The scripted panel reads its answers once, at the first question: cancel, a file, then a folder.
  writeFileSync(dosya(), 'klasör değil');
  mkdirSync(hedef());
  writeFileSync(
    secici(kip.dizin),
    JSON.stringify([null, { tur: 'klasor', baslik: BASLIK, yol: dosya() }, { tur: 'klasor', baslik: BASLIK, yol: hedef() }]),
  );
  await cagri('db_ac', { ad: 'disari', yol: join(kip.dizin, 'kasa.db') });
  await sql("INSERT INTO okuma (id, durum, baslangic, notlar) VALUES ('okuma-2024-001', 'okunuyor', '2024-01-05', ?)", [NOT]);
  await sql("INSERT INTO okuma_eser (okuma_id, eser_id) VALUES ('okuma-2024-001', 'eser-fyodor-dostoyevski-budala')");
  await sql("INSERT INTO eser (id, baslik, yayin_yili) VALUES ('eser-y-a/b', 'Bölü / ve | boru', 1999)");
  await sayfa.keyboard.press('Control+Comma');
  await sayfa.getByRole('navigation', { name: 'Ayar sayfaları' }).getByRole('button', { name: 'Kasa ve veri' }).click();
  await bolum().waitFor();
});

afterAll(async () => {
  await kip?.kapat();
});

describe('disa aktarim bolumu', () => {
  it('vazgecilen panel hicbir sey yapmaz; klasor yerine dosya secilince host reddi gorunur', async () => {
    await dugme().click();
    await expect.poll(() => dugme().isEnabled()).toBe(true);
    expect(await bolum().getByRole('alert').count()).toBe(0);
    expect(await bolum().locator('[data-disa-aktarim-sonucu]').count()).toBe(0);

    await dugme().click();
    await bolum().getByRole('alert').waitFor();
    expect(await bolum().getByRole('alert').textContent()).toBe(`disa-aktarim-hedef-yok: '${dosya()}' bir klasor degil`);
  });

  it('secilen klasore ilerlemeyle aktarir; dosyalar diskte okunur', async () => {
    // What the progress showed, noted as it changes.
    await sayfa.evaluate(() => {
      const w = window as unknown as { gorulen: string[] };
      w.gorulen = [];
      new MutationObserver(() => {
        const adim = document.querySelector('[data-adim]')?.textContent;
        const durum = document.querySelector('[data-disa-aktarim-ilerlemesi] [role="status"]')?.textContent;
        if (adim && !w.gorulen.includes(`${durum} ${adim}`)) w.gorulen.push(`${durum} ${adim}`);
      }).observe(document.body, { subtree: true, childList: true, characterData: true });
    });
    await dugme().click();
    const sonuc = bolum().locator('[data-disa-aktarim-sonucu]');
    // The refusal of the test before goes as the export starts; a new one would name what failed.
    await expect.poll(() => bolum().getByRole('alert').count()).toBe(0);
    await bolum().locator('[data-disa-aktarim-sonucu], [role="alert"]').first().waitFor({ timeout: 60_000 });
    expect(await bolum().getByRole('alert').allTextContents()).toEqual([]);
    const [klasor] = readdirSync(hedef());
    expect(klasor).toMatch(/^Tomril dışa aktarım \d{4}-\d{2}-\d{2} \d{2}\.\d{2}$/);
    // The test's home is no user folder, so the path shows whole.
    expect(await sonuc.textContent()).toBe(`Dışa aktarıldı: ${join(hedef(), klasor)}`);
    const gorulen = await sayfa.evaluate(() => (window as unknown as { gorulen: string[] }).gorulen);
    // One reading and one work of the user's: two records, all written before the vault copy.
    expect(gorulen).toContain('Dışa aktarılıyor… Kasanın tam kopyası alınıyor · 2 / 2 kayıt yazıldı');
    expect(gorulen[0]).toMatch(/^Dışa aktarılıyor… (Kasa okunuyor|Dosyalar yazılıyor) · \d \/ 2 kayıt yazıldı$/);
    expect(await bolum().locator('[data-disa-aktarim-ilerlemesi]').count()).toBe(0);
    await ekranGoruntusu(sayfa, 'disa-aktarim-acik');
    await sayfa.locator('[data-tema-dugmesi]').click();
    await ekranGoruntusu(sayfa, 'disa-aktarim-koyu');
    await sayfa.locator('[data-tema-dugmesi]').click();

    const yol = join(hedef(), klasor);
    const oku = (ad: string) => readFileSync(join(yol, ad), 'utf8');
    expect(readdirSync(yol).sort()).toEqual(['BENIOKU.md', 'kasa.db', 'kutuphane.csv', 'markdown', 'okumalar.csv']);
    expect(readdirSync(join(yol, 'markdown')).sort()).toEqual(['eserler', 'kutuphane.md', 'okumalar']);
    expect(readdirSync(join(yol, 'markdown', 'eserler'))).toEqual(['eser-y-a_b.md']);
    expect(readFileSync(join(yol, 'kasa.db')).subarray(0, 15).toString()).toBe('SQLite format 3');

    const okumalar = Papa.parse<Record<string, string>>(oku('okumalar.csv').slice(1), { header: true, skipEmptyLines: true });
    expect(okumalar.errors).toEqual([]);
    expect(okumalar.data).toEqual([
      expect.objectContaining({ okuma_id: 'okuma-2024-001', eserler: 'Budala', yazarlar: 'Fyodor Dostoyevski', durum: 'okunuyor', notlar: NOT }),
    ]);
    const kutuphane = Papa.parse<Record<string, string>>(oku('kutuphane.csv').slice(1), { header: true, skipEmptyLines: true });
    expect(kutuphane.data.map((s) => [s.eser_id, s.kaynak, s.son_okuma_durumu])).toEqual([
      ['eser-y-a/b', 'yerel', ''],
      ['eser-fyodor-dostoyevski-budala', 'secki', 'okunuyor'],
    ]);
    expect(oku('markdown/kutuphane.md')).toContain('| Bölü / ve \\| boru |  | 1999 |  |  |\n| [Budala](okumalar/okuma-2024-001.md) |');
    const okuma = /^---\n([\s\S]*?)\n---\n\n([\s\S]*)$/.exec(oku('markdown/okumalar/okuma-2024-001.md'))!;
    expect(yamlOku(okuma[1])).toEqual({
      id: 'okuma-2024-001',
      durum: 'okunuyor',
      baslangic: '2024-01-05',
      eserler: [{ id: 'eser-fyodor-dostoyevski-budala', baslik: 'Budala', yazarlar: 'Fyodor Dostoyevski' }],
    });
    expect(okuma[2]).toBe(`# Budala — Fyodor Dostoyevski\n\n${NOT}\n`);
    expect(oku('BENIOKU.md')).toContain('- Okuma: 1\n- Kütüphane: 2 eser\n- Sizin eserleriniz: 1, kişileriniz: 0, baskılar: 0, terimleriniz: 0\n');
  });
});
