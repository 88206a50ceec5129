// Vite plugin: keeps the UI libraries from adding inline <style> elements, which the document's policy
// (style-src 'self') refuses and reports. The rules they would inject live in ui/stil.css instead.
// - The dialogs' scroll lock injects through `react-style-singleton`: that module is swapped for a
//   stand-in that injects nothing.
// - The select list renders one <style> element of its own: that element is cut from the library's code.
// A library update that changes what is cut fails the build here, not silently in a user's console.
import { fileURLToPath } from 'node:url';
import type { Plugin } from 'vite';

const YERINE = fileURLToPath(new URL('../../ui/bilesenler/stil-tekili.ts', import.meta.url));
const SECIM_DOSYASI = /[\\/]@radix-ui[\\/]react-select[\\/]dist[\\/]index\.mjs$/;
const SECIM_STILI = /\/\* @__PURE__ \*\/ jsx\(\s*"style",\s*\{\s*dangerouslySetInnerHTML: \{\s*__html: `\[data-radix-select-viewport\][^`]*`\s*\},\s*nonce\s*\}\s*\)/;

export function satirIciStilsiz(): Plugin {
  return {
    name: 'tomril-satir-ici-stilsiz',
    enforce: 'pre',
    resolveId(kaynak) {
      return kaynak === 'react-style-singleton' ? YERINE : null;
    },
    transform(kod, id) {
      if (!SECIM_DOSYASI.test(id)) return null;
      if (!SECIM_STILI.test(kod)) throw new Error('satir-ici-stil: secim listesinin <style> ogesi bulunamadi; kutuphane degismis');
      return { code: kod.replace(SECIM_STILI, 'null'), map: null };
    },
  };
}
