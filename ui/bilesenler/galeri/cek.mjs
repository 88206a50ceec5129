// Screenshots of the component gallery in both themes, with the dialog and the pickers open:
//   node ui/bilesenler/galeri/cek.mjs [output folder]
// Serves the UI sources with Vite on 127.0.0.1 and drives Debian's Chromium.
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { createServer } from 'vite';

const cikti = resolve(process.argv[2] ?? join(tmpdir(), 'tomril-galeri'));
mkdirSync(cikti, { recursive: true });

const sunucu = await createServer({
  configFile: resolve('vite.config.ts'),
  server: { host: '127.0.0.1', port: 0, strictPort: false, hmr: false },
  logLevel: 'warn',
});
await sunucu.listen();
const adres = sunucu.resolvedUrls.local[0];
const profil = mkdtempSync(join(tmpdir(), 'tomril-galeri-profil-'));
const tarayici = await chromium.launchPersistentContext(profil, {
  executablePath: process.env.TOMRIL_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  viewport: { width: 1100, height: 1500 },
  locale: 'tr-TR',
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const sayfa = tarayici.pages()[0] ?? (await tarayici.newPage());
  for (const tema of ['acik', 'koyu']) {
    await sayfa.goto(`${adres}bilesenler/galeri/index.html?tema=${tema}`);
    await sayfa.waitForSelector('main');
    await sayfa.evaluate(() => document.fonts.ready);
    await sayfa.screenshot({ path: join(cikti, `galeri-${tema}.png`), fullPage: true });
    // Keyboard focus on the first button and on a switch.
    await sayfa.keyboard.press('Tab');
    await sayfa.screenshot({ path: join(cikti, `odak-${tema}.png`), clip: { x: 0, y: 140, width: 700, height: 120 } });

    await sayfa.getByRole('button', { name: /^Doğum yeri/ }).click();
    await sayfa.getByRole('combobox', { name: 'Şehir ara' }).fill('i');
    await sayfa.keyboard.press('ArrowDown');
    await sayfa.waitForTimeout(250);
    await sayfa.screenshot({ path: join(cikti, `secici-${tema}.png`), clip: { x: 0, y: 560, width: 1100, height: 520 } });
    await sayfa.keyboard.press('Escape');

    await sayfa.getByRole('combobox', { name: 'Sıralama' }).click();
    await sayfa.keyboard.press('ArrowDown');
    await sayfa.waitForTimeout(250);
    await sayfa.screenshot({ path: join(cikti, `secim-${tema}.png`), clip: { x: 0, y: 560, width: 1100, height: 400 } });
    await sayfa.keyboard.press('Escape');

    await sayfa.getByRole('button', { name: 'Varsayılana döndür' }).click();
    await sayfa.waitForTimeout(250);
    await sayfa.screenshot({ path: join(cikti, `onay-${tema}.png`) });
    await sayfa.keyboard.press('Escape');
  }
  console.log(cikti);
} finally {
  await tarayici.close();
  await sunucu.close();
  rmSync(profil, { recursive: true, force: true });
}
