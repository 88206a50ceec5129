// Map and timeline benchmarks: not part of the test run. Run with
//   npx vitest run --config bench/harita/vitest.config.ts
// The timeline's first draw needs the host and a built UI:
//   npm run build:ui && TOMRIL_IKILI=<build>/tomril TOMRIL_ARAYUZ_DIZINI=$PWD/build/arayuz npx vitest run --config bench/harita/vitest.config.ts
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    root: '.',
    include: ['bench/harita/**/*.olcum.ts'],
    environment: 'node',
    testTimeout: 900_000,
    hookTimeout: 900_000,
    fileParallelism: false,
  },
});
