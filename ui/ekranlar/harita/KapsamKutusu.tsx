// The scope box of the map and the timeline: the scope's name, a search over works, persons and
// terms of every axis, and the whole vault.
import { useState } from 'react';
import { Dugme } from '../../bilesenler';
import { EKSEN_BILGISI, eksenMi } from '../../katalog/eksenler';
import type { Kapsam } from '../../katalog/harita';
import { kayitAra } from '../../katalog/kayit-arama';
import { terimAra } from '../../katalog/terimler';
import type { Yurutucu } from '../../kopru/veritabani';
import { AramaKutusu, type AramaGrubu } from '../secici/AramaKutusu';
import { sonSonuc, useGecikmeliArama } from '../secici/gecikmeli';

export function KapsamKutusu({
  kasa,
  ad,
  kapsamSec,
  hepsiSecili,
}: {
  kasa: Yurutucu;
  ad: string | null;
  kapsamSec: (k: Kapsam) => void;
  hepsiSecili: boolean;
}) {
  const [sorgu, setSorgu] = useState('');
  const bos = sorgu.trim() === '';
  const arama = useGecikmeliArama(
    sorgu,
    async () => {
      const [eserler, kisiler, terimler] = await Promise.all([kayitAra(kasa, 'eser', sorgu, 8), kayitAra(kasa, 'kisi', sorgu, 8), terimAra(kasa, sorgu, { sinir: 8 })]);
      return { eserler, kisiler, terimler };
    },
    { bos },
  );
  const sonuc = sonSonuc(arama);
  const sec = (k: Kapsam) => {
    setSorgu('');
    kapsamSec(k);
  };
  let gruplar: AramaGrubu[] | null = null;
  if (!bos && sonuc) {
    const ogeler = [
      ...sonuc.eserler.map((e) => ({ anahtar: e.id, etiket: e.etiket, aciklama: 'Eser', sec: () => sec({ tur: 'eser', id: e.id, derinlik: 1 }) })),
      ...sonuc.kisiler.map((k) => ({ anahtar: k.id, etiket: k.etiket, aciklama: 'Kişi', sec: () => sec({ tur: 'kisi', id: k.id, derinlik: 1 }) })),
      ...sonuc.terimler
        .filter((t) => !t.kullanim_disi)
        .map((t) => ({
          anahtar: t.id,
          etiket: t.ad,
          aciklama: `${eksenMi(t.eksen) ? EKSEN_BILGISI[t.eksen].etiket : t.eksen} · ${t.yol.join(' › ')}`,
          sec: () => sec({ tur: 'terim', id: t.id, derinlik: 1 }),
        })),
    ];
    gruplar = [{ ogeler, bosMetin: 'Eşleşme yok' }];
  }
  return (
    <div className="flex min-w-0 items-center gap-2" data-kapsam-kutusu>
      <span className="shrink-0 text-sm text-muted-foreground">Kapsam:</span>
      <span className="max-w-48 min-w-8 truncate text-sm font-medium" data-kapsam-adi title={ad ?? undefined}>
        {ad ?? '—'}
      </span>
      <div className="w-56 min-w-36 shrink">
        <AramaKutusu
          etiket="Kapsam ara"
          yerTutucu="Eser, kişi ya da terim ara…"
          sorgu={sorgu}
          sorguDegisti={setSorgu}
          gruplar={gruplar}
          yukleniyor={arama.durum === 'yukleniyor'}
          hata={arama.durum === 'hata' ? arama.metin : null}
        />
      </div>
      <Dugme tur={hepsiSecili ? 'ikincil' : 'cerceve'} boyut="kucuk" onClick={() => kapsamSec({ tur: 'hepsi' })} data-butun-kasa>
        Bütün kasa
      </Dugme>
    </div>
  );
}
