import { beforeAll, describe, expect, it } from 'vitest';
import { denemeKasasi, ekle, terim } from '../depo/deneme-kasasi';
import type { Istemci } from '../kopru/veritabani';
import { eserIliskileri, terimBaglami, terimKanonu, terimKapsamalari } from './kanon';
import { baglamGetir } from './kanon-asistan';
import { kasaOzeti, type KasaOzeti, ozetCumlesi } from './kasa-ozeti';

let k: Istemci;

const cekirdek = { kaynak: 'cekirdek', cekirdek_surum: 1 };
const F = 'terim-disiplin-felsefe';
const E = 'terim-disiplin-etik';
const M = 'terim-disiplin-metaetik';
const S = 'terim-disiplin-siyaset';
const ESKI = 'terim-disiplin-eski';
const P = 'terim-disiplin-psikoloji';
const G = 'terim-gelenek-bati';
const EMEKLI = 'eser-y-w5';

beforeAll(async () => {
  k = await denemeKasasi();
  await ekle(k, 'meta', { anahtar: 'sema_surumu', deger: '4' });
  await ekle(
    k,
    'terim',
    terim(F, 'Felsefe'),
    terim(E, 'Etik'),
    terim(M, 'Metaetik'),
    terim('terim-disiplin-aa-uygulamali', 'Uygulamalı Etik'),
    terim(S, 'Siyaset Felsefesi'),
    terim(ESKI, 'Eski Etik', { kullanim_disi: 1 }),
    terim('terim-akim-stoa', 'Stoa'),
    terim(P, 'Psikoloji'),
    terim('terim-disiplin-klinik', 'Klinik Psikoloji'),
    terim('terim-disiplin-bos', 'Boş'),
    terim(G, 'Batı'),
  );
  const ust = (terim_id: string, ust_id: string) => ({ terim_id, ust_id, sira: 0 });
  await ekle(
    k,
    'terim_ust',
    ust(E, F),
    ust(M, E),
    ust('terim-disiplin-aa-uygulamali', E),
    ust(S, F),
    ust(ESKI, E),
    ust('terim-akim-stoa', E), // another axis: neither a narrower term of E nor counted under it
    ust('terim-disiplin-klinik', P),
  );
  await ekle(k, 'kisi', { id: 'kisi-p', ad: 'Kanon Kişisi', ...cekirdek }, { id: 'kisi-y-yerel', ad: 'Yerel Kişi' });
  const w = (n: string, yil: number) => ({ id: `eser-${n}`, baslik: `Eser ${n}`, yayin_yili: yil, ...cekirdek });
  await ekle(
    k,
    'eser',
    w('w1', 1900),
    w('w2', 1800),
    w('w3', 1700),
    w('w4', 1950),
    w('w6', 1990),
    w('w7', 1990),
    w('w9', 1990),
    w('w10', 1950),
    w('w11', 2000),
    w('w12', 1990),
    { id: EMEKLI, baslik: 'Emekli', yayin_yili: 1900, kullanim_disi: 1, yerine: 'eser-w1' },
    { id: 'eser-y-yeni', baslik: 'Yeni', yayin_yili: 2020 },
  );
  await ekle(k, 'eser_kisi', { eser_id: 'eser-w1', kisi_id: 'kisi-p', rol: 'yazar', sira: 0 });
  const kn = (baglam_id: string, eser: string, katman: number, gerekce: string | null = null) => ({
    baglam_turu: baglam_id.startsWith('kisi-') ? 'kisi' : 'terim',
    baglam_id,
    eser_id: eser.startsWith('eser-') ? eser : `eser-${eser}`,
    katman,
    gerekce,
  });
  await ekle(
    k,
    'kanon',
    kn(F, 'w1', 1, 'temel'),
    kn(F, EMEKLI, 1),
    kn(F, 'w10', 2),
    kn(E, 'w1', 2), // layer 2 of a subfield, layer 1 of the field: once under the field, at layer 1
    kn(E, 'w3', 3),
    kn(E, 'w10', 2),
    kn(E, 'w11', 1, 'etikten'),
    kn(M, 'w2', 1),
    kn(S, 'w4', 2),
    kn(S, 'w11', 1),
    kn(ESKI, 'w6', 1),
    kn('terim-akim-stoa', 'w12', 1),
    kn('terim-disiplin-klinik', 'w9', 1),
    kn(G, 'w7', 1),
    kn('kisi-p', 'w1', 2),
    kn('kisi-p', 'w2', 1),
    kn('kisi-p', EMEKLI, 1),
  );
  await ekle(
    k,
    'eser_eser',
    { kaynak_id: 'eser-w1', hedef_id: 'eser-w2', tur: 'onkosul' },
    { kaynak_id: EMEKLI, hedef_id: 'eser-w1', tur: 'birlikte' },
    { kaynak_id: 'eser-y-yeni', hedef_id: 'eser-w1', tur: 'devami' },
  );
  await ekle(
    k,
    'okuma',
    { id: 'okuma-1', durum: 'okundu', baslangic: '2020-01-01', bitis: '2020-02-01' },
    { id: 'okuma-2', durum: 'okundu', baslangic: '2020-03-01', bitis: '2020-04-01' },
    { id: 'okuma-3', durum: 'birakildi', baslangic: '2021-01-01' },
    { id: 'okuma-4', durum: 'okundu', baslangic: '2019-01-01', bitis: '2019-02-01' },
    { id: 'okuma-5', durum: 'okunuyor' },
    { id: 'okuma-6', durum: 'planlandi' },
  );
  await ekle(
    k,
    'okuma_eser',
    { okuma_id: 'okuma-1', eser_id: 'eser-w1' },
    { okuma_id: 'okuma-2', eser_id: 'eser-w2' },
    { okuma_id: 'okuma-3', eser_id: 'eser-w2' }, // read, then dropped: dropped
    { okuma_id: 'okuma-4', eser_id: 'eser-w3' },
    { okuma_id: 'okuma-5', eser_id: 'eser-w3' }, // undated: loses to the dated reading
    { okuma_id: 'okuma-6', eser_id: 'eser-y-yeni' },
  );
  await ekle(k, 'kutuphane', { eser_id: 'eser-w4', eklenme: '2024-01-01' });
});

