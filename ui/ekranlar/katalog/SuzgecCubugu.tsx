// The works list's filter bar. The canon filter stands right after the filter of its context's axis.
import { ToggleGroup } from 'radix-ui';
import { Fragment } from 'react';
import { SecenekGrubu, sinif } from '../../bilesenler';
import { TerimSuzgeci } from '../liste/TerimSuzgeci';
import type { TerimSecenekleri } from '../liste/useTerimSecenekleri';
import { KanonSuzgeci } from './KanonSuzgeci';
import { kanonBaglami, TERIM_EKSENLERI, type EserSuzgecDurumu, type Okunma, type TerimEkseni } from './suzgec';
import { YilSuzgeci } from './YilSuzgeci';

const EKSEN_ETIKETLERI: Readonly<Record<TerimEkseni, string>> = {
  disiplin: 'Disiplin',
  gelenek: 'Gelenek',
  bicim: 'Biçim',
  akim: 'Akım',
};

type Degisiklik = (f: (s: EserSuzgecDurumu) => EserSuzgecDurumu) => void;

export interface SuzgecCubuguOzellikleri {
  suzgec: EserSuzgecDurumu;
  terimler: TerimSecenekleri<TerimEkseni>;
  // A choice, applied at once.
  uygula: Degisiklik;
  // A keystroke in a year field.
  yaz: Degisiklik;
}

const DUGME =
  'h-7 cursor-default rounded-md px-2.5 text-xs text-muted-foreground transition-colors outline-none hover:text-foreground focus-visible:ring-2 focus-visible:ring-ring';
const OKUNMA_OGESI = sinif(
  DUGME,
  'h-6 data-[state=on]:bg-primary/10 data-[state=on]:font-medium data-[state=on]:text-primary dark:data-[state=on]:bg-primary/15',
);

export function SuzgecCubugu({ suzgec: s, terimler, uygula, yaz }: SuzgecCubuguOzellikleri) {
  const baglam = kanonBaglami(s);
  return (
    <div className="flex flex-wrap items-center gap-2 px-5 py-2.5" role="group" aria-label="Süzgeç">
      <SecenekGrubu
        etiket="Hangi eserler"
        deger={s.kutuphane ? 'kutuphane' : 'tumu'}
        degisti={(d) => uygula((x) => ({ ...x, kutuphane: d === 'kutuphane' }))}
        secenekler={[
          { deger: 'tumu', etiket: 'Tümü' },
          { deger: 'kutuphane', etiket: 'Kütüphanem' },
        ]}
        className="[&>button]:h-6 [&>button]:px-2.5 [&>button]:text-xs"
      />
      <button
        type="button"
        aria-pressed={s.turkce}
        onClick={() => uygula((x) => ({ ...x, turkce: !x.turkce }))}
        className={sinif(DUGME, 'border border-input', s.turkce && 'border-primary/50 bg-primary/10 font-medium text-primary dark:bg-primary/15')}
      >
        Türkçesi olanlar
      </button>
      {TERIM_EKSENLERI.map((eksen) => (
        <Fragment key={eksen}>
          <TerimSuzgeci
            etiket={EKSEN_ETIKETLERI[eksen]}
            secenekler={terimler.secenekler[eksen]}
            sayildi={terimler.sayildi(eksen)}
            iste={() => terimler.iste(eksen)}
            sayilan="eser"
            deger={s.terimler[eksen]}
            degisti={(id) => uygula((x) => ({ ...x, terimler: { ...x.terimler, [eksen]: id } }))}
          />
          {baglam?.eksen === eksen && <KanonSuzgeci katman={s.kanon} degisti={(kanon) => uygula((x) => ({ ...x, kanon }))} />}
        </Fragment>
      ))}
      <YilSuzgeci
        bas={s.yilBas}
        bit={s.yilBit}
        basDegisti={(yilBas) => yaz((x) => ({ ...x, yilBas }))}
        bitDegisti={(yilBit) => yaz((x) => ({ ...x, yilBit }))}
        kaldir={() => uygula((x) => ({ ...x, yilBas: '', yilBit: '' }))}
      />
      <div className="flex items-center gap-1.5">
        <span className="text-xs text-muted-foreground" aria-hidden>
          Okunma
        </span>
        <ToggleGroup.Root
          type="single"
          aria-label="Okunma"
          value={s.okunma === 'hepsi' ? '' : s.okunma}
          onValueChange={(d) => uygula((x) => ({ ...x, okunma: (d || 'hepsi') as Okunma }))}
          className="inline-flex rounded-lg border border-input p-0.5"
        >
          <ToggleGroup.Item value="okunmus" className={OKUNMA_OGESI}>
            Okunmuş
          </ToggleGroup.Item>
          <ToggleGroup.Item value="okunmamis" className={OKUNMA_OGESI}>
            Okunmamış
          </ToggleGroup.Item>
        </ToggleGroup.Root>
      </div>
    </div>
  );
}
