// The work's terms, one line per axis.
import type { EserTerimi } from '../../katalog/detay';
import { KayitBolumu } from '../kayit/yerlesim';

const EKSENLER: readonly { eksen: string; etiket: string }[] = [
  { eksen: 'disiplin', etiket: 'Disiplin' },
  { eksen: 'bicim', etiket: 'Biçim' },
  { eksen: 'dil', etiket: 'Özgün dil' },
  { eksen: 'akim', etiket: 'Akım' },
  { eksen: 'gelenek', etiket: 'Gelenek' },
  { eksen: 'yer', etiket: 'Yer' },
];

export function SiniflamaBolumu({ terimler }: { terimler: readonly EserTerimi[] }) {
  return (
    <KayitBolumu baslik="Sınıflama" data-bolum="siniflama">
      <dl className="grid grid-cols-[8rem_1fr] gap-x-4 gap-y-1.5 text-sm">
        {EKSENLER.map(({ eksen, etiket }) => {
          const adlar = terimler.filter((t) => t.eksen === eksen).map((t) => t.ad);
          return (
            <div key={eksen} className="contents" data-eksen={eksen}>
              <dt className="text-muted-foreground">{etiket}</dt>
              <dd className={adlar.length === 0 ? 'text-muted-foreground' : undefined}>{adlar.length === 0 ? 'yok' : adlar.join(', ')}</dd>
            </div>
          );
        })}
      </dl>
    </KayitBolumu>
  );
}
