// The axis counts against the plain statement, on random hierarchies: several parents, loops, links across axes,
// retired terms and owners, owners with several tags under one broader term.
import { describe, expect, it } from 'vitest';
import { denemeKasasi, ekle, terim } from '../depo/deneme-kasasi';
import type { SqlDegeri } from '../kopru/veritabani';
import { eserTerimSayilari, kisiTerimSayilari } from './terim-agaci';
import { duzTerimSayimi } from './terim-sayimi-duz';

// A small deterministic generator, so a failing round can be replayed from its seed.
function uretec(tohum: number) {
  let s = tohum >>> 0;
  const sayi = () => ((s = (Math.imul(s, 1664525) + 1013904223) >>> 0) / 2 ** 32);
  return { sayi, tam: (n: number) => Math.floor(sayi() * n), sec: <T>(d: readonly T[]) => d[Math.floor(sayi() * d.length)] };
}

const ADLAR = ['Işık', 'ılık', 'İnce', 'çağ', 'Çağ', 'öykü', 'Şiir', 'şiir', 'Ağaç', 'Zaman', 'zaman', 'Ölçü'];

describe('eksen sayimlari', () => {
  it.each([1, 2, 3, 4, 5, 6])('rastgele agac %i: duz sayimla ayni satirlar, ayni sira', async (tohum) => {
    const r = uretec(tohum * 7919);
    const k = await denemeKasasi();
    const eksenler = ['disiplin', 'bicim', 'rol', 'yer'] as const;
    const terimler: { id: string; eksen: string }[] = [];
    const satirlar: Record<string, SqlDegeri>[] = [];
    for (const eksen of eksenler)
      for (let i = 0; i < 14; i++) {
        const id = `terim-${eksen}-t${i}`;
        terimler.push({ id, eksen });
        // Names unique on the axis, some equal once folded (çağ, Çağ), so that the order falls back to the id.
        const emekli = i > 2 && r.sayi() < 0.15;
        satirlar.push(
          terim(id, `${ADLAR[i % ADLAR.length]} ${Math.floor(i / ADLAR.length)}`, emekli ? { kaynak: 'yerel', cekirdek_surum: null, kullanim_disi: 1, yerine: `terim-${eksen}-t0` } : {}),
        );
      }
    const ustler: Record<string, SqlDegeri>[] = [];
    for (const t of terimler) {
      const adaylar = r.sayi() < 0.1 ? terimler : terimler.filter((x) => x.eksen === t.eksen);
      const secilen = new Set<string>();
      for (let j = r.tam(3); j > 0; j--) {
        const u = r.sec(adaylar).id;
        if (u !== t.id) secilen.add(u);
      }
      [...secilen].forEach((ust_id, sira) => ustler.push({ terim_id: t.id, ust_id, sira }));
    }
    const eserler: Record<string, SqlDegeri>[] = [];
    const eserTerim: Record<string, SqlDegeri>[] = [];
    for (let i = 0; i < 150; i++) {
      const id = `eser-y-e${i}`;
      eserler.push({ id, baslik: id, yayin_yili: 2000, ...(i > 0 && r.sayi() < 0.1 ? { kullanim_disi: 1, yerine: 'eser-y-e0' } : {}) });
      for (const eksen of ['disiplin', 'bicim']) {
        const secilen = new Set<string>();
        for (let j = r.tam(4); j > 0; j--) secilen.add(r.sec(terimler.filter((t) => t.eksen === eksen)).id);
        [...secilen].forEach((terim_id, sira) => eserTerim.push({ eser_id: id, terim_id, eksen, sira }));
      }
    }
    const kisiler: Record<string, SqlDegeri>[] = [];
    const kisiTerim: Record<string, SqlDegeri>[] = [];
    for (let i = 0; i < 80; i++) {
      const id = `kisi-y-k${i}`;
      kisiler.push({ id, ad: id, ...(i > 0 && r.sayi() < 0.1 ? { kullanim_disi: 1, yerine: 'kisi-y-k0' } : {}) });
      for (const [alan, eksen] of [['roller', 'rol'], ['vatandaslik', 'yer'], ['dogum_yeri', 'yer']] as const) {
        const secilen = new Set<string>();
        for (let j = r.tam(3); j > 0; j--) secilen.add(r.sec(terimler.filter((t) => t.eksen === eksen)).id);
        [...secilen].forEach((terim_id, sira) => kisiTerim.push({ kisi_id: id, terim_id, eksen, alan, sira }));
      }
    }
    await k.islem(async (y) => {
      await ekle(y, 'terim', ...satirlar);
      await ekle(y, 'terim_ust', ...ustler);
      await ekle(y, 'eser', ...eserler);
      await ekle(y, 'eser_terim', ...eserTerim);
      await ekle(y, 'kisi', ...kisiler);
      await ekle(y, 'kisi_terim', ...kisiTerim);
    });

    for (const eksen of ['disiplin', 'bicim', 'akim']) {
      const beklenen = await k.sorgula(duzTerimSayimi('eser_terim'), [eksen]);
      expect(await eserTerimSayilari(k, eksen)).toEqual(beklenen);
    }
    for (const alan of ['roller', 'vatandaslik', 'dogum_yeri', 'gelenek']) {
      const beklenen = await k.sorgula(duzTerimSayimi('kisi_terim'), [alan]);
      expect(await kisiTerimSayilari(k, alan)).toEqual(beklenen);
    }
  });
});
