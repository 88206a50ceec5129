// Debian's Chromium driven by playwright-core; no browser is ever downloaded.
import { chromium, type BrowserContext } from 'playwright-core';

export function tarayiciAc(profilDizini: string): Promise<BrowserContext> {
  return chromium.launchPersistentContext(profilDizini, {
    executablePath: process.env.TOMRIL_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    viewport: { width: 1200, height: 780 },
    locale: 'tr-TR',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}