const kapsama = (...satirlar: [number, number, number][]) => satirlar.map(([katman, toplam, okunan]) => ({ katman, toplam, okunan }));

describe('iliski ve kapsama', () => {
  it('iliski: son okumanin durumu, tarihsiz okuma tarihliye yenilir, okumasiz ya da bilinmeyen eser aday', async () => {
    const h = await eserIliskileri(k, ['eser-w1', 'eser-w2', 'eser-w3', 'eser-w4', 'eser-yok']);
    expect(Object.fromEntries(h)).toEqual({
      'eser-w1': 'okundu',
      'eser-w2': 'birakildi',
      'eser-w3': 'okundu',
      'eser-w4': 'aday',
      'eser-yok': 'aday',
    });
    expect((await eserIliskileri(k, [])).size).toBe(0);
  });

  it('kapsama: ust terimde eser bir kez en kucuk katmanda; emekli eser ve terim, baska eksen sayilmaz', async () => {
    const h = await terimKapsamalari(k, [F, E, M, S, ESKI, 'terim-disiplin-bos', 'terim-akim-stoa']);
    expect(Object.fromEntries(h)).toEqual({
      [F]: kapsama([1, 3, 1], [2, 2, 0], [3, 1, 1]),
      [E]: kapsama([1, 2, 0], [2, 2, 1], [3, 1, 1]),
      [M]: kapsama([1, 1, 0]),
      [S]: kapsama([1, 1, 0], [2, 1, 0]),
      [ESKI]: [],
      'terim-disiplin-bos': [],
      'terim-akim-stoa': kapsama([1, 1, 0]),
    });
    // A person's context: its own rows only, the retired work left out.
    expect(
      await k.sorgula("SELECT katman, toplam, okunan FROM v_kapsama WHERE baglam_turu = 'kisi' AND baglam_id = 'kisi-p' ORDER BY katman"),
    ).toEqual(kapsama([1, 1, 0], [2, 1, 1]));
  });
});

