// Settings → Hafıza: the memory switch and the notes, which the user may add, edit, delete (with a
// short undo) or clear. Every change runs in a transaction on the vault connection; the list is read
// again after each, and when the vault changed elsewhere (the assistant writes on its own connection).
import { useCallback, useEffect, useId, useRef, useState } from 'react';
import {
  hafizaDurumu,
  HafizaHatasi,
  hafizayiAc,
  NOT_SAYISI_SINIRI,
  NOT_SINIRI,
  notEkle,
  notGuncelle,
  notSil,
  notuGeriGetir,
  tumNotlariSil,
  type HafizaDurumu,
  type HafizaNotu,
} from '../../asistan/hafiza';
import { AcKapa, Dugme, DurumSatiri, HataSatiri, OnayDiyalogu, sinif } from '../../bilesenler';
import { hataMetni } from '../../depo/hazirla';
import type { Yurutucu } from '../../kopru';
import { useKabuk, useKasaSurumu } from '../baglam';
import { notSatiri, taslakDurumu } from './hafiza-gosterimi';
import { Bolum } from './ortak';

const GERI_AL_SURESI = 8000;

const METIN_KUTUSU =
  'w-full min-w-0 rounded-md border border-input bg-background px-2.5 py-1.5 text-sm shadow-xs outline-none placeholder:text-muted-foreground focus-visible:border-ring focus-visible:ring-2 focus-visible:ring-ring/30 dark:bg-transparent';

type Okuma = { durum: 'okunuyor' } | { durum: 'hazir'; deger: HafizaDurumu } | { durum: 'hata'; metin: string };

const simdi = () => new Date().toISOString();

function Sayac({ metin }: { metin: string }) {
  const { uzunluk } = taslakDurumu(metin);
  return (
    <span className={sinif('text-xs tabular-nums', uzunluk > NOT_SINIRI ? 'text-destructive' : 'text-muted-foreground')}>
      {uzunluk} / {NOT_SINIRI}
    </span>
  );
}

function NotDuzenleyici({ not, kaydet, vazgec }: { not: HafizaNotu; kaydet: (metin: string) => void; vazgec: () => void }) {
  const [metin, setMetin] = useState(not.metin);
  const id = useId();
  return (
    <div className="flex flex-col gap-2">
      <label htmlFor={id} className="sr-only">
        Notu düzenle
      </label>
      <textarea id={id} rows={2} autoFocus value={metin} onChange={(e) => setMetin(e.target.value)} className={METIN_KUTUSU} />
      <div className="flex items-center gap-2">
        <Dugme boyut="kucuk" disabled={!taslakDurumu(metin).gecerli} onClick={() => kaydet(metin)}>
          Kaydet
        </Dugme>
        <Dugme boyut="kucuk" tur="cerceve" onClick={vazgec}>
          Vazgeç
        </Dugme>
        <Sayac metin={metin} />
      </div>
    </div>
  );
}

