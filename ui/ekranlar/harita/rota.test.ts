import { describe, expect, it } from 'vitest';
import { haritaDurumuCoz, haritaYolu, kaydinZamani, zamanDurumuCoz, zamanYolu } from './rota';

describe('harita ve zaman çizgisi rotası', () => {
  it.each([
    [{}, null],
    [{ kapsam: 'hepsi' }, { tur: 'hepsi' }],
    [{ kapsam: 'eser:eser-a' }, { tur: 'eser', id: 'eser-a', derinlik: 1 }],
    [{ kapsam: 'terim:terim-disiplin-felsefe', derinlik: '2' }, { tur: 'terim', id: 'terim-disiplin-felsefe', derinlik: 2 }],
    [{ kapsam: 'kisi:kisi-a', derinlik: '3' }, { tur: 'kisi', id: 'kisi-a', derinlik: 1 }],
    // No colon, an unknown kind or an empty identifier: no scope.
    [{ kapsam: 'eser-a' }, null],
    [{ kapsam: 'baski:baski-a' }, null],
    [{ kapsam: 'eser:' }, null],
  ])('%j → %j', (p, kapsam) => {
    expect(haritaDurumuCoz(p).kapsam).toEqual(kapsam);
  });

  it('varsayılanlar yazılmaz; yazılan geri okunur; bilinmeyen eksen ve tür atılır', () => {
    const d = haritaDurumuCoz({ kapsam: 'eser:eser-a' });
    expect(haritaYolu(d).parametreler).toEqual({ kapsam: 'eser:eser-a' });
    const ozel = haritaDurumuCoz({ kapsam: 'eser:eser-a', derinlik: '2', eksen: 'dil,uydurma,disiplin', dugum: 'kisi,eser,yok', ek: 'kisi-b,terim-c' });
    expect(ozel).toEqual({ kapsam: { tur: 'eser', id: 'eser-a', derinlik: 2 }, eksenler: ['disiplin', 'dil'], turler: ['eser', 'kisi'], ek: ['kisi-b', 'terim-c'] });
    expect(haritaDurumuCoz(haritaYolu(ozel).parametreler)).toEqual(ozel);
    const z = zamanDurumuCoz({ kapsam: 'hepsi', serit: 'kisi', alt: 'zorluk', sec: 'eser-a' });
    expect(zamanYolu(z).parametreler).toEqual({ kapsam: 'hepsi', serit: 'kisi', alt: 'zorluk', sec: 'eser-a' });
    expect(zamanDurumuCoz({ serit: 'x', alt: 'y', sec: '' })).toMatchObject({ serit: 'disiplin', alt: 'tarihte', sec: null });
  });

  it('kayıt sayfalarının açtığı zaman çizgisi: derinlik 2, kayıt seçili', () => {
    expect(kaydinZamani('eser', 'eser-a')).toEqual({ ekran: 'zaman', parametreler: { kapsam: 'eser:eser-a', derinlik: '2', sec: 'eser-a' } });
  });
});