describe('terimin kanonu', () => {
  const kimlikler = async (terimId: string, s: Parameters<typeof terimKanonu>[2]) => {
    const { satirlar, toplam } = await terimKanonu(k, terimId, s);
    return { satirlar: satirlar.map((r) => `${r.eser_id}@${r.katman}:${r.dugum_id.replace('terim-disiplin-', '')}`), toplam };
  };

  it('alt agac: eser basina bir satir (en kucuk katman, kendi satiri once, sonra dugum kimligi); katman, yil, kimlik sirasi', async () => {
    expect(await kimlikler(F, { altAgac: true })).toEqual({
      satirlar: ['eser-w2@1:metaetik', 'eser-w1@1:felsefe', 'eser-w11@1:etik', 'eser-w10@2:felsefe', 'eser-w4@2:siyaset', 'eser-w3@3:etik'],
      toplam: 6,
    });
    expect(await kimlikler(F, { altAgac: true, enCok: 2, limit: 2, atla: 1 })).toEqual({
      satirlar: ['eser-w1@1:felsefe', 'eser-w11@1:etik'],
      toplam: 5,
    });
    expect((await kimlikler(F, { altAgac: true, enCok: 7 })).toplam).toBe(6);
  });

  it('satir alanlari: yazarlar, gerekce, iliski, dugum adi', async () => {
    const { satirlar } = await terimKanonu(k, F, { altAgac: true, enCok: 1 });
    expect(satirlar).toEqual([
      { katman: 1, eser_id: 'eser-w2', baslik: 'Eser w2', yazarlar: null, yayin_yili: 1800, gerekce: null, iliski: 'birakildi', dugum_id: M, dugum_ad: 'Metaetik' },
      { katman: 1, eser_id: 'eser-w1', baslik: 'Eser w1', yazarlar: 'Kanon Kişisi', yayin_yili: 1900, gerekce: 'temel', iliski: 'okundu', dugum_id: F, dugum_ad: 'Felsefe' },
      { katman: 1, eser_id: 'eser-w11', baslik: 'Eser w11', yazarlar: null, yayin_yili: 2000, gerekce: 'etikten', iliski: 'aday', dugum_id: E, dugum_ad: 'Etik' },
    ]);
  });

  it('kendi liste: yalniz terimin satirlari, emekli eser yok; yalniz alt alan kanonu olan alanin kendi listesi bos', async () => {
    expect(await kimlikler(F, {})).toEqual({ satirlar: ['eser-w1@1:felsefe', 'eser-w10@2:felsefe'], toplam: 2 });
    expect(await kimlikler(F, { enCok: 1 })).toEqual({ satirlar: ['eser-w1@1:felsefe'], toplam: 1 });
    expect(await kimlikler(P, {})).toEqual({ satirlar: [], toplam: 0 });
    expect(await kimlikler(P, { altAgac: true })).toEqual({ satirlar: ['eser-w9@1:klinik'], toplam: 1 });
  });

  it('baglam: ust, ayni eksendeki emekli olmayan altlar ada gore kapsamalariyla, kendi kanon sayilari', async () => {
    expect(await terimBaglami(k, E)).toEqual({
      terim: { id: E, ad: 'Etik', eksen: 'disiplin' },
      ust: [{ id: F, ad: 'Felsefe' }],
      alt: [
        { id: M, ad: 'Metaetik', kapsama: kapsama([1, 1, 0]) },
        { id: 'terim-disiplin-aa-uygulamali', ad: 'Uygulamalı Etik', kapsama: [] },
      ],
      kapsama: kapsama([1, 2, 0], [2, 2, 1], [3, 1, 1]),
      kendi_kanon: [
        { katman: 1, toplam: 1 },
        { katman: 2, toplam: 2 },
        { katman: 3, toplam: 1 },
      ],
    });
    expect(await terimBaglami(k, ESKI)).toBeNull();
    expect(await terimBaglami(k, 'terim-disiplin-yok')).toBeNull();
  });
});

