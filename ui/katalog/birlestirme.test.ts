import { beforeAll, describe, expect, it } from 'vitest';
import { denemeKasasi, ekle, terim } from '../depo/deneme-kasasi';
import type { Istemci, Satir } from '../kopru/veritabani';
import { acikEsler, acikEsSayisi } from './acik-esler';
import { birlestir, farkliIsaretle, type Birlestirme } from './birlestirme';
import { esTaramasi } from './esler';

const cekirdek = { kaynak: 'cekirdek', cekirdek_surum: 1 };
const es = (yerel_id: string, cekirdek_id: string, tur: string, neden = 'benzerlik', karar: string | null = null) => ({
  yerel_id,
  cekirdek_id,
  tur,
  neden,
  karar,
});
const hepsi = (k: Istemci, sql: string) => k.sorgula<Satir>(sql);

describe('acik esler', () => {
  let k: Istemci;
  beforeAll(async () => {
    k = await denemeKasasi();
    await ekle(
      k,
      'kisi',
      { id: 'kisi-camus', ad: 'Albert Camus', dogum_yili: 1913, ...cekirdek },
      { id: 'kisi-sartre', ad: 'Jean-Paul Sartre', ...cekirdek },
      { id: 'kisi-y-camus', ad: 'Albert Kamü', dogum_yili: 1913 },
      { id: 'kisi-y-emekli', ad: 'A. Camus', kullanim_disi: 1, yerine: 'kisi-camus' },
    );
    await ekle(
      k,
      'eser',
      { id: 'eser-camus-yabanci', baslik: 'Yabancı', yayin_yili: 1942, ...cekirdek },
      { id: 'eser-camus-veba', baslik: 'Veba', yayin_yili: 1947, ...cekirdek },
      { id: 'eser-y-yabanci', baslik: 'Yabancı', yayin_yili: 1942 },
      { id: 'eser-y-cayir', baslik: 'Çayır', yayin_yili: 1947 },
      { id: 'eser-y-veba', baslik: 'Veba', yayin_yili: 1947 },
      { id: 'eser-y-farkli', baslik: 'Aaa', yayin_yili: 1947 },
    );
    await ekle(
      k,
      'eser_kisi',
      { eser_id: 'eser-camus-yabanci', kisi_id: 'kisi-camus', rol: 'yazar', sira: 0 },
      { eser_id: 'eser-y-yabanci', kisi_id: 'kisi-y-camus', rol: 'yazar', sira: 1 },
      { eser_id: 'eser-y-yabanci', kisi_id: 'kisi-sartre', rol: 'yazar', sira: 0 },
    );
    await ekle(
      k,
      'olasi_es',
      es('kisi-y-camus', 'kisi-camus', 'kisi'),
      es('kisi-y-camus', 'kisi-sartre', 'kisi', 'wikidata'),
      es('kisi-y-emekli', 'kisi-camus', 'kisi'), // local record retired
      es('eser-y-veba', 'eser-camus-veba', 'eser', 'wikidata'),
      es('eser-y-yabanci', 'eser-camus-yabanci', 'eser'),
      es('eser-y-cayir', 'eser-camus-veba', 'eser'),
      es('eser-y-farkli', 'eser-camus-veba', 'eser', 'benzerlik', 'farkli'), // decided
      es('eser-y-veba', 'eser-silinmis', 'eser'), // core record gone
      es('eser-y-silinmis', 'eser-camus-veba', 'eser'), // local record gone
    );
  });

  it('tur, katlanmis yerel ad, kimlikler sirasiyla; satir sutunlari; toplam ve sayfa', async () => {
    const { satirlar, toplam } = await acikEsler(k);
    expect(toplam).toBe(5);
    expect(satirlar.map((s) => [s.yerel_id, s.cekirdek_id])).toEqual([
      ['eser-y-cayir', 'eser-camus-veba'], // folded "cayir" sorts before "veba"
      ['eser-y-veba', 'eser-camus-veba'],
      ['eser-y-yabanci', 'eser-camus-yabanci'],
      ['kisi-y-camus', 'kisi-camus'],
      ['kisi-y-camus', 'kisi-sartre'],
    ]);
    expect(satirlar[2]).toEqual({
      tur: 'eser',
      neden: 'benzerlik',
      yerel_id: 'eser-y-yabanci',
      yerel_ad: 'Yabancı',
      yerel_yazarlar: 'Jean-Paul Sartre, Albert Kamü',
      yerel_yil: 1942,
      cekirdek_id: 'eser-camus-yabanci',
      cekirdek_ad: 'Yabancı',
      cekirdek_yazarlar: 'Albert Camus',
      cekirdek_yil: 1942,
    });
    expect(satirlar[3]).toEqual({
      tur: 'kisi',
      neden: 'benzerlik',
      yerel_id: 'kisi-y-camus',
      yerel_ad: 'Albert Kamü',
      yerel_yazarlar: null,
      yerel_yil: 1913,
      cekirdek_id: 'kisi-camus',
      cekirdek_ad: 'Albert Camus',
      cekirdek_yazarlar: null,
      cekirdek_yil: 1913,
    });
    expect(await acikEsler(k, { limit: 2, atla: 2 })).toMatchObject({ toplam: 5, satirlar: [{ yerel_id: 'eser-y-yabanci' }, { yerel_id: 'kisi-y-camus' }] });
    expect(await acikEsler(k, { limit: 0 })).toEqual({ satirlar: [], toplam: 5 });
    expect(await acikEsSayisi(k)).toBe(5);
  });
});

