import { Popover } from 'radix-ui';
import { Check, ChevronsUpDown, Search } from 'lucide-react';
import { useEffect, useId, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { sinif } from './sinif';

export interface SeciciOgesi {
  deger: string;
  etiket: string;
  // A second, quieter line (a path, a year ...).
  aciklama?: string;
  // Extra text that matches a search without being shown (other names, synonyms).
  aramaMetni?: string;
}

const HARF_KARSILIKLARI: Record<string, string> = { ı: 'i', ç: 'c', ğ: 'g', ö: 'o', ş: 's', ü: 'u', â: 'a', î: 'i', û: 'u' };

// Turkish-aware lower case, then the Turkish letters to their plain forms, so that "istanbul",
// "İSTANBUL" and "Istanbul" all find "İstanbul".
export function katla(metin: string): string {
  return metin
    .normalize('NFC')
    .toLocaleLowerCase('tr')
    .replace(/[ıçğöşüâîû]/g, (h) => HARF_KARSILIKLARI[h]);
}

// Matches in the list's own order within each rank: the label itself, then labels that begin with the
// text, then labels with a word that begins with it, then any other match, so Enter picks what was typed.
export function seciciSuz(secenekler: readonly SeciciOgesi[], sorgu: string): SeciciOgesi[] {
  const aranan = katla(sorgu.trim());
  if (aranan === '') return [...secenekler];
  const derece = (s: SeciciOgesi): number => {
    const etiket = katla(s.etiket);
    if (etiket === aranan) return 0;
    if (etiket.startsWith(aranan)) return 1;
    if (etiket.split(/[\s\-–(/]+/).some((k) => k.startsWith(aranan))) return 2;
    return katla(`${s.etiket} ${s.aciklama ?? ''} ${s.aramaMetni ?? ''}`).includes(aranan) ? 3 : -1;
  };
  return secenekler
    .map((s) => ({ s, d: derece(s) }))
    .filter((x) => x.d >= 0)
    .sort((a, b) => a.d - b.d)
    .map((x) => x.s);
}

export interface AramaliSeciciOzellikleri {
  secenekler: readonly SeciciOgesi[];
  deger: string | null;
  degisti: (deger: string) => void;
  // Accessible name of the control and of its list.
  etiket: string;
  yerTutucu?: string;
  aramaYerTutucu?: string;
  bosMetin?: string;
  // Long vocabularies are cut to this many matches; the search narrows them.
  enFazla?: number;
  id?: string;
  devreDisi?: boolean;
  className?: string;
}

// A button that opens a searchable list: type to filter, arrows to move, Enter to choose, Escape to
// leave. Built as a combobox over a listbox so assistive technology follows the highlighted entry.
export function AramaliSecici({
  secenekler,
  deger,
  degisti,
  etiket,
  yerTutucu = 'Seçin',
  aramaYerTutucu = 'Ara',
  bosMetin = 'Eşleşen yok.',
  enFazla = 100,
  id,
  devreDisi,
  className,
}: AramaliSeciciOzellikleri) {
  const [acik, setAcik] = useState(false);
  const [sorgu, setSorgu] = useState('');
  const [vurgu, setVurgu] = useState(0);
  const kimlik = useId();
  const listeKimligi = `${kimlik}-liste`;
  const ogeler = useRef(new Map<number, HTMLLIElement>());

  const eslesenler = useMemo(() => seciciSuz(secenekler, sorgu), [secenekler, sorgu]);
  const gosterilen = eslesenler.slice(0, enFazla);
  const secili = secenekler.find((s) => s.deger === deger) ?? null;

  useEffect(() => {
    ogeler.current.get(vurgu)?.scrollIntoView({ block: 'nearest' });
  }, [vurgu]);

  const acikDegisti = (yeni: boolean) => {
    setAcik(yeni);
    if (yeni) {
      setSorgu('');
      const sira = secenekler.findIndex((s) => s.deger === deger);
      setVurgu(sira >= 0 && sira < enFazla ? sira : 0);
    }
  };

  const sec = (oge: SeciciOgesi | undefined) => {
    if (!oge) return;
    setAcik(false);
    degisti(oge.deger);
  };

  const tusBasildi = (e: KeyboardEvent<HTMLInputElement>) => {
    const son = gosterilen.length - 1;
    if (e.key === 'ArrowDown') setVurgu((v) => (v >= son ? 0 : v + 1));
    else if (e.key === 'ArrowUp') setVurgu((v) => (v <= 0 ? Math.max(0, son) : v - 1));
    else if (e.key === 'Home' && e.ctrlKey) setVurgu(0);
    else if (e.key === 'End' && e.ctrlKey) setVurgu(Math.max(0, son));
    else if (e.key === 'Enter') sec(gosterilen[vurgu]);
    else return;
    e.preventDefault();
  };

  return (
    <Popover.Root open={acik} onOpenChange={acikDegisti}>
      <Popover.Trigger
        id={id}
        disabled={devreDisi}
        aria-label={secili ? `${etiket}: ${secili.etiket}` : etiket}
        className={sinif(
          'inline-flex h-8 min-w-48 items-center justify-between gap-2 rounded-md border border-input bg-background px-3 text-left text-sm shadow-xs outline-none',
          'hover:bg-muted/60 focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-1 focus-visible:ring-offset-background',
          'disabled:opacity-50 dark:bg-transparent',
          className,
        )}
      >
        <span className={sinif('truncate', !secili && 'text-muted-foreground')}>{secili?.etiket ?? yerTutucu}</span>
        <ChevronsUpDown className="size-4 shrink-0 text-muted-foreground" aria-hidden />
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          align="start"
          sideOffset={4}
          aria-label={etiket}
          className="z-50 flex w-(--radix-popover-trigger-width) min-w-64 flex-col overflow-hidden rounded-lg border bg-popover text-popover-foreground shadow-lg outline-none data-[state=open]:animate-belir"
        >
          <div className="flex items-center gap-2 border-b px-2.5">
            <Search className="size-4 shrink-0 text-muted-foreground" aria-hidden />
            <input
              role="combobox"
              aria-expanded
              aria-controls={listeKimligi}
              aria-autocomplete="list"
              aria-activedescendant={gosterilen[vurgu] ? `${kimlik}-${vurgu}` : undefined}
              aria-label={aramaYerTutucu}
              placeholder={aramaYerTutucu}
              value={sorgu}
              onChange={(e) => {
                setSorgu(e.target.value);
                setVurgu(0);
              }}
              onKeyDown={tusBasildi}
              className="h-9 w-full min-w-0 bg-transparent text-sm outline-none placeholder:text-muted-foreground"
            />
          </div>
          <ul
            id={listeKimligi}
            role="listbox"
            aria-label={etiket}
            className="max-h-72 overflow-y-auto p-1"
          >
            {gosterilen.map((s, i) => (
              <li
                key={s.deger}
                id={`${kimlik}-${i}`}
                ref={(el) => {
                  if (el) ogeler.current.set(i, el);
                  else ogeler.current.delete(i);
                }}
                role="option"
                aria-selected={s.deger === deger}
                data-vurgulu={i === vurgu || undefined}
                // Keep the focus in the search box while the pointer chooses.
                onMouseDown={(e) => e.preventDefault()}
                onMouseMove={() => i !== vurgu && setVurgu(i)}
                onClick={() => sec(s)}
                className="relative flex cursor-default flex-col rounded-md py-1.5 pr-8 pl-2 text-sm select-none data-[vurgulu]:bg-foreground/8"
              >
                <span className="truncate">{s.etiket}</span>
                {s.aciklama && <span className="truncate text-xs text-muted-foreground">{s.aciklama}</span>}
                {s.deger === deger && (
                  <Check className="absolute top-2 right-2 size-4 text-primary" aria-hidden />
                )}
              </li>
            ))}
          </ul>
          {gosterilen.length === 0 && <p className="px-3 pb-3 text-sm text-muted-foreground">{bosMetin}</p>}
          {eslesenler.length > gosterilen.length && (
            <p className="border-t px-3 py-2 text-xs text-muted-foreground">
              {`İlk ${gosterilen.length} sonuç gösteriliyor; aramayı daraltın.`}
            </p>
          )}
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
