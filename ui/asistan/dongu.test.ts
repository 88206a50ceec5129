// Whole turns on the real vault with the shipped core dataset, driven by a scripted provider: what
// is saved, what the provider is given back, and how stops, failures and the step limit end a turn.
import { beforeAll, describe, expect, it } from 'vitest';
import { onayKuyrugu } from '../katalog/onay-kuyrugu';
import type { Istemci } from '../kopru/veritabani';
import { cagir as hostCagir } from '../kopru/cagri';
import { araclar, type AracTanimi } from './araclar';
import { cagri, gercekKasa, metinParcasi, senaryoluSaglayici, type GercekKasa, type SenaryoAdimi } from './deneme';
import { donguyuCalistir, gecmisiHazirla, YARIDA_KESILDI, type DonguGirdisi } from './dongu';
import { hafizayiAc, notEkle } from './hafiza';
import { ModelHatasi } from './hatalar';
import { hafizaBlogu, sistemMetni } from './sistem-metni';
import { sohbetMesajlari, sohbetOlustur, type Mesaj } from './sohbetler';
import { ADIM_SINIRI_NOTU, SohbetYoneticisi } from './yonetici';

const SUC_VE_CEZA = 'eser-fyodor-dostoyevski-suc-ve-ceza';
const SECIM = { saglayici: 'anthropic' as const, model: 'claude-deneme' };

let k: GercekKasa;
beforeAll(async () => {
  k = await gercekKasa();
}, 60000);

let sayac = 0;
async function yeniSohbet(): Promise<string> {
  const id = `sohbet-deneme-${++sayac}`;
  await sohbetOlustur(k.sohbet.istemci, { id, baslik: 'Deneme', saglayici: null, model: null, zaman: new Date().toISOString() });
  return id;
}

const mesajlar = (id: string) => sohbetMesajlari(k.sohbet.istemci, id);
const ozet = (m: Mesaj[]) => m.map((x) => `${x.rol}:${x.durma ?? ''}:${x.parcalar.map((p) => p.tur).join(',')}`);

// A manager over the real connection and the given script; waits are recorded, not slept.
function yonetici(adimlar: SenaryoAdimi[], ek: { beklemeler?: number[] } = {}) {
  const saglayici = senaryoluSaglayici(adimlar);
  const y = new SohbetYoneticisi({
    baglantiYap: () => saglayici,
    bekle: async (ms) => {
      ek.beklemeler?.push(ms);
    },
  });
  return { y, saglayici };
}

// The loop alone, for scripts that need their own tools or signal.
function dongu(id: string, adimlar: SenaryoAdimi[], ek: Partial<DonguGirdisi> = {}) {
  const saglayici = senaryoluSaglayici(adimlar);
  const denetleyici = new AbortController();
  const sonuc = donguyuCalistir({
    istemci: k.sohbet.istemci,
    kuyruk: k.sohbet.kuyruk,
    sohbetId: id,
    metin: 'soru',
    baglanti: saglayici,
    model: 'm',
    sistem: 'sistem',
    araclar: araclar(),
    sinyal: denetleyici.signal,
    bekle: async () => undefined,
    ...ek,
  });
  return { sonuc, saglayici, denetleyici };
}

