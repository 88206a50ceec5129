// Related works, grouped under the label of their relation as read from this work.
import type { EserIliskisi } from '../../katalog/detay';
import { eserIliskisiEtiketi } from '../../katalog/gosterim';
import { KayitBolumu, Yok } from '../kayit/yerlesim';
import { EserBaglantisi } from '../kayit/Baglantilar';

interface Obek {
  etiket: string;
  eserler: { id: string; baslik: string; gerekce: string | null }[];
}

// In the order the relations come; "birlikte" reads the same both ways, so a work related both ways
// shows once.
function iliskiObekleri(iliskiler: readonly EserIliskisi[]): Obek[] {
  const obekler = new Map<string, Obek>();
  for (const i of iliskiler) {
    const etiket = eserIliskisiEtiketi(i.tur, i.yon);
    let obek = obekler.get(etiket);
    if (!obek) obekler.set(etiket, (obek = { etiket, eserler: [] }));
    if (!obek.eserler.some((e) => e.id === i.hedef_id)) obek.eserler.push({ id: i.hedef_id, baslik: i.hedef_baslik, gerekce: i.gerekce });
  }
  return [...obekler.values()];
}

export function IliskilerBolumu({ iliskiler }: { iliskiler: readonly EserIliskisi[] }) {
  const obekler = iliskiObekleri(iliskiler);
  return (
    <KayitBolumu baslik="İlişkili eserler" data-bolum="iliskiler">
      {obekler.length === 0 ? (
        <Yok />
      ) : (
        <dl className="flex flex-col gap-3 text-sm">
          {obekler.map((o) => (
            <div key={o.etiket} className="flex flex-col gap-1">
              <dt className="text-muted-foreground">{o.etiket}</dt>
              <dd>
                <ul className="flex flex-col gap-0.5">
                  {o.eserler.map((e) => (
                    <li key={e.id}>
                      <EserBaglantisi id={e.id} title={e.gerekce ?? undefined}>
                        {e.baslik}
                      </EserBaglantisi>
                    </li>
                  ))}
                </ul>
              </dd>
            </div>
          ))}
        </dl>
      )}
    </KayitBolumu>
  );
}
