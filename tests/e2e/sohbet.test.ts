// The chat screen in Chromium over a chat written into the vault beforehand: list, conversation with
// Markdown, tool lines and notes, links, renaming, and the message box without a connection.
// Set TOMRIL_EKRAN_DIZINI to keep screenshots.
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { ekranGoruntusu, kabuguAc, kasali, kopruCagrisi, type TarayiciKipi } from './tarayici';

let kip: TarayiciKipi;
let sayfa: Page;
const cagri = (komut: string, arg: unknown = {}) => kopruCagrisi(sayfa, komut, arg);
const sql = (q: string, p: unknown[] = []) => cagri('db_calistir', { ad: 'disari', sql: q, parametreler: p });

const ID = 'sohbet-20260101-100000-abcd';
const SUC_VE_CEZA = 'eser-fyodor-dostoyevski-suc-ve-ceza';
const UZUN = [
  "Kasanızda **Dostoyevski'nin** üç eseri var; biri okundu. Ayrıntı için [Suç ve Ceza](tomril:eser/" + encodeURIComponent(SUC_VE_CEZA) + ').',
  '',
  '| Eser | Yıl | Durum |',
  '|---|---|---|',
  '| Suç ve Ceza | 1866 | okundu |',
  '| Budala | 1869 | planlandı |',
  '| Karamazov Kardeşler | 1880 | ~~okunuyor~~ aday |',
  '',
  '## Okuma sırası',
  '',
  '1. Önce *Yeraltından Notlar*',
  '2. Sonra **Budala**',
  '',
  '> Kısa bir alıntı.',
  '',
  '```sql',
  "SELECT baslik FROM eser WHERE yazar = 'dostoyevski';",
  '```',
  '',
  'Kaynak: [bir site](https://ornek.org/sayfa) ve <b>kalın değil</b> ![kapak resmi](https://ornek.org/k.png)',
  '',
  ...Array.from({ length: 12 }, (_, i) => `Paragraf ${i + 1}: uzun yanıtın gövdesi, kaydırmanın izlediği metin.`),
].join('\n');

async function sohbetiYaz() {
  const z = new Date(Date.now() - 5 * 60000).toISOString();
  await sql('INSERT INTO sohbet (id, baslik, olusturma, guncelleme, saglayici, model) VALUES (?, ?, ?, ?, ?, ?)', [ID, 'Dostoyevski eserleri', z, z, 'anthropic', 'claude-deneme']);
  const mesajlar: [string, unknown[], string | null][] = [
    ['kullanici', [{ tur: 'metin', metin: "Kasamda Dostoyevski'nin\nhangi eserleri var?" }], null],
    ['asistan', [{ tur: 'arac_cagrisi', kimlik: 't1', ad: 'eser_ara', girdi: { yazar: 'Dostoyevski' } }, { tur: 'arac_cagrisi', kimlik: 't2', ad: 'okuma_yaz', girdi: { eserler: [SUC_VE_CEZA] } }], 'bitti'],
    ['arac', [
      { tur: 'arac_sonucu', kimlik: 't1', ad: 'eser_ara', cikti: JSON.stringify({ toplam: 3 }), hata: false },
      { tur: 'arac_sonucu', kimlik: 't2', ad: 'okuma_yaz', cikti: JSON.stringify({ durum: 'eklendi', id: 'okuma-1', kayit: { eserler: [SUC_VE_CEZA] } }), hata: false },
    ], null],
    ['asistan', [{ tur: 'metin', metin: UZUN }], 'bitti'],
    ['kullanici', [{ tur: 'metin', metin: 'Devam et' }], null],
    ['asistan', [{ tur: 'metin', metin: 'Yarıda kalan' }], 'iptal'],
  ];
  for (const [i, [rol, parcalar, durma]] of mesajlar.entries())
    await sql(
      'INSERT INTO sohbet_mesaj (sohbet_id, sira, rol, icerik, ham, saglayici, model, durma, giris_token, cikis_token, onbellek_token, zaman) VALUES (?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?)',
      [ID, i, rol, JSON.stringify(parcalar), rol === 'asistan' ? 'anthropic' : null, rol === 'asistan' ? 'claude-deneme' : null, durma, rol === 'asistan' ? 1000 : null, rol === 'asistan' ? 10 : null, rol === 'asistan' ? 0 : null, z],
    );
}

beforeAll(async () => {
  kip = await kabuguAc(kasali);
  sayfa = kip.sayfa;
  await cagri('db_ac', { ad: 'disari', yol: join(kip.dizin, 'kasa.db'), secenekler: { journalKipi: 'wal', mesgulZamanAsimi: 5000 } });
  await sohbetiYaz();
  await sayfa.getByRole('navigation').getByRole('button', { name: 'Sohbet', exact: true }).first().click();
  await sayfa.getByRole('navigation', { name: 'Sohbetler' }).waitFor();
});

