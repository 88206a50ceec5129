#!/usr/bin/env node
// One-time extraction: writes resources/secki/terimler/dil.yaml. Language names come from
// CLDR (npm cldr-localenames-full, main/tr and main/en languages.json); the family
// grouping and the few languages CLDR does not name are kept here by hand.
//
//   NODE_PATH=/tmp/secki-araclar/node_modules npx tsx tools/secki/cikar-diller.mjs
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { dosyaYaz } from './yaml-yaz.mjs';

const require = createRequire(import.meta.url);
const tr = require('cldr-localenames-full/main/tr/languages.json').main.tr.localeDisplayNames.languages;
const en = require('cldr-localenames-full/main/en/languages.json').main.en.localeDisplayNames.languages;

// Families: [Turkish name, English name, parent family or null].
const AILELER = [
  ['Türk dilleri', 'Turkic languages', null],
  ['Hint-Avrupa dilleri', 'Indo-European languages', null],
  ['Germen dilleri', 'Germanic languages', 'Hint-Avrupa dilleri'],
  ['İtalik diller', 'Italic languages', 'Hint-Avrupa dilleri'],
  ['Roman dilleri', 'Romance languages', 'İtalik diller'],
  ['Slav dilleri', 'Slavic languages', 'Hint-Avrupa dilleri'],
  ['Helen dilleri', 'Hellenic languages', 'Hint-Avrupa dilleri'],
  ['Hint-İran dilleri', 'Indo-Iranian languages', 'Hint-Avrupa dilleri'],
  ['İran dilleri', 'Iranian languages', 'Hint-İran dilleri'],
  ['Hint-Aryan dilleri', 'Indo-Aryan languages', 'Hint-İran dilleri'],
  ['Kelt dilleri', 'Celtic languages', 'Hint-Avrupa dilleri'],
  ['Baltık dilleri', 'Baltic languages', 'Hint-Avrupa dilleri'],
  ['Anadolu dilleri', 'Anatolian languages', 'Hint-Avrupa dilleri'],
  ['Afro-Asyatik diller', 'Afroasiatic languages', null],
  ['Sami dilleri', 'Semitic languages', 'Afro-Asyatik diller'],
  ['Mısır dilleri', 'Egyptian languages', 'Afro-Asyatik diller'],
  ['Çin-Tibet dilleri', 'Sino-Tibetan languages', null],
  ['Ural dilleri', 'Uralic languages', null],
  ['Kartvel dilleri', 'Kartvelian languages', null],
  ['Dravid dilleri', 'Dravidian languages', null],
  ['Japon dilleri', 'Japonic languages', null],
  ['Nijer-Kongo dilleri', 'Niger–Congo languages', null],
  ['Avustronezya dilleri', 'Austronesian languages', null],
];

