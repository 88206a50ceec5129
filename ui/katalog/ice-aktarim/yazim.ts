// Writing an import: everything in one transaction, the plan made again inside it over what the vault
// holds at that moment, records written by the same operations as a save from the screens (author
// `elle`: approved at once), then one duplicate scan. Any failure rolls all of it back.
import type { Istemci, Yurutucu } from '../../kopru/veritabani';
import { esTaramasi } from '../esler';
import { baskiKimligi, eserKimligi, kisiKimligi, okumaKimligi } from '../kimlik';
import { yerelKimlikAyir } from '../kimlik-ayirma';
import type { BaskiKaydi, EserKaydi, KisiKaydi } from '../kayitlar';
import { kutuphaneyeEkle } from '../yazma/kutuphane';
import { okumalariEkle } from '../yazma/okuma';
import { kayitUpsert } from '../yazma/upsert';
import { kasaDizini, type KasaDizini } from './eslestirme';
import { eslesmeler, planla, type Karar, type OkunamayanSatir, type Plan, type YeniEserVarsayilanlari } from './plan';
import type { AktarimSatiri } from './satir';

export type Asama = 'okunuyor' | 'eslestiriliyor' | 'yaziliyor';
export type Ilerleme = (asama: Asama, yapilan: number, toplam: number) => void;

export interface YazimSonucu {
  kisi: number;
  eser: number;
  baski: number;
  okuma: number;
  kutuphane: number;
  zatenVar: number;
  dosyadaVar: number;
  okunamayan: number;
}

export interface YazimGirdisi {
  satirlar: readonly AktarimSatiri[];
  okunamayan: readonly OkunamayanSatir[];
  kararlar: ReadonlyMap<number, Karar>;
  varsayilanlar: YeniEserVarsayilanlari;
  bugun: string;
}

// Past this many new works and persons one scan of them all is cheaper than one scan each.
const TEK_TEK_TARAMA = 20;
const OKUMA_PARCASI = 500;

const yerine = (m: ReadonlyMap<string, string>, x: string) => m.get(x) ?? x;

async function planiYaz(y: Yurutucu, p: Plan, ilerleme: Ilerleme): Promise<void> {
  const toplam = p.kisiler.length + p.eserler.length + p.baskilar.length + p.okumalar.length + p.kutuphane.length;
  let yapilan = 0;
  const adim = () => ilerleme('yaziliyor', ++yapilan, toplam);
  const kimlikler = new Map<string, string>();

  for (const k of p.kisiler) {
    const id = await yerelKimlikAyir(y, 'kisi', kisiKimligi(k.kayit.ad));
    kimlikler.set(k.anahtar, id);
    await kayitUpsert<KisiKaydi>(y, 'kisi', { ...k.kayit, id }, 'elle');
    adim();
  }
  for (const e of p.eserler) {
    const yazar = e.kayit.yazar.map((x) => yerine(kimlikler, x));
    const id = await yerelKimlikAyir(y, 'eser', eserKimligi(yazar[0] ?? null, e.kayit.baslik));
    kimlikler.set(e.anahtar, id);
    await kayitUpsert<EserKaydi>(y, 'eser', { ...e.kayit, id, yazar }, 'elle');
    adim();
  }
  for (const b of p.baskilar) {
    const eserler = b.kayit.eserler.map((x) => yerine(kimlikler, x));
    const taban = baskiKimligi(eserler[0], b.kayit.yayinevi, b.kayit.yayin_yili);
    let id = taban;
    for (let n = 2; (await y.sorgula('SELECT 1 FROM baski WHERE id = ?', [id])).length > 0; n++) id = `${taban}-${n}`;
    kimlikler.set(b.anahtar, id);
    await kayitUpsert<BaskiKaydi>(y, 'baski', { ...b.kayit, id, eserler }, 'elle');
    adim();
  }

  // Serials per year: one look at the largest, then counted on here.
  const siradaki = new Map<number, number>();
  const kayitlar = [];
  for (const o of p.okumalar) {
    if (!siradaki.has(o.yil)) {
      const onek = `okuma-${o.yil}-`;
      const [s] = await y.sorgula<{ en_buyuk: number | null }>(
        'SELECT MAX(CAST(substr(id, ?) AS INTEGER)) AS en_buyuk FROM okuma WHERE id LIKE ?',
        [onek.length + 1, `${onek}%`],
      );
      siradaki.set(o.yil, (s?.en_buyuk ?? 0) + 1);
    }
    const n = siradaki.get(o.yil)!;
    if (n > 999) throw new Error(`okuma-kimligi-doldu: ${o.yil} yılı için okuma kimliği kalmadı (en çok 999).`);
    siradaki.set(o.yil, n + 1);
    kayitlar.push({
      ...o.kayit,
      id: okumaKimligi(o.yil, n),
      eserler: o.kayit.eserler.map((x) => yerine(kimlikler, x)),
      baski: o.kayit.baski === null ? null : yerine(kimlikler, o.kayit.baski),
    });
  }
  for (let i = 0; i < kayitlar.length; i += OKUMA_PARCASI) {
    const parca = kayitlar.slice(i, i + OKUMA_PARCASI);
    await okumalariEkle(y, parca);
    yapilan += parca.length;
    ilerleme('yaziliyor', yapilan, toplam);
  }
  for (const k of p.kutuphane) {
    const [yil, ay, gun] = k.tarih.split('-').map(Number);
    await kutuphaneyeEkle(y, yerine(kimlikler, k.eser), new Date(yil, ay - 1, gun));
    adim();
  }

  // New works and persons are compared with the core, as after every save.
  const yeniler = p.kisiler.length + p.eserler.length;
  if (yeniler > TEK_TEK_TARAMA) await esTaramasi(y);
  else {
    for (const k of p.kisiler) await esTaramasi(y, { tur: 'kisi', id: kimlikler.get(k.anahtar)! });
    for (const e of p.eserler) await esTaramasi(y, { tur: 'eser', id: kimlikler.get(e.anahtar)! });
  }
}

export function planiHesapla(d: KasaDizini, g: YazimGirdisi): Plan {
  return planla(d, g.satirlar, eslesmeler(d, g.satirlar), g.kararlar, g.varsayilanlar, g.bugun, g.okunamayan);
}

export async function iceAktar(istemci: Istemci, g: YazimGirdisi, ilerleme: Ilerleme = () => {}): Promise<YazimSonucu> {
  return istemci.islem(async (y) => {
    const p = planiHesapla(await kasaDizini(y), g);
    await planiYaz(y, p, ilerleme);
    return {
      kisi: p.kisiler.length,
      eser: p.eserler.length,
      baski: p.baskilar.length,
      okuma: p.okumalar.length,
      kutuphane: p.kutuphane.length,
      zatenVar: p.zatenVar,
      dosyadaVar: p.dosyadaVar,
      okunamayan: p.okunamayan.length,
    };
  });
}
