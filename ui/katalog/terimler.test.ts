import { beforeAll, describe, expect, it } from 'vitest';
import { denemeKasasi, ekle, terim } from '../depo/deneme-kasasi';
import type { Istemci, Yurutucu } from '../kopru/veritabani';
import { altAgac, disiplinKokleri, eserTerimSayilari, kisiTerimSayilari } from './terim-agaci';
import {
  donemAdlari,
  donemAdlariniUnut,
  enCokKullanilanlar,
  terimAdlari,
  terimAra,
  terimAraOnerili,
  terimYolu,
} from './terimler';

let k: Istemci;

const ust = (terim_id: string, ust_id: string, sira = 0) => ({ terim_id, ust_id, sira });

beforeAll(async () => {
  k = await denemeKasasi();
  await ekle(
    k,
    'terim',
    terim('terim-disiplin-felsefe', 'Felsefe', { ingilizce: 'Philosophy' }),
    terim('terim-disiplin-felsefe-tarihi', 'Felsefe tarihi'),
    terim('terim-disiplin-antik-felsefe', 'Antik felsefe'),
    terim('terim-disiplin-siyaset-felsefesi', 'Siyaset felsefesi'),
    terim('terim-disiplin-etik', 'Etik', { ingilizce: 'Ethics' }),
    terim('terim-disiplin-deger-kurami', 'Değer kuramı'),
    terim('terim-disiplin-cevre-etigi', 'Çevre etiği'),
    terim('terim-disiplin-eski-ahlak', 'Eski ahlak', { kaynak: 'yerel', kullanim_disi: 1, yerine: 'terim-disiplin-etik' }),
    terim('terim-disiplin-dongu-a', 'Döngü A'),
    terim('terim-disiplin-dongu-b', 'Döngü B'),
    terim('terim-akim-realizm', 'Realizm'),
    terim('terim-akim-varolusculuk', 'Varoluşçuluk'),
    terim('terim-akim-yapisalcilik', 'Yapısalcılık'),
    terim('terim-akim-dada', 'Dada'),
    terim('terim-akim-mantikci-pozitivizm', 'Mantıkçı pozitivizm'),
    terim('terim-akim-pozitivizm', 'Pozitivizm', { kaynak: 'yerel', kullanim_disi: 1, yerine: 'terim-akim-mantikci-pozitivizm' }),
    terim('terim-akim-gazzali-okulu', 'Gazzâlî okulu'),
    terim('terim-akim-etik-akimi', 'Etik akımı'),
    terim('terim-bicim-oyun', 'Oyun'),
    terim('terim-bicim-oyku', 'Öykü'),
    terim('terim-bicim-roman', 'Roman'),
    terim('terim-bicim-siir', 'Şiir'),
    terim('terim-bicim-sone', 'Sone'),
    terim('terim-rol-dusunur', 'Düşünür'),
    terim('terim-rol-filozof', 'Filozof'),
    terim('terim-yer-atina', 'Atina'),
    terim('terim-yer-yunanistan', 'Yunanistan'),
  );
  await ekle(k, 'terim_es_anlamli', { terim_id: 'terim-disiplin-etik', deger: 'Ahlak felsefesi' });
  await ekle(
    k,
    'terim_ust',
    ust('terim-disiplin-felsefe-tarihi', 'terim-disiplin-felsefe'),
    ust('terim-disiplin-etik', 'terim-disiplin-felsefe'),
    ust('terim-disiplin-etik', 'terim-disiplin-deger-kurami', 1),
    ust('terim-disiplin-cevre-etigi', 'terim-disiplin-etik'),
    ust('terim-disiplin-eski-ahlak', 'terim-disiplin-felsefe'),
    ust('terim-akim-etik-akimi', 'terim-disiplin-etik'), // across axes: never expanded
    ust('terim-disiplin-dongu-a', 'terim-disiplin-dongu-b'),
    ust('terim-disiplin-dongu-b', 'terim-disiplin-dongu-a'),
    ust('terim-rol-filozof', 'terim-rol-dusunur'),
    ust('terim-yer-atina', 'terim-yer-yunanistan'),
  );
});

const idler = (s: { id: string }[]) => s.map((t) => t.id);

