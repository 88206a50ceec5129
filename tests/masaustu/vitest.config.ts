// The desktop smoke suite: the real GTK/WebKit window under Xvfb. Run on its own (scripts/testler.sh
// does), one file at a time, since each file starts its own display and window.
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    root: '.',
    include: ['tests/masaustu/**/*.test.ts'],
    environment: 'node',
    testTimeout: 60000,
    hookTimeout: 60000,
    fileParallelism: false,
  },
});
