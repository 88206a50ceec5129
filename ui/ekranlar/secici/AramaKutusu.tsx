// A search field with a list of choices under it, in groups: type to search, arrows to move, Enter
// to choose, Escape to close. A combobox over a listbox, so assistive technology follows the
// highlighted entry while the focus stays in the field.
import { LoaderCircle, Search } from 'lucide-react';
import { useEffect, useId, useRef, useState, type KeyboardEvent, type Ref } from 'react';
import { sinif } from '../../bilesenler';
import { gorunureGetir } from './kaydir';

// Room for a form's sticky button bar under an opened list.
const ALT_CUBUK_PAYI = 72;

export interface AramaSecenegi {
  anahtar: string;
  etiket: string;
  // A second, quieter line (a path, authors and year …).
  aciklama?: string;
  sec: () => void;
}

export interface AramaGrubu {
  baslik?: string;
  ogeler: readonly AramaSecenegi[];
  // Shown under the heading when the group has nothing.
  bosMetin?: string;
}

export interface AramaKutusuOzellikleri {
  id?: string;
  // Accessible name of the field and of its list.
  etiket: string;
  yerTutucu?: string;
  sorgu: string;
  sorguDegisti: (sorgu: string) => void;
  // Told when the list opens and closes, for owners that ask only while it is open.
  acikDegisti?: (acik: boolean) => void;
  // Null: nothing to offer yet, the list stays closed.
  gruplar: readonly AramaGrubu[] | null;
  yukleniyor?: boolean;
  hata?: string | null;
  aciklamaKimligi?: string;
  gecersiz?: boolean;
  ref?: Ref<HTMLInputElement>;
}

export function AramaKutusu({
  id,
  etiket,
  yerTutucu,
  sorgu,
  sorguDegisti,
  acikDegisti,
  gruplar,
  yukleniyor = false,
  hata = null,
  aciklamaKimligi,
  gecersiz,
  ref,
}: AramaKutusuOzellikleri) {
  const [acik, setAcikIc] = useState(false);
  const setAcik = (yeni: boolean) => {
    setAcikIc(yeni);
    if (yeni !== acik) acikDegisti?.(yeni);
  };
  const [vurguIstegi, setVurgu] = useState(0);
  const kimlik = useId();
  const listeKimligi = `${kimlik}-liste`;
  const ogeler = useRef(new Map<number, HTMLElement>());

  const duz = (gruplar ?? []).flatMap((g) => g.ogeler);
  const gorunur = acik && (gruplar !== null || hata !== null);
  // A shorter answer may leave the highlight past its end.
  const vurgu = Math.max(0, Math.min(vurguIstegi, duz.length - 1));
  const liste = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (gorunur) gorunureGetir(ogeler.current.get(vurgu));
  }, [vurgu, gorunur]);
  // A list opened low in a long form scrolls the form so that it is seen whole.
  useEffect(() => {
    if (gorunur) gorunureGetir(liste.current, { alttaPay: ALT_CUBUK_PAYI });
  }, [gorunur]);

  const sec = (s: AramaSecenegi | undefined) => {
    if (!s) return;
    setAcik(false);
    s.sec();
  };

  const tusBasildi = (e: KeyboardEvent<HTMLInputElement>) => {
    const son = duz.length - 1;
    if (e.key === 'ArrowDown') {
      if (!acik) setAcik(true);
      else setVurgu(vurgu >= son ? 0 : vurgu + 1);
    } else if (e.key === 'ArrowUp') {
      if (acik) setVurgu(vurgu <= 0 ? Math.max(0, son) : vurgu - 1);
    } else if (e.key === 'Enter') {
      // Enter never submits the surrounding form from here.
      if (gorunur) sec(duz[vurgu]);
    } else if (e.key === 'Escape' && gorunur) {
      setAcik(false);
    } else return;
    e.preventDefault();
    e.stopPropagation();
  };

  let sira = 0;
  return (
    <div className="relative">
      <div
        className={sinif(
          'flex h-8 items-center gap-2 rounded-md border border-input bg-background px-2.5 shadow-xs dark:bg-transparent',
          'focus-within:border-ring focus-within:ring-2 focus-within:ring-ring/30',
          gecersiz && 'border-destructive ring-destructive/20',
        )}
      >
        <Search className="size-4 shrink-0 text-muted-foreground" aria-hidden />
        <input
          ref={ref}
          id={id}
          role="combobox"
          aria-label={id ? undefined : etiket}
          aria-expanded={gorunur}
          aria-controls={listeKimligi}
          aria-autocomplete="list"
          aria-activedescendant={gorunur && duz[vurgu] ? `${kimlik}-${vurgu}` : undefined}
          aria-describedby={aciklamaKimligi}
          aria-invalid={gecersiz || undefined}
          autoComplete="off"
          placeholder={yerTutucu}
          value={sorgu}
          onChange={(e) => {
            sorguDegisti(e.target.value);
            setAcik(true);
            setVurgu(0);
          }}
          onFocus={() => setAcik(true)}
          onBlur={() => setAcik(false)}
          onClick={() => setAcik(true)}
          onKeyDown={tusBasildi}
          className="h-full w-full min-w-0 bg-transparent text-sm outline-none placeholder:text-muted-foreground"
        />
        {yukleniyor && <LoaderCircle className="size-4 shrink-0 animate-spin text-muted-foreground" aria-hidden />}
      </div>
      <div
        ref={liste}
        id={listeKimligi}
        role="listbox"
        aria-label={etiket}
        hidden={!gorunur}
        // Keep the focus in the field while the pointer chooses.
        onMouseDown={(e) => e.preventDefault()}
        className="absolute top-full right-0 left-0 z-30 mt-1 max-h-72 overflow-y-auto rounded-lg border bg-popover p-1 text-popover-foreground shadow-lg"
      >
        {hata !== null && <p className="px-2 py-1.5 text-sm text-destructive">{hata}</p>}
        {(gruplar ?? []).map((g, gi) => {
          const baslikKimligi = `${kimlik}-g${gi}`;
          return (
            <div key={g.baslik ?? gi} role="group" aria-labelledby={g.baslik ? baslikKimligi : undefined}>
              {g.baslik && (
                <div id={baslikKimligi} role="presentation" className="px-2 pt-2 pb-1 text-xs font-medium text-muted-foreground">
                  {g.baslik}
                </div>
              )}
              {g.ogeler.length === 0 && g.bosMetin && <div role="presentation" className="px-2 py-1.5 text-sm text-muted-foreground">{g.bosMetin}</div>}
              {g.ogeler.map((s) => {
                const i = sira++;
                return (
                  <div
                    key={s.anahtar}
                    id={`${kimlik}-${i}`}
                    ref={(el) => {
                      if (el) ogeler.current.set(i, el);
                      else ogeler.current.delete(i);
                    }}
                    role="option"
                    aria-label={s.etiket}
                    aria-describedby={s.aciklama ? `${kimlik}-${i}-a` : undefined}
                    aria-selected={i === vurgu}
                    data-vurgulu={i === vurgu || undefined}
                    onMouseMove={() => i !== vurgu && setVurgu(i)}
                    onClick={() => sec(s)}
                    className="flex cursor-default flex-col rounded-md px-2 py-1.5 text-sm select-none data-[vurgulu]:bg-foreground/8"
                  >
                    <span className="truncate">{s.etiket}</span>
                    {s.aciklama && (
                      <span id={`${kimlik}-${i}-a`} className="truncate text-xs text-muted-foreground">
                        {s.aciklama}
                      </span>
                    )}
                  </div>
                );
              })}
            </div>
          );
        })}
      </div>
    </div>
  );
}
