import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { bildirimYap, type HamKayit } from './bildirim';
import { BILINMEYEN_SURUM, copyrightLisansi, debianPaketleri, dpkgSurumu } from './debian';
import { npmPaketleri } from './npm';

const dizinler: string[] = [];
afterAll(() => dizinler.forEach((d) => fs.rmSync(d, { recursive: true, force: true })));

// A folder tree from a map of relative paths to contents (objects are written as JSON).
function agac(dosyalar: Record<string, string | object>): string {
  const kok = fs.mkdtempSync(path.join(os.tmpdir(), 'tomril-lisans-'));
  dizinler.push(kok);
  for (const [yol, icerik] of Object.entries(dosyalar)) {
    fs.mkdirSync(path.dirname(path.join(kok, yol)), { recursive: true });
    fs.writeFileSync(path.join(kok, yol), typeof icerik === 'string' ? icerik : JSON.stringify(icerik));
  }
  return kok;
}

const MIT = 'MIT License\n\nCopyright (c) Biri\n';

describe('npm paketleri', () => {
  const kok = agac({
    'package.json': { name: 'kok', dependencies: { a: '1', '@k/b': '1' }, devDependencies: { gelistirme: '1' }, optionalDependencies: { kurulmamis: '1' } },
    'node_modules/a/package.json': { name: 'a', version: '1.0.0', license: 'MIT', dependencies: { d: '1' } },
    'node_modules/a/LICENSE': MIT,
    // a's own copy of d wins over the top-level one, which @k/b uses.
    'node_modules/a/node_modules/d/package.json': { name: 'd', version: '1.0.0', license: { type: 'BSD-3-Clause' } },
    'node_modules/@k/b/package.json': { name: '@k/b', version: '2.0.0', licenses: [{ type: 'MIT' }, { type: 'Apache-2.0' }], dependencies: { d: '2' } },
    'node_modules/@k/b/LICENSE-MIT': MIT.replaceAll('\n', '\r\n'),
    'node_modules/@k/b/LICENCE-APACHE.txt': 'Apache License\n',
    'node_modules/d/package.json': { name: 'd', version: '2.0.0' },
    'node_modules/d/COPYING': MIT,
    'node_modules/gelistirme/package.json': { name: 'gelistirme', version: '9.9.9', license: 'MIT' },
  });

  it('uretim bagimlilik agaci, ic ice surumler, lisans bicimleri ve metinleri', () => {
    const kayitlar = npmPaketleri(kok);
    expect(kayitlar.map((k) => [k.ad, k.surum, k.lisans, k.bilesen])).toEqual([
      ['a', '1.0.0', 'MIT', 'arayuz'],
      ['@k/b', '2.0.0', 'MIT OR Apache-2.0', 'arayuz'],
      ['d', '1.0.0', 'BSD-3-Clause', 'arayuz'],
      ['d', '2.0.0', null, 'arayuz'],
    ]);
    const metin = Object.fromEntries(kayitlar.map((k) => [`${k.ad}@${k.surum}`, k.metin]));
    expect(metin['a@1.0.0']).toBe(MIT.trimEnd());
    expect(metin['@k/b@2.0.0']).toBe('Apache License\n\n' + MIT.trimEnd().replaceAll('\n', '\r\n'));
    expect(metin['d@1.0.0']).toBeNull();
  });

  it('eksik zorunlu bagimlilik listeyi yanlis birakacagi icin derlemeyi durdurur', () => {
    fs.rmSync(path.join(kok, 'node_modules/d'), { recursive: true });
    expect(() => npmPaketleri(kok)).toThrow(/lisanslar: d /);
  });
});