// A local work with a reading, editions (one shared with the core work), canon rows, relations and a library mark.
async function birlestirmeKasasi(): Promise<Istemci> {
  const k = await denemeKasasi();
  await ekle(k, 'terim', terim('terim-disiplin-felsefe', 'Felsefe'), terim('terim-disiplin-etik', 'Etik'));
  await ekle(
    k,
    'kisi',
    { id: 'kisi-platon', ad: 'Platon', ...cekirdek },
    { id: 'kisi-y-eflatun', ad: 'Eflatun' },
    { id: 'kisi-y-baska', ad: 'Başka' },
  );
  await ekle(
    k,
    'eser',
    { id: 'eser-platon-devlet', baslik: 'Devlet', yayin_yili: -375, ...cekirdek },
    { id: 'eser-platon-sokrates', baslik: 'Sokrates’in Savunması', yayin_yili: -399, ...cekirdek },
    { id: 'eser-y-devlet', baslik: 'Devlet', yayin_yili: -375 },
    { id: 'eser-y-serh', baslik: 'Devlet Şerhi', yayin_yili: 1990 },
    { id: 'eser-y-yorum', baslik: 'Yorum', yayin_yili: 1995 },
    { id: 'eser-y-emekli', baslik: 'Devlet', yayin_yili: -375, kullanim_disi: 1, yerine: 'eser-platon-devlet' },
  );
  await ekle(
    k,
    'eser_kisi',
    { eser_id: 'eser-platon-devlet', kisi_id: 'kisi-platon', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-y-devlet', kisi_id: 'kisi-y-eflatun', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-y-serh', kisi_id: 'kisi-y-eflatun', rol: 'editor', sira: 0 },
    { eser_id: 'eser-y-yorum', kisi_id: 'kisi-y-eflatun', rol: 'yazar', sira: 0 },
    { eser_id: 'eser-y-yorum', kisi_id: 'kisi-platon', rol: 'yazar', sira: 1 },
    { eser_id: 'eser-platon-sokrates', kisi_id: 'kisi-y-eflatun', rol: 'editor', sira: 0 }, // a core work's own row
  );
  const baski = (id: string) => ({ id, baslik: 'Devlet', yayinevi: 'Yky', yayin_yili: 2000, format: 'basili' });
  await ekle(k, 'baski', baski('baski-ortak'), baski('baski-yerel'));
  await ekle(
    k,
    'baski_eser',
    { baski_id: 'baski-ortak', eser_id: 'eser-y-devlet', sira: 0 },
    { baski_id: 'baski-ortak', eser_id: 'eser-platon-devlet', sira: 1 },
    { baski_id: 'baski-yerel', eser_id: 'eser-y-devlet', sira: 0 },
  );
  await ekle(k, 'baski_kisi', { baski_id: 'baski-yerel', kisi_id: 'kisi-y-eflatun', rol: 'cevirmen', sira: 0 });
  await ekle(k, 'okuma', { id: 'okuma-2024-001', durum: 'okundu', bitis: '2024-03-01' });
  await ekle(k, 'okuma_eser', { okuma_id: 'okuma-2024-001', eser_id: 'eser-y-devlet' });
  const kn = (baglam_turu: string, baglam_id: string, eser_id: string, katman: number) => ({ baglam_turu, baglam_id, eser_id, katman });
  await ekle(
    k,
    'kanon',
    kn('terim', 'terim-disiplin-felsefe', 'eser-y-devlet', 2),
    kn('terim', 'terim-disiplin-felsefe', 'eser-platon-devlet', 1),
    kn('terim', 'terim-disiplin-etik', 'eser-y-devlet', 3),
    kn('kisi', 'kisi-y-eflatun', 'eser-y-serh', 1),
    kn('kisi', 'kisi-y-eflatun', 'eser-platon-devlet', 2),
    kn('kisi', 'kisi-platon', 'eser-platon-devlet', 1),
  );
  await ekle(
    k,
    'eser_eser',
    { kaynak_id: 'eser-y-serh', hedef_id: 'eser-y-devlet', tur: 'onkosul' },
    { kaynak_id: 'eser-y-yorum', hedef_id: 'eser-y-devlet', tur: 'onkosul' },
    { kaynak_id: 'eser-y-yorum', hedef_id: 'eser-platon-devlet', tur: 'onkosul' },
    { kaynak_id: 'eser-platon-sokrates', hedef_id: 'eser-y-devlet', tur: 'birlikte' }, // from a core work: stays
    { kaynak_id: 'eser-y-devlet', hedef_id: 'eser-platon-sokrates', tur: 'birlikte' }, // outgoing: stays
  );
  await ekle(k, 'kutuphane', { eser_id: 'eser-y-devlet', eklenme: '2023-01-01' });
  await ekle(
    k,
    'olasi_es',
    es('eser-y-devlet', 'eser-platon-devlet', 'eser', 'wikidata'),
    es('eser-y-devlet', 'eser-platon-sokrates', 'eser'),
    es('kisi-y-eflatun', 'kisi-platon', 'kisi'),
  );
  return k;
}

