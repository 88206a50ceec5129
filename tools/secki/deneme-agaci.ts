// Test-only: a small, valid source tree written to a temporary folder; each test overwrites or adds
// a file or two to break it in one way.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const TEMEL: Readonly<Record<string, string>> = {
  'terimler/disiplin.yaml': `
- {ad: Felsefe}
- {ad: Etik, ust: [Felsefe]}
- {ad: Siyaset felsefesi, ust: [Felsefe]}
`,
  'terimler/dil.yaml': '- {ad: Antik Yunanca}\n- {ad: Türkçe}\n',
  'terimler/bicim.yaml': '- {ad: Diyalog, es: [Söyleşi]}\n- {ad: İnceleme}\n',
  'terimler/rol.yaml': '- {ad: Filozof}\n- {ad: Yazar}\n',
  'terimler/gelenek.yaml': '- {ad: Antik Yunan felsefesi}\n',
  'terimler/donem.yaml': `
- {ad: Antik felsefe, disiplin_id: Felsefe, yil_baslangic: -600, yil_bitis: 529}
- {ad: Orta Çağ felsefesi, disiplin_id: Felsefe, yil_baslangic: 529, yil_bitis: 1400}
`,
  'terimler/yer.yaml': `
- {ad: Avrupa, yer_turu: bolge}
- {ad: Yunanistan, yer_turu: devlet, ust: [Avrupa]}
- {ad: Atina, yer_turu: sehir, ust: [Yunanistan], kaynak_kimlik: 'geonames:264371'}
`,
  'kisiler/k.yaml': `
ortak: {roller: [Filozof], yazi_dili: [Antik Yunanca]}
kayitlar:
- {ad: Platon, dogum_yili: -427, olum_yili: -347, dogum_yeri: [Atina], baska_ad: [Eflatun]}
- {ad: Aristoteles, dogum_yili: -384, olum_yili: -322}
`,
  'eserler/e.yaml': `
ortak: {ozgun_dil: [Antik Yunanca], bicim: [Diyalog]}
kayitlar:
- {baslik: Devlet, yazar: [Platon], yayin_yili: -375, yayin_yili_yaklasik: true, disiplin: [Siyaset felsefesi, Etik]}
- {baslik: Menon, yazar: [Platon], yayin_yili: -385, disiplin: [Etik]}
- {baslik: Politika, yazar: [Aristoteles], yayin_yili: -350, disiplin: [Siyaset felsefesi], bicim: [İnceleme]}
`,
  'kanonlar/k.yaml': `
terim-disiplin-siyaset-felsefesi:
  1: {platon-devlet: İdeal devletin klasik metni.}
kisi-platon:
  1: [platon-devlet]
  2: [platon-menon]
`,
  'iliskiler/i.yaml': `
- {kaynak: aristoteles-politika, hedef: platon-devlet, tur: yanit_verir, gerekce: Platon'u eleştirir.}
`,
};

const kurulanlar: string[] = [];

// `null` removes a file of the base tree.
export function agacKur(degisiklik: Record<string, string | null> = {}): string {
  const kok = fs.mkdtempSync(path.join(os.tmpdir(), 'secki-'));
  kurulanlar.push(kok);
  for (const [ad, icerik] of Object.entries({ ...TEMEL, ...degisiklik })) {
    if (icerik === null) continue;
    fs.mkdirSync(path.dirname(path.join(kok, ad)), { recursive: true });
    fs.writeFileSync(path.join(kok, ad), icerik);
  }
  return kok;
}

export function agaclariSil(): void {
  for (const kok of kurulanlar.splice(0)) fs.rmSync(kok, { recursive: true, force: true });
}