describe('terim arama', () => {
  it('derece: tam, onek, butun kelime, icinde; sonra Turkce ada gore', async () => {
    const s = await terimAra(k, 'felsefe', { eksen: 'disiplin' });
    expect(idler(s)).toEqual([
      'terim-disiplin-felsefe',
      'terim-disiplin-felsefe-tarihi',
      'terim-disiplin-antik-felsefe',
      'terim-disiplin-etik', // through its synonym "Ahlak felsefesi"
      'terim-disiplin-siyaset-felsefesi',
    ]);
    expect(s[1]).toEqual({
      id: 'terim-disiplin-felsefe-tarihi',
      ad: 'Felsefe tarihi',
      eksen: 'disiplin',
      yol: ['Felsefe', 'Felsefe tarihi'],
      kullanim_disi: false,
      yerine: null,
    });
    expect(await terimAra(k, 'FELSEFE', { eksen: 'disiplin' })).toEqual(s);
    expect(await terimAra(k, ' Felsefe ', { eksen: 'disiplin', sinir: 2 })).toEqual(s.slice(0, 2));
  });

  it('ingilizce ad, es anlamli ve aksanli yazim bulur; eksensiz arama tum eksenlerde', async () => {
    expect(idler(await terimAra(k, 'ethics'))).toEqual(['terim-disiplin-etik']);
    expect(idler(await terimAra(k, 'ahlak', { eksen: 'disiplin' }))).toEqual([
      'terim-disiplin-etik', // the synonym begins with the query
      'terim-disiplin-eski-ahlak', // a whole word of the name
    ]);
    expect(idler(await terimAra(k, 'Gazzali'))).toEqual(idler(await terimAra(k, 'Gazzâlî')));
    expect(idler(await terimAra(k, 'gazzali'))).toEqual(['terim-akim-gazzali-okulu']);
    expect(idler(await terimAra(k, 'etik'))).toEqual(['terim-disiplin-etik', 'terim-akim-etik-akimi']);
    expect(await terimAra(k, 'felsefe', { eksen: 'yok-boyle' })).toEqual([]);
  });

  it('bos sorgu her terimi Turkce siralamayla verir', async () => {
    expect((await terimAra(k, '', { eksen: 'bicim' })).map((t) => t.ad)).toEqual(['Oyun', 'Öykü', 'Roman', 'Sone', 'Şiir']);
  });

  it('emekli terim isaretli ve yerine ile doner', async () => {
    const s = await terimAra(k, 'pozitivizm', { eksen: 'akim' });
    expect(s.map((t) => [t.id, t.kullanim_disi, t.yerine])).toEqual([
      ['terim-akim-pozitivizm', true, 'terim-akim-mantikci-pozitivizm'],
      ['terim-akim-mantikci-pozitivizm', false, null],
    ]);
  });

  it('oneriler: kimlik bicimine gore uzaklik ve esik', async () => {
    const oner = (q: string, eksen?: string) => terimAra(k, q, { eksen, oneriKipi: true }).then(idler);
    expect(await oner('realism', 'akim')).toEqual(['terim-akim-realizm']);
    expect(await oner('realism', 'akim')).toEqual(idler(await terimAra(k, 'realizm', { eksen: 'akim' })));
    expect(await terimAra(k, 'realism', { eksen: 'akim' })).toEqual([]); // suggestion mode is off by default
    expect(await oner('varolusculk', 'akim')).toEqual(['terim-akim-varolusculuk']);
    // Four letters: threshold 2. Twelve letters: threshold 4.
    expect(await oner('daxx', 'akim')).toEqual(['terim-akim-dada']);
    expect(await oner('dxxx', 'akim')).toEqual([]);
    expect(await oner('yapisalxxxxk', 'akim')).toEqual(['terim-akim-yapisalcilik']);
    expect(await oner('yapisxxxxxik', 'akim')).toEqual([]);
    // Retired terms are never suggested; without an axis only near spellings of identifiers come back.
    expect(await oner('pozitivizn', 'akim')).toEqual([]);
    expect(await oner('kitap')).toEqual([]);
    expect((await oner('terim-akim-realizn'))[0]).toBe('terim-akim-realizm');
    const [ilk] = await terimAra(k, 'cevre-etigx', { eksen: 'disiplin', oneriKipi: true });
    expect(ilk.yol).toEqual(['Felsefe', 'Etik', 'Çevre etiği']);
  });

  it('onerili arama: bilinmeyen eksen ve dort ileti', async () => {
    expect(await terimAraOnerili(k, 'felsefe', 'alan')).toEqual({
      hata: 'Bilinmeyen eksen: "alan". Geçerli eksenlerden birini kullan.',
      gecerli_eksenler: ['disiplin', 'akim', 'donem', 'gelenek', 'bicim', 'dil', 'yer', 'rol'],
    });
    const bulundu = await terimAraOnerili(k, 'felsefe', 'disiplin');
    expect(bulundu).toMatchObject({ oneriler: [], mesaj: "5 eşleşme bulundu; doğru terimi seç ve id'sini kullan." });
    expect(await terimAraOnerili(k, 'pozitivizm')).toMatchObject({
      mesaj:
        'Bulunan terimlerden en az biri kullanım dışı bırakılmış; onun yerine "yerine" alanındaki id\'yi kullan, kullanım dışı terime bağ yazma.',
    });
    const oneri = await terimAraOnerili(k, 'realism', 'akim');
    expect(oneri).toMatchObject({
      bulundu: [],
      mesaj: 'Eşleşme yok; en yakın 1 aday öneriliyor, doğru olanı seç ya da kullanıcıya sor.',
    });
    expect(idler((oneri as { oneriler: { id: string }[] }).oneriler)).toEqual(['terim-akim-realizm']);
    expect(await terimAraOnerili(k, 'kitap', null)).toEqual({
      bulundu: [],
      oneriler: [],
      mesaj: 'Eşleşme yok ve yeterince yakın bir aday da yok; terimi kullanıcıya sor ya da farklı bir yazımla tekrar ara.',
    });
  });

  it('birincil ust dongusu sonlu bir yol verir', async () => {
    expect(await terimYolu(k, 'terim-disiplin-dongu-a', 'Döngü A')).toEqual(['Döngü B', 'Döngü A']);
    expect(await terimYolu(k, 'terim-disiplin-cevre-etigi', 'Çevre etiği')).toEqual(['Felsefe', 'Etik', 'Çevre etiği']);
    const [a] = await terimAra(k, 'dongu a');
    expect(a.yol).toEqual(['Döngü B', 'Döngü A']);
    expect(await disiplinKokleri(k, ['terim-disiplin-dongu-a', 'terim-disiplin-cevre-etigi', 'terim-disiplin-felsefe', 'terim-akim-dada'])).toEqual(
      new Map([
        ['terim-disiplin-cevre-etigi', 'terim-disiplin-felsefe'],
        ['terim-disiplin-felsefe', 'terim-disiplin-felsefe'],
      ]),
    );
  });
});