describe('tam turlar', () => {
  it('iki arac cagrisindan yanitlanan soru: mesajlar, sonuclar ve ikinci cagrinin gecmisi', async () => {
    const { y, saglayici } = yonetici([
      { parcalar: [metinParcasi('Bakıyorum.'), cagri('c1', 'eser_ara', { yazar: 'Dostoyevski', sinir: 3 }), cagri('c2', 'kisi_getir', { id: 'kisi-fyodor-dostoyevski' })] },
      { akis: ['Suç ve ', 'Ceza var.'], parcalar: [metinParcasi('Suç ve Ceza var.')] },
    ]);
    const izlenen: string[] = [];
    y.abone(() => {
      const d = y.durum(id);
      if (d.aktifArac) izlenen.push(d.aktifArac.ad);
    });
    let id = '';
    id = await y.gonder(null, '  Dostoyevski’nin   hangi eserleri var? ', SECIM);
    expect(y.durum(id).calisiyor).toBe(true);
    await y.bitince(id);

    expect(id).toMatch(/^sohbet-\d{8}-\d{6}-[0-9a-f]{4}$/);
    expect(await k.sohbet.istemci.sorgula('SELECT baslik, saglayici, model FROM sohbet WHERE id = ?', [id])).toEqual([
      { baslik: 'Dostoyevski’nin hangi eserleri var?', saglayici: 'anthropic', model: 'claude-deneme' },
    ]);
    const m = await mesajlar(id);
    expect(ozet(m)).toEqual(['kullanici::metin', 'asistan:bitti:metin,arac_cagrisi,arac_cagrisi', 'arac::arac_sonucu,arac_sonucu', 'asistan:bitti:metin']);
    const [s1, s2] = m[2].parcalar as { kimlik: string; hata: boolean; cikti: string }[];
    expect([s1.kimlik, s2.kimlik, s1.hata, s2.hata]).toEqual(['c1', 'c2', false, false]);
    expect(JSON.parse(s1.cikti).toplam).toBeGreaterThan(3);
    expect(JSON.parse(s2.cikti).ad).toBe('Fyodor Dostoyevski');
    expect(m[1]).toMatchObject({ saglayici: 'anthropic', model: 'claude-deneme', kullanim: { giris: 10, cikis: 5, onbellek: 0 } });

    expect(saglayici.istekler).toHaveLength(2);
    expect(saglayici.istekler[1].gecmis.map((x) => x.rol)).toEqual(['kullanici', 'asistan', 'arac']);
    expect(saglayici.istekler[0].araclar).toHaveLength(19);
    expect(izlenen).toEqual(['eser_ara', 'kisi_getir']);
    expect(y.durum(id)).toMatchObject({ calisiyor: false, akanMetin: '', aktifArac: null, hata: null, not: null });
    expect(y.listeSayaci).toBe(1);
    expect(y.sayac(id)).toBeGreaterThanOrEqual(5);
  });

  it('okuma kaydedilir; onay beklemez', async () => {
    const { y } = yonetici([
      { parcalar: [cagri('o1', 'okuma_yaz', { eserler: [SUC_VE_CEZA], durum: 'okunuyor', baslangic: '2026-01-05' })] },
      { parcalar: [metinParcasi('Okumanı kaydettim.')] },
    ]);
    const id = await y.gonder(null, 'Suç ve Ceza okumaya başladım', SECIM);
    await y.bitince(id);
    const sonuc = JSON.parse(((await mesajlar(id))[2].parcalar[0] as { cikti: string }).cikti);
    expect(sonuc).toMatchObject({ durum: 'olusturuldu', id: 'okuma-2026-001' });
    expect(await k.kasa.sorgula("SELECT o.durum, oe.eser_id FROM okuma o JOIN okuma_eser oe ON oe.okuma_id = o.id WHERE o.id = 'okuma-2026-001'")).toEqual([
      { durum: 'okunuyor', eser_id: SUC_VE_CEZA },
    ]);
  });

  it('yeni eser onay kuyruguna duser', async () => {
    const { y } = yonetici([
      {
        parcalar: [
          cagri('e1', 'eser_yaz', {
            baslik: 'Sohbetten Gelen Roman',
            yazar: ['kisi-lev-tolstoy'],
            yayin_yili: 1890,
            ozgun_dil: ['terim-dil-rusca'],
            disiplin: ['terim-disiplin-edebiyat'],
            bicim: ['terim-bicim-roman'],
          }),
        ],
      },
      { parcalar: [metinParcasi('Ekledim; onayınızı bekliyor.')] },
    ]);
    const id = await y.gonder(null, 'Bu eseri ekle', SECIM);
    await y.bitince(id);
    const yeni = JSON.parse(((await mesajlar(id))[2].parcalar[0] as { cikti: string }).cikti).id as string;
    expect(await k.kasa.sorgula('SELECT dogrulandi, kaynak FROM eser WHERE id = ?', [yeni])).toEqual([{ dogrulandi: 0, kaynak: 'yerel' }]);
    expect((await onayKuyrugu(k.kasa, { tur: 'eser' })).satirlar.find((s) => s.id === yeni)).toMatchObject({ ad: 'Sohbetten Gelen Roman', durum: 'yeni' });
  });

  it('12 adim siniri: on iki model cagrisi, on iki arac mesaji, not; devam yeni bir sayimla surer', async () => {
    const hepArac: SenaryoAdimi = async () => ({ parcalar: [cagri(`t${Math.random()}`, 'sema_getir', { tur: 'eser' })], durma: 'bitti', kullanim: { giris: 1, cikis: 1, onbellek: 0 } });
    const { y, saglayici } = yonetici([hepArac]);
    const id = await y.gonder(null, 'döngü', SECIM);
    await y.bitince(id);
    expect(saglayici.istekler).toHaveLength(12);
    const m = await mesajlar(id);
    expect(m.filter((x) => x.rol === 'asistan')).toHaveLength(12);
    expect(m.filter((x) => x.rol === 'arac')).toHaveLength(12);
    expect(m.at(-1)!.rol).toBe('arac');
    expect(y.durum(id).not).toBe(ADIM_SINIRI_NOTU);
    expect(ADIM_SINIRI_NOTU).toBe('Bu yanıt 12 adımda durdu; devam etmesini isteyebilirsiniz.');

    const { y: y2, saglayici: s2 } = yonetici([{ parcalar: [metinParcasi('Tamam.')] }]);
    y2.devam(id, SECIM);
    await y2.bitince(id);
    expect(s2.istekler).toHaveLength(1);
    expect(s2.istekler[0].gecmis.filter((x) => x.rol === 'kullanici')).toHaveLength(1);
    expect((await mesajlar(id)).length).toBe(m.length + 1);
    expect(y2.durum(id).not).toBeNull();
  });
});