afterAll(async () => {
  await kip?.kapat();
});

const sohbetler = () => sayfa.getByRole('navigation', { name: 'Sohbetler' });

describe('sohbet ekrani', () => {
  it('yeni sohbet: ornek sorular kutuyu doldurur; baglanti yokken kutu kapali', async () => {
    await sayfa.getByRole('heading', { name: 'Kasanıza sorun' }).waitFor();
    const kutu = sayfa.getByLabel('Mesaj', { exact: true });
    expect(await kutu.getAttribute('placeholder')).toBe('Sohbet için bir yapay zekâ bağlantısı gerekir.');
    expect(await kutu.isDisabled()).toBe(true);
    expect(await sayfa.getByRole('button', { name: 'Gönder' }).isDisabled()).toBe(true);
    expect(await sayfa.getByRole('button', { name: 'Ayarlar → Yapay zekâ' }).count()).toBe(1);
    expect(await sohbetler().getByRole('button', { name: 'Yeni sohbet' }).getAttribute('aria-current')).toBe('page');
    expect(await sohbetler().getByText('5 dk önce').count()).toBe(1);
  });

  it('konusma: kullanici metni, arac satirlari, Markdown, baglantilar ve durma notu', async () => {
    await sohbetler().getByRole('button', { name: /Dostoyevski eserleri/ }).click();
    await sayfa.getByText('Eser arandı: “Dostoyevski” · 3 sonuç').waitFor();
    await sayfa.getByRole('tab', { name: /Dostoyevski eserleri/ }).waitFor();
    expect(await sayfa.getByText("Kasamda Dostoyevski'nin\nhangi eserleri var?").count()).toBe(1);
    expect(await sayfa.getByText('Okuma kaydedildi:').count()).toBe(1);
    expect(await sayfa.getByRole('table').count()).toBe(1);
    expect(await sayfa.getByRole('cell', { name: 'Karamazov Kardeşler' }).count()).toBe(1);
    expect(await sayfa.locator('del').textContent()).toBe('okunuyor');
    expect(await sayfa.locator('pre code').textContent()).toContain('SELECT baslik FROM eser');
    // Outside links are inert text with their address; raw HTML stays text; images show their alt.
    expect(await sayfa.getByRole('link').count()).toBe(0);
    expect(await sayfa.getByText('(https://ornek.org/sayfa)').count()).toBe(1);
    expect(await sayfa.getByText('<b>', { exact: false }).count()).toBeGreaterThan(0);
    expect(await sayfa.getByText('[kapak resmi]').count()).toBe(1);
    expect(await sayfa.getByText('Durduruldu.').count()).toBe(1);
    await ekranGoruntusu(sayfa, 'sohbet-acik');
    await sayfa.locator('[data-tema-dugmesi]').click();
    await ekranGoruntusu(sayfa, 'sohbet-koyu');
    await sayfa.locator('[data-tema-dugmesi]').click();
  });

  it('arac satiri acilinca girdi ve sonuc gorunur; kayit baglantisi eseri yeni sekmede acar', async () => {
    await sayfa.getByRole('button', { name: 'Eser arandı: “Dostoyevski” · 3 sonuç' }).click();
    await sayfa.getByText('"yazar": "Dostoyevski"').waitFor();
    await sayfa.getByRole('button', { name: 'Suç ve Ceza', exact: true }).first().click();
    await expect.poll(() => sayfa.title()).toContain('Suç ve Ceza');
  });

  it('yalniz bosluk olan baslik eskisini korur; yeni ad listeye yansir', async () => {
    await sayfa.getByRole('tab', { name: /Dostoyevski eserleri/ }).click().catch(() => undefined);
    await sohbetler().getByRole('button', { name: /Dostoyevski eserleri/ }).waitFor();
    await sayfa.getByRole('button', { name: 'Yeniden adlandır' }).click();
    await sayfa.getByLabel('Sohbet başlığı').fill('   ');
    await sayfa.keyboard.press('Enter');
    expect(await sayfa.getByRole('button', { name: 'Yeniden adlandır' }).textContent()).toBe('Dostoyevski eserleri');
    await sayfa.getByRole('button', { name: 'Yeniden adlandır' }).click();
    await sayfa.getByLabel('Sohbet başlığı').fill('Rus romanı');
    await sayfa.keyboard.press('Enter');
    await sohbetler().getByRole('button', { name: /Rus romanı/ }).waitFor();
  });
});
