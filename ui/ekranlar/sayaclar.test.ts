import { describe, expect, it } from 'vitest';
import { denemeKasasi, ekle } from '../depo/deneme-kasasi';
import { kenarSayaclariniOku, sayacMetni } from './sayaclar';

const cekirdek = { kaynak: 'cekirdek', cekirdek_surum: 1 };

describe('kenar sayaclari', () => {
  it('okunuyor ve onay bekleyenleri tek sorguda sayar', async () => {
    const k = await denemeKasasi({ katalog: true, gorunumler: false });
    expect(await kenarSayaclariniOku(k)).toEqual({ okunuyor: 0, onay: 0 });
    await ekle(
      k,
      'eser',
      { id: 'e-yerel', baslik: 'Yerel', yayin_yili: 2000 }, // counts
      { id: 'e-dogru', baslik: 'Doğru', yayin_yili: 2000, dogrulandi: 1 },
      { id: 'e-emekli', baslik: 'Emekli', yayin_yili: 2000, kullanim_disi: 1, yerine: 'e-dogru' },
      { id: 'e-cekirdek', baslik: 'Çekirdek', yayin_yili: 2000, ...cekirdek },
      { id: 'e-yerel2', baslik: 'Yerel 2', yayin_yili: 2000, dogrulandi: 1 },
    );
    await ekle(
      k,
      'kisi',
      { id: 'k-yerel', ad: 'Yerel' }, // counts
      { id: 'k-cekirdek', ad: 'Çekirdek', ...cekirdek },
    );
    await ekle(
      k,
      'baski',
      { id: 'b1', baslik: 'B', yayinevi: 'Y', yayin_yili: 2001, format: 'basili' }, // counts
      { id: 'b2', baslik: 'B', yayinevi: 'Y', yayin_yili: 2001, format: 'basili', dogrulandi: 1 },
    );
    await ekle(
      k,
      'olasi_es',
      { yerel_id: 'e-yerel2', cekirdek_id: 'e-cekirdek', tur: 'eser', neden: 'benzerlik' }, // counts
      { yerel_id: 'e-dogru', cekirdek_id: 'e-cekirdek', tur: 'eser', neden: 'benzerlik', karar: 'farkli' },
      { yerel_id: 'e-emekli', cekirdek_id: 'e-cekirdek', tur: 'eser', neden: 'benzerlik' }, // retired local: drops out
      { yerel_id: 'k-yerel', cekirdek_id: 'k-cekirdek', tur: 'kisi', neden: 'wikidata' }, // counts
    );
    await ekle(
      k,
      'okuma',
      { id: 'o1', durum: 'okunuyor' },
      { id: 'o2', durum: 'okunuyor' },
      { id: 'o3', durum: 'okundu' },
    );
    expect(await kenarSayaclariniOku(k)).toEqual({ okunuyor: 2, onay: 5 });
  });

  it('rozet metni yalniz sifirdan buyukken ve kendi bolumunde', () => {
    const s = { okunuyor: 1234, onay: 0 };
    expect(sayacMetni('okumalar', s)).toBe('1.234 okunuyor');
    expect(sayacMetni('onay', s)).toBeNull();
    expect(sayacMetni('onay', { okunuyor: 0, onay: 3 })).toBe('3 onay bekliyor');
    expect(sayacMetni('katalog', s)).toBeNull();
    expect(sayacMetni('okumalar', null)).toBeNull();
  });
});