describe('hiyerarsi ve sayimlar', () => {
  beforeAll(async () => {
    const eser = (id: string, ek = {}) => ({ id, baslik: id, yayin_yili: 2000, ...ek });
    await ekle(
      k,
      'eser',
      eser('eser-w1'), eser('eser-w2'), eser('eser-w3'), eser('eser-w6'), eser('eser-w7'),
      eser('eser-w4', { kullanim_disi: 1, yerine: 'eser-w1' }),
    );
    const etiket = (eser_id: string, terim_id: string, sira = 0) => ({ eser_id, terim_id, eksen: 'disiplin', sira });
    await ekle(
      k,
      'eser_terim',
      etiket('eser-w1', 'terim-disiplin-etik'),
      etiket('eser-w2', 'terim-disiplin-etik'),
      etiket('eser-w2', 'terim-disiplin-felsefe', 1),
      etiket('eser-w3', 'terim-disiplin-felsefe-tarihi'),
      etiket('eser-w4', 'terim-disiplin-etik'),
      etiket('eser-w6', 'terim-disiplin-eski-ahlak'),
      etiket('eser-w7', 'terim-disiplin-cevre-etigi'),
    );
    await ekle(k, 'kisi', { id: 'kisi-y-p1', ad: 'P1' }, { id: 'kisi-y-p2', ad: 'P2' }, { id: 'kisi-y-p3', ad: 'P3', kullanim_disi: 1, yerine: 'kisi-y-p1' });
    const rol = (kisi_id: string, terim_id: string, alan = 'roller', eksen = 'rol') => ({ kisi_id, terim_id, eksen, alan, sira: 0 });
    await ekle(
      k,
      'kisi_terim',
      rol('kisi-y-p1', 'terim-rol-filozof'),
      rol('kisi-y-p2', 'terim-rol-dusunur'),
      rol('kisi-y-p3', 'terim-rol-filozof'),
      rol('kisi-y-p1', 'terim-yer-atina', 'vatandaslik', 'yer'),
      rol('kisi-y-p2', 'terim-yer-atina', 'dogum_yeri', 'yer'),
      rol('kisi-y-p1', 'terim-disiplin-etik', 'disiplin', 'disiplin'),
    );
  });

  it('eser sayimlari ust terimlere yayilir, her eser bir kez, katlanmis ada gore sirali', async () => {
    expect(await eserTerimSayilari(k, 'disiplin')).toEqual([
      { id: 'terim-disiplin-cevre-etigi', ad: 'Çevre etiği', eser_sayisi: 1 },
      { id: 'terim-disiplin-deger-kurami', ad: 'Değer kuramı', eser_sayisi: 3 },
      { id: 'terim-disiplin-etik', ad: 'Etik', eser_sayisi: 3 },
      { id: 'terim-disiplin-felsefe', ad: 'Felsefe', eser_sayisi: 4 },
      { id: 'terim-disiplin-felsefe-tarihi', ad: 'Felsefe tarihi', eser_sayisi: 1 },
    ]);
    expect(await eserTerimSayilari(k, 'akim')).toEqual([]);
  });

  it('kisi sayimlari alana gore', async () => {
    expect(await kisiTerimSayilari(k, 'roller')).toEqual([
      { id: 'terim-rol-dusunur', ad: 'Düşünür', kisi_sayisi: 2 },
      { id: 'terim-rol-filozof', ad: 'Filozof', kisi_sayisi: 1 },
    ]);
    expect(await kisiTerimSayilari(k, 'vatandaslik')).toEqual([
      { id: 'terim-yer-atina', ad: 'Atina', kisi_sayisi: 1 },
      { id: 'terim-yer-yunanistan', ad: 'Yunanistan', kisi_sayisi: 1 },
    ]);
  });

  it('alt agac ayni eksende kalir, emekliyi atlar', async () => {
    expect((await altAgac(k, 'terim-disiplin-felsefe')).sort()).toEqual([
      'terim-disiplin-cevre-etigi',
      'terim-disiplin-etik',
      'terim-disiplin-felsefe',
      'terim-disiplin-felsefe-tarihi',
    ]);
    expect(await altAgac(k, 'terim-disiplin-eski-ahlak')).toEqual([]);
    expect((await altAgac(k, 'terim-disiplin-dongu-a')).sort()).toEqual(['terim-disiplin-dongu-a', 'terim-disiplin-dongu-b']);
  });

  it('en cok kullanilanlar dogrudan baglari sayar, emekliyi atlar', async () => {
    expect(idler(await enCokKullanilanlar(k, 'disiplin', 4))).toEqual([
      'terim-disiplin-etik', // three works (a retired one still links) and one person
      'terim-disiplin-felsefe', // ties by name, ASCII case folding only
      'terim-disiplin-felsefe-tarihi',
      'terim-disiplin-cevre-etigi',
    ]);
    expect((await enCokKullanilanlar(k, 'bicim')).map((t) => t.ad)).toEqual(['Oyun', 'Roman', 'Sone', 'Öykü', 'Şiir']);
  });

  it('terim adlari ve donem onbellegi', async () => {
    expect(await terimAdlari(k, ['terim-rol-filozof', 'terim-yok', 'terim-rol-filozof'])).toEqual(
      new Map([['terim-rol-filozof', 'Filozof']]),
    );
    expect(await terimAdlari(k, [])).toEqual(new Map());

    donemAdlariniUnut();
    const bozuk: Yurutucu = { sorgula: () => Promise.reject('baglanti yok'), calistir: async () => 0, calistirCoklu: async () => 0 };
    await expect(donemAdlari(bozuk)).rejects.toBe('baglanti yok');
    await ekle(k, 'terim', terim('terim-donem-antik-cag', 'Antik çağ', { yil_baslangic: -800, yil_bitis: 476 }));
    expect(await donemAdlari(k)).toEqual(new Map([['terim-donem-antik-cag', 'Antik çağ']]));
    await ekle(k, 'terim', terim('terim-donem-orta-cag', 'Orta çağ'));
    expect((await donemAdlari(k)).size).toBe(1); // filled once
    donemAdlariniUnut();
    expect((await donemAdlari(k)).size).toBe(2);
  });
});