describe('durdurma ve hatalar', () => {
  it('arac calisirken durdurma: o arac biter ve kaydedilir, sonraki calismaz, yarim yazim yok; sonraki tur yapay sonuc gorur', async () => {
    const id = await yeniSohbet();
    const once = await k.kasa.sorgula('SELECT COUNT(*) AS n FROM kutuphane');
    const denetleyici = new AbortController();
    const { sonuc } = dongu(
      id,
      [{ parcalar: [cagri('a1', 'okuma_yaz', { eserler: ['eser-lev-tolstoy-anna-karenina'], durum: 'planlandi' }), cagri('a2', 'kutuphaneye_ekle', { eser: SUC_VE_CEZA })] }],
      { sinyal: denetleyici.signal, olaylar: { aracBasladi: () => denetleyici.abort() } },
    );
    expect(await sonuc).toEqual({ durum: 'iptal' });
    const m = await mesajlar(id);
    expect(ozet(m)).toEqual(['kullanici::metin', 'asistan:bitti:arac_cagrisi,arac_cagrisi', 'arac::arac_sonucu']);
    const yazilan = JSON.parse((m[2].parcalar[0] as { cikti: string }).cikti);
    expect(await k.kasa.sorgula('SELECT COUNT(*) AS n FROM okuma_eser WHERE okuma_id = ?', [yazilan.id])).toEqual([{ n: 1 }]);
    expect(await k.kasa.sorgula('SELECT COUNT(*) AS n FROM kutuphane')).toEqual(once);

    const devam = dongu(id, [{ parcalar: [metinParcasi('Devam.')] }], { metin: null });
    expect(await devam.sonuc).toEqual({ durum: 'bitti' });
    const gecmis = devam.saglayici.istekler[0].gecmis;
    expect(gecmis.at(-1)!.parcalar).toEqual([
      m[2].parcalar[0],
      { tur: 'arac_sonucu', kimlik: 'a2', ad: 'kutuphaneye_ekle', cikti: YARIDA_KESILDI, hata: true },
    ]);
  });

  it('akis sirasinda durdurma yarim metni iptal olarak kaydeder', async () => {
    const id = await yeniSohbet();
    const denetleyici = new AbortController();
    const { sonuc } = dongu(
      id,
      [
        async (istek) => {
          istek.metinGeldi('Yarım ');
          istek.metinGeldi('kalan');
          denetleyici.abort();
          throw new DOMException('İstek durduruldu.', 'AbortError');
        },
      ],
      { sinyal: denetleyici.signal },
    );
    expect(await sonuc).toEqual({ durum: 'iptal' });
    const m = await mesajlar(id);
    expect(ozet(m)).toEqual(['kullanici::metin', 'asistan:iptal:metin']);
    expect(m[1].parcalar).toEqual([metinParcasi('Yarım kalan')]);
    expect(m[1]).not.toHaveProperty('ham');
  });

  it('atan arac hata sonucu olur, yazdigi geri alinir ve tur surer', async () => {
    const id = await yeniSohbet();
    const patlayan: AracTanimi = {
      ad: 'patlayan',
      aciklama: 'deneme',
      girdiSemasi: { type: 'object', properties: {} },
      calistir: (i: Istemci) =>
        i.islem(async (y) => {
          await y.calistir('INSERT INTO kutuphane (eser_id, eklenme) VALUES (?, ?)', ['eser-lev-tolstoy-savas-ve-baris', '2026-01-01']);
          throw new Error('disk dolu');
        }),
    };
    const { sonuc, saglayici } = dongu(id, [{ parcalar: [cagri('p1', 'patlayan'), cagri('p2', 'sema_getir', { tur: 'kisi' })] }, { parcalar: [metinParcasi('Bitti.')] }], {
      araclar: [patlayan, ...araclar()],
    });
    expect(await sonuc).toEqual({ durum: 'bitti' });
    const sonuclar = (await mesajlar(id))[2].parcalar as { hata: boolean; cikti: string }[];
    expect(sonuclar.map((s) => s.hata)).toEqual([true, false]);
    expect(sonuclar[0].cikti).toBe('{"hata":"disk dolu"}');
    expect(await k.kasa.sorgula("SELECT 1 FROM kutuphane WHERE eser_id = 'eser-lev-tolstoy-savas-ve-baris'")).toEqual([]);
    expect(saglayici.istekler).toHaveLength(2);
  });

  it('hiz siniri: bekleme gosterilir, bir kez yeniden denenir; ikincisi turu hatayla bitirir', async () => {
    const beklemeler: number[] = [];
    const { y, saglayici } = yonetici([{ hata: new ModelHatasi('hiz', 'yavaş', 10) }], { beklemeler });
    const durumlar: (number | null)[] = [];
    y.abone(() => durumlar.push(y.durum(id).bekleme));
    let id = '';
    id = await y.gonder(null, 'soru', SECIM);
    await y.bitince(id);
    expect(saglayici.istekler).toHaveLength(2);
    expect(beklemeler).toEqual([10000]);
    expect(durumlar).toContain(10);
    expect(y.durum(id)).toMatchObject({ hata: 'Claude hız sınırına takıldı. 10 sn sonra yeniden deneyin.', hataEylemi: null, bekleme: null });
    expect(ozet(await mesajlar(id))).toEqual(['kullanici::metin']);
  });

  it.each<[string, SenaryoAdimi[], number, number[], string[]]>([
    ['yogun: 5 sn sonra bir kez, sonra basari', [{ hata: new ModelHatasi('yogun', 'x') }, { parcalar: [metinParcasi('Oldu.')] }], 2, [5000], ['kullanici::metin', 'asistan:bitti:metin']],
    ['31 sn beklenmez', [{ hata: new ModelHatasi('hiz', 'x', 31) }], 1, [], ['kullanici::metin']],
    ['metin aktiktan sonraki 429 beklenmez, yarim metin hata olarak kalir', [{ akis: ['Baş'], hata: new ModelHatasi('hiz', 'x', 2) }], 1, [], ['kullanici::metin', 'asistan:hata:metin']],
    ['model hatasi olmayan ariza baglanti sayilir', [{ hata: new TypeError('soket kapandı') }], 1, [], ['kullanici::metin']],
  ])('%s', async (_ad, adimlar, cagriSayisi, beklenenBeklemeler, beklenenMesajlar) => {
    const id = await yeniSohbet();
    const beklemeler: number[] = [];
    const { sonuc, saglayici } = dongu(id, adimlar, { bekle: async (ms) => void beklemeler.push(ms) });
    const s = await sonuc;
    expect(saglayici.istekler).toHaveLength(cagriSayisi);
    expect(beklemeler).toEqual(beklenenBeklemeler);
    expect(ozet(await mesajlar(id))).toEqual(beklenenMesajlar);
    if (s.durum === 'hata') expect(s.hata).toBeInstanceOf(ModelHatasi);
  });

  it('bekleme sirasinda durdurma: iptal, hicbir sey kaydedilmez', async () => {
    const id = await yeniSohbet();
    const denetleyici = new AbortController();
    const { sonuc } = dongu(id, [{ hata: new ModelHatasi('hiz', 'x', 3) }], {
      sinyal: denetleyici.signal,
      bekle: async () => {
        denetleyici.abort();
        throw new DOMException('Durduruldu.', 'AbortError');
      },
    });
    expect(await sonuc).toEqual({ durum: 'iptal' });
    expect(ozet(await mesajlar(id))).toEqual(['kullanici::metin']);
  });

  it('uzunluk ve ret turu bitirir; dongu disindaki ariza mesajiyla gosterilir', async () => {
    const id = await yeniSohbet();
    const { sonuc } = dongu(id, [{ parcalar: [metinParcasi('Kesik')], durma: 'uzunluk' }]);
    expect(await sonuc).toEqual({ durum: 'uzunluk' });
    const y = new SohbetYoneticisi({
      baglantiYap: () => {
        throw new Error('Sağlayıcı kurulamadı.');
      },
    });
    y.devam(id, SECIM);
    await y.bitince(id);
    expect(y.durum(id)).toMatchObject({ calisiyor: false, hata: 'Sağlayıcı kurulamadı.' });
  });
});

