// The sidebar counters: what they count, and that the counts kept on the connection answer only while
// nothing could have changed them.
import { describe, expect, it } from 'vitest';
import { denemeKasasi, ekle } from '../depo/deneme-kasasi';
import { cagir } from '../kopru/cagri';
import { istemciYap, type Yurutucu } from '../kopru/veritabani';
import { kenarSayaclariniOku } from './kenar-sayaclari';

const cekirdek = { kaynak: 'cekirdek', cekirdek_surum: 1 };

// The statements a client sends, for telling a kept answer from a count.
function izlenen(y: Yurutucu): { y: Yurutucu; sorgular: string[] } {
  const sorgular: string[] = [];
  return {
    sorgular,
    y: {
      sorgula: (sql, p) => (sorgular.push(sql), y.sorgula(sql, p)),
      calistir: (sql, p) => (sorgular.push(sql), y.calistir(sql, p)),
    } as Yurutucu,
  };
}

describe('kenar sayaclari', () => {
  it('okunuyor ve onay bekleyenleri tek sorguda sayar', async () => {
    const k = await denemeKasasi({ katalog: true, gorunumler: false });
    expect(await kenarSayaclariniOku(k)).toEqual({ okunuyor: 0, onay: 0 });
    await ekle(
      k,
      'eser',
      { id: 'e-yerel', baslik: 'Yerel', yayin_yili: 2000 }, // counts
      { id: 'e-dogru', baslik: 'Doğru', yayin_yili: 2000, dogrulandi: 1 },
      { id: 'e-emekli', baslik: 'Emekli', yayin_yili: 2000, kullanim_disi: 1, yerine: 'e-dogru' },
      { id: 'e-cekirdek', baslik: 'Çekirdek', yayin_yili: 2000, ...cekirdek },
      { id: 'e-yerel2', baslik: 'Yerel 2', yayin_yili: 2000, dogrulandi: 1 },
    );
    await ekle(
      k,
      'kisi',
      { id: 'k-yerel', ad: 'Yerel' }, // counts
      { id: 'k-cekirdek', ad: 'Çekirdek', ...cekirdek },
    );
    await ekle(
      k,
      'baski',
      { id: 'b1', baslik: 'B', yayinevi: 'Y', yayin_yili: 2001, format: 'basili' }, // counts
      { id: 'b2', baslik: 'B', yayinevi: 'Y', yayin_yili: 2001, format: 'basili', dogrulandi: 1 },
    );
    await ekle(
      k,
      'olasi_es',
      { yerel_id: 'e-yerel2', cekirdek_id: 'e-cekirdek', tur: 'eser', neden: 'benzerlik' }, // counts
      { yerel_id: 'e-dogru', cekirdek_id: 'e-cekirdek', tur: 'eser', neden: 'benzerlik', karar: 'farkli' },
      { yerel_id: 'e-emekli', cekirdek_id: 'e-cekirdek', tur: 'eser', neden: 'benzerlik' }, // retired local: drops out
      { yerel_id: 'k-yerel', cekirdek_id: 'k-cekirdek', tur: 'kisi', neden: 'wikidata' }, // counts
    );
    await ekle(
      k,
      'okuma',
      { id: 'o1', durum: 'okunuyor' },
      { id: 'o2', durum: 'okunuyor' },
      { id: 'o3', durum: 'okundu' },
    );
    expect(await kenarSayaclariniOku(k)).toEqual({ okunuyor: 2, onay: 5 });
  });

  it('saklanan sayılar yalnız hiçbir şey değişmemişken cevap verir', async () => {
    const k = await denemeKasasi({ katalog: true, gorunumler: false });
    const { y, sorgular } = izlenen(k);
    expect(await kenarSayaclariniOku(y)).toEqual({ okunuyor: 0, onay: 0 });
    sorgular.length = 0;
    expect(await kenarSayaclariniOku(y)).toEqual({ okunuyor: 0, onay: 0 });
    expect(sorgular).toHaveLength(1);

    // Every way the counts can change: this connection's plain write, its committed transaction, a
    // rolled-back one that leaves them, and another connection's commit.
    const yol = ((await k.sorgula<{ file: string }>('PRAGMA database_list'))[0]).file;
    const ad = `sayac-diger-${Date.now()}`;
    await cagir('db_ac', { ad, yol });
    const diger = istemciYap(ad);
    const adimlar: [string, () => Promise<unknown>, { okunuyor: number; onay: number }][] = [
      ['kendi yazisi', () => ekle(k, 'okuma', { id: 'o1', durum: 'okunuyor' }), { okunuyor: 1, onay: 0 }],
      ['kendi islemi', () => k.islem((t) => ekle(t, 'eser', { id: 'e1', baslik: 'Yerel', yayin_yili: 2000 })), { okunuyor: 1, onay: 1 }],
      [
        'geri alinan islem',
        () => k.islem(async (t) => {
          await ekle(t, 'okuma', { id: 'o2', durum: 'okunuyor' });
          throw new Error('geri al');
        }).catch(() => undefined),
        { okunuyor: 1, onay: 1 },
      ],
      ['baska baglanti', () => ekle(diger, 'okuma', { id: 'o3', durum: 'okunuyor' }), { okunuyor: 2, onay: 1 }],
    ];
    try {
      for (const [adim, yap, beklenen] of adimlar) {
        await yap();
        expect(await kenarSayaclariniOku(k), adim).toEqual(beklenen);
        expect(await kenarSayaclariniOku(k), `${adim}, ikinci okuma`).toEqual(beklenen);
      }
    } finally {
      await cagir('db_kapat', { ad });
    }
  });
});
