// The records awaiting approval: a windowed list with a selection, a kind filter, approving one or
// many in one transaction, and the side panel with what the assistant changed.
import { useEffect, useMemo, useState } from 'react';
import { Dugme, IletiSatiri, Rozet, sinif } from '../../bilesenler';
import { hataMetni } from '../../depo/hazirla';
import { sayiMetni } from '../../katalog/gosterim';
import { cokluOnayla, type OnayTuru } from '../../katalog/onay';
import { kuyrukOzetSatiri, onayKuyrugu, type KuyrukOgesi } from '../../katalog/onay-kuyrugu';
import { yol } from '../../kabuk';
import { useKabuk, useKasaSurumu } from '../baglam';
import { BilgiPaneli, YukleniyorPaneli } from '../liste/DurumPaneli';
import { gorunurDurum } from '../liste/liste-durumu';
import { ListeGovdesi } from '../liste/ListeGovdesi';
import type { Getirici } from '../liste/pencere-yoneticisi';
import { usePencereliListe } from '../liste/usePencereliListe';
import { OnayPaneli } from './OnayPaneli';
import { ONAY_TURLERI, TUR_ETIKETLERI } from './rota';

export const ONAY_SATIRI_YUKSEKLIGI = 56;

export interface KayitAnahtari {
  tur: OnayTuru;
  id: string;
}

const anahtar = (k: KayitAnahtari) => `${k.tur}:${k.id}`;

// Editions have no page of their own.
export function kayitAc(ac: (hedef: ReturnType<typeof yol>) => unknown, k: KayitAnahtari): void {
  if (k.tur !== 'baski') ac(yol(k.tur, { id: k.id }));
}

export function OnayBekleyen({ tur, turDegisti }: { tur: OnayTuru | null; turDegisti: (tur: OnayTuru | null) => void }) {
  const { kasa, sekmeler, izleyici } = useKabuk();
  const surum = useKasaSurumu();
  const getirici = useMemo<Getirici<KuyrukOgesi>>(
    () => (p) => onayKuyrugu(kasa.kasa, { tur, sinir: p.limit, atla: p.atla }),
    [kasa, tur],
  );
  const { yonetici, durum, ekrandakiSuzgecBos } = usePencereliListe(getirici, ONAY_SATIRI_YUKSEKLIGI, surum, tur === null);
  const [secim, setSecim] = useState<ReadonlyMap<string, KayitAnahtari>>(new Map());
  const [odak, setOdak] = useState<KuyrukOgesi | null>(null);
  const [hata, setHata] = useState<string | null>(null);
  const [mesgul, setMesgul] = useState(false);

  // Another kind is another list: what was selected in the old one is not in view any more.
  useEffect(() => setSecim(new Map()), [tur]);

  // The focused row as the list now reads it (its count of changed fields may have moved).
  const odaktaki = odak ? (durum.satirlar.find((s) => s.tur === odak.tur && s.id === odak.id) ?? odak) : null;

  const onayla = async (liste: readonly KayitAnahtari[]) => {
    if (liste.length === 0) return;
    setMesgul(true);
    setHata(null);
    try {
      await kasa.kasa.islem((y) => cokluOnayla(y, liste));
      const onaylanan = new Set(liste.map(anahtar));
      setSecim((s) => new Map([...s].filter(([k]) => !onaylanan.has(k))));
      setOdak((o) => (o && onaylanan.has(anahtar(o)) ? null : o));
      izleyici.duyur();
    } catch (e) {
      // The whole batch rolled back: the selection stays for another try.
      setHata(hataMetni(e));
    } finally {
      setMesgul(false);
    }
  };

  const secimiDegistir = (k: KayitAnahtari, secili: boolean) =>
    setSecim((s) => {
      const yeni = new Map(s);
      if (secili) yeni.set(anahtar(k), { tur: k.tur, id: k.id });
      else yeni.delete(anahtar(k));
      return yeni;
    });
  const gorunenleriSec = () =>
    setSecim((s) => {
      const yeni = new Map(s);
      for (const r of durum.satirlar) yeni.set(anahtar(r), { tur: r.tur, id: r.id });
      return yeni;
    });

  const gorunen = gorunurDurum(durum, ekrandakiSuzgecBos);
  let durumIcerigi = null;
  if (gorunen === 'yukleniyor') durumIcerigi = <YukleniyorPaneli metin="Onay bekleyenler yükleniyor…" />;
  else if (gorunen === 'hata') durumIcerigi = <BilgiPaneli baslik="Liste okunamadı" hata={durum.hata ?? ''} />;
  else if (gorunen === 'eslesme-yok') {
    durumIcerigi = (
      <BilgiPaneli baslik="Bu türde onay bekleyen kayıt yok" data-durum="eslesme-yok">
        <p className="text-muted-foreground">
          <Dugme tur="baglanti" onClick={() => turDegisti(null)}>
            Tür süzgecini kaldırın.
          </Dugme>
        </p>
      </BilgiPaneli>
    );
  } else if (gorunen === 'bos-kasa') {
    durumIcerigi = (
      <BilgiPaneli baslik="Onay bekleyen kayıt yok" data-durum="bos">
        <p className="text-muted-foreground">Yapay zekânın açtığı ya da değiştirdiği kayıtlar burada onayınızı bekler.</p>
      </BilgiPaneli>
    );
  }

  return (
    <div className="flex min-h-0 flex-1">
      <div className="flex min-w-0 flex-1 flex-col">
        <div className="flex flex-wrap items-center gap-x-3 gap-y-2 border-b border-border px-5 py-2.5" data-onay-seridi>
          <Dugme tur="cerceve" boyut="kucuk" onClick={gorunenleriSec} disabled={durum.satirlar.length === 0}>
            Görünenleri seç
          </Dugme>
          {secim.size > 0 && (
            <Dugme tur="hayalet" boyut="kucuk" onClick={() => setSecim(new Map())}>
              Seçimi temizle
            </Dugme>
          )}
          <Dugme boyut="kucuk" disabled={secim.size === 0 || mesgul} onClick={() => void onayla([...secim.values()])}>
            {`Seçilenleri onayla (${sayiMetni(secim.size)})`}
          </Dugme>
          <div role="group" aria-label="Tür" className="ml-auto flex items-center gap-1.5">
            <span className="text-sm text-muted-foreground" aria-hidden>
              Tür
            </span>
            {ONAY_TURLERI.map((t) => (
              <Dugme
                key={t}
                tur="cerceve"
                boyut="kucuk"
                aria-pressed={tur === t}
                data-tur-suzgeci={t}
                // Pressing the chosen kind again shows every kind.
                onClick={() => turDegisti(tur === t ? null : t)}
                className={sinif(tur === t && 'border-primary/50 bg-primary/8 text-primary dark:bg-primary/12')}
              >
                {TUR_ETIKETLERI[t]}
              </Dugme>
            ))}
          </div>
        </div>
        <div className="flex min-h-9 shrink-0 items-center gap-3 border-b border-border px-5 text-xs text-muted-foreground">
          {gorunen === 'liste' && (
            <span data-sayim className="tabular-nums">{`${sayiMetni(durum.toplam)} kayıt onay bekliyor`}</span>
          )}
          <IletiSatiri hata className="min-h-0 flex-1 text-xs" data-onay-hatasi>
            {hata}
          </IletiSatiri>
        </div>
        <ListeGovdesi
          yonetici={yonetici}
          durum={durum}
          etiket="Onay bekleyen kayıtlar"
          satirAnahtari={anahtar}
          satirCiz={(o) => (
            <OnaySatiri
              oge={o}
              secili={secim.has(anahtar(o))}
              odakta={odaktaki !== null && anahtar(odaktaki) === anahtar(o)}
              mesgul={mesgul}
              seciliDegisti={(s) => secimiDegistir(o, s)}
              odakla={() => setOdak(o)}
              onayla={() => void onayla([o])}
              ac={() => kayitAc((h) => sekmeler.ac(h), o)}
            />
          )}
          durumIcerigi={durumIcerigi}
        />
      </div>
      {odaktaki && (
        <OnayPaneli
          key={anahtar(odaktaki)}
          oge={odaktaki}
          mesgul={mesgul}
          kapat={() => setOdak(null)}
          onayla={() => void onayla([odaktaki])}
          ac={() => kayitAc((h) => sekmeler.ac(h), odaktaki)}
        />
      )}
    </div>
  );
}

