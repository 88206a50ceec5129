// The readings screen in Chromium over a vault with the real core dataset: a planned reading is
// started, finished with a score and found under "Okundu" in its year; a reading finished behind the
// screen's back turns "Bitti" into the stale-list message.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { tarihiGoster } from '../../ui/bilesenler/tarih-bicimi';
import { kabuguAc, kasali, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let sayfa: Page;

const BUDALA = 'eser-fyodor-dostoyevski-budala';
const KUMARBAZ = 'eser-fyodor-dostoyevski-kumarbaz';
const BEYAZ_GECELER = 'eser-fyodor-dostoyevski-beyaz-geceler';

const iki = (n: number) => String(n).padStart(2, '0');
const simdi = new Date();
const bugun = `${simdi.getFullYear()}-${iki(simdi.getMonth() + 1)}-${iki(simdi.getDate())}`;
const buYil = simdi.getFullYear();

// A write on the UI's own vault connection: the screen does not hear of it until it reads again.
async function sql(komut: string, parametreler: unknown[] = []): Promise<void> {
  const yanit = await sayfa.evaluate(
    async ([sql, parametreler]) =>
      (await fetch('/cagri/db_calistir', { method: 'POST', body: JSON.stringify({ ad: 'kasa', sql, parametreler }) })).json(),
    [komut, parametreler] as const,
  );
  if (yanit.hata) throw new Error(yanit.hata);
}

async function okumaEkle(id: string, eser: string, durum: string, baslangic: string | null, bitis: string | null) {
  await sql('INSERT INTO okuma (id, durum, baslangic, bitis) VALUES (?, ?, ?, ?)', [id, durum, baslangic, bitis]);
  await sql('INSERT INTO okuma_eser (okuma_id, eser_id) VALUES (?, ?)', [id, eser]);
}

const satir = (id: string) => sayfa.locator(`li[data-okuma="${id}"]`);
const obek = (ad: string) => sayfa.getByRole('tab', { name: new RegExp(`^${ad}`) });
const adet = async (ad: string) => (await obek(ad).locator('[data-adet]').textContent())?.trim();
const konum = () =>
  sayfa.evaluate(() => {
    const kume = JSON.parse(localStorage.getItem('tomril.sekmeler') ?? '{}');
    const s = kume.sekmeler.find((x: { id: string }) => x.id === kume.etkin);
    return { yol: s.gecmis[s.konum], gecmis: s.gecmis.length };
  });

beforeAll(async () => {
  kip = await kabuguAc(kasali);
  sayfa = kip.sayfa;
  await okumaEkle('okuma-2024-001', BUDALA, 'planlandi', null, null);
  await okumaEkle('okuma-2024-002', KUMARBAZ, 'okunuyor', '2024-12-01', null);
  await okumaEkle('okuma-2019-001', BEYAZ_GECELER, 'okundu', '2019-02-10', '2019-03-02');
});

afterAll(async () => {
  await kip?.kapat();
});

describe('okumalar ekrani', () => {
  it('planli okuma baslar, puanla biter ve kendi yilinda Okundu altinda gorunur', async () => {
    await sayfa.locator('aside nav li > button', { hasText: 'Okumalar' }).click();
    await expect.poll(() => adet('Okunuyor')).toBe('1');
    expect([await adet('Planlandı'), await adet('Bırakıldı'), await adet('Okundu')]).toEqual(['1', '0', '1']);
    expect(await sayfa.getByRole('tablist', { name: 'Okuma öbekleri' }).getByRole('tab').allTextContents()).toEqual([
      'Okunuyor1', 'Planlandı1', 'Bırakıldı0', 'Okundu1',
    ]);

    // The sub-tab goes into the route in place: no history entry.
    await obek('Planlandı').click();
    expect(await konum()).toEqual({ yol: { ekran: 'okumalar', parametreler: { obek: 'planlandi' } }, gecmis: 1 });
    const budala = satir('okuma-2024-001');
    expect(await budala.getByRole('link', { name: 'Budala' }).getAttribute('href')).toBe(`/eser/${BUDALA}`);
    expect(await budala.textContent()).toContain('Fyodor Dostoyevski · baskı belirtilmemiş');
    expect(await budala.getByRole('button').allTextContents()).toEqual(['Başla']);

    await budala.getByRole('button', { name: 'Başla' }).click();
    const baslangic = budala.getByLabel('Başlangıç');
    expect(await baslangic.inputValue()).toBe(tarihiGoster(bugun));
    await budala.getByRole('button', { name: 'Kaydet' }).click();
    await sayfa.getByText('Planlanmış okuma yok.').waitFor();
    expect(await adet('Okunuyor')).toBe('2');

    // ← from the page moves to the previous sub-tab, which drops `obek` from the route.
    await sayfa.locator('main h1').click();
    await sayfa.keyboard.press('ArrowLeft');
    await expect.poll(async () => (await konum()).yol).toEqual({ ekran: 'okumalar', parametreler: {} });
    const okunan = satir('okuma-2024-001');
    expect(await okunan.locator('[data-durum-satiri]').textContent()).toBe('bugün başladı');
    expect(await okunan.getByRole('button').allTextContents()).toEqual(['Bitti', 'Bıraktım']);

    await okunan.getByRole('button', { name: 'Bitti' }).click();
    expect(await okunan.getByLabel('Bitiş').inputValue()).toBe(tarihiGoster(bugun));
    await okunan.getByLabel('Puan (1–10)').fill('11');
    await okunan.getByLabel('Algılanan zorluk (1–10)').fill('4');
    await okunan.getByRole('button', { name: 'Kaydet' }).click();
    await okunan.getByText('`puan` 1 ile 10 arasında bir tam sayı olmalı.').waitFor();
    expect(await okunan.getByLabel('Puan (1–10)').getAttribute('aria-invalid')).toBe('true');
    await okunan.getByLabel('Puan (1–10)').fill('9');
    await okunan.getByRole('button', { name: 'Kaydet' }).click();
    await expect.poll(() => adet('Okundu')).toBe('2');
    expect(await satir('okuma-2024-001').count()).toBe(0);

    await obek('Okundu').click();
    const seritte = (yil: number) => sayfa.getByRole('radiogroup', { name: 'Okunan yıl' }).locator(`[data-yil="${yil}"]`);
    expect(await seritte(buYil).getAttribute('aria-checked')).toBe('true');
    expect(await seritte(buYil).getAttribute('title')).toBe(`${buYil}: 1 okuma`);
    expect(await seritte(2020).isDisabled()).toBe(true);
    const bitmis = satir('okuma-2024-001');
    expect(await bitmis.locator('[data-durum-satiri]').textContent()).toBe(`${bugun} · puan 9 · zorluk 4`);
    // Scored already: no "Puanla".
    expect(await bitmis.getByRole('button').count()).toBe(0);

    // ← on the strip skips the empty years to 2019 and writes the year into the route.
    await seritte(buYil).focus();
    await sayfa.keyboard.press('ArrowLeft');
    await satir('okuma-2019-001').waitFor();
    expect(await seritte(2019).getAttribute('aria-checked')).toBe('true');
    expect(await sayfa.evaluate(() => document.activeElement?.getAttribute('data-yil'))).toBe('2019');
    expect((await konum()).yol).toEqual({ ekran: 'okumalar', parametreler: { obek: 'okundu', yil: '2019' } });
    expect(await satir('okuma-2019-001').getByRole('button', { name: 'Puanla' }).isVisible()).toBe(true);
  });

  it('baska yerde bitirilmis okumada "Bitti" listenin bayatladigini soyler ve listeyi tazeler', async () => {
    await obek('Okunuyor').click();
    const kumarbaz = satir('okuma-2024-002');
    await kumarbaz.waitFor();
    await sql("UPDATE okuma SET durum = 'okundu', bitis = '2025-01-05' WHERE id = ?", ['okuma-2024-002']);

    await kumarbaz.getByRole('button', { name: 'Bitti' }).click();
    await kumarbaz.getByRole('button', { name: 'Kaydet' }).click();
    await sayfa.getByText('Bu okuma başka bir yerde değişmiş; liste tazelendi.').waitFor();
    await sayfa.getByText('Şu an okunan kitap yok.').waitFor();
    expect(await adet('Okunuyor')).toBe('0');
    expect(await adet('Okundu')).toBe('3');
  });
});
