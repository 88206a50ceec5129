// What the pickers read: the term list (most used before typing, lookup after), the chips of
// chosen records and the author-based suggestion of the work form.
import { beforeAll, describe, expect, it } from 'vitest';
import { denemeKasasi, ekle, terim } from '../depo/deneme-kasasi';
import type { Istemci } from '../kopru/veritabani';
import { seciciTerimleri } from './secici-terimleri';
import { eserOzetleri, kisiOzetleri } from './secili-kayitlar';
import { oneriYazari, yazarOnerisi } from './yazar-onerisi';

let k: Istemci;

beforeAll(async () => {
  k = await denemeKasasi();
  await ekle(
    k,
    'terim',
    terim('terim-disiplin-felsefe', 'Felsefe'),
    terim('terim-disiplin-etik', 'Etik'),
    terim('terim-disiplin-felsefe-tarihi', 'Felsefe tarihi'),
    terim('terim-disiplin-eski-felsefe', 'Eski felsefe', { kullanim_disi: 1, yerine: 'terim-disiplin-felsefe' }),
    terim('terim-disiplin-edebiyat', 'Edebiyat'),
    terim('terim-dil-latince', 'Latince', { kullanim_disi: 1 }),
    terim('terim-dil-fransizca', 'Fransızca'),
    terim('terim-dil-turkce', 'Türkçe'),
  );
  await ekle(
    k,
    'terim_ust',
    { terim_id: 'terim-disiplin-etik', ust_id: 'terim-disiplin-felsefe', sira: 0 },
    { terim_id: 'terim-disiplin-felsefe-tarihi', ust_id: 'terim-disiplin-felsefe', sira: 0 },
  );
  await ekle(
    k,
    'kisi',
    { id: 'kisi-a', ad: 'Ayşe', dogum_yili: -428, dogum_yili_yaklasik: 1, olum_yili: 1890 },
    { id: 'kisi-b', ad: 'Berk' },
  );
  await ekle(
    k,
    'kisi_terim',
    // Ayşe writes first in Latin (retired) and then in French; Etik is her first discipline.
    { kisi_id: 'kisi-a', alan: 'yazi_dili', terim_id: 'terim-dil-latince', eksen: 'dil', sira: 0 },
    { kisi_id: 'kisi-a', alan: 'yazi_dili', terim_id: 'terim-dil-fransizca', eksen: 'dil', sira: 1 },
    { kisi_id: 'kisi-a', alan: 'disiplin', terim_id: 'terim-disiplin-edebiyat', eksen: 'disiplin', sira: 1 },
    { kisi_id: 'kisi-a', alan: 'disiplin', terim_id: 'terim-disiplin-etik', eksen: 'disiplin', sira: 0 },
  );
  await ekle(k, 'eser', { id: 'eser-a-bir', baslik: 'Bir', yayin_yili: -350 }, { id: 'eser-anonim', baslik: 'Anonim', yayin_yili: 1500 });
  await ekle(
    k,
    'eser_kisi',
    { eser_id: 'eser-a-bir', kisi_id: 'kisi-b', rol: 'yazar', sira: 1 },
    { eser_id: 'eser-a-bir', kisi_id: 'kisi-a', rol: 'yazar', sira: 0 },
  );
  await ekle(
    k,
    'eser_terim',
    ...['eser-a-bir', 'eser-anonim'].map((eser_id) => ({ eser_id, terim_id: 'terim-disiplin-etik', eksen: 'disiplin', sira: 0 })),
    { eser_id: 'eser-anonim', terim_id: 'terim-disiplin-felsefe-tarihi', eksen: 'disiplin', sira: 1 },
  );
});

describe('terim secicisinin listesi', () => {
  it('bos sorgu: en cok kullanilanlar, secilenler disarida ama liste dolu, ust yollariyla', async () => {
    expect(await seciciTerimleri(k, 'disiplin', '', [], 3)).toEqual([
      { id: 'terim-disiplin-etik', ad: 'Etik', ustler: ['Felsefe'] }, // two works and a person
      { id: 'terim-disiplin-edebiyat', ad: 'Edebiyat', ustler: [] }, // ties broken by name
      { id: 'terim-disiplin-felsefe-tarihi', ad: 'Felsefe tarihi', ustler: ['Felsefe'] },
    ]);
    const secilince = await seciciTerimleri(k, 'disiplin', '  ', ['terim-disiplin-etik'], 3);
    expect(secilince.map((t) => t.id)).toEqual(['terim-disiplin-edebiyat', 'terim-disiplin-felsefe-tarihi', 'terim-disiplin-felsefe']);
  });

  it('sorgu: arama sirasi, kullanim disi ve secilenler atlanir, sinirdan once atlanir', async () => {
    const idler = async (q: string, haric: string[] = [], sinir?: number) =>
      (await seciciTerimleri(k, 'disiplin', q, haric, sinir)).map((t) => t.id);
    expect(await idler('FELSEFE')).toEqual(['terim-disiplin-felsefe', 'terim-disiplin-felsefe-tarihi']);
    expect(await idler('felsefe', ['terim-disiplin-felsefe'], 1)).toEqual(['terim-disiplin-felsefe-tarihi']);
    expect(await seciciTerimleri(k, 'dil', 'lat')).toEqual([]);
  });
});

describe('secilenlerin ozetleri', () => {
  it('kisi yillari ve yaklasiklik; eser yazarlari sirasinda; olmayan kimlik haritada yok', async () => {
    const kisiler = await kisiOzetleri(k, ['kisi-a', 'kisi-yok']);
    expect([...kisiler.values()]).toEqual([
      { id: 'kisi-a', ad: 'Ayşe', dogum_yili: -428, dogum_yili_yaklasik: true, olum_yili: 1890, olum_yili_yaklasik: false },
    ]);
    const eserler = await eserOzetleri(k, ['eser-anonim', 'eser-a-bir']);
    expect(eserler.get('eser-a-bir')).toEqual({ id: 'eser-a-bir', ad: 'Bir', yil: -350, yazarlar: 'Ayşe, Berk' });
    expect(eserler.get('eser-anonim')?.yazarlar).toBeNull();
  });
});

describe('yazar onerisi', () => {
  it('formda yazilan yeni kisiler atlanir; ilk kayitli yazar sorulur', () => {
    expect(oneriYazari(['yeni-1', 'kisi-a', 'kisi-b'])).toBe('kisi-a');
    expect(oneriYazari(['yeni-1'])).toBeNull();
  });

  it('ilk yazi dili ve ilk disiplin, kullanim disi terimler atlanarak; hic yoksa bos', async () => {
    expect(await yazarOnerisi(k, 'kisi-a')).toEqual({
      dil: { id: 'terim-dil-fransizca', ad: 'Fransızca' },
      disiplin: { id: 'terim-disiplin-etik', ad: 'Etik' },
    });
    expect(await yazarOnerisi(k, 'kisi-b')).toEqual({ dil: null, disiplin: null });
  });
});