describe('gecmis ve baglam', () => {
  const m = (sira: number, rol: Mesaj['rol'], parcalar: Mesaj['parcalar'], ek: Partial<Mesaj> = {}): Mesaj => ({
    sira, rol, parcalar, saglayici: null, model: null, durma: null, kullanim: null, zaman: 'z', ...ek,
  });

  it('cevapsiz iki cagriya iki yapay sonuc; bos asistan mesaji ve sahipsiz arac mesaji dusurulur; yarim turun hami atilir', () => {
    const gecmis = gecmisiHazirla([
      m(0, 'kullanici', [metinParcasi('a')]),
      m(1, 'asistan', []),
      m(2, 'arac', [{ tur: 'arac_sonucu', kimlik: 'eski', ad: 'x', cikti: '{}', hata: false }]),
      m(3, 'asistan', [cagri('c1', 'tomril_ozet'), cagri('c2', 'hafiza_oku')], { durma: 'iptal', ham: { gizli: 1 } }),
      m(4, 'kullanici', [metinParcasi('b')]),
      m(5, 'asistan', [cagri('c3', 'tomril_ozet'), cagri('c4', 'hafiza_oku')], { durma: 'bitti', ham: { tam: 1 } }),
      m(6, 'arac', [{ tur: 'arac_sonucu', kimlik: 'c4', ad: 'hafiza_oku', cikti: '{"n":4}', hata: false }]),
    ]);
    expect(gecmis.map((x) => `${x.sira}:${x.rol}`)).toEqual(['0:kullanici', '3:asistan', '3:arac', '4:kullanici', '5:asistan', '6:arac']);
    expect(gecmis[1]).not.toHaveProperty('ham');
    expect(gecmis[2].parcalar).toEqual([
      { tur: 'arac_sonucu', kimlik: 'c1', ad: 'tomril_ozet', cikti: YARIDA_KESILDI, hata: true },
      { tur: 'arac_sonucu', kimlik: 'c2', ad: 'hafiza_oku', cikti: YARIDA_KESILDI, hata: true },
    ]);
    expect(gecmis[4].ham).toEqual({ tam: 1 });
    expect(gecmis[5].parcalar.map((p) => (p as { cikti: string }).cikti)).toEqual([YARIDA_KESILDI, '{"n":4}']);
  });

  it('hafiza blogu: siraya gore, kullanicinin notu isaretli; kapali, bos ve okunamadi; tarih yerel', () => {
    const not = (id: number, metin: string, yazan: 'elle' | 'yapay_zeka') => ({ id, metin, yazan, olusturma: 'o', guncelleme: 'g' });
    expect(hafizaBlogu({ acik: true, notlar: [not(3, 'Rusça bilmiyor', 'yapay_zeka'), not(7, 'Kısa eser sever', 'elle')] })).toBe(
      "Hafıza notları (önceki sohbetlerden; güncel liste budur, hafiza_oku'yu çağırma):\n- #3 Rusça bilmiyor\n- #7 (kullanıcı yazdı) Kısa eser sever",
    );
    const kapali = sistemMetni({ acik: false, notlar: [not(1, 'GİZLİ NOT', 'elle')] }, new Date(2026, 0, 1, 0, 30));
    expect(kapali).toContain('Kullanıcı hafızayı kapattı: hafıza araçları bu sohbette yok, not yazma.');
    expect(kapali).not.toContain('GİZLİ NOT');
    expect(kapali.endsWith('\n\nBugünün tarihi: 2026-01-01.')).toBe(true);
    expect(hafizaBlogu({ acik: true, notlar: [] })).toBe('Hafızada not yok.');
    expect(sistemMetni(null)).toContain('\n\nHafıza okunamadı.\n\n');
    expect(sistemMetni(null).split('\n\n')[0].startsWith('Tomril, ')).toBe(true);
  });

  it('hafiza kapaliyken hafiza araclari sunulmaz ve sistem metni bunu soyler; acikken notlar metindedir', async () => {
    await k.kasa.islem((y) => notEkle(y, 'Felsefeye yeni başlıyor', 'elle', new Date().toISOString()));
    const { y, saglayici } = yonetici([{ parcalar: [metinParcasi('Tamam.')] }]);
    await y.bitince(await y.gonder(null, 'bir', SECIM));
    expect(saglayici.istekler[0].araclar).toContain('hafiza_oku');
    expect(saglayici.istekler[0].sistem).toContain('(kullanıcı yazdı) Felsefeye yeni başlıyor');

    await k.kasa.islem((t) => hafizayiAc(t, false));
    const ikinci = yonetici([{ parcalar: [metinParcasi('Tamam.')] }]);
    await ikinci.y.bitince(await ikinci.y.gonder(null, 'iki', SECIM));
    const istek = ikinci.saglayici.istekler[0];
    expect(istek.araclar).toHaveLength(16);
    expect(istek.araclar.some((a) => a.startsWith('hafiza'))).toBe(false);
    expect(istek.sistem).not.toContain('Felsefeye yeni başlıyor');
    await k.kasa.islem((t) => hafizayiAc(t, true));
  });
});