// [CLDR code, family, extra search names]
const DILLER = [
  ['tr', 'Türk dilleri', ['Türkiye Türkçesi']],
  ['ota', 'Türk dilleri', ['Osmanlıca']],
  ['chg', 'Türk dilleri', ['Çağatay Türkçesi']],
  ['az', 'Türk dilleri', ['Azerice', 'Azeri Türkçesi']],
  ['uz', 'Türk dilleri', []],
  ['kk', 'Türk dilleri', []],
  ['ky', 'Türk dilleri', []],
  ['tk', 'Türk dilleri', []],
  ['ug', 'Türk dilleri', []],
  ['tt', 'Türk dilleri', []],
  ['ba', 'Türk dilleri', []],
  ['cv', 'Türk dilleri', []],
  ['en', 'Germen dilleri', []],
  ['ang', 'Germen dilleri', ['Anglosakson dili']],
  ['enm', 'Germen dilleri', ['Orta İngilizce']],
  ['de', 'Germen dilleri', []],
  ['goh', 'Germen dilleri', []],
  ['gmh', 'Germen dilleri', ['Orta Yüksek Almanca']],
  ['nl', 'Germen dilleri', ['Hollandaca']],
  ['da', 'Germen dilleri', []],
  ['sv', 'Germen dilleri', []],
  ['no', 'Germen dilleri', []],
  ['is', 'Germen dilleri', []],
  ['non', 'Germen dilleri', ['Eski İskandinavca']],
  ['got', 'Germen dilleri', []],
  ['yi', 'Germen dilleri', []],
  ['af', 'Germen dilleri', []],
  ['la', 'İtalik diller', ['Latin dili']],
  ['fr', 'Roman dilleri', []],
  ['fro', 'Roman dilleri', []],
  ['frm', 'Roman dilleri', []],
  ['pro', 'Roman dilleri', ['Eski Oksitanca']],
  ['oc', 'Roman dilleri', []],
  ['it', 'Roman dilleri', []],
  ['es', 'Roman dilleri', []],
  ['pt', 'Roman dilleri', []],
  ['ca', 'Roman dilleri', []],
  ['ro', 'Roman dilleri', []],
  ['gl', 'Roman dilleri', []],
  ['lad', 'Roman dilleri', ['Yahudi İspanyolcası']],
  ['ru', 'Slav dilleri', []],
  ['uk', 'Slav dilleri', []],
  ['be', 'Slav dilleri', []],
  ['pl', 'Slav dilleri', ['Lehçe']],
  ['cs', 'Slav dilleri', []],
  ['sk', 'Slav dilleri', []],
  ['sl', 'Slav dilleri', []],
  ['hr', 'Slav dilleri', []],
  ['sr', 'Slav dilleri', []],
  ['bs', 'Slav dilleri', []],
  ['bg', 'Slav dilleri', []],
  ['mk', 'Slav dilleri', []],
  ['cu', 'Slav dilleri', ['Eski Kilise Slavcası']],
  ['el', 'Helen dilleri', ['Modern Yunanca', 'Rumca']],
  ['grc', 'Helen dilleri', ['Eski Yunanca', 'Klasik Yunanca']],
  ['fa', 'İran dilleri', ['Persçe']],
  ['peo', 'İran dilleri', []],
  ['pal', 'İran dilleri', ['Orta Farsça']],
  ['ae', 'İran dilleri', []],
  ['sog', 'İran dilleri', ['Soğdca']],
  ['ku', 'İran dilleri', []],
  ['ps', 'İran dilleri', []],
  ['sa', 'Hint-Aryan dilleri', ['Sanskritçe']],
  ['pi', 'Hint-Aryan dilleri', []],
  ['hi', 'Hint-Aryan dilleri', []],
  ['ur', 'Hint-Aryan dilleri', []],
  ['bn', 'Hint-Aryan dilleri', []],
  ['pa', 'Hint-Aryan dilleri', []],
  ['mr', 'Hint-Aryan dilleri', []],
  ['gu', 'Hint-Aryan dilleri', []],
  ['ga', 'Kelt dilleri', []],
  ['sga', 'Kelt dilleri', []],
  ['cy', 'Kelt dilleri', []],
  ['lt', 'Baltık dilleri', []],
  ['lv', 'Baltık dilleri', []],
  ['hy', 'Hint-Avrupa dilleri', []],
  ['sq', 'Hint-Avrupa dilleri', []],
  ['hit', 'Anadolu dilleri', []],
  ['ar', 'Sami dilleri', []],
  ['he', 'Sami dilleri', []],
  ['arc', 'Sami dilleri', ['Arami dili']],
  ['syc', 'Sami dilleri', []],
  ['akk', 'Sami dilleri', ['Akadca']],
  ['phn', 'Sami dilleri', []],
  ['uga', 'Sami dilleri', []],
  ['gez', 'Sami dilleri', ['Geez dili', 'Ge’ez']],
  ['am', 'Sami dilleri', []],
  ['egy', 'Mısır dilleri', []],
  ['cop', 'Mısır dilleri', []],
  ['zh', 'Çin-Tibet dilleri', []],
  ['lzh', 'Çin-Tibet dilleri', ['Klasik Çince']],
  ['bo', 'Çin-Tibet dilleri', []],
  ['fi', 'Ural dilleri', []],
  ['hu', 'Ural dilleri', []],
  ['et', 'Ural dilleri', []],
  ['ka', 'Kartvel dilleri', []],
  ['ta', 'Dravid dilleri', []],
  ['ja', 'Japon dilleri', []],
  ['sw', 'Nijer-Kongo dilleri', ['Swahili']],
  ['yo', 'Nijer-Kongo dilleri', []],
  ['id', 'Avustronezya dilleri', []],
  ['ms', 'Avustronezya dilleri', []],
  ['ko', null, []],
  ['vi', null, []],
  ['eu', null, []],
  ['sux', null, []],
];

// Historical stages CLDR does not name; Turkish names as used in Turkish philology.
const ELLE = [
  { ad: 'Eski Türkçe', ingilizce: 'Old Turkic', ust: ['Türk dilleri'], es: ['Göktürkçe', 'Orhun Türkçesi'] },
  { ad: 'Karahanlı Türkçesi', ingilizce: 'Karakhanid Turkic', ust: ['Türk dilleri'], es: ['Hakaniye Türkçesi'] },
  { ad: 'Eski Anadolu Türkçesi', ingilizce: 'Old Anatolian Turkish', ust: ['Türk dilleri'] },
  { ad: 'Eski İbranice', ingilizce: 'Biblical Hebrew', ust: ['Sami dilleri'], es: ['Klasik İbranice', 'Kitabi İbranice'] },
];

const girdiler = AILELER.map(([ad, ingilizce, ust]) => ({ ad, ingilizce, ust: ust ? [ust] : [] }));
for (const [kod, aile, es] of DILLER) {
  if (!tr[kod] || !en[kod]) throw new Error(`CLDR'de '${kod}' yok`);
  girdiler.push({ ad: tr[kod], ingilizce: en[kod], ust: aile ? [aile] : [], es });
}
girdiler.push(...ELLE);

const burasi = path.dirname(fileURLToPath(import.meta.url));
const hedef = path.join(burasi, '..', '..', 'resources', 'secki', 'terimler', 'dil.yaml');
fs.writeFileSync(hedef, dosyaYaz(
  'Dil ekseni. Dil adları CLDR\'den (cldr-localenames-full, tr ve en), aile gruplaması elle.\n'
  + 'tools/secki/cikar-diller.mjs üretir; elle değiştirmeyin, betiği değiştirip yeniden çalıştırın.',
  girdiler,
));
console.log(`${girdiler.length} terim yazıldı: ${hedef}`);
