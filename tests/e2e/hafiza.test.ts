// Settings → Hafıza in Chromium: adding, editing, deleting with undo, the switch, a note written
// elsewhere showing up, the full state and clearing. Set TOMRIL_EKRAN_DIZINI to keep screenshots.
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { AYLAR } from '../../ui/depo/yedek-adi';
import { ekranGoruntusu, kabuguAc, kasali, kopruCagrisi, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let sayfa: Page;
const ekran = (ad: string) => ekranGoruntusu(sayfa, ad, { tamSayfa: true });

// Another connection to the vault file, as the assistant's own connection would write.
const cagri = (komut: string, arg: unknown = {}) => kopruCagrisi(sayfa, komut, arg);
const sql = (q: string, p: unknown[] = []) => cagri('db_calistir', { ad: 'disari', sql: q, parametreler: p });
const sorgu = (q: string, p: unknown[] = []) => cagri('db_sorgula', { ad: 'disari', sql: q, parametreler: p }) as Promise<Record<string, unknown>[]>;

const notlar = () => sayfa.getByRole('list', { name: 'Notlar' }).getByRole('listitem');
const not = (metin: string) => notlar().filter({ hasText: metin });
const hata = () => sayfa.getByRole('alert');
const yeniKutu = () => sayfa.getByLabel('Yeni not', { exact: true });
const dugme = (ad: string) => sayfa.getByRole('button', { name: ad, exact: true });
const bugun = () => {
  const d = new Date();
  return `${d.getDate()} ${AYLAR[d.getMonth()]} ${d.getFullYear()}`;
};

beforeAll(async () => {
  kip = await kabuguAc(kasali);
  sayfa = kip.sayfa;
  await cagri('db_ac', { ad: 'disari', yol: join(kip.dizin, 'kasa.db'), secenekler: { journalKipi: 'wal', mesgulZamanAsimi: 5000 } });
  await sayfa.keyboard.press('Control+Comma');
  await sayfa.getByRole('navigation', { name: 'Ayar sayfaları' }).getByRole('button', { name: 'Hafıza' }).click();
  await sayfa.getByText('Henüz not yok. Sohbette “bunu hatırla” deyin ya da aşağıdan ekleyin.').waitFor();
});

afterAll(async () => {
  await kip?.kapat();
});

describe('hafiza sayfasi', () => {
  it('ekle: sayac normallestirilmis uzunlugu sayar, ayni metin reddedilir, kutu temizlenir', async () => {
    expect(await sayfa.getByText('0 / 50 not').count()).toBe(1);
    expect(await dugme('Ekle').isDisabled()).toBe(true);
    await yeniKutu().fill('  Türkçe   çevirisi olan\neserleri tercih ederim.  ');
    await sayfa.getByText('44 / 300').waitFor();
    await dugme('Ekle').click();
    await expect.poll(() => not('Türkçe çevirisi olan eserleri tercih ederim.').textContent()).toBe(
      `Türkçe çevirisi olan eserleri tercih ederim.Siz · ${bugun()}DüzenleSil`,
    );
    expect(await yeniKutu().inputValue()).toBe('');
    await yeniKutu().fill('Türkçe çevirisi olan eserleri tercih ederim.');
    await dugme('Ekle').click();
    await expect.poll(() => hata().textContent()).toBe('Bu not zaten hafızada.');
    expect(await yeniKutu().inputValue()).toBe('Türkçe çevirisi olan eserleri tercih ederim.');
    await yeniKutu().fill('ş'.repeat(301));
    await sayfa.getByText('301 / 300').waitFor();
    expect(await dugme('Ekle').isDisabled()).toBe(true);
    await yeniKutu().fill('');
  });

  it('baska baglantinin yazdigi not gorunur; kullanici duzenleyince onun olur; baska notun metni reddedilir', async () => {
    await sql("INSERT INTO hafiza (metin, yazan, olusturma, guncelleme) VALUES ('Felsefeye yeni başlıyor', 'yapay_zeka', '2026-01-05T10:00:00.000Z', '2026-01-05T10:00:00.000Z')");
    await expect.poll(() => not('Felsefeye yeni başlıyor').textContent(), { timeout: 10_000 }).toContain('Yapay zekâ · 5 Ocak 2026');
    await ekran('hafiza-acik');

    await not('Felsefeye yeni başlıyor').getByRole('button', { name: 'Düzenle' }).click();
    const kutu = sayfa.getByLabel('Notu düzenle');
    await kutu.fill('Türkçe çevirisi olan eserleri tercih ederim.');
    await dugme('Kaydet').click();
    await expect.poll(() => hata().textContent()).toBe('Bu metinde başka bir not var.');
    expect(await kutu.isVisible()).toBe(true);
    await ekran('hafiza-duzenle');

    await kutu.fill('Felsefeye   yeni başladı');
    await dugme('Kaydet').click();
    await expect.poll(() => not('Felsefeye yeni başladı').textContent()).toBe(`Felsefeye yeni başladıSiz · ${bugun()}DüzenleSil`);
    expect(await sorgu("SELECT yazan FROM hafiza WHERE metin = 'Felsefeye yeni başladı'")).toEqual([{ yazan: 'elle' }]);
  });

  it('sil ve geri al: not eski numarasiyla doner', async () => {
    const [{ id }] = await sorgu("SELECT id FROM hafiza WHERE metin = 'Felsefeye yeni başladı'");
    await not('Felsefeye yeni başladı').getByRole('button', { name: 'Sil' }).click();
    await sayfa.getByText('Silindi ·').waitFor();
    expect(await not('Felsefeye yeni başladı').count()).toBe(0);
    await dugme('Geri al').click();
    await expect.poll(() => not('Felsefeye yeni başladı').getAttribute('data-not')).toBe(String(id));
    expect(await sayfa.getByText('Silindi ·').count()).toBe(0);
  });

  it('hafiza anahtari meta satirini yazar ve siler; notlar kalir', async () => {
    await sayfa.getByRole('switch').click();
    await sayfa.getByText('Hafıza kapalı: notlar sohbete gönderilmez, yapay zekâ yeni not yazmaz.').waitFor();
    expect(await sorgu("SELECT deger FROM meta WHERE anahtar = 'hafiza'")).toEqual([{ deger: 'kapali' }]);
    expect(await notlar().count()).toBe(2);
    await sayfa.evaluate(() => document.documentElement.classList.add('dark'));
    await ekran('hafiza-kapali-koyu');
    await sayfa.evaluate(() => document.documentElement.classList.remove('dark'));
    await sayfa.getByRole('switch').click();
    await expect.poll(() => sorgu("SELECT deger FROM meta WHERE anahtar = 'hafiza'")).toEqual([]);
  });

  it('50 notta yeni not kutusu yerine dolu satiri; hepsini sil onayla bosaltir', async () => {
    for (let i = 0; i < 48; i++) {
      await sql("INSERT INTO hafiza (metin, yazan, olusturma, guncelleme) VALUES (?, 'yapay_zeka', '2026-02-01T00:00:00.000Z', '2026-02-01T00:00:00.000Z')", [`Not ${i}`]);
    }
    await sayfa.getByText('Hafıza dolu; yer açmak için eski notları silin.').waitFor({ timeout: 10_000 });
    expect(await sayfa.getByText('50 / 50 not').count()).toBe(1);
    expect(await yeniKutu().count()).toBe(0);

    await dugme('Hepsini sil').click();
    const diyalog = sayfa.getByRole('alertdialog', { name: 'Bütün notlar silinsin mi?' });
    expect(await diyalog.getByText('Hafızadaki 50 not silinir').textContent()).toBe(
      'Hafızadaki 50 not silinir; bu işlem geri alınamaz. Yedeklerdeki kopyalar yedeklerle birlikte gider.',
    );
    await ekran('hafiza-hepsini-sil');
    await diyalog.getByRole('button', { name: 'Evet, hepsini sil' }).click();
    await sayfa.getByText('Henüz not yok. Sohbette “bunu hatırla” deyin ya da aşağıdan ekleyin.').waitFor();
    expect(await dugme('Hepsini sil').isDisabled()).toBe(true);
    expect(await sorgu('SELECT COUNT(*) AS n FROM hafiza')).toEqual([{ n: 0 }]);
  });
});
