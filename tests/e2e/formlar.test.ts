// The new-work and new-person screens in Chromium on a vault holding the real core dataset: the
// search step, the pickers with a new person, a refusal's findings under their fields, the
// author-based suggestions, and a save that sends the tab to the saved record's page.
// Set TOMRIL_EKRAN_DIZINI to keep screenshots.
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { ekranGoruntusu, kabuguAc, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let sayfa: Page;
const ekran = (ad: string) => ekranGoruntusu(sayfa, ad);

interface Konum {
  ekran: string;
  parametreler: Record<string, string>;
}

// One tab on the location, as the shell would restore it. The tab set is written by a script that
// runs before the application on the next document, so a late write of the page being left (a
// title read after the test moved on) cannot overwrite it.
async function ac(konum: Konum) {
  await sayfa.evaluate((k) => sessionStorage.setItem('deneme.sekme', JSON.stringify(k)), konum);
  await sayfa.goto(`${kip.koken}/`);
  await sayfa.locator(`main[data-ekran="${konum.ekran}"]`).waitFor();
}

function sekmeYazicisi() {
  const k = sessionStorage.getItem('deneme.sekme');
  if (k === null) return;
  sessionStorage.removeItem('deneme.sekme');
  localStorage.setItem('tomril.sekmeler', JSON.stringify({ surum: 1, etkin: 's1', sekmeler: [{ id: 's1', gecmis: [JSON.parse(k)], konum: 0 }] }));
}

// The active tab's location as the shell stored it.
async function etkinKonum(): Promise<Konum | null> {
  return sayfa.evaluate(() => {
    const k = JSON.parse(localStorage.getItem('tomril.sekmeler') ?? 'null');
    const s = k?.sekmeler.find((x: { id: string }) => x.id === k.etkin);
    return s ? s.gecmis[s.konum] : null;
  });
}

const alan = (etiket: string): Locator => sayfa.locator(`[data-alan="${etiket}"]`);

async function terimSec(etiket: string, sorgu: string, ad: string) {
  await sayfa.getByRole('combobox', { name: etiket }).fill(sorgu);
  await sayfa.getByRole('option', { name: ad, exact: true }).click();
  await alan(etiket).getByRole('list', { name: `${etiket}: seçilenler` }).getByText(ad, { exact: true }).waitFor();
}

beforeAll(async () => {
  kip = await kabuguAc();
  sayfa = kip.sayfa;
  await sayfa.addInitScript(sekmeYazicisi);
});

afterAll(async () => {
  await kip?.kapat();
});

describe('yeni eser', () => {
  let eserId = '';

  it('arama adimi seckideki benzerini gosterir; yoksa forma yazilanla gecilir', async () => {
    await ac({ ekran: 'eser-formu', parametreler: {} });
    expect(await sayfa.title()).toBe('Yeni eser');
    const baslik = sayfa.getByRole('textbox', { name: 'Başlık', exact: true });
    await baslik.fill('sefiler'); // a letter short, no capital
    const seckide = sayfa.getByRole('region', { name: 'Seçkide' });
    await seckide.getByText('Sefiller', { exact: true }).waitFor();
    expect(await seckide.getByText('Victor Hugo · 1862').count()).toBe(1);
    await ekran('formlar-arama');
    const sefiller = seckide.getByRole('listitem').filter({ hasText: 'Victor Hugo · 1862' });
    await sefiller.getByRole('button', { name: 'Kütüphaneme ekle' }).click();
    await sefiller.getByText('Kütüphanede', { exact: true }).waitFor();

    await baslik.fill('Deneme Eseri Yüz');
    await sayfa.getByRole('region', { name: 'Kayıtlarınızda' }).getByText('Benzer kayıt yok.').waitFor();
    await sayfa.getByRole('button', { name: 'Seçkide yok — yeni eser olarak ekle' }).click();
    await sayfa.getByRole('form', { name: 'Yeni eser' }).waitFor();
    expect(await sayfa.getByRole('textbox', { name: 'Başlık', exact: true }).inputValue()).toBe('Deneme Eseri Yüz');
    expect(await sayfa.getByRole('complementary', { name: 'Künye' }).textContent()).toContain('KaydedilmediOnayKaydedilince onaylı');
  });

  it('yeni yazar kucuk formla eklenir; yanlis yil ve bos zorunlu alanlar alanlarinin altinda reddedilir', async () => {
    await sayfa.getByRole('combobox', { name: 'Yazarlar' }).fill('Zeynep Denemeci');
    await sayfa.getByRole('option', { name: 'Yeni kişi: Zeynep Denemeci' }).click();
    const yeni = sayfa.getByRole('group', { name: 'Yeni kişi' });
    expect(await yeni.getByLabel('Yeni kişinin adı').inputValue()).toBe('Zeynep Denemeci');
    await yeni.getByLabel('Doğum yılı').fill('1950');
    // Saving while the small form still holds the name would drop the person: the save waits and says why.
    await sayfa.getByRole('button', { name: 'Kaydet' }).click();
    await yeni.getByRole('alert').getByText('Bu kişi henüz eklenmedi: “Kişiyi ekle” ile ekleyin ya da “Vazgeç” deyin.').waitFor();
    expect(await sayfa.locator('[data-sertlik="hata"]').count()).toBe(0);
    expect(await yeni.getByLabel('Doğum yılı').inputValue()).toBe('1950');
    await yeni.getByRole('button', { name: 'Kişiyi ekle' }).click();
    await alan('Yazarlar').getByText('Zeynep Denemeci (yeni)').waitFor();

    await sayfa.getByRole('textbox', { name: 'Yayın yılı', exact: true }).fill('19x0');
    // Another tab in front and back again: the unsaved input is still there.
    await sayfa.getByRole('button', { name: 'Yeni sekme' }).click();
    await sayfa.locator('main[data-ekran="baslangic"]').waitFor();
    await sayfa.getByRole('tab', { name: /^Yeni eser/ }).click();
    await alan('Yazarlar').getByText('Zeynep Denemeci (yeni)').waitFor();
    expect(await sayfa.getByRole('textbox', { name: 'Yayın yılı', exact: true }).inputValue()).toBe('19x0');
    await sayfa.getByRole('button', { name: 'Kaydet' }).click();
    await alan('Yayın yılı').getByText('`yayin_yili` alanı zorunludur ve tam sayı olmalı.').waitFor();
    expect(await alan('Disiplin').locator('[data-sertlik="hata"]').allTextContents()).toEqual(['`disiplin` alanı zorunludur ve boş olamaz.']);
    expect(await alan('Biçim').locator('[data-sertlik="hata"]').count()).toBe(1);
    expect(await sayfa.getByRole('textbox', { name: 'Yayın yılı', exact: true }).getAttribute('aria-invalid')).toBe('true');
    expect((await etkinKonum())?.ekran).toBe('eser-formu');
    await ekran('formlar-eser-bulgular');
  });

  it('duzeltilince kaydedilir ve sekme yeni eserin sayfasina gecer', async () => {
    await sayfa.getByRole('textbox', { name: 'Yayın yılı', exact: true }).fill('1990');
    await terimSec('Disiplin', 'felsefe', 'Felsefe');
    await terimSec('Biçim', 'roman', 'Roman');
    await terimSec('Özgün dil', 'turkce', 'Türkçe');
    await sayfa.getByRole('button', { name: 'Kaydet' }).click();
    await sayfa.locator('main[data-ekran="eser"]').waitFor();
    await expect.poll(async () => (await etkinKonum())?.ekran).toBe('eser');
    eserId = (await etkinKonum())!.parametreler.id;
    // The identifier comes from the new author's, so the author was made in the same write.
    expect(eserId).toBe('eser-y-zeynep-denemeci-deneme-eseri-yuz');
  });

  it('kayitli eserin formu: kunye, yazarin yillariyla cipi, Vazgec sayfasina doner', async () => {
    await ac({ ekran: 'eser-formu', parametreler: { id: eserId } });
    await sayfa.getByRole('form', { name: 'Deneme Eseri Yüz' }).waitFor();
    await alan('Yazarlar').getByText('Zeynep Denemeci (1950 – ?)').waitFor();
    expect(await sayfa.getByRole('complementary', { name: 'Künye' }).textContent()).toContain('Sizin eklediğinizOnayOnaylandı');
    expect(await sayfa.getByRole('textbox', { name: 'Yayın yılı', exact: true }).inputValue()).toBe('1990');
    await expect.poll(() => sayfa.locator('[role="tab"][aria-selected="true"]').textContent()).toContain('Deneme Eseri Yüz');
    await sayfa.getByRole('button', { name: 'Vazgeç' }).click();
    await sayfa.locator('main[data-ekran="eser"]').waitFor();
    expect(await etkinKonum()).toEqual({ ekran: 'eser', parametreler: { id: eserId } });
  });
});

describe('yazar onerisi', () => {
  it('secilen yazarin yazi dili ve disiplini tek tikla kabul edilir', async () => {
    await ac({ ekran: 'eser-formu', parametreler: {} });
    await sayfa.getByRole('button', { name: 'Seçkide yok — yeni eser olarak ekle' }).click();
    await sayfa.getByRole('combobox', { name: 'Yazarlar' }).fill('victor hugo');
    await sayfa.getByRole('option', { name: /^Victor Hugo/ }).first().click();
    await alan('Yazarlar').getByText('Victor Hugo (1802 – 1885)').waitFor();
    const dilOnerisi = sayfa.getByRole('button', { name: 'Öneriyi kabul et: Fransızca' });
    await dilOnerisi.waitFor();
    expect(await sayfa.getByRole('button', { name: 'Öneriyi kabul et: Edebiyat' }).count()).toBe(1);
    await ekran('formlar-eser-oneri');
    await dilOnerisi.click();
    await alan('Özgün dil').getByText('Fransızca', { exact: true }).waitFor();
    expect(await dilOnerisi.count()).toBe(0);
    // "Vazgeç" of a new work goes back to the search step.
    await sayfa.getByRole('button', { name: 'Vazgeç' }).click();
    await sayfa.getByRole('button', { name: 'Seçkide yok — yeni eser olarak ekle' }).waitFor();
  });
});

describe('yeni kisi', () => {
  it('arama adimindan forma; rolsuz kayit reddedilir, rolle kaydedilip kisi sayfasina gecer', async () => {
    await ac({ ekran: 'kisi-formu', parametreler: {} });
    await sayfa.getByRole('textbox', { name: 'Ad', exact: true }).fill('Deneme Kişisi Bir');
    await sayfa.getByRole('region', { name: 'Seçkide' }).waitFor();
    await sayfa.getByRole('button', { name: 'Seçkide yok — yeni kişi olarak ekle' }).click();
    await sayfa.getByRole('form', { name: 'Yeni kişi' }).waitFor();
    await sayfa.getByRole('textbox', { name: 'Doğum yılı', exact: true }).fill('-428');
    await sayfa.getByRole('button', { name: 'Kaydet' }).click();
    await alan('Roller').getByText('`roller` alanı zorunludur ve boş olamaz.').waitFor();
    await ekran('formlar-kisi-bulgular');
    await terimSec('Roller', 'yazar', 'Yazar');
    await sayfa.getByRole('button', { name: 'Kaydet' }).click();
    await sayfa.locator('main[data-ekran="kisi"]').waitFor();
    await expect.poll(etkinKonum).toEqual({ ekran: 'kisi', parametreler: { id: 'kisi-y-deneme-kisisi-bir' } });
  });
});
