// Vite plugin: writes /lisanslar.json, the notices file of outside software, beside the built UI so it
// is embedded and served like every other asset. Only builds make it; the development server has none.
import fs from 'node:fs';
import path from 'node:path';
import type { Plugin } from 'vite';
// The build configuration loads this file, and Vite's config loader wants file extensions on its imports.
import { bildirimYap } from './bildirim.js';
import { debianPaketleri } from './debian.js';
import { npmPaketleri } from './npm.js';

// The UI's root folder sits inside the package; the package.json above it names the dependencies.
function paketKoku(nereden: string): string {
  for (let d = nereden; ; d = path.dirname(d)) {
    if (fs.existsSync(path.join(d, 'package.json'))) return d;
    if (path.dirname(d) === d) throw new Error(`lisanslar: ${nereden} üstünde package.json yok`);
  }
}

export function lisanslar(): Plugin {
  let kok = '';
  return {
    name: 'tomril-lisanslar',
    apply: 'build',
    configResolved(ayar) {
      kok = paketKoku(ayar.root);
    },
    generateBundle() {
      const bildirim = bildirimYap([...npmPaketleri(kok), ...debianPaketleri()]);
      this.emitFile({ type: 'asset', fileName: 'lisanslar.json', source: JSON.stringify(bildirim) });
    },
  };
}
