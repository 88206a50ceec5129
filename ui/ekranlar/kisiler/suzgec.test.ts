import { describe, expect, it } from 'vitest';
import {
  kisiSorgusu,
  kisiSuzgeciBos,
  kisiSuzgeciniOku,
  kisiSuzgeciniTemizle,
  kisiSuzgeciniYaz,
  varsayilanKisiSuzgeci,
  type KisiSuzgecDurumu,
} from './suzgec';

describe('kisi suzgeci', () => {
  const dolu: KisiSuzgecDurumu = {
    metin: 'Işık',
    terimler: { rol: 'terim-rol-filozof', gelenek: 'terim-gelenek-islam-felsefesi', yer: 'terim-yer-iran' },
    siralama: 'eser_sayisi',
    yon: 'azalan',
  };

  it('yol parametreleri gidip gelir; varsayilanlar yazilmaz; yabanci degerler varsayilana doner', () => {
    expect(kisiSuzgeciniYaz(varsayilanKisiSuzgeci())).toEqual({});
    const p = kisiSuzgeciniYaz(dolu);
    expect(p).toEqual({
      metin: 'Işık',
      rol: 'terim-rol-filozof',
      gelenek: 'terim-gelenek-islam-felsefesi',
      yer: 'terim-yer-iran',
      siralama: 'eser_sayisi',
      yon: 'azalan',
    });
    expect(kisiSuzgeciniOku(p)).toEqual(dolu);
    expect(kisiSuzgeciniOku({ siralama: 'baslik', yon: 'asagi', rol: 'terim-yer-iran', yer: 'iran' })).toEqual(varsayilanKisiSuzgeci());
  });

  it('sorgu: rol bir elemanli liste, gelenek ve yer tek terim, metin kirpik', () => {
    expect(kisiSorgusu({ ...dolu, metin: ' Işık ' })).toEqual({
      siralama: 'eser_sayisi',
      yon: 'azalan',
      metin: 'Işık',
      roller: ['terim-rol-filozof'],
      gelenek: 'terim-gelenek-islam-felsefesi',
      yer: 'terim-yer-iran',
    });
    expect(kisiSorgusu(varsayilanKisiSuzgeci())).toEqual({ siralama: 'ad', yon: 'artan' });
  });

  it('bos suzgec siralamaya bakmaz; temizle siralamayi korur', () => {
    expect(kisiSuzgeciBos({ ...varsayilanKisiSuzgeci(), siralama: 'zorluk' })).toBe(true);
    expect(kisiSuzgeciBos({ ...varsayilanKisiSuzgeci(), terimler: { rol: null, gelenek: null, yer: 'terim-yer-iran' } })).toBe(false);
    expect(kisiSuzgeciniTemizle(dolu)).toEqual({ ...varsayilanKisiSuzgeci(), siralama: 'eser_sayisi', yon: 'azalan' });
  });
});