describe('asistanin baglam okumasi', () => {
  it('kisi kimligi, yok olan ve emekli terim: hata ve oneri', async () => {
    expect(await baglamGetir(k, { id: 'kisi-p' })).toEqual({
      hata: 'baglam_getir terim bağlamı içindir.',
      oneri: 'Kişinin kanonu için kisi_getir.',
    });
    const yok = { oneri: 'sozluk_ara ile terimi ara (eksen: disiplin, gelenek ya da akim) ve dönen kimliği ver.' };
    expect(await baglamGetir(k, { id: 'terim-disiplin-yok' })).toEqual({ hata: "'terim-disiplin-yok' kimlikli terim yok.", ...yok });
    expect(await baglamGetir(k, { id: ESKI })).toEqual({ hata: `'${ESKI}' kimlikli terim yok.`, ...yok });
    expect(await baglamGetir(k, { id: 42 })).toEqual({ hata: "'' kimlikli terim yok.", ...yok });
  });

  it('bos kendi liste ve bos alt agac kendi ipuclarini tasir; alt alandan gelen satirda dugum', async () => {
    const kendi = await baglamGetir(k, { id: P });
    expect(kendi).toMatchObject({ terim: { id: P }, kapsama: kapsama([1, 1, 0]) });
    expect('kanon' in kendi && kendi.kanon).toEqual({
      kip: 'kendi',
      toplam: 0,
      devami_var: false,
      satirlar: [],
      oneri: 'Bu düğümün kendi kanonu boş; alt düğümlere bak ya da alt_agac: true ile yeniden çağır.',
    });
    const bos = await baglamGetir(k, { id: 'terim-disiplin-bos', alt_agac: true });
    expect('kanon' in bos && bos.kanon).toMatchObject({ kip: 'alt_agac', toplam: 0, oneri: 'Bu alt ağaçta kanon yok.' });
    const alt = await baglamGetir(k, { id: F, alt_agac: true, en_cok_katman: 2, sinir: 2, atla: 1 });
    expect('kanon' in alt && alt.kanon).toEqual({
      kip: 'alt_agac',
      toplam: 5,
      devami_var: true,
      satirlar: [
        { katman: 1, eser_id: 'eser-w1', baslik: 'Eser w1', yazarlar: 'Kanon Kişisi', yayin_yili: 1900, gerekce: 'temel', iliski: 'okundu' },
        { katman: 1, eser_id: 'eser-w11', baslik: 'Eser w11', yazarlar: null, yayin_yili: 2000, gerekce: 'etikten', iliski: 'aday', dugum: 'Etik' },
      ],
    });
  });
});

describe('kasa ozeti', () => {
  it('sayimlar emekli eseri disarida birakir; dort durum da var; kokler eser sayisina gore', async () => {
    expect(await kasaOzeti(k)).toEqual({
      cekirdek_surum: null,
      sema_surumu: '4',
      secki: { eser: 10, kisi: 1, kanon: 15, iliski: 1 },
      kullanici: {
        yerel_eser: 1,
        yerel_kisi: 1,
        kutuphane: 5,
        okuma: { planlandi: 1, okunuyor: 1, okundu: 3, birakildi: 1 },
      },
      kokler: [
        { id: F, ad: 'Felsefe', eksen: 'disiplin', eser: 6, katman_1: 3 },
        { id: P, ad: 'Psikoloji', eksen: 'disiplin', eser: 1, katman_1: 1 },
        { id: G, ad: 'Batı', eksen: 'gelenek', eser: 1, katman_1: 1 },
      ],
    });
  });

  it('ozet cumlesi', () => {
    const ozet = (
      secki: [number, number],
      yerel: [number, number],
      okunuyor: number,
      okundu: number,
      kutuphane = 0,
    ): KasaOzeti => ({
      cekirdek_surum: '1',
      sema_surumu: '4',
      secki: { eser: secki[0], kisi: secki[1], kanon: 0, iliski: 0 },
      kullanici: { yerel_eser: yerel[0], yerel_kisi: yerel[1], kutuphane, okuma: { planlandi: 4, okunuyor, okundu, birakildi: 2 } },
      kokler: [],
    });
    const tablo: [KasaOzeti, string][] = [
      [ozet([1273, 771], [5, 2], 2, 1500), 'Seçkide 1.273 eser ve 771 kişi · 2 eser okunuyor, 1.500 okundu'],
      [ozet([1273, 771], [0, 0], 0, 3), 'Seçkide 1.273 eser ve 771 kişi · 3 eser okundu'],
      [ozet([1273, 771], [0, 0], 1, 0), 'Seçkide 1.273 eser ve 771 kişi · 1 eser okunuyor'],
      [ozet([0, 3], [9, 9], 0, 0, 12), 'Seçkide 0 eser ve 3 kişi · kütüphanenizde 12 eser'],
      [ozet([0, 0], [12345, 1], 0, 0, 0), 'Kasada 12.345 eser ve 1 kişi · henüz okuma kaydınız yok'],
    ];
    for (const [o, beklenen] of tablo) expect(ozetCumlesi(o)).toBe(beklenen);
  });
});
