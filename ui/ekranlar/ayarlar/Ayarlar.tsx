// The settings screen: the pages on the left, the chosen page on the right. Choosing a page turns the
// tab in place, so going back leaves the settings rather than stepping through its pages.
import { useEffect } from 'react';
import { sinif } from '../../bilesenler';
import { gecerliYol, yol } from '../../kabuk';
import { useKabuk, useSekme } from '../baglam';
import { GizlilikSayfasi } from './Gizlilik';
import { HafizaSayfasi } from './HafizaSayfasi';
import { YapayZekaSayfasi } from './YapayZeka';
import { AYAR_SAYFALARI, ayarSayfasi, sayfaEtiketi, type AyarSayfasi } from './sayfalar';
import { GelismisSayfasi, GorunumSayfasi, HakkindaSayfasi, KasaSayfasi, KisayollarSayfasi, OkumaSayfasi, SeckiSayfasi } from './Sayfalar';

function SayfaIcerigi({ sayfa }: { sayfa: AyarSayfasi }) {
  switch (sayfa) {
    case 'gorunum':
      return <GorunumSayfasi />;
    case 'secki':
      return <SeckiSayfasi />;
    case 'okuma':
      return <OkumaSayfasi />;
    case 'kasa':
      return <KasaSayfasi />;
    case 'yapay-zeka':
      return <YapayZekaSayfasi />;
    case 'hafiza':
      return <HafizaSayfasi />;
    case 'gizlilik':
      return <GizlilikSayfasi />;
    case 'kisayollar':
      return <KisayollarSayfasi />;
    case 'hakkinda':
      return <HakkindaSayfasi />;
    case 'gelismis':
      return <GelismisSayfasi />;
  }
}

export function Ayarlar() {
  const { sekmeler } = useKabuk();
  const sekme = useSekme();
  const konum = gecerliYol(sekme);
  const sayfa = ayarSayfasi(konum.parametreler.bolum);
  const etiket = sayfaEtiketi(sayfa);

  useEffect(() => {
    sekmeler.basligiKoy(sekme.id, 'Ayarlar', etiket);
  }, [sekmeler, sekme.id, etiket]);

  const sec = (id: AyarSayfasi) => sekmeler.yerindeGuncelle(sekme.id, yol('ayarlar', { ...konum.parametreler, bolum: id }));

  return (
    <div className="flex h-full min-h-0">
      <nav aria-label="Ayar sayfaları" className="w-52 shrink-0 overflow-y-auto border-r border-border px-3 py-6">
        <h1 className="px-2.5 pb-3 text-lg font-semibold tracking-tight">Ayarlar</h1>
        <ul className="flex flex-col gap-0.5">
          {AYAR_SAYFALARI.map((s) => (
            <li key={s.id}>
              <button
                type="button"
                data-ayar-sayfasi={s.id}
                aria-current={s.id === sayfa ? 'page' : undefined}
                onClick={() => sec(s.id)}
                className={sinif(
                  'w-full rounded-md px-2.5 py-1.5 text-left text-sm outline-none transition-colors hover:bg-muted focus-visible:ring-2 focus-visible:ring-ring',
                  s.id === sayfa ? 'bg-muted font-medium text-foreground' : 'text-muted-foreground',
                )}
              >
                {s.etiket}
              </button>
            </li>
          ))}
        </ul>
      </nav>
      <div className="min-w-0 flex-1 overflow-y-auto px-10 py-6">
        <div className="max-w-3xl" data-sayfa={sayfa}>
          <h2 className="pb-5 text-2xl font-semibold tracking-tight">{etiket}</h2>
          <SayfaIcerigi sayfa={sayfa} />
        </div>
      </div>
    </div>
  );
}
