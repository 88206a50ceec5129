// The person's terms, grouped by the field they fill: roles first (they say who the person is), then
// the order of the person's fields (a field this version does not know comes last).
import { ALAN_SOZLUGU } from '../../katalog/alanlar';
import type { KisiTerimi } from '../../katalog/detay';
import { kisiAlaniEtiketi } from '../../katalog/gosterim';
import { KayitBolumu, Yok } from '../kayit/yerlesim';

function alanObekleri(terimler: readonly KisiTerimi[]): { alan: string; adlar: string[] }[] {
  const obekler = new Map<string, string[]>();
  for (const t of terimler) {
    const adlar = obekler.get(t.alan);
    if (adlar) adlar.push(t.ad);
    else obekler.set(t.alan, [t.ad]);
  }
  const sira = (alan: string) => {
    if (alan === 'roller') return -1;
    const i = ALAN_SOZLUGU.kisi.alanlar.findIndex((a) => a.ad === alan);
    return i < 0 ? Number.MAX_SAFE_INTEGER : i;
  };
  return [...obekler].map(([alan, adlar]) => ({ alan, adlar })).sort((a, b) => sira(a.alan) - sira(b.alan));
}

export function AlanlarBolumu({ terimler }: { terimler: readonly KisiTerimi[] }) {
  const obekler = alanObekleri(terimler);
  return (
    <KayitBolumu baslik="Alanlar" data-bolum="alanlar">
      {obekler.length === 0 ? (
        <Yok />
      ) : (
        <dl className="grid grid-cols-[8rem_1fr] gap-x-4 gap-y-1.5 text-sm">
          {obekler.map((o) => (
            <div key={o.alan} className="contents" data-alan={o.alan}>
              <dt className="text-muted-foreground">{kisiAlaniEtiketi(o.alan)}</dt>
              <dd>{o.adlar.join(', ')}</dd>
            </div>
          ))}
        </dl>
      )}
    </KayitBolumu>
  );
}
