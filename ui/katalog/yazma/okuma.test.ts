import { beforeAll, describe, expect, it } from 'vitest';
import { ekle } from '../../depo/deneme-kasasi';
import type { Istemci } from '../../kopru/veritabani';
import { okumaDogrula } from '../dogrulama';
import { okumaYukle } from '../yukleme';
import { CEKIRDEK_ESER, yazmaKasasi } from './deneme-verisi';
import { baskiKapsamiDisi, okumaKaydet, okumaOlustur, okumaSil } from './okuma';

let k: Istemci;
const HAZIRAN_2025 = new Date(2025, 5, 1);

beforeAll(async () => {
  k = await yazmaKasasi();
  await ekle(k, 'eser', { id: 'eser-y-ikinci', baslik: 'İkinci', yayin_yili: 1900 }, { id: 'eser-y-disarida', baslik: 'Dışarıda', yayin_yili: 1900 });
  await ekle(k, 'baski', { id: 'baski-derleme', baslik: 'Derleme', yayinevi: 'Y', yayin_yili: 2000, format: 'basili' });
  await ekle(
    k,
    'baski_eser',
    { baski_id: 'baski-derleme', eser_id: CEKIRDEK_ESER, sira: 0 },
    { baski_id: 'baski-derleme', eser_id: 'eser-y-ikinci', sira: 1 },
  );
});

const okumaSayisi = async () => (await k.sorgula<{ n: number }>('SELECT COUNT(*) AS n FROM okuma'))[0].n;

describe('ekranlardan okuma kaydi', () => {
  it('yeni okuma bu yilin sirasini alir; guncelleme farki ve bag satirlarini yeniden yazar', async () => {
    const ilk = await okumaKaydet(k, { eserler: [CEKIRDEK_ESER], durum: 'okunuyor', baslangic: '2024-12-30', ruh_hali: ['meraklı'] }, HAZIRAN_2025);
    expect(ilk).toMatchObject({ durum: 'olusturuldu', id: 'okuma-2025-001', fark: [], bulgular: [] });
    expect(await okumaYukle(k, 'okuma-2025-001')).toEqual(ilk.kayit);
    const ikinci = await okumaKaydet(k, { eserler: ['eser-y-ikinci'], durum: 'planlandi', baski: 'baski-derleme' }, HAZIRAN_2025);
    expect(ikinci.id).toBe('okuma-2025-002');

    const guncel = await okumaKaydet(k, {
      id: 'okuma-2025-001', eserler: [CEKIRDEK_ESER, 'eser-y-ikinci'], durum: 'okundu', baslangic: '2024-12-30', bitis: '2025-01-20', ruh_hali: ['huzurlu', 'meraklı'], puan: 9,
    });
    expect(guncel.durum).toBe('guncellendi');
    expect(guncel.fark).toEqual([
      { alan: 'eserler', eski: [CEKIRDEK_ESER], yeni: [CEKIRDEK_ESER, 'eser-y-ikinci'] },
      { alan: 'durum', eski: 'okunuyor', yeni: 'okundu' },
      { alan: 'bitis', eski: null, yeni: '2025-01-20' },
      { alan: 'puan', eski: null, yeni: 9 },
      { alan: 'ruh_hali', eski: ['meraklı'], yeni: ['huzurlu', 'meraklı'] },
    ]);
    expect(await k.sorgula('SELECT deger FROM okuma_ruh_hali WHERE okuma_id = ? ORDER BY rowid', ['okuma-2025-001'])).toEqual([
      { deger: 'huzurlu' },
      { deger: 'meraklı' },
    ]);
  });

  it('baski kapsami disindaki eser reddedilir; gecersiz girdi ve bilinmeyen id hicbir sey yazmaz', async () => {
    const once = await okumaSayisi();
    const disarida = await okumaKaydet(k, { baski: 'baski-derleme', eserler: [CEKIRDEK_ESER, 'eser-y-disarida', 'eser-y-yok'], durum: 'okunuyor' });
    expect(disarida).toMatchObject({ durum: 'reddedildi', id: null, neden: 'dogrulama' });
    expect(disarida.bulgular).toEqual([{
      sertlik: 'hata', kod: 'okuma-eser-baski-disi', alan: 'baski',
      mesaj: 'Seçilen baskı bu eseri kapsamıyor (eser-y-disarida, eser-y-yok); baskı seçildiyse o eseri içermeli; künye bilinmiyorsa "Baskı belirtilmemiş"i seçin.',
    }]);
    const mevcut = await okumaKaydet(k, { id: 'okuma-2025-002', baski: 'baski-derleme', eserler: ['eser-y-disarida'], durum: 'okunuyor' });
    expect(mevcut.bulgular[0]).toMatchObject({ kod: 'okuma-eser-baski-disi', kayitId: 'okuma-2025-002' });
    expect((await okumaYukle(k, 'okuma-2025-002'))!.eserler).toEqual(['eser-y-ikinci']);

    const gecersiz = await okumaKaydet(k, { eserler: [], durum: 'bitti' });
    expect(gecersiz).toMatchObject({ durum: 'reddedildi', neden: 'dogrulama', id: null });
    expect(gecersiz.bulgular.map((b) => b.kod)).toEqual(['eserler-eksik', 'durum-gecersiz']);
    expect((await okumaKaydet(k, { id: 'okuma-2025-099', eserler: [CEKIRDEK_ESER], durum: 'okundu' })).neden).toBe('id');
    expect(await okumaSayisi()).toBe(once);
    expect(await baskiKapsamiDisi(k, null, ['eser-y-disarida'])).toEqual([]);
  });

  it('olmayan esere isaret eden okuma commit aninda reddedilir ve tanilanir', async () => {
    const s = await okumaKaydet(k, { eserler: ['eser-y-yok'], durum: 'planlandi' }, HAZIRAN_2025);
    expect(s).toMatchObject({ durum: 'reddedildi', neden: 'referans' });
    expect(s.bulgular).toEqual([{
      sertlik: 'hata', kod: 'cozulemeyen-referans', alan: 'eserler', kayitId: 'okuma-2025-000',
      mesaj: "`eserler` alanındaki 'eser-y-yok' var olan bir 'eser' kaydına işaret etmiyor.",
    }]);
    expect(await okumaYukle(k, 'okuma-2025-003')).toBeNull();
  });
});

describe('islem icinden okuma yazma ve silme', () => {
  it('olusturma verilen yilin sirasini ayirir; silme bag satirlariyla gider ve kaldirip kaldirmadigini soyler', async () => {
    const { kayit } = okumaDogrula({ id: 'okuma-2030-000', eserler: [CEKIRDEK_ESER], durum: 'planlandi', ruh_hali: ['sabırsız'] });
    const s = await k.islem((y) => okumaOlustur(y, kayit!, 2030));
    expect(s).toMatchObject({ durum: 'olusturuldu', id: 'okuma-2030-001', kayit: { id: 'okuma-2030-001' } });
    expect(await k.islem((y) => okumaSil(y, 'okuma-2030-001'))).toBe(true);
    expect(await k.islem((y) => okumaSil(y, 'okuma-2030-001'))).toBe(false);
    expect(await k.sorgula("SELECT COUNT(*) AS n FROM okuma_ruh_hali WHERE okuma_id = 'okuma-2030-001'")).toEqual([{ n: 0 }]);
    // The deleted last serial is taken again.
    expect((await k.islem((y) => okumaOlustur(y, kayit!, 2030))).id).toBe('okuma-2030-001');
  });
});
