// Times an import of a 10,000-row export (seven rows in ten are core works, three in ten unknown
// books that become new persons and works) into a vault with the shipped core dataset: the preview,
// the write, and how often progress was reported. Prints; asserts nothing about time.
import { it } from 'vitest';
import { kasayiAc, type HazirAcilis } from '../../ui/depo/ac';
import { buyukDosya } from '../../ui/katalog/ice-aktarim/deneme-dosyasi';
import { iceAktar, onizlemeHazirla } from '../../ui/katalog/ice-aktarim';

it('10.000 satırlık içe aktarma', async () => {
  const { kasa } = (await kasayiAc()) as HazirAcilis;
  const dosya = new TextEncoder().encode(await buyukDosya(kasa, 10_000));
  const bugun = '2025-06-01';
  let bas = performance.now();
  let bildirim = 0;
  const o = await onizlemeHazirla(kasa, dosya, bugun, () => bildirim++);
  console.log(`önizleme ${((performance.now() - bas) / 1000).toFixed(1)} s, ${bildirim} ilerleme bildirimi`);
  bas = performance.now();
  bildirim = 0;
  const s = await iceAktar(
    kasa,
    {
      satirlar: o.satirlar,
      okunamayan: o.okunamayan,
      kararlar: new Map([...o.eslesmeler].filter(([, e]) => e.tur === 'belirsiz').map(([sira]) => [sira, { tur: 'yeni' as const }])),
      varsayilanlar: { ozgunDil: 'terim-dil-turkce', disiplin: 'terim-disiplin-edebiyat', bicim: 'terim-bicim-roman' },
      bugun,
    },
    () => bildirim++,
  );
  console.log(`yazım ${((performance.now() - bas) / 1000).toFixed(1)} s, ${bildirim} ilerleme bildirimi`, s);
});
