import { describe, expect, it } from 'vitest';
import { kisaYol, onayMetinleri, TASIMA_NOTLARI, tasimaUygunlugu, type KasaKonumBilgisi } from './kasa-yeri';

const konum: KasaKonumBilgisi = { yol: '/home/ada/.local/share/tomril/kasa.db', isaretli: false, ortam_ezmesi: false };

describe('kasanin yeri', () => {
  it.each([
    ['yer okunamadi', null, { desteklenmiyor: true }, false, TASIMA_NOTLARI.okunamadi],
    ['TOMRIL_KASA', { ...konum, ortam_ezmesi: true }, { desteklenmiyor: true }, false, TASIMA_NOTLARI.ortam],
    ['Claude desteklenmiyor: ne engel ne uyari', konum, { desteklenmiyor: true, okunamadi: true }, true, null],
    ['eski eklenti engeller', konum, { eklenti: { guncel: false } }, false, TASIMA_NOTLARI.eskiEklenti],
    ['durum hic alinamadi', konum, null, true, TASIMA_NOTLARI.claudeBilinmiyor],
    ['eklenti klasoru okunamadi', konum, { okunamadi: true, eklenti: null }, true, TASIMA_NOTLARI.claudeBilinmiyor],
    ['guncelligi belirsiz', konum, { eklenti: { guncel: null } }, true, TASIMA_NOTLARI.claudeBilinmiyor],
    ['eklenti yok', konum, { eklenti: null }, true, null],
    ['eklenti guncel', konum, { eklenti: { guncel: true } }, true, null],
  ] as const)('%s', (_ad, k, claude, uygun, not) => {
    const u = tasimaUygunlugu(k, claude);
    expect([u.uygun, u.not]).toEqual([uygun, not]);
    expect(u.yapayZekaBaglantisi).toBe(not === TASIMA_NOTLARI.eskiEklenti || not === TASIMA_NOTLARI.claudeBilinmiyor);
  });

  it('ev klasoru ~ olur, baskasi olmaz', () => {
    expect(kisaYol('/home/ada/Belgeler/kasa.db')).toBe('~/Belgeler/kasa.db');
    expect(kisaYol('/Users/ada')).toBe('~');
    expect(kisaYol('/homes/ada/x')).toBe('/homes/ada/x');
    expect(kisaYol('/media/ada/disk/kasa.db')).toBe('/media/ada/disk/kasa.db');
    expect(onayMetinleri('/home/ada/Disk').metin).toBe(
      'Kasa ~/Disk klasörüne taşınır. Önce bir yedek alınır; yedekler uygulamanın veri klasöründe kalır.',
    );
    expect(onayMetinleri(null).baslik).toBe('Kasa varsayılan yerine dönsün mü?');
  });
});