export function HafizaSayfasi() {
  const { kasa, izleyici } = useKabuk();
  const surum = useKasaSurumu();
  const [okuma, setOkuma] = useState<Okuma>({ durum: 'okunuyor' });
  const [duzenlenen, setDuzenlenen] = useState<number | null>(null);
  const [yeni, setYeni] = useState('');
  const [hata, setHata] = useState<string | null>(null);
  const [silinen, setSilinen] = useState<HafizaNotu | null>(null);
  const [onay, setOnay] = useState(false);
  const zamanlayici = useRef<ReturnType<typeof setTimeout> | null>(null);
  const yeniId = useId();
  const anahtarId = useId();

  const oku = useCallback(async () => {
    try {
      const deger = await hafizaDurumu(kasa.kasa);
      setOkuma({ durum: 'hazir', deger });
    } catch (e) {
      // After a first successful read a failed re-read keeps the list and shows the error.
      setOkuma((o) => (o.durum === 'hazir' ? o : { durum: 'hata', metin: hataMetni(e) }));
      setHata((h) => h ?? hataMetni(e));
    }
  }, [kasa]);

  useEffect(() => {
    void oku();
  }, [oku, surum]);

  useEffect(
    () => () => {
      if (zamanlayici.current) clearTimeout(zamanlayici.current);
    },
    [],
  );

  // Runs one change and reads the list again; memory errors and failures land on the error line.
  const degistir = async <T,>(is: (y: Yurutucu) => Promise<T>): Promise<T | undefined> => {
    setHata(null);
    try {
      return await kasa.kasa.islem(is);
    } catch (e) {
      setHata(e instanceof HafizaHatasi ? e.message : hataMetni(e));
      return undefined;
    } finally {
      izleyici.duyur();
      await oku();
    }
  };

  if (okuma.durum === 'okunuyor') return <DurumSatiri mesgul>Hafıza okunuyor…</DurumSatiri>;
  if (okuma.durum === 'hata') return <HataSatiri>{`Hafıza okunamadı: ${okuma.metin}`}</HataSatiri>;
  const { acik, notlar } = okuma.deger;
  const dolu = notlar.length >= NOT_SAYISI_SINIRI;

  const kaydet = async (not: HafizaNotu, metin: string) => {
    const s = await degistir((y) => notGuncelle(y, not.id, metin, 'elle', simdi()));
    if (s === undefined) return;
    if (s.durum === 'zaten_vardi' && s.not.id !== not.id) {
      setHata('Bu metinde başka bir not var.');
      return;
    }
    setDuzenlenen(null);
  };

  const sil = async (not: HafizaNotu) => {
    const s = await degistir((y) => notSil(y, not.id, 'elle'));
    if (s === undefined) return;
    if (zamanlayici.current) clearTimeout(zamanlayici.current);
    setSilinen(s);
    zamanlayici.current = setTimeout(() => setSilinen(null), GERI_AL_SURESI);
  };

  const geriAl = async () => {
    if (silinen === null) return;
    const n = silinen;
    setSilinen(null);
    await degistir((y) => notuGeriGetir(y, n));
  };

  const ekle = async () => {
    const metin = yeni;
    const s = await degistir((y) => notEkle(y, metin, 'elle', simdi()));
    if (s === undefined) return;
    if (s.durum === 'zaten_vardi') {
      setHata('Bu not zaten hafızada.');
      return;
    }
    setYeni((t) => (t === metin ? '' : t));
  };

  const hepsiniSil = async () => {
    setOnay(false);
    await degistir((y) => tumNotlariSil(y));
  };

  return (
    <>
      <Bolum
        baslik="Hafızayı kullan"
        aciklama="Yapay zekâ sohbetler arasında hatırlaması gerekenleri buraya not eder. Notlar her sohbette seçtiğiniz sağlayıcıya gönderilir; Claude Desktop eklentisi de aynı notları okur."
      >
        <div className="flex items-center gap-3">
          <AcKapa id={anahtarId} acik={acik} degisti={(a) => void degistir((y) => hafizayiAc(y, a))} />
          <label htmlFor={anahtarId} className="text-sm">
            Hafızayı kullan
          </label>
        </div>
        {!acik && <p className="text-sm text-muted-foreground">Hafıza kapalı: notlar sohbete gönderilmez, yapay zekâ yeni not yazmaz.</p>}
      </Bolum>

      <Bolum baslik="Notlar" aciklama={`${notlar.length} / ${NOT_SAYISI_SINIRI} not`}>
        {notlar.length === 0 ? (
          <p className="text-sm text-muted-foreground">Henüz not yok. Sohbette “bunu hatırla” deyin ya da aşağıdan ekleyin.</p>
        ) : (
          <ul aria-label="Notlar" className="flex flex-col divide-y divide-border rounded-md border border-border">
            {notlar.map((n) => (
              <li key={n.id} className="px-3 py-2.5" data-not={n.id}>
                {duzenlenen === n.id ? (
                  <NotDuzenleyici not={n} kaydet={(m) => void kaydet(n, m)} vazgec={() => setDuzenlenen(null)} />
                ) : (
                  <div className="flex items-start gap-3">
                    <div className="min-w-0 flex-1">
                      <p className="text-sm break-words">{n.metin}</p>
                      <p className="mt-0.5 text-xs text-muted-foreground">{notSatiri(n)}</p>
                    </div>
                    <div className="flex shrink-0 gap-1">
                      <Dugme
                        boyut="kucuk"
                        tur="hayalet"
                        onClick={() => {
                          setHata(null);
                          setDuzenlenen(n.id);
                        }}
                      >
                        Düzenle
                      </Dugme>
                      <Dugme boyut="kucuk" tur="hayalet" onClick={() => void sil(n)}>
                        Sil
                      </Dugme>
                    </div>
                  </div>
                )}
              </li>
            ))}
          </ul>
        )}
        {silinen !== null && (
          <p role="status" className="text-sm text-muted-foreground">
            Silindi ·{' '}
            <button type="button" className="font-medium text-foreground underline underline-offset-2" onClick={() => void geriAl()}>
              Geri al
            </button>
          </p>
        )}
        <HataSatiri>{hata}</HataSatiri>
        {dolu ? (
          <p className="text-sm text-muted-foreground">Hafıza dolu; yer açmak için eski notları silin.</p>
        ) : (
          <div className="flex flex-col gap-2">
            <label htmlFor={yeniId} className="text-sm font-medium">
              Yeni not
            </label>
            <textarea
              id={yeniId}
              rows={2}
              value={yeni}
              placeholder="Örneğin: Türkçe çevirisi olan eserleri tercih ederim."
              onChange={(e) => setYeni(e.target.value)}
              className={METIN_KUTUSU}
            />
            <div className="flex items-center gap-2">
              <Dugme boyut="kucuk" disabled={!taslakDurumu(yeni).gecerli} onClick={() => void ekle()}>
                Ekle
              </Dugme>
              <Sayac metin={yeni} />
            </div>
          </div>
        )}
      </Bolum>

      <Bolum baslik="Bütün notları sil" aciklama="Sohbetler ve kayıtlar yerinde kalır.">
        <OnayDiyalogu
          acik={onay}
          acikDegisti={setOnay}
          tetik={
            <Dugme tur="cerceve" className="w-fit" disabled={notlar.length === 0}>
              Hepsini sil
            </Dugme>
          }
          baslik="Bütün notlar silinsin mi?"
          aciklama={
            <>
              Hafızadaki {notlar.length} not silinir; bu işlem <strong>geri alınamaz</strong>. Yedeklerdeki kopyalar yedeklerle birlikte gider.
            </>
          }
          onayMetni="Evet, hepsini sil"
          yikici
          onayla={() => void hepsiniSil()}
        />
      </Bolum>
    </>
  );
}
