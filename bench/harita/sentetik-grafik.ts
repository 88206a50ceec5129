// A graph shaped like a catalogue's: works linked to one or two authors and a few terms, some works
// linked to one another, nodes sized by their links. Fixed by a seed, so every run lays out the same.
import { BAG_KATEGORILERI } from '../../ui/katalog/harita';
import { dugumBoyutlari, tohumluRastgele, type YerlesimIstegi } from '../../ui/katalog/harita-yerlesim';

export function sentetikGrafik(dugumSayisi: number, bagSayisi: number): YerlesimIstegi {
  const r = tohumluRastgele();
  const eser = Math.round(dugumSayisi * 0.6);
  const kisi = Math.round(dugumSayisi * 0.3);
  const terim = dugumSayisi - eser - kisi;
  const id = (tur: string, i: number) => `${tur}-${i}`;
  const baglar: YerlesimIstegi['baglar'] = [];
  const gorulen = new Set<string>();
  const ekle = (a: string, b: string, uzunluk: number) => {
    const k = `${a}>${b}`;
    if (a === b || gorulen.has(k)) return false;
    gorulen.add(k);
    baglar.push({ kaynak: a, hedef: b, uzunluk });
    return true;
  };
  const sec = (n: number) => Math.floor(r() * n);
  for (let i = 0; i < eser; i++) ekle(id('eser', i), id('kisi', sec(kisi)), BAG_KATEGORILERI.katki.uzunluk);
  for (let i = 0; i < terim; i++) if (i > 0) ekle(id('terim', i), id('terim', sec(i)), BAG_KATEGORILERI.hiyerarsi.uzunluk);
  while (baglar.length < bagSayisi) {
    const t = r();
    if (t < 0.6) ekle(id('eser', sec(eser)), id('terim', sec(terim)), BAG_KATEGORILERI.terim.uzunluk);
    else if (t < 0.8) ekle(id('kisi', sec(kisi)), id('terim', sec(terim)), BAG_KATEGORILERI.terim.uzunluk);
    else ekle(id('eser', sec(eser)), id('eser', sec(eser)), BAG_KATEGORILERI.iliski.uzunluk);
  }
  const kimlikler = [...Array.from({ length: eser }, (_, i) => id('eser', i)), ...Array.from({ length: kisi }, (_, i) => id('kisi', i)), ...Array.from({ length: terim }, (_, i) => id('terim', i))];
  const sayim = new Map<string, Set<string>>(kimlikler.map((k) => [k, new Set()]));
  for (const b of baglar) {
    sayim.get(b.kaynak)!.add(b.hedef);
    sayim.get(b.hedef)!.add(b.kaynak);
  }
  const boyutlar = dugumBoyutlari(kimlikler.map((k) => sayim.get(k)!.size));
  return { dugumler: kimlikler.map((k, i) => ({ id: k, boyut: boyutlar[i] })), baglar, genislik: 1200, yukseklik: 800 };
}