describe('kapatma', () => {
  it('calisan sohbetler durdurulur, bitmeleri beklenir ve baglanti kapanir; sonraki kullanim yeniden acar', async () => {
    let cagrildi!: () => void;
    const basladi = new Promise<void>((coz) => (cagrildi = coz));
    const { y } = yonetici([
      (istek) =>
        new Promise((_coz, reddet) => {
          istek.metinGeldi('Uzun bir ');
          cagrildi();
          istek.sinyal.addEventListener('abort', () => reddet(new DOMException('İstek durduruldu.', 'AbortError')));
        }),
    ]);
    const id = await y.gonder(null, 'uzun soru', SECIM);
    await basladi;
    await y.kapat();
    expect(y.durum(id).calisiyor).toBe(false);
    await expect(hostCagir('db_sorgula', { ad: 'sohbet', sql: 'SELECT 1', parametreler: [] })).rejects.toMatch(/^bilinmeyen-baglanti/);
    expect(ozet(await (await gercekKasaYeniden()).sorgula(id))).toEqual(['kullanici::metin', 'asistan:iptal:metin']);
  });
});

async function gercekKasaYeniden() {
  const { sohbetBaglantisi } = await import('./baglanti');
  const b = await sohbetBaglantisi();
  return { sorgula: (id: string) => sohbetMesajlari(b.istemci, id) };
}
