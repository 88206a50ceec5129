// What Radix needs from a browser that jsdom lacks; imported by component tests only.
import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';

const oge = Element.prototype as unknown as Record<string, unknown>;
oge.hasPointerCapture ??= () => false;
oge.setPointerCapture ??= () => undefined;
oge.releasePointerCapture ??= () => undefined;
oge.scrollIntoView ??= () => undefined;
globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
};

afterEach(() => cleanup());
