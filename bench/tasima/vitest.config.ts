// Vault move benchmark: not part of the test run. Run with
//   TOMRIL_IKILI=<build>/tomril npx vitest run --config bench/tasima/vitest.config.ts
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    root: '.',
    include: ['bench/tasima/**/*.olcum.ts'],
    environment: 'node',
    setupFiles: ['tests/kopru/kurulum.ts'],
    testTimeout: 900_000,
    hookTimeout: 900_000,
  },
});
