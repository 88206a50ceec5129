// Small emitter for the generated source files: block mappings with short lists in flow
// style, so generated files read and diff like the hand-written ones.
import { stringify } from 'yaml';

function skaler(deger, akis = false) {
  if (typeof deger === 'string' && akis && /[,[\]{}#:&*!|>'"%@`]/.test(deger)) return JSON.stringify(deger);
  return stringify(deger).trimEnd();
}

export function girdiYaz(girdi) {
  const satirlar = [];
  let ilk = true;
  for (const [anahtar, deger] of Object.entries(girdi)) {
    if (deger === undefined || deger === null) continue;
    if (Array.isArray(deger) && deger.length === 0) continue;
    const on = ilk ? '- ' : '  ';
    ilk = false;
    const metin = Array.isArray(deger) ? `[${deger.map((d) => skaler(d, true)).join(', ')}]` : skaler(deger);
    satirlar.push(`${on}${anahtar}: ${metin}`);
  }
  return satirlar.join('\n');
}

export function dosyaYaz(baslikYorumu, girdiler) {
  const bas = baslikYorumu.split('\n').map((s) => `# ${s}`.trimEnd()).join('\n');
  return `${bas}\n\n${girdiler.map(girdiYaz).join('\n')}\n`;
}