describe('debian paketleri', () => {
  const DEP5 = [
    'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/',
    'Upstream-Name: ornek',
    '',
    'Files: debian/*',
    'Copyright: 2020 Paketleyen',
    'License: GPL-2+',
    '',
    'Files: src/* *',
    'Copyright: 2019 Biri',
    '  2020 Öteki',
    'License: Expat',
    ' Permission is hereby granted...',
  ].join('\n');

  it('copyright dosyasinin butun dosyalar icin verdigi lisans', () => {
    expect(copyrightLisansi(DEP5)).toBe('Expat');
    expect(copyrightLisansi('Format: x\nLicense: Zlib\n\nFiles: a/*\nLicense: MIT\n')).toBe('Zlib');
    expect(copyrightLisansi('This package was debianized by someone.\n\nLicense: whatever\n')).toBeNull();
  });

  it('paket ya da dosya yoksa kayit kalir, metni bos', () => {
    const belgeler = agac({ 'libvar-dev/copyright': DEP5, 'libserbest-dev/copyright': 'Serbest metin\n' });
    const surumler: Record<string, string> = { 'libvar-dev': '1:2.3-4', 'libserbest-dev': '5.0-1', 'libdosyasiz-dev': '1.0-1' };
    const kayitlar = debianPaketleri(
      [
        { ad: 'var', paket: 'libvar-dev' },
        { ad: 'serbest', paket: 'libserbest-dev' },
        { ad: 'dosyasiz', paket: 'libdosyasiz-dev' },
        { ad: 'kurulmamis', paket: 'libkurulmamis-dev' },
      ],
      (p) => surumler[p] ?? null,
      belgeler,
    );
    expect(kayitlar).toEqual([
      { ad: 'var', surum: '1:2.3-4', lisans: 'Expat', metin: DEP5, bilesen: 'uygulama' },
      { ad: 'serbest', surum: '5.0-1', lisans: null, metin: 'Serbest metin\n', bilesen: 'uygulama' },
      { ad: 'dosyasiz', surum: '1.0-1', lisans: null, metin: null, bilesen: 'uygulama' },
      { ad: 'kurulmamis', surum: BILINMEYEN_SURUM, lisans: null, metin: null, bilesen: 'uygulama' },
    ]);
  });

  it('dpkg: kurulu paketin surumu, olmayan paket icin bos', () => {
    expect(dpkgSurumu('dpkg')).toMatch(/^\d/);
    expect(dpkgSurumu('boyle-bir-paket-yok')).toBeNull();
  });
});

describe('bildirim dosyasi', () => {
  it('ayni metin bir kez, ayni paket tek kayit, her sey sirali', () => {
    const girdi: HamKayit[] = [
      { ad: 'zlib', surum: '1', lisans: 'Zlib', metin: 'zlib metni', bilesen: 'uygulama' },
      { ad: 'react', surum: '19', lisans: 'MIT', metin: MIT, bilesen: 'arayuz' },
      { ad: 'clsx', surum: '2', lisans: 'MIT', metin: '\uFEFF' + MIT.replaceAll('\n', '\r\n') + '\r\n\r\n', bilesen: 'arayuz' },
      { ad: 'zlib', surum: '1', lisans: 'Zlib', metin: 'zlib metni', bilesen: 'eklenti' },
      { ad: 'Boş', surum: '1', lisans: null, metin: '  \n', bilesen: 'eklenti' },
      { ad: 'zlib', surum: '1', lisans: 'Zlib', metin: null, bilesen: 'arayuz' },
    ];
    const b = bildirimYap(girdi);
    expect(b.paketler.map((p) => [p.ad, p.bilesenler])).toEqual([
      ['Boş', ['eklenti']],
      ['clsx', ['arayuz']],
      ['react', ['arayuz']],
      ['zlib', ['arayuz', 'uygulama', 'eklenti']],
    ]);
    expect(b.paketler[0].metin).toBeNull(); // a blank file is no text
    expect(b.paketler[1].metin).toBe(b.paketler[2].metin);
    expect(Object.values(b.metinler).sort()).toEqual([MIT.trimEnd(), 'zlib metni']);
    expect(Object.keys(b.metinler)).toEqual(Object.keys(b.metinler).sort());
    // The same packages in another order give the same file.
    expect(JSON.stringify(bildirimYap([...girdi].reverse()))).toBe(JSON.stringify(b));
  });
});
