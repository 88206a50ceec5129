// Every domain test file gets its own host process and vault folder, reached through the UI's
// override hook exactly as an embedding environment would.
import { afterAll, beforeAll } from 'vitest';
import { sunucuBaslat, type TestSunucusu } from './sunucu';

let sunucu: TestSunucusu | undefined;

export function testSunucusu(): TestSunucusu {
  if (!sunucu) throw new Error('test sunucusu henuz baslamadi');
  return sunucu;
}

beforeAll(async () => {
  sunucu = await sunucuBaslat();
  globalThis.__TOMRIL_KOPRU__ = sunucu.cagri;
});

afterAll(async () => {
  globalThis.__TOMRIL_KOPRU__ = undefined;
  await sunucu?.durdur();
  sunucu = undefined;
});
