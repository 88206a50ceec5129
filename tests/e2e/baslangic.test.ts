// The start screen in Chromium on a vault holding the real core dataset: the summary and the sections'
// sentences and panels, then the same screen following the vault as another connection adds a local
// work and a reading started today. Set TOMRIL_EKRAN_DIZINI to keep screenshots of both themes.
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { ekranGoruntusu, kabuguAc, kasali, kopruCagrisi, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let sayfa: Page;

const cagri = (komut: string, arg: unknown) => kopruCagrisi(sayfa, komut, arg);
const sql = (q: string, p: unknown[] = []) => cagri('db_calistir', { ad: 'disari', sql: q, parametreler: p });
const sorgu = <T>(q: string, p: unknown[] = []) => cagri('db_sorgula', { ad: 'disari', sql: q, parametreler: p }) as Promise<T[]>;
const kart = (bolum: string) => sayfa.locator(`[data-baslangic-bolumu="${bolum}"]`);
const panel = (bolum: string) => sayfa.locator(`[data-panel="${bolum}"]`);
const sayi = (n: number) => n.toLocaleString('tr-TR');

// The hero and, scrolled down, the sections; light then dark.
async function temalarla(ad: string) {
  const ikiYari = async (tema: string) => {
    await sayfa.locator('main').evaluate((m) => m.scrollTo(0, 0));
    await ekranGoruntusu(sayfa, `${ad}-${tema}`);
    await sayfa.locator('main').evaluate((m) => m.scrollTo(0, m.scrollHeight));
    await ekranGoruntusu(sayfa, `${ad}-${tema}-bolumler`);
  };
  await ikiYari('acik');
  await sayfa.locator('[data-tema-dugmesi]').click();
  await ikiYari('koyu');
  await sayfa.locator('[data-tema-dugmesi]').click();
  await sayfa.locator('main').evaluate((m) => m.scrollTo(0, 0));
}

beforeAll(async () => {
  kip = await kabuguAc(kasali);
  sayfa = kip.sayfa;
  await cagri('db_ac', { ad: 'disari', yol: join(kip.dizin, 'kasa.db') });
});

afterAll(async () => {
  await kip?.kapat();
});

describe('baslangic', () => {
  it('yeni kasa: secki cumleleri, canli paneller, bos okuma ve onay anlatimi', async () => {
    const [{ eser, kisi }] = await sorgu<{ eser: number; kisi: number }>(
      'SELECT (SELECT COUNT(*) FROM eser WHERE kullanim_disi = 0) AS eser, (SELECT COUNT(*) FROM kisi WHERE kullanim_disi = 0) AS kisi',
    );
    await expect.poll(() => kart('katalog').locator('p').first().textContent()).toBe(`Seçkinin ${sayi(eser)} eseri, disiplinlere ve kanon katmanlarına göre.`);
    expect(await kart('kisiler').locator('p').first().textContent()).toBe(`${sayi(kisi)} yazar ve düşünür, eserleri ve yaşadıkları dönemle.`);
    expect(await sayfa.locator('[data-ozet-cumlesi]').textContent()).toMatch(/^Seçkide [\d.]+ eser ve [\d.]+ kişi · henüz okuma kaydınız yok$/);

    // Six roots at most, largest first, each opening the catalogue filtered by it.
    const kokler = panel('katalog').locator('li button');
    await kokler.first().waitFor();
    const sayilar = (await kokler.locator('span:last-child').allTextContents()).map((t) => Number(t.replace(/\./g, '')));
    expect(sayilar.length).toBeGreaterThan(0);
    expect(sayilar.length).toBeLessThanOrEqual(6);
    expect([...sayilar].sort((a, b) => b - a)).toEqual(sayilar);

    expect(await panel('okumalar').textContent()).toContain('Henüz okuma kaydınız yok.');
    await expect.poll(() => panel('kisiler').locator('li').count(), { timeout: 20_000 }).toBe(5);
    expect(await panel('zaman').locator('[data-kova="once"]').count()).toBe(1);
    expect(await panel('zaman').locator('[data-kova]').first().getAttribute('title')).toMatch(/^1500 öncesi: [\d.]+ eser$/);
    // The map panel draws one work's neighbourhood and names it; the hero draws the whole vault faintly.
    await panel('harita').locator('[data-harita-onizlemesi] circle').first().waitFor();
    expect(await panel('harita').locator('button > span').textContent()).toMatch(/\S · \S/);
    await sayfa.locator('[data-hero-cizimi] [data-harita-onizlemesi]').waitFor();
    expect(await panel('onay').textContent()).toBe('Bekleyen kayıt yok. Yapay zekânın açtığı eser ve kişi kayıtları, siz onaylayana dek burada bekler.');
    await temalarla('baslangic-yeni');

    const ilkKok = await kokler.first().locator('span').first().textContent();
    await kokler.first().click();
    await sayfa.locator('[data-katalog]').waitFor();
    await expect.poll(() => sayfa.locator('[role="tab"][aria-selected="true"]').textContent()).toContain(ilkKok!);
  });

  it('kasa degisince kendiliginden yenilenir: yerel eser "Kasanin" der, bugun baslayan okuma listelenir', async () => {
    await sayfa.getByRole('button', { name: 'Sekmede geri' }).click();
    await kart('katalog').waitFor();
    const [{ eser }] = await sorgu<{ eser: number }>('SELECT COUNT(*) AS eser FROM eser WHERE kullanim_disi = 0');
    await sql("INSERT INTO eser (id, baslik, yayin_yili, dogrulandi) VALUES ('eser-y-deneme', 'Deneme Eseri', 2001, 1)");
    const bugun = await sayfa.evaluate(() => {
      const d = new Date();
      return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
    });
    await sql("INSERT INTO okuma (id, durum, baslangic) VALUES ('okuma-bugun', 'okunuyor', ?)", [bugun]);
    await sql("INSERT INTO okuma_eser (okuma_id, eser_id) VALUES ('okuma-bugun', 'eser-fyodor-dostoyevski-budala')");

    await expect
      .poll(() => kart('katalog').locator('p').first().textContent(), { timeout: 10000 })
      .toBe(`Kasanın ${sayi(eser + 1)} eseri, disiplinlere ve kanon katmanlarına göre.`);
    await expect.poll(() => panel('okumalar').locator('li').first().textContent(), { timeout: 10000 }).toBe('Budalaokunuyor, bugün başladı');
    expect(await panel('okumalar').locator('[data-okuma-sayilari]').textContent()).toBe('1 okunuyor · 0 okundu · 0 planlandı · 0 bırakıldı');
    await temalarla('baslangic-okumali');
  });
});