interface OnaySatiriOzellikleri {
  oge: KuyrukOgesi;
  secili: boolean;
  odakta: boolean;
  mesgul: boolean;
  seciliDegisti: (secili: boolean) => void;
  odakla: () => void;
  onayla: () => void;
  ac: () => void;
}

// The row's name button covers the whole row, so a click anywhere shows its detail; the checkbox and
// the buttons sit above it.
function OnaySatiri({ oge: o, secili, odakta, mesgul, seciliDegisti, odakla, onayla, ac }: OnaySatiriOzellikleri) {
  const ozet = kuyrukOzetSatiri(o);
  return (
    <div
      className={sinif(
        'group relative flex h-full items-center gap-3 border-b border-border/70 px-5 hover:bg-muted/60',
        odakta && 'bg-primary/6 hover:bg-primary/8 dark:bg-primary/10',
      )}
      data-onay-satiri={`${o.tur}:${o.id}`}
    >
      <input
        type="checkbox"
        aria-label={`Seç: ${o.ad}`}
        checked={secili}
        onChange={(e) => seciliDegisti(e.target.checked)}
        className="relative z-10 size-4 shrink-0 accent-primary"
      />
      <span className="w-12 shrink-0 text-xs text-muted-foreground" data-tur-etiketi>
        {TUR_ETIKETLERI[o.tur]}
      </span>
      <div className="flex min-w-0 flex-1 flex-col justify-center">
        <button
          type="button"
          aria-label={`${o.ad}: ayrıntıyı göster`}
          aria-pressed={odakta}
          onClick={odakla}
          className="min-w-0 truncate text-left font-serif text-[15px] font-medium outline-none after:absolute after:inset-0 focus-visible:underline"
        >
          {o.ad}
        </button>
        {ozet && <p className="truncate text-xs text-muted-foreground">{ozet}</p>}
      </div>
      {o.durum === 'degisti' ? (
        <Rozet tur="birincil" data-rozet="degisti">{`değişti · ${sayiMetni(o.degisen_alan_sayisi)} alan`}</Rozet>
      ) : (
        <Rozet tur="vurgu" data-rozet="yeni">
          yeni
        </Rozet>
      )}
      <div className="relative z-10 flex shrink-0 items-center gap-1.5">
        <Dugme boyut="kucuk" aria-label={`Onayla: ${o.ad}`} disabled={mesgul} onClick={onayla}>
          Onayla
        </Dugme>
        {o.tur !== 'baski' && (
          <Dugme tur="cerceve" boyut="kucuk" aria-label={`Aç: ${o.ad}`} onClick={ac}>
            Aç
          </Dugme>
        )}
      </div>
    </div>
  );
}
