// The screens `eser-formu` and `kisi-formu`: without an `id` the search step and then the form of a
// new record; with one the stored record's form. The record is read once: a vault change while the
// user types must not throw the input away.
import { useEffect, useState, type ReactNode } from 'react';
import { DurumSatiri, HataSatiri } from '../../bilesenler';
import type { KokenliTur } from '../../katalog/degerler';
import { kaynakOku } from '../../katalog/kaynak';
import { EKRAN_ETIKETLERI, gecerliYol, yol } from '../../kabuk';
import type { Yurutucu } from '../../kopru/veritabani';
import { useKabuk, useSekme } from '../baglam';
import { hataMetni } from '../secici';
import { AramaAdimi } from './AramaAdimi';
import { useTaslak } from './taslak';
import { kayitBulunamadi } from './bulgu-yerlesimi';
import type { KunyeBilgisi } from './FormSayfasi';

export interface DuzenleyiciGirdisi<K> {
  kayit: K | null;
  kunye: KunyeBilgisi | null;
  // A new record's title or name, as typed in the search step.
  ilkMetin?: string;
  // Where the form keeps its unsaved input in this tab; the whole prefix is dropped once saved.
  taslakAnahtari: string;
  taslakOneki: string;
  vazgec: () => void;
}

export interface FormEkraniOzellikleri<K extends { dogrulandi: boolean }> {
  tur: KokenliTur;
  yukle: (y: Yurutucu, id: string) => Promise<K | null>;
  adi: (kayit: K) => string;
  duzenleyici: (g: DuzenleyiciGirdisi<K>) => ReactNode;
}

const FORM_EKRANI = { eser: 'eser-formu', kisi: 'kisi-formu' } as const;

export function FormEkrani<K extends { dogrulandi: boolean }>(o: FormEkraniOzellikleri<K>) {
  const id = gecerliYol(useSekme()).parametreler.id;
  return id ? <KayitFormu key={id} id={id} {...o} /> : <YeniKayit {...o} />;
}

function YeniKayit<K extends { dogrulandi: boolean }>({ tur, duzenleyici }: FormEkraniOzellikleri<K>) {
  const { sekmeler } = useKabuk();
  const sekme = useSekme();
  const anahtar = `${sekme.id}:${tur}:yeni`;
  const [metin, setMetin] = useTaslak(`${anahtar}:arama`, () => '');
  // Each opening of the form starts it afresh from the typed text.
  const [form, setForm] = useTaslak<{ metin: string; sira: number } | null>(`${anahtar}:asama`, () => null);

  useEffect(() => {
    sekmeler.basligiKoy(sekme.id, EKRAN_ETIKETLERI[FORM_EKRANI[tur]], null);
  }, [sekmeler, sekme.id, tur]);

  if (form === null) {
    return <AramaAdimi tur={tur} metin={metin} metinDegisti={setMetin} yeniEkle={() => setForm((f) => ({ metin: metin.trim(), sira: (f?.sira ?? 0) + 1 }))} />;
  }
  const taslakAnahtari = `${anahtar}:${form.sira}`;
  return (
    <div key={form.sira}>
      {duzenleyici({ kayit: null, kunye: null, ilkMetin: form.metin, taslakAnahtari, taslakOneki: anahtar, vazgec: () => setForm(null) })}
    </div>
  );
}

type Yukleme<K> =
  | { durum: 'yukleniyor' }
  | { durum: 'yok' }
  | { durum: 'hata'; metin: string }
  | { durum: 'hazir'; kayit: K; kunye: KunyeBilgisi };

function KayitFormu<K extends { dogrulandi: boolean }>({ id, tur, yukle, adi, duzenleyici }: FormEkraniOzellikleri<K> & { id: string }) {
  const { kasa, sekmeler } = useKabuk();
  const sekme = useSekme();
  const [yukleme, setYukleme] = useState<Yukleme<K>>({ durum: 'yukleniyor' });

  useEffect(() => {
    let gecerli = true;
    Promise.all([yukle(kasa.kasa, id), kaynakOku(kasa.kasa, tur, id)]).then(
      ([kayit, kaynak]) => {
        if (!gecerli) return;
        setYukleme(kayit === null ? { durum: 'yok' } : { durum: 'hazir', kayit, kunye: { kaynak, dogrulandi: kayit.dogrulandi } });
      },
      (e: unknown) => gecerli && setYukleme({ durum: 'hata', metin: hataMetni(e) }),
    );
    return () => {
      gecerli = false;
    };
  }, [kasa, id, tur, yukle]);

  const baslik = yukleme.durum === 'hazir' ? adi(yukleme.kayit) : null;
  useEffect(() => {
    if (baslik !== null) sekmeler.basligiKoy(sekme.id, baslik, null);
  }, [sekmeler, sekme.id, baslik]);

  if (yukleme.durum === 'yukleniyor') return <Durum><DurumSatiri mesgul>Kayıt yükleniyor…</DurumSatiri></Durum>;
  if (yukleme.durum === 'yok') {
    return (
      <Durum baslik="Kayıt bulunamadı">
        <p className="text-sm text-muted-foreground">{kayitBulunamadi(tur, id)}</p>
      </Durum>
    );
  }
  if (yukleme.durum === 'hata') {
    return (
      <Durum baslik="Kayıt okunamadı">
        <HataSatiri>{yukleme.metin}</HataSatiri>
      </Durum>
    );
  }
  return duzenleyici({
    kayit: yukleme.kayit,
    kunye: yukleme.kunye,
    taslakAnahtari: `${sekme.id}:${tur}:${id}`,
    taslakOneki: `${sekme.id}:${tur}:${id}`,
    vazgec: () => sekmeler.git(yol(tur, { id }), sekme.id),
  });
}

function Durum({ baslik, children }: { baslik?: string; children: ReactNode }) {
  return (
    <div className="mx-auto flex w-full max-w-3xl flex-col gap-3 px-8 py-10">
      {baslik && <h1 className="text-2xl font-semibold tracking-tight">{baslik}</h1>}
      {children}
      {baslik && (
        <a href="/" className="text-sm text-primary underline-offset-4 hover:underline">
          Kataloğa dön
        </a>
      )}
    </div>
  );
}