const isle = (k: Istemci, b: Birlestirme) => k.islem((y) => birlestir(y, b));

describe('birlestirme', () => {
  it('denetimler uc metinle reddeder ve hicbir sey degismez', async () => {
    const k = await birlestirmeKasasi();
    const once = await hepsi(k, 'SELECT * FROM eser ORDER BY id');
    const tablo: [Birlestirme, string][] = [
      [{ tur: 'eser', yerelId: 'eser-y-devlet', cekirdekId: 'eser-y-serh', bugun: '2025-06-01' }, "secki-kaydi-degil: 'eser-y-serh' seçkiden gelen bir kayıt değil."],
      [{ tur: 'eser', yerelId: 'eser-platon-devlet', cekirdekId: 'eser-platon-sokrates', bugun: '2025-06-01' }, "yerel-kayit-degil: 'eser-platon-devlet' kullanıcının eklediği bir kayıt değil."],
      [{ tur: 'eser', yerelId: 'eser-y-yok', cekirdekId: 'eser-platon-devlet', bugun: '2025-06-01' }, "yerel-kayit-degil: 'eser-y-yok' kullanıcının eklediği bir kayıt değil."],
      [{ tur: 'eser', yerelId: 'eser-y-emekli', cekirdekId: 'eser-platon-devlet', bugun: '2025-06-01' }, "zaten-emekli: 'eser-y-emekli' daha önce birleştirilmiş."],
      [{ tur: 'kisi', yerelId: 'kisi-y-eflatun', cekirdekId: 'kisi-yok', bugun: '2025-06-01' }, "secki-kaydi-degil: 'kisi-yok' seçkiden gelen bir kayıt değil."],
      [{ tur: 'kisi', yerelId: 'eser-y-devlet', cekirdekId: 'kisi-platon', bugun: '2025-06-01' }, "yerel-kayit-degil: 'eser-y-devlet' kullanıcının eklediği bir kayıt değil."],
    ];
    for (const [b, metin] of tablo) await expect(isle(k, b), metin).rejects.toThrow(metin);
    expect(await hepsi(k, 'SELECT * FROM eser ORDER BY id')).toEqual(once);
    expect(await acikEsSayisi(k)).toBe(3);
  });

  it('eser: baglar cekirdek esere gecer, var olan bag cogaltilmaz, kutuphane devralinir, emekli ve karar', async () => {
    const k = await birlestirmeKasasi();
    await isle(k, { tur: 'eser', yerelId: 'eser-y-devlet', cekirdekId: 'eser-platon-devlet', bugun: '2025-06-01' });

    expect(await hepsi(k, 'SELECT okuma_id, eser_id FROM okuma_eser')).toEqual([{ okuma_id: 'okuma-2024-001', eser_id: 'eser-platon-devlet' }]);
    expect(await hepsi(k, 'SELECT baski_id, eser_id, sira FROM baski_eser ORDER BY baski_id')).toEqual([
      { baski_id: 'baski-ortak', eser_id: 'eser-platon-devlet', sira: 1 }, // the local row is dropped, not duplicated
      { baski_id: 'baski-yerel', eser_id: 'eser-platon-devlet', sira: 0 },
    ]);
    expect(await hepsi(k, "SELECT baglam_id, eser_id, katman FROM kanon WHERE baglam_turu = 'terim' ORDER BY baglam_id, eser_id")).toEqual([
      { baglam_id: 'terim-disiplin-etik', eser_id: 'eser-platon-devlet', katman: 3 },
      { baglam_id: 'terim-disiplin-felsefe', eser_id: 'eser-platon-devlet', katman: 1 }, // the core row stays as it was
    ]);
    expect(await hepsi(k, 'SELECT kaynak_id, hedef_id, tur FROM eser_eser ORDER BY kaynak_id, hedef_id')).toEqual([
      { kaynak_id: 'eser-platon-sokrates', hedef_id: 'eser-y-devlet', tur: 'birlikte' },
      { kaynak_id: 'eser-y-devlet', hedef_id: 'eser-platon-sokrates', tur: 'birlikte' },
      { kaynak_id: 'eser-y-serh', hedef_id: 'eser-platon-devlet', tur: 'onkosul' },
      { kaynak_id: 'eser-y-yorum', hedef_id: 'eser-platon-devlet', tur: 'onkosul' },
    ]);
    expect(await hepsi(k, 'SELECT eser_id, eklenme FROM kutuphane')).toEqual([{ eser_id: 'eser-platon-devlet', eklenme: '2025-06-01' }]);
    expect(await hepsi(k, "SELECT kullanim_disi, yerine FROM eser WHERE id = 'eser-y-devlet'")).toEqual([{ kullanim_disi: 1, yerine: 'eser-platon-devlet' }]);
    // The retired record keeps its own author link.
    expect(await hepsi(k, "SELECT kisi_id FROM eser_kisi WHERE eser_id = 'eser-y-devlet'")).toEqual([{ kisi_id: 'kisi-y-eflatun' }]);
    expect(await hepsi(k, "SELECT yerel_id, cekirdek_id, neden, karar FROM olasi_es WHERE yerel_id = 'eser-y-devlet' ORDER BY cekirdek_id")).toEqual([
      { yerel_id: 'eser-y-devlet', cekirdek_id: 'eser-platon-devlet', neden: 'wikidata', karar: 'ayni' },
      { yerel_id: 'eser-y-devlet', cekirdek_id: 'eser-platon-sokrates', neden: 'benzerlik', karar: null },
    ]);
    // Its other pair drops out of the list with it.
    expect((await acikEsler(k)).satirlar.map((s) => s.yerel_id)).toEqual(['kisi-y-eflatun']);
    await expect(isle(k, { tur: 'eser', yerelId: 'eser-y-devlet', cekirdekId: 'eser-platon-devlet', bugun: '2025-06-02' })).rejects.toThrow(
      "zaten-emekli: 'eser-y-devlet' daha önce birleştirilmiş.",
    );
  });

  it('eser: onceden isaretli cekirdek eser ilk tarihini korur; sorulmamis cift karar olarak yazilir', async () => {
    const k = await birlestirmeKasasi();
    await ekle(k, 'kutuphane', { eser_id: 'eser-platon-sokrates', eklenme: '2020-01-01' });
    await isle(k, { tur: 'eser', yerelId: 'eser-y-yorum', cekirdekId: 'eser-platon-sokrates', bugun: '2025-06-01' });
    expect(await hepsi(k, 'SELECT eser_id, eklenme FROM kutuphane ORDER BY eser_id')).toEqual([
      { eser_id: 'eser-platon-sokrates', eklenme: '2020-01-01' },
      { eser_id: 'eser-y-devlet', eklenme: '2023-01-01' },
    ]);
    expect(await hepsi(k, "SELECT tur, neden, karar FROM olasi_es WHERE yerel_id = 'eser-y-yorum'")).toEqual([{ tur: 'eser', neden: 'benzerlik', karar: 'ayni' }]);
  });

  it('kisi: yerel eserlerdeki yazarlik, cevirmenlik ve kanon cekirdek kisiye gecer', async () => {
    const k = await birlestirmeKasasi();
    await isle(k, { tur: 'kisi', yerelId: 'kisi-y-eflatun', cekirdekId: 'kisi-platon', bugun: '2025-06-01' });
    expect(await hepsi(k, 'SELECT eser_id, kisi_id, rol FROM eser_kisi ORDER BY eser_id, kisi_id')).toEqual([
      { eser_id: 'eser-platon-devlet', kisi_id: 'kisi-platon', rol: 'yazar' },
      { eser_id: 'eser-platon-sokrates', kisi_id: 'kisi-y-eflatun', rol: 'editor' }, // core works are not touched
      { eser_id: 'eser-y-devlet', kisi_id: 'kisi-platon', rol: 'yazar' },
      { eser_id: 'eser-y-serh', kisi_id: 'kisi-platon', rol: 'editor' },
      { eser_id: 'eser-y-yorum', kisi_id: 'kisi-platon', rol: 'yazar' }, // was there already: one row left
    ]);
    expect(await hepsi(k, 'SELECT kisi_id FROM baski_kisi')).toEqual([{ kisi_id: 'kisi-platon' }]);
    expect(await hepsi(k, "SELECT baglam_id, eser_id, katman FROM kanon WHERE baglam_turu = 'kisi' ORDER BY eser_id")).toEqual([
      { baglam_id: 'kisi-platon', eser_id: 'eser-platon-devlet', katman: 1 },
      { baglam_id: 'kisi-platon', eser_id: 'eser-y-serh', katman: 1 },
    ]);
    expect(await hepsi(k, "SELECT kullanim_disi, yerine FROM kisi WHERE id = 'kisi-y-eflatun'")).toEqual([{ kullanim_disi: 1, yerine: 'kisi-platon' }]);
    expect(await hepsi(k, "SELECT karar FROM olasi_es WHERE yerel_id = 'kisi-y-eflatun'")).toEqual([{ karar: 'ayni' }]);
    // A merged local record is never scanned again.
    expect(await esTaramasi(k, { tur: 'kisi', id: 'kisi-y-eflatun' })).toBe(0);
  });

  it('farkli isaretleme listeden dusurur ve yeniden tarama cifti acmaz', async () => {
    const k = await birlestirmeKasasi();
    await ekle(k, 'kisi', { id: 'kisi-eflatun', ad: 'Eflatun', ...cekirdek });
    expect(await esTaramasi(k, { tur: 'kisi', id: 'kisi-y-eflatun' })).toBe(1);
    expect(await acikEsSayisi(k)).toBe(4);
    expect(await farkliIsaretle(k, 'kisi-y-eflatun', 'kisi-eflatun')).toBe(true);
    expect(await farkliIsaretle(k, 'kisi-y-eflatun', 'kisi-yok')).toBe(false);
    expect(await esTaramasi(k, { tur: 'kisi', id: 'kisi-y-eflatun' })).toBe(1);
    expect(await hepsi(k, "SELECT karar FROM olasi_es WHERE cekirdek_id = 'kisi-eflatun'")).toEqual([{ karar: 'farkli' }]);
    expect(await acikEsSayisi(k)).toBe(3);
  });
});
