// The application shell in Chromium: tabs, history, shortcuts, the theme button and the settings
// pages, on a vault opened with a small core dataset. Set TOMRIL_EKRAN_DIZINI to keep screenshots.
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { kucukCekirdekle } from './kucuk-cekirdek';
import { ekranGoruntusu, kabuguAc, kopruCagrisi, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let sayfa: Page;
const ekran = (ad: string) => ekranGoruntusu(sayfa, ad);

const sekmeler = () => sayfa.getByRole('tab');
const sekmeAdlari = () => sekmeler().evaluateAll((l) => l.map((s) => s.querySelector('span')?.firstChild?.textContent ?? ''));
const etkinSekme = () => sayfa.locator('[role="tab"][aria-selected="true"] > span').first().evaluate((s) => s.firstChild?.textContent ?? '');
const bolumDugmesi = (ad: string) => sayfa.locator('aside nav li > button', { hasText: ad });
const ekranBasligi = () => sayfa.locator('main h1').first().textContent();

// A link as a screen would render it, placed in the page so the shell's link handling sees it.
async function baglantiKoy(href: string, ek: Record<string, string> = {}) {
  await sayfa.evaluate(
    ([href, ek]) => {
      document.querySelector('#deneme-baglanti')?.remove();
      const a = document.createElement('a');
      a.id = 'deneme-baglanti';
      a.href = href;
      a.textContent = 'bağlantı';
      for (const [k, v] of Object.entries(ek)) a.setAttribute(k, v);
      a.style.cssText = 'position:fixed;right:8px;bottom:8px;z-index:99';
      document.body.append(a);
    },
    [href, ek] as const,
  );
  return sayfa.locator('#deneme-baglanti');
}

beforeAll(async () => {
  kip = await kabuguAc(
    kucukCekirdekle(3, ({ t, e, k }) => ({
      terim: [t('terim-disiplin-felsefe', 'Felsefe')],
      kisi: [k('kisi-a', 'Ahmet Ağaoğlu')],
      eser: [e('eser-1', 'Birinci')],
    })),
  );
  sayfa = kip.sayfa;
});

afterAll(async () => {
  await kip?.kapat();
});

describe('kabuk', () => {
  it('ilk acilis: tek sekme Baslangic, bolumler, pencere basligi', async () => {
    expect(await sekmeAdlari()).toEqual(['Başlangıç']);
    expect(await sayfa.title()).toBe('Başlangıç');
    const bolumler = await sayfa.getByRole('navigation', { name: 'Bölümler' }).getByRole('button').allTextContents();
    expect(bolumler).toEqual(['Başlangıç', 'Katalog', 'Okumalar', 'Kişiler', 'Harita', 'Zaman çizgisi', 'Sohbet', 'Onay kuyruğu']);
    expect(await bolumDugmesi('Başlangıç').getAttribute('aria-current')).toBe('page');
    // The start screen's sections, each with its sentence.
    const kartlar = sayfa.locator('[data-baslangic-bolumu]');
    expect(await kartlar.count()).toBe(7);
    // The general sentence until the summary is read, then with the count.
    expect(await kartlar.first().textContent()).toMatch(/Seçkinin (1 eseri|eserleri), disiplinlere ve kanon katmanlarına göre\./);
    await ekran('kabuk-baslangic-acik');
  });

  it('sekme acma, kapatma, bolume gitme ve surukleyerek siralama', async () => {
    await bolumDugmesi('Katalog').click(); // no catalogue tab yet: a new one
    await bolumDugmesi('Harita').click();
    expect(await sekmeAdlari()).toEqual(['Başlangıç', 'Katalog', 'Harita']);
    expect(await ekranBasligi()).toBe('Harita');
    await sayfa.locator('[data-harita] [data-durum="kapsam-yok"]').waitFor(); // the map asks for a scope first
    expect(await bolumDugmesi('Katalog').getAttribute('data-acik')).toBe('true');

    await bolumDugmesi('Katalog').click(); // an existing tab is brought to the front
    expect(await sekmeler().count()).toBe(3);
    expect(await etkinSekme()).toBe('Katalog');

    // Drag "Harita" before "Başlangıç".
    const kutu = async (i: number) => (await sekmeler().nth(i).boundingBox())!;
    const kaynak = await kutu(2);
    const hedef = await kutu(0);
    await sayfa.mouse.move(kaynak.x + kaynak.width / 2, kaynak.y + kaynak.height / 2);
    await sayfa.mouse.down();
    await sayfa.mouse.move(kaynak.x + kaynak.width / 2 - 20, kaynak.y + kaynak.height / 2, { steps: 3 });
    await sayfa.mouse.move(hedef.x + 5, hedef.y + hedef.height / 2, { steps: 5 });
    await sayfa.mouse.up();
    expect(await sekmeAdlari()).toEqual(['Harita', 'Başlangıç', 'Katalog']);
    expect(await etkinSekme()).toBe('Katalog'); // a drag does not change the active tab

    // A plain click activates.
    await sekmeler().nth(1).click();
    expect(await etkinSekme()).toBe('Başlangıç');

    // Closing the active middle tab activates the one now standing there.
    await sayfa.getByRole('button', { name: 'Başlangıç sekmesini kapat' }).click();
    expect(await sekmeAdlari()).toEqual(['Harita', 'Katalog']);
    expect(await etkinSekme()).toBe('Katalog');

    // The tab set survives a reload.
    await sayfa.reload();
    await sekmeler().first().waitFor();
    expect(await sekmeAdlari()).toEqual(['Harita', 'Katalog']);
    expect(await etkinSekme()).toBe('Katalog');
  });

  it('uygulama ici baglantilar, geri ve ileri', async () => {
    const geri = sayfa.getByRole('button', { name: 'Sekmede geri' });
    const ileri = sayfa.getByRole('button', { name: 'Sekmede ileri' });
    expect(await geri.isDisabled()).toBe(true);

    await (await baglantiKoy('/kisi/kisi-a')).click();
    expect(await ekranBasligi()).toBe('Ahmet Ağaoğlu');
    expect(await sayfa.title()).toBe('Kişiler › Ahmet Ağaoğlu'); // the section, then the record the page read
    expect(await etkinSekme()).toBe('Ahmet Ağaoğlu');
    expect(await bolumDugmesi('Kişiler').getAttribute('aria-current')).toBe('page');

    await geri.click();
    expect(await ekranBasligi()).toBe('Katalog');
    expect(await ileri.isDisabled()).toBe(false);
    await ileri.click();
    expect(await ekranBasligi()).toBe('Ahmet Ağaoğlu');
    // ⌘[ and ⌘] do the same by key position.
    await sayfa.keyboard.press('Control+BracketLeft');
    expect(await ekranBasligi()).toBe('Katalog');
    await sayfa.keyboard.press('Control+BracketRight');
    expect(await ekranBasligi()).toBe('Ahmet Ağaoğlu');

    // A middle click opens a background tab; the current one stays.
    await (await baglantiKoy('/eser/eser-1')).click({ button: 'middle' });
    // The background tab reads its record's name without showing it.
    await expect.poll(sekmeAdlari).toEqual(['Harita', 'Ahmet Ağaoğlu', 'Birinci']);
    expect(await etkinSekme()).toBe('Ahmet Ağaoğlu');
    // A link with a target of its own is left to the web view.
    const disari = await baglantiKoy('/eser/eser-1', { target: '_blank' });
    const tiklandi = await disari.evaluate((a) => {
      const olay = new MouseEvent('click', { bubbles: true, cancelable: true, button: 0, ctrlKey: true });
      // Keep the test page where it is; the window hears the click after the shell did.
      window.addEventListener('click', (e) => e.preventDefault(), { once: true });
      a.dispatchEvent(olay);
      return true;
    });
    expect(tiklandi).toBe(true);
    expect(await sekmeler().count()).toBe(3);
    await disari.evaluate((a) => a.remove());
  });

  it('kisayollar: yeni sekme, sekme kapatma, siradaki sekme, yan panel, ayarlar', async () => {
    await sayfa.keyboard.press('Control+KeyT');
    expect(await sekmeAdlari()).toEqual(['Harita', 'Ahmet Ağaoğlu', 'Başlangıç', 'Birinci']);
    expect(await etkinSekme()).toBe('Başlangıç');
    await sayfa.keyboard.press('Control+Digit9');
    expect(await etkinSekme()).toBe('Birinci');
    await sayfa.keyboard.press('Control+Digit1');
    expect(await etkinSekme()).toBe('Harita');
    await sayfa.keyboard.press('Control+Digit5'); // no fifth tab: nothing happens
    expect(await etkinSekme()).toBe('Harita');
    await sayfa.keyboard.press('Control+KeyW');
    expect(await sekmeAdlari()).toEqual(['Ahmet Ağaoğlu', 'Başlangıç', 'Birinci']);
    expect(await etkinSekme()).toBe('Ahmet Ağaoğlu');

    // The sidebar's edge: dragging follows the pointer and saves on release; arrows step by 16.
    const kenar = sayfa.getByRole('separator', { name: 'Yan panelin genişliği' });
    const k = (await kenar.boundingBox())!;
    await sayfa.mouse.move(k.x + k.width / 2, k.y + 200);
    await sayfa.mouse.down();
    await sayfa.mouse.move(k.x + k.width / 2 + 50, k.y + 200, { steps: 4 });
    expect(await kenar.getAttribute('aria-valuenow')).toBe('246');
    await sayfa.mouse.up();
    const kayitliKenar = () => sayfa.evaluate(() => JSON.parse(localStorage.getItem('tomril.kenar') ?? 'null'));
    expect(await kayitliKenar()).toEqual({ genislik: 246, gizli: false });
    await kenar.focus();
    await sayfa.keyboard.press('ArrowLeft');
    await sayfa.keyboard.press('ArrowLeft');
    await sayfa.keyboard.press('ArrowLeft');
    expect(await kayitliKenar()).toEqual({ genislik: 198, gizli: false });

    await sayfa.keyboard.press('Control+Backslash');
    expect(await sayfa.getByRole('complementary', { name: 'Yan panel' }).count()).toBe(0);
    await sayfa.getByRole('button', { name: 'Yan paneli göster' }).click();
    expect(await sayfa.getByRole('complementary', { name: 'Yan panel' }).count()).toBe(1);

    await sayfa.keyboard.press('Control+Comma');
    expect(await etkinSekme()).toBe('Ayarlar');
    expect(await sayfa.title()).toBe('Ayarlar');
  });

  it('tema dugmesi karsi temayi acikca kaydeder', async () => {
    const dugme = sayfa.locator('[data-tema-dugmesi]');
    const koyuMu = () => sayfa.evaluate(() => document.documentElement.classList.contains('dark'));
    expect(await koyuMu()).toBe(false);
    expect(await dugme.textContent()).toBe('Koyu');
    expect(await dugme.getAttribute('title')).toBe('Koyu temaya geç');
    await dugme.click();
    expect(await koyuMu()).toBe(true);
    expect(await dugme.textContent()).toBe('Açık');
    expect(await dugme.getAttribute('title')).toBe('Açık temaya geç');
    const kayit = await sayfa.evaluate(() => JSON.parse(localStorage.getItem('tomril.ayarlar') ?? '{}').tema);
    expect(kayit).toBe('koyu');
    await ekran('kabuk-koyu');
    await dugme.click();
    expect(await koyuMu()).toBe(false);
  });

  it('ayarlar: on sayfa sirayla, sayfa secimi yerinde, sayfalarin icerigi', async () => {
    const sayfaDugmeleri = sayfa.getByRole('navigation', { name: 'Ayar sayfaları' }).getByRole('button');
    expect(await sayfaDugmeleri.allTextContents()).toEqual([
      'Görünüm',
      'Seçki',
      'Okuma',
      'Kasa ve veri',
      'Yapay zekâ',
      'Hafıza',
      'Gizlilik ve ağ',
      'Kısayollar',
      'Hakkında',
      'Gelişmiş',
    ]);
    const sayfaBasligi = () => sayfa.locator('[data-sayfa] > h2').textContent();
    expect(await sayfaBasligi()).toBe('Görünüm');
    const sec = (ad: string) => sayfaDugmeleri.filter({ hasText: ad }).click();

    // Görünüm: the theme choice and the zoom labels.
    expect(await sayfa.getByRole('radiogroup', { name: 'Yazı boyutu' }).getByRole('radio').allTextContents()).toEqual(['%90', '%100', '%110', '%125']);
    for (const tema of ['acik', 'koyu'] as const) {
      await sayfa.getByRole('radiogroup', { name: 'Tema' }).getByRole('radio', { name: tema === 'acik' ? 'Açık' : 'Koyu' }).click();
      for (const s of ['Görünüm', 'Seçki', 'Okuma', 'Kasa ve veri', 'Kısayollar', 'Hakkında', 'Gelişmiş', 'Yapay zekâ']) {
        await sec(s);
        await ekran(`ayarlar-${s}-${tema}`);
      }
      await sec('Görünüm');
    }
    expect(await sayfa.evaluate(() => document.documentElement.classList.contains('dark'))).toBe(true);

    // Page choice turns the tab in place: many choices, still nothing to go back to.
    await sec('Hakkında');
    expect(await etkinSekme()).toBe('Ayarlar');
    expect(await sayfa.locator('[role="tab"][aria-selected="true"]').textContent()).toContain('Hakkında');
    expect(await sayfa.getByRole('button', { name: 'Sekmede geri' }).isDisabled()).toBe(true);

    // Hakkında: the versions.
    const surumler = sayfa.locator('[data-surumler]');
    await expect.poll(() => surumler.textContent()).toMatch(/Tomril\d+\.\d+\.\d+/);
    expect(await surumler.textContent()).toContain('Uygulamanın çekirdeği3');
    await expect.poll(() => surumler.textContent()).toContain('Kasanın çekirdeği3');
    expect(await surumler.textContent()).toContain('Kasanın şeması4');
    expect(await sayfa.getByText('Wikidata').count()).toBe(0);

    // Seçki: the state of the selection after a first merge.
    await sec('Seçki');
    await expect.poll(() => sayfa.locator('[data-secki-durumu]').textContent()).toContain('İlk kurulum, 3');
    expect(await sayfa.locator('[data-secki-durumu]').textContent()).toContain('Çekirdek 3');

    // Kasa ve veri: the integrity check.
    await sec('Kasa ve veri');
    await sayfa.getByRole('button', { name: 'Denetle' }).click();
    await expect.poll(() => sayfa.getByText(/^Kasa sağlam · \d+ kayıt · \d+,\d sn$/).count()).toBe(1);

    // Kısayollar.
    await sec('Kısayollar');
    expect(await sayfa.getByText('Her ekranda geçerli; Windows\'ta ⌘ yerine Ctrl.').isVisible()).toBe(true);
    expect(await sayfa.getByText('Sıradaki sekmeye geç').isVisible()).toBe(true);

    // Gelişmiş: resetting the preferences, behind its confirmation.
    await sec('Gelişmiş');
    await sayfa.getByRole('button', { name: 'Varsayılana döndür' }).click();
    await sayfa.getByRole('alertdialog').getByRole('button', { name: 'Vazgeç' }).click();
    expect(await sayfa.evaluate(() => document.documentElement.classList.contains('dark'))).toBe(true);
    await sayfa.getByRole('button', { name: 'Varsayılana döndür' }).click();
    await sayfa.getByRole('alertdialog').getByRole('button', { name: 'Varsayılana döndür' }).click();
    await expect.poll(() => sayfa.evaluate(() => document.documentElement.classList.contains('dark'))).toBe(false);
  });

  it('kasa arkadan degisince yan paneldeki sayaclar kendiliginden yenilenir', async () => {
    // Another connection to the same file stands in for another process writing to the vault.
    const cagri = (komut: string, arg: unknown) => kopruCagrisi(sayfa, komut, arg);
    await cagri('db_ac', { ad: 'disari', yol: join(kip.dizin, 'kasa.db') });
    expect(await sayfa.locator('[data-sayac]').count()).toBe(0);
    await cagri('db_calistir', { ad: 'disari', sql: "INSERT INTO okuma (id, durum) VALUES ('o1', 'okunuyor'), ('o2', 'okunuyor')", parametreler: [] });
    await cagri('db_calistir', { ad: 'disari', sql: "INSERT INTO eser (id, baslik, yayin_yili) VALUES ('e-yeni', 'Yeni', 2020)", parametreler: [] });
    const okumalar = sayfa.locator('[data-sayac="okumalar"]');
    await expect.poll(() => okumalar.textContent(), { timeout: 6000 }).toBe('2 okunuyor');
    expect(await sayfa.locator('[data-sayac="onay"]').textContent()).toBe('1 onay bekliyor');
    expect(await bolumDugmesi('Onay kuyruğu').getAttribute('title')).toBe('Onay kuyruğu: 1 onay bekliyor');
    await ekran('kabuk-sayaclar');
  });

  it('bilinmeyen sayfa adi Gorunum acar', async () => {
    await sayfa.evaluate(() => {
      const kayit = JSON.parse(localStorage.getItem('tomril.sekmeler')!);
      kayit.sekmeler = [{ id: 'a', gecmis: [{ ekran: 'ayarlar', parametreler: { bolum: 'bilinmeyen' } }], konum: 0 }];
      kayit.etkin = 'a';
      localStorage.setItem('tomril.sekmeler', JSON.stringify(kayit));
    });
    await sayfa.reload();
    await expect.poll(() => sayfa.locator('[data-sayfa] > h2').textContent()).toBe('Görünüm');
  });

  it('sekme seridinde oklar, Home ve End odagi tasir ve sekmeyi etkinlestirir', async () => {
    await sayfa.keyboard.press('Control+KeyT');
    await bolumDugmesi('Katalog').click();
    expect(await sekmeAdlari()).toEqual(['Ayarlar', 'Başlangıç', 'Katalog']);
    const odaktaki = () => sayfa.evaluate(() => document.activeElement?.querySelector('span')?.firstChild?.textContent ?? '');
    await sayfa.locator('[role="tab"][aria-selected="true"]').focus();
    for (const [tus, sekme] of [
      ['ArrowRight', 'Ayarlar'], // past the end: back to the first
      ['ArrowLeft', 'Katalog'],
      ['ArrowLeft', 'Başlangıç'],
      ['Home', 'Ayarlar'],
      ['End', 'Katalog'],
    ]) {
      await sayfa.keyboard.press(tus);
      expect(await etkinSekme(), tus).toBe(sekme);
      expect(await odaktaki(), tus).toBe(sekme);
    }
    expect(await sayfa.locator('main').getAttribute('data-ekran')).toBe('katalog');
    // Enter on a tab's close button closes it rather than activating the tab.
    await sayfa.keyboard.press('Tab');
    await sayfa.keyboard.press('Enter');
    expect(await sekmeAdlari()).toEqual(['Ayarlar', 'Başlangıç']);
  });
});
