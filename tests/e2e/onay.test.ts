// The approval section in Chromium over a vault with the real core dataset, its records written by the
// assistant's own write entry points on a second connection (as the assistant's process would):
// selection and the kind filter, the side panel with what changed, a batch that fails approving none,
// editions without a page, the route's parameters, merging a local duplicate into the core record
// and marking a pair different, and a merge refused by its checks.
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { asistanBaskiYaz, asistanEserYaz, asistanKisiYaz } from '../../ui/katalog/yazma/asistan';
import { eserYaz } from '../../ui/katalog/yazma/yazim';
import { istemciYap, type Istemci } from '../../ui/kopru/veritabani';
import { baglantiyaGit, ekranGoruntusu, kabuguAc, kasali, kopruCagrisi, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let sayfa: Page;
let k: Istemci;

const DOSTOYEVSKI = 'kisi-fyodor-dostoyevski';
const CEKIRDEK_NOTLAR = 'eser-fyodor-dostoyevski-yeraltindan-notlar';
const SUC_VE_CEZA = 'eser-fyodor-dostoyevski-suc-ve-ceza';

// Filled in as the assistant's writes answer.
const id = { notlar: '', ayse: '', dostoyevskiy: '', degisen: '', baski: '' };

const sorgu = <T>(q: string, p: unknown[] = []) => k.sorgula(q, p as never) as Promise<T[]>;
const satir = (tur: string, kayit: string) => sayfa.locator(`[data-onay-satiri="${tur}:${kayit}"]`);
const satirlar = () => sayfa.locator('[data-onay-satiri]');
const panel = () => sayfa.getByRole('complementary', { name: 'Onay paneli' });
const altSekme = (ad: string) => sayfa.getByRole('tablist', { name: 'Onay kuyruğu' }).getByRole('tab', { name: new RegExp(`^${ad}`) });
const toplam = async (ad: string) => (await altSekme(ad).locator('[data-toplam]').textContent())?.trim();
const onaylaDugmesi = () => sayfa.getByRole('button', { name: /^Seçilenleri onayla/ });
const turDugmesi = (ad: string) => sayfa.getByRole('group', { name: 'Tür' }).getByRole('button', { name: ad, exact: true });
const kenarSayaci = () => sayfa.locator('[data-sayac="onay"]').textContent();
const konum = () =>
  sayfa.evaluate(() => {
    const kume = JSON.parse(localStorage.getItem('tomril.sekmeler') ?? '{}');
    const s = kume.sekmeler.find((x: { id: string }) => x.id === kume.etkin);
    return s.gecmis[s.konum];
  });
const etkinSekmeBasligi = () => sayfa.locator('[role="tab"][aria-selected="true"][data-sekme-id]').getAttribute('title');
const sira = async () => satirlar().evaluateAll((els) => els.map((e) => e.getAttribute('data-onay-satiri')));

async function temaDegistir() {
  await sayfa.locator('[data-tema-dugmesi]').click();
}

beforeAll(async () => {
  kip = await kabuguAc(kasali);
  sayfa = kip.sayfa;
  const cagri = (komut: string, arg: unknown) => kopruCagrisi(sayfa, komut, arg);
  await cagri('db_ac', { ad: 'disari', yol: join(kip.dizin, 'kasa.db') });
  k = istemciYap('disari', cagri);

  const eser = (ek: Record<string, unknown>) => ({
    ozgun_dil: ['terim-dil-rusca'],
    disiplin: ['terim-disiplin-edebiyat'],
    bicim: ['terim-bicim-roman'],
    ...ek,
  });
  // A local duplicate of a core work: another spelling of the title, the same author and year.
  const notlar = await asistanEserYaz(k, eser({ baslik: 'Yer Altından Notlar', yazar: [DOSTOYEVSKI], yayin_yili: 1864 }));
  const ayse = await asistanKisiYaz(k, { ad: 'Ayşe Örnek', roller: ['terim-rol-yazar'], dogum_yili: 1950 });
  const dostoyevskiy = await asistanKisiYaz(k, { ad: 'Fyodor Dostoyevskiy', roller: ['terim-rol-yazar'], dogum_yili: 1821 });
  // Approved by the user's own save, then changed by the assistant in two fields.
  const degisen = await eserYaz(k, eser({ baslik: 'Sessiz Ev', yazar: [DOSTOYEVSKI], yayin_yili: 1983 }), 'elle');
  await asistanEserYaz(k, eser({ id: degisen.id, baslik: 'Sessiz Evler', yazar: [DOSTOYEVSKI], yayin_yili: 1983, disiplin: ['terim-disiplin-felsefe'] }));
  const baski = await asistanBaskiYaz(k, {
    eserler: [SUC_VE_CEZA],
    baslik: 'Suç ve Ceza',
    yayinevi: 'Deneme Yayınları',
    yayin_yili: 2019,
    dil: 'terim-dil-turkce',
    format: 'basili',
  });
  Object.assign(id, { notlar: notlar.id, ayse: ayse.id, dostoyevskiy: dostoyevskiy.id, degisen: degisen.id!, baski: baski.id });
  expect([notlar.durum, ayse.durum, dostoyevskiy.durum, baski.durum]).toEqual(['olusturuldu', 'olusturuldu', 'olusturuldu', 'olusturuldu']);
});

afterAll(async () => {
  await kip?.kapat();
});

describe('onay bekleyen', () => {
  it('satirlar, secim ve tur suzgeci; suzgec degisince secim bosalir', async () => {
    await sayfa.locator('aside nav li > button', { hasText: 'Onay kuyruğu' }).click();
    await satir('eser', id.notlar).waitFor();
    expect(await toplam('Onay bekleyen')).toBe('5');
    expect(await toplam('Olası eşler')).toBe('2');
    expect(await sayfa.locator('[data-sayim]').textContent()).toBe('5 kayıt onay bekliyor');
    expect(await etkinSekmeBasligi()).toBe('Onay kuyruğu');
    // Changed records first, then by kind and folded name.
    expect(await sira()).toEqual([
      `eser:${id.degisen}`,
      `baski:${id.baski}`,
      `eser:${id.notlar}`,
      `kisi:${id.ayse}`,
      `kisi:${id.dostoyevskiy}`,
    ]);
    const degisen = satir('eser', id.degisen);
    expect(await degisen.locator('[data-tur-etiketi]').textContent()).toBe('Eser');
    expect(await degisen.locator('[data-rozet]').textContent()).toBe('değişti · 2 alan');
    expect(await degisen.textContent()).toContain('Fyodor Dostoyevski · 1983');
    expect(await satir('kisi', id.ayse).locator('[data-rozet]').textContent()).toBe('yeni');
    expect(await satir('kisi', id.ayse).textContent()).toContain('1950 –');
    expect(await satir('baski', id.baski).textContent()).toContain('Deneme Yayınları · 2019');
    // An edition has no page to open.
    expect(await satir('baski', id.baski).getByRole('button').allTextContents()).toEqual(['Suç ve Ceza', 'Onayla']);
    expect(await satir('eser', id.notlar).getByRole('button', { name: 'Aç: Yer Altından Notlar' }).isVisible()).toBe(true);

    expect(await onaylaDugmesi().isDisabled()).toBe(true);
    await sayfa.getByRole('checkbox', { name: 'Seç: Ayşe Örnek' }).check();
    await sayfa.getByRole('checkbox', { name: 'Seç: Yer Altından Notlar' }).check();
    expect(await onaylaDugmesi().textContent()).toBe('Seçilenleri onayla (2)');
    await ekranGoruntusu(sayfa, 'onay-bekleyen-acik');

    await turDugmesi('Kişi').click();
    await expect.poll(() => sira()).toEqual([`kisi:${id.ayse}`, `kisi:${id.dostoyevskiy}`]);
    expect(await konum()).toEqual({ ekran: 'onay', parametreler: { tur: 'kisi' } });
    expect(await onaylaDugmesi().textContent()).toBe('Seçilenleri onayla (0)');
    expect(await onaylaDugmesi().isDisabled()).toBe(true);
    expect(await sayfa.getByRole('button', { name: 'Seçimi temizle' }).count()).toBe(0);
    expect(await sayfa.getByRole('checkbox', { name: 'Seç: Ayşe Örnek' }).isChecked()).toBe(false);
    // The whole queue stays in the sub-tab's total.
    expect(await toplam('Onay bekleyen')).toBe('5');

    // "Görünenleri seç" takes the rows fetched, then "Seçimi temizle" drops them.
    await sayfa.getByRole('button', { name: 'Görünenleri seç' }).click();
    expect(await onaylaDugmesi().textContent()).toBe('Seçilenleri onayla (2)');
    await sayfa.getByRole('button', { name: 'Seçimi temizle' }).click();
    expect(await onaylaDugmesi().textContent()).toBe('Seçilenleri onayla (0)');

    // Pressing the chosen kind again removes the filter.
    await turDugmesi('Kişi').click();
    await expect.poll(() => satirlar().count()).toBe(5);
    expect(await konum()).toEqual({ ekran: 'onay', parametreler: {} });
  });

  it('paneldeki degisenler adlariyla; odaktaki kayit onaylaninca panel kapanir', async () => {
    await sayfa.getByRole('button', { name: 'Sessiz Evler: ayrıntıyı göster' }).click();
    const p = panel();
    await p.locator('[data-alan="disiplin"]').waitFor();
    expect(await p.locator('[data-panel-durumu]').textContent()).toBe('Onaylı bir kayıttı; yapay zekâ değiştirdi.');
    expect(await p.locator('[data-alan]').evaluateAll((els) => els.map((e) => e.textContent))).toEqual([
      'BaşlıkSessiz Ev → Sessiz Evler',
      'DisiplinEdebiyat → Felsefe',
    ]);
    expect(await p.locator('[data-alan="baslik"] del').textContent()).toBe('Sessiz Ev');
    expect(await p.getByRole('button', { name: 'Kaydı aç' }).isVisible()).toBe(true);
    await ekranGoruntusu(sayfa, 'onay-paneli-acik');
    await temaDegistir();
    await ekranGoruntusu(sayfa, 'onay-paneli-koyu');
    await temaDegistir();

    await p.getByRole('button', { name: 'Onayla', exact: true }).click();
    await expect.poll(() => panel().count()).toBe(0);
    await expect.poll(() => satir('eser', id.degisen).count()).toBe(0);
    await expect.poll(() => toplam('Onay bekleyen')).toBe('4');
    expect(await sorgu('SELECT dogrulandi FROM eser WHERE id = ?', [id.degisen])).toEqual([{ dogrulandi: 1 }]);
    expect(await sorgu('SELECT COUNT(*) AS n FROM onay_farki WHERE kayit_id = ?', [id.degisen])).toEqual([{ n: 0 }]);
    await expect.poll(() => kenarSayaci()).toBe('6 onay bekliyor');

    // A new record says so, and an edition's panel has nothing to open.
    await sayfa.getByRole('button', { name: 'Ayşe Örnek: ayrıntıyı göster' }).click();
    expect(await panel().locator('[data-panel-durumu]').textContent()).toBe('Yapay zekânın açtığı yeni kayıt.');
    expect(await panel().locator('[data-degisenler]').count()).toBe(0);
    await sayfa.getByRole('button', { name: 'Suç ve Ceza: ayrıntıyı göster' }).click();
    expect(await panel().locator('[data-panel-adi]').textContent()).toBe('Suç ve Ceza');
    expect(await panel().getByRole('button').allTextContents()).toEqual(['', 'Onayla']);
    await panel().getByRole('button', { name: 'Paneli kapat' }).click();
    expect(await panel().count()).toBe(0);
  });

  it('toplu onayda bir kayit reddedilirse hicbiri onaylanmaz ve secim kalir', async () => {
    await sayfa.getByRole('checkbox', { name: 'Seç: Yer Altından Notlar' }).check();
    await sayfa.getByRole('checkbox', { name: 'Seç: Ayşe Örnek' }).check();
    // Behind the screen's back the person turns into a core record, which can never be approved.
    await k.calistir("UPDATE kisi SET kaynak = 'cekirdek', cekirdek_surum = 1 WHERE id = ?", [id.ayse]);
    await onaylaDugmesi().click();
    await sayfa.locator('[data-onay-hatasi]', { hasText: 'cekirdek-kaydi-salt-okunur' }).waitFor();
    expect(await sorgu('SELECT dogrulandi FROM eser WHERE id = ?', [id.notlar])).toEqual([{ dogrulandi: 0 }]);
    expect(await onaylaDugmesi().textContent()).toBe('Seçilenleri onayla (2)');

    await k.calistir("UPDATE kisi SET kaynak = 'yerel', cekirdek_surum = NULL WHERE id = ?", [id.ayse]);
    await sayfa.getByRole('checkbox', { name: 'Seç: Yer Altından Notlar' }).uncheck();
    await satir('kisi', id.ayse).waitFor();
    await onaylaDugmesi().click();
    await expect.poll(() => satir('kisi', id.ayse).count()).toBe(0);
    expect(await sayfa.locator('[data-onay-hatasi]').textContent()).toBe('');
    // What was approved leaves the selection.
    expect(await onaylaDugmesi().textContent()).toBe('Seçilenleri onayla (0)');
    expect(await sorgu('SELECT dogrulandi FROM kisi WHERE id = ?', [id.ayse])).toEqual([{ dogrulandi: 1 }]);
  });
});

describe('olasi esler', () => {
  it('tur=baski&sekme=esler es sekmesini acar; Onay bekleyen yalniz baskilari gosterir', async () => {
    await sayfa.evaluate(() => {
      const kume = JSON.parse(localStorage.getItem('tomril.sekmeler') ?? '{}');
      const s = kume.sekmeler.find((x: { id: string }) => x.id === kume.etkin);
      s.gecmis[s.konum] = { ekran: 'onay', parametreler: { tur: 'baski', sekme: 'esler' } };
      localStorage.setItem('tomril.sekmeler', JSON.stringify(kume));
    });
    await sayfa.reload();
    await sayfa.getByRole('list', { name: 'Olası eşler' }).waitFor();
    expect(await altSekme('Olası eşler').getAttribute('aria-selected')).toBe('true');
    expect(await etkinSekmeBasligi()).toBe('Onay kuyruğu · Olası eşler');
    expect(await sayfa.locator('[data-sayim]').textContent()).toBe('2 eş karar bekliyor');

    const esler = sayfa.locator('[data-es]');
    expect(await esler.count()).toBe(2);
    const eser = sayfa.locator(`[data-es="${id.notlar}>${CEKIRDEK_NOTLAR}"]`);
    expect(await eser.locator('[data-es-blogu="Sizin kaydınız"]').textContent()).toBe('Sizin kaydınızYer Altından NotlarFyodor Dostoyevski · 1864');
    expect(await eser.locator('[data-es-blogu="Seçkide"]').textContent()).toBe('SeçkideYeraltından NotlarFyodor Dostoyevski · 1864');
    expect(await eser.locator('[data-neden]').textContent()).toBe('benzer');
    expect(await eser.locator('[data-neden]').getAttribute('title')).toBe('Başlık ya da ad benzer, yıl yakın');
    await ekranGoruntusu(sayfa, 'olasi-esler-acik');
    await temaDegistir();
    await ekranGoruntusu(sayfa, 'olasi-esler-koyu');

    // ← back to the approval list, kind filter kept: editions only.
    await sayfa.locator('main h1').click();
    await sayfa.keyboard.press('ArrowLeft');
    await expect.poll(() => sira()).toEqual([`baski:${id.baski}`]);
    expect(await konum()).toEqual({ ekran: 'onay', parametreler: { tur: 'baski' } });
    expect(await turDugmesi('Baskı').getAttribute('aria-pressed')).toBe('true');
    await ekranGoruntusu(sayfa, 'onay-bekleyen-koyu');
    await temaDegistir();
    await sayfa.locator('main h1').click();
    await sayfa.keyboard.press('ArrowRight');
    await sayfa.getByRole('list', { name: 'Olası eşler' }).waitFor();
  });

  it('birlestirme sorar, esi kaldirir, iki sayac duser ve yerel kaydin sayfasi seckiye goturur', async () => {
    const once = { bekleyen: await toplam('Onay bekleyen'), esler: await toplam('Olası eşler') };
    expect(once).toEqual({ bekleyen: '3', esler: '2' });
    const eser = sayfa.locator(`[data-es="${id.notlar}>${CEKIRDEK_NOTLAR}"]`);
    await eser.getByRole('button', { name: 'Aynı — birleştir' }).click();
    const soru = sayfa.getByRole('alertdialog');
    expect(await soru.getByRole('heading').textContent()).toBe('"Yer Altından Notlar" seçkideki "Yeraltından Notlar" ile birleştirilsin mi?');
    expect(await soru.locator('[data-birlesme-noktalari] li').allTextContents()).toEqual([
      'Okumalarınız, baskılarınız ve kütüphane işaretiniz seçki kaydına geçer.',
      'Sizin kaydınıza verilen ilişkiler ve kanon satırları da seçki kaydına bağlanır.',
      'Sizin kaydınız silinmez, emekliye ayrılır; açılırsa seçki kaydına yönlendirir.',
    ]);
    await soru.getByRole('button', { name: 'Birleştir' }).click();
    await expect.poll(() => eser.count()).toBe(0);
    await expect.poll(() => toplam('Olası eşler')).toBe('1');
    expect(await toplam('Onay bekleyen')).toBe('2');
    expect(await sorgu('SELECT kullanim_disi, yerine FROM eser WHERE id = ?', [id.notlar])).toEqual([
      { kullanim_disi: 1, yerine: CEKIRDEK_NOTLAR },
    ]);

    await baglantiyaGit(sayfa, `/eser/${encodeURIComponent(id.notlar)}`);
    await sayfa.locator('[data-eser-basligi] h1', { hasText: 'Yeraltından Notlar' }).waitFor();
    expect(await sayfa.locator('[data-birlesme-notu]').textContent()).toContain("'Yer Altından Notlar' (sizin kaydınız) bu kayıtla birleştirildi.");
    await sayfa.getByRole('button', { name: 'Sekmede geri' }).click();
    await sayfa.getByRole('list', { name: 'Olası eşler' }).waitFor();
  });

  it('reddedilen birlestirme kodlu metni gosterir; Farkli esi kapatir', async () => {
    const kisi = sayfa.locator(`[data-es="${id.dostoyevskiy}>${DOSTOYEVSKI}"]`);
    expect(await kisi.locator('[data-es-blogu="Sizin kaydınız"]').textContent()).toBe('Sizin kaydınızFyodor Dostoyevskiy1821');
    // The local person became a core record behind the screen's back: the merge's check refuses it.
    await k.calistir("UPDATE kisi SET kaynak = 'cekirdek', cekirdek_surum = 1 WHERE id = ?", [id.dostoyevskiy]);
    await kisi.getByRole('button', { name: 'Aynı — birleştir' }).click();
    expect(await sayfa.getByRole('alertdialog').locator('li').allTextContents()).toEqual([
      'Sizin eserlerinizdeki yazarlığı, baskılardaki çevirmenliği ve kanonu seçki kişisine geçer.',
      'Sizin kaydınız silinmez, emekliye ayrılır; açılırsa seçki kaydına yönlendirir.',
    ]);
    await sayfa.getByRole('alertdialog').getByRole('button', { name: 'Birleştir' }).click();
    await sayfa.locator('[data-es-hatasi]', { hasText: 'yerel-kayit-degil:' }).waitFor();
    expect(await sayfa.locator('[data-es-hatasi]').textContent()).toBe(`yerel-kayit-degil: '${id.dostoyevskiy}' kullanıcının eklediği bir kayıt değil.`);
    expect(await sorgu('SELECT karar FROM olasi_es WHERE yerel_id = ?', [id.dostoyevskiy])).toEqual([{ karar: null }]);

    await k.calistir("UPDATE kisi SET kaynak = 'yerel', cekirdek_surum = NULL WHERE id = ?", [id.dostoyevskiy]);
    await kisi.getByRole('button', { name: 'Farklı' }).click();
    await sayfa.getByText('Karar bekleyen eş yok').waitFor();
    expect(await sorgu('SELECT karar FROM olasi_es WHERE yerel_id = ?', [id.dostoyevskiy])).toEqual([{ karar: 'farkli' }]);
    expect(await toplam('Olası eşler')).toBe('0');
    expect(await sayfa.locator('[data-sayim]').count()).toBe(0);
    await ekranGoruntusu(sayfa, 'olasi-esler-bos');
  });
});

describe('pencereli liste', () => {
  it('"Görünenleri seç" yalniz getirilen pencereyi secer, tum kuyrugu degil', async () => {
    // Far more unapproved editions than one window holds.
    const satirlar = Array.from({ length: 120 }, (_, i) => [`baski-deneme-${String(i).padStart(3, '0')}`, `Deneme ${String(i).padStart(3, '0')}`]);
    await k.calistirCoklu("INSERT INTO baski (id, baslik, yayinevi, yayin_yili, format, dogrulandi) VALUES (?, ?, 'Deneme', 2020, 'basili', 0)", satirlar);
    await sayfa.locator('main h1').click();
    await sayfa.keyboard.press('ArrowLeft');
    await expect.poll(() => sayfa.locator('[data-sayim]').textContent()).toBe('121 kayıt onay bekliyor');
    const getirilen = await sayfa.getByRole('list', { name: 'Onay bekleyen kayıtlar' }).getByRole('listitem').count();
    expect(getirilen).toBeGreaterThan(0);
    expect(getirilen).toBeLessThan(121);
    await sayfa.getByRole('button', { name: 'Görünenleri seç' }).click();
    expect(await onaylaDugmesi().textContent()).toBe(`Seçilenleri onayla (${getirilen})`);
  });
});
