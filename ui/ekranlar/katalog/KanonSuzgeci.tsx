// The canon filter: how deep into the context term's canon the list goes, or off.
import type { KanonKatmani } from '../../ayarlar';
import { Secim, sinif } from '../../bilesenler';
import { ETKIN_YONGA, YongaKaldir } from '../liste/Yonga';

const KATMANLAR = [
  { deger: '1', etiket: 'Katman 1' },
  { deger: '2', etiket: 'Katman 1–2' },
  { deger: '3', etiket: 'Bütün kanon' },
] as const;

export function KanonSuzgeci({ katman, degisti }: { katman: KanonKatmani; degisti: (k: KanonKatmani) => void }) {
  const acik = katman !== 0;
  return (
    <div className="flex items-center" data-kanon-suzgeci>
      <Secim
        etiket="Kanon"
        yerTutucu="Kanon"
        deger={acik ? String(katman) : null}
        degisti={(d) => degisti(Number(d) as KanonKatmani)}
        secenekler={KATMANLAR}
        className={sinif('h-7 min-w-28 text-xs', acik && ETKIN_YONGA)}
      />
      {acik && <YongaKaldir etiket="Kanon" kaldir={() => degisti(0)} />}
    </div>
  );
}
