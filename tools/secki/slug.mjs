// Identifier folding shared with the application: the same table turns Turkish and
// other letters into ASCII, so ids made here match the ids the app would make.
const TABLO = new Map([
  ['ç', 'c'], ['Ç', 'c'], ['ğ', 'g'], ['Ğ', 'g'],
  ['ı', 'i'], ['I', 'i'], ['i', 'i'], ['İ', 'i'],
  ['ö', 'o'], ['Ö', 'o'], ['ş', 's'], ['Ş', 's'], ['ü', 'u'], ['Ü', 'u'],
  ['â', 'a'], ['Â', 'a'], ['î', 'i'], ['Î', 'i'], ['û', 'u'], ['Û', 'u'],
  ['ø', 'o'], ['Ø', 'o'], ['ł', 'l'], ['Ł', 'l'],
  ['æ', 'ae'], ['Æ', 'ae'], ['œ', 'oe'], ['Œ', 'oe'], ['ß', 'ss'], ['ẞ', 'ss'],
  ['đ', 'd'], ['Đ', 'd'], ['ð', 'd'], ['Ð', 'd'], ['þ', 'th'], ['Þ', 'th'],
]);

export function slug(metin) {
  let s = '';
  for (const ch of String(metin)) s += TABLO.get(ch) ?? ch;
  return s
    .toLowerCase()
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '');
}

export const KIMLIK_DESENI = /^[a-z0-9]+(?:-[a-z0-9]+)*$/;

export function kimlikGecerli(kimlik) {
  return typeof kimlik === 'string' && KIMLIK_DESENI.test(kimlik);
}

export function terimKimligi(eksen, ad) {
  return `terim-${eksen}-${slug(ad)}`;
}

export function kisiKimligi(ad) {
  return `kisi-${slug(ad)}`;
}

// A work id is built from its first author's id (prefix removed) and its title.
export function eserKimligi(ilkYazarKimligi, baslik) {
  const parcalar = ['eser'];
  if (ilkYazarKimligi) parcalar.push(slug(ilkYazarKimligi.replace(/^kisi-(y-)?/, '')));
  parcalar.push(slug(baslik));
  return parcalar.filter(Boolean).join('-');
}
