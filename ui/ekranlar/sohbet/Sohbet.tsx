// The chat screen: the chats on the left, one conversation with its streamed answer, tool activity
// and errors, and the message box with the provider and model picker. Everything shown comes from the
// chat store and the running chats' state; the screen never calls a provider itself.
import { Loader2, MessageSquarePlus, Square, SendHorizontal, ChevronDown, Trash2 } from 'lucide-react';
import {
  memo,
  useCallback,
  useDeferredValue,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  useSyncExternalStore,
  type KeyboardEvent,
  type MouseEvent,
} from 'react';
import { useTercihler } from '../../ayarlar';
import { sohbette } from '../../asistan/baglanti';
import { CHATGPT_KULLANIM_SAYFASI, gorunenAd } from '../../asistan/saglayici';
import { gosterilenModeller, TUM_SAGLAYICILAR, baglantiSec, secilenModel } from '../../asistan/saglayicilar/modeller';
import { sohbetGetir, sohbetiAdlandir, sohbetleriListele, sohbetMesajlari, sohbetSil, type Mesaj, type SaglayiciAdi, type Sohbet as SohbetKaydi } from '../../asistan/sohbetler';
import { sohbetYoneticisi, BOS_DURUM, type CalismaDurumu, type Secim } from '../../asistan/yonetici';
import { AcilirPanel, AcilirPanelIcerigi, AcilirPanelTetigi, Dugme, DurumSatiri, HataSatiri, OnayDiyalogu, sinif } from '../../bilesenler';
import { disAdresiAc } from '../../kabuk/disAdres';
import { ayarSayfasinaGit, gecerliYol, yol } from '../../kabuk';
import { useKabuk, useSekme } from '../baglam';
import { useSohbetBaglantilari, baglantiKaynagi, type SohbetBaglantilari } from './baglanti-durumu';
import { aracAyrintisi, aracSatiri, calisanAracMetni, gosterimOgeleri, uzunSohbetMi, UZUN_SOHBET_IPUCU, type GosterimOgesi } from './gosterim';
import { Markdown, type KayitAc } from './Markdown';
import { gecenZamanMetni } from '../../katalog/gosterim';

export const ORNEK_SORULAR = [
  "Kasamda Dostoyevski'nin hangi eserleri var?",
  "Sosyolojide katman 1'deki eserler neler, ben ne kadarını okudum?",
  'Okuduklarıma göre sırada ne okumalıyım?',
];
export const AG_KAPALI = 'Ağ özellikleri kapalı (Ayarlar → Gizlilik ve ağ).';
export const BAGLANTI_GEREKIR = 'Sohbet için bir yapay zekâ bağlantısı gerekir.';
const KISA_GIZLILIK: Readonly<Record<SaglayiciAdi, string>> = {
  gemini: "Gönderdikleriniz Google'a gider.",
  openai: "Gönderdikleriniz OpenAI'a gider.",
  anthropic: "Gönderdikleriniz Anthropic'e gider.",
  chatgpt: 'ChatGPT planı kullanılıyor.',
};
const ALT_SINIR_PX = 48;

const hataMetni = (e: unknown) => (e instanceof Error ? e.message : String(e));

// ---- the runner's state ----

function useCalisma(sohbetId: string | null): { durum: CalismaDurumu; sayac: number; listeSayaci: number; calisanlar: string } {
  const y = sohbetYoneticisi();
  const abone = useCallback((d: () => void) => y.abone(d), [y]);
  const durum = useSyncExternalStore(abone, () => (sohbetId === null ? BOS_DURUM : y.durum(sohbetId)));
  const sayac = useSyncExternalStore(abone, () => (sohbetId === null ? 0 : y.sayac(sohbetId)));
  const listeSayaci = useSyncExternalStore(abone, () => y.listeSayaci);
  const calisanlar = useSyncExternalStore(abone, () => y.calisanlar().join(','));
  return { durum, sayac, listeSayaci, calisanlar };
}

// The picker's own choice when that provider is connected; else the chat's own; else the default pick.
export function secimiBul(
  bag: SohbetBaglantilari,
  tercih: { varsayilan: SaglayiciAdi | null; modeller: Partial<Record<string, string>> },
  secici: Secim | null,
  sohbet: SohbetKaydi | null,
): Secim | null {
  const bagli = (s: SaglayiciAdi) => bag.bagli.includes(s);
  if (secici !== null && bagli(secici.saglayici)) return secici;
  const s = sohbet?.saglayici;
  if (s && (TUM_SAGLAYICILAR as readonly string[]).includes(s) && bagli(s as SaglayiciAdi) && sohbet?.model) return { saglayici: s as SaglayiciAdi, model: sohbet.model };
  return baglantiSec({
    bagli,
    varsayilan: tercih.varsayilan,
    secilenModel: (p) => secilenModel(tercih.modeller[p], p, bag.modeller[p]),
  });
}

// ---- the screen ----

interface SohbetVerisi {
  id: string;
  sayac: number; // the chat's change counter it was read for
  sohbet: SohbetKaydi | null;
  mesajlar: Mesaj[];
}

export function Sohbet() {
  const { sekmeler, tercihler } = useKabuk();
  const sekme = useSekme();
  const t = useTercihler(tercihler);
  const bag = useSohbetBaglantilari();
  const sohbetId = gecerliYol(sekme).parametreler.sohbet ?? null;
  const { durum, sayac, listeSayaci, calisanlar } = useCalisma(sohbetId);

  const [liste, setListe] = useState<SohbetKaydi[] | null>(null);
  const [okumaHatasi, setOkumaHatasi] = useState<string | null>(null);
  const [veri, setVeri] = useState<SohbetVerisi | null>(null);
  const [secici, setSecici] = useState<Secim | null>(null);
  const [metin, setMetin] = useState('');

  useEffect(() => {
    let gecerli = true;
    sohbette((i) => sohbetleriListele(i)).then(
      (l) => gecerli && setListe(l),
      (e) => gecerli && setOkumaHatasi(hataMetni(e)),
    );
    return () => {
      gecerli = false;
    };
  }, [listeSayaci]);

  // The chat and its messages, read together; applied only if the same chat is still open.
  const acikId = useRef(sohbetId);
  // A streamed text stays on screen until the saved message that replaces it has been read, so the
  // end of each step does not blink.
  const sonAkan = useRef('');
  if (durum.akanMetin !== '') sonAkan.current = durum.akanMetin;
  acikId.current = sohbetId;
  useEffect(() => {
    if (sohbetId === null) {
      setVeri(null);
      return;
    }
    sohbette(async (i) => ({ sohbet: await sohbetGetir(i, sohbetId), mesajlar: await sohbetMesajlari(i, sohbetId) })).then(
      (v) => {
        if (acikId.current !== sohbetId) return;
        sonAkan.current = '';
        setVeri({ id: sohbetId, sayac, ...v });
      },
      (e) => acikId.current === sohbetId && setOkumaHatasi(hataMetni(e)),
    );
  }, [sohbetId, sayac]);

  // The picker's own choice belongs to the chat it was made in.
  useEffect(() => setSecici(null), [sohbetId]);

  const gecerliVeri = veri !== null && veri.id === sohbetId ? veri : null;
  // The kept text goes once the saved answer holds it, even before the chat is read again.
  const kayitliMi = (metin: string) =>
    gecerliVeri?.mesajlar.some((m) => m.rol === 'asistan' && m.parcalar.some((p) => p.tur === 'metin' && p.metin.includes(metin))) ?? false;
  const gecici =
    durum.akanMetin !== ''
      ? durum.akanMetin
      : gecerliVeri !== null && gecerliVeri.sayac < sayac && !kayitliMi(sonAkan.current)
        ? sonAkan.current
        : '';
  const sohbet = gecerliVeri?.sohbet ?? null;
  const mesajlar = useMemo(() => gecerliVeri?.mesajlar ?? [], [gecerliVeri]);
  const secim = secimiBul(bag, { varsayilan: t.yapayZeka.varsayilan, modeller: t.yapayZeka.modeller }, secici, sohbet);
  const kapali = t.agKapali ? AG_KAPALI : secim === null ? BAGLANTI_GEREKIR : null;

  useEffect(() => {
    sekmeler.basligiKoy(sekme.id, sohbet?.baslik ?? 'Sohbet', null);
  }, [sekmeler, sekme.id, sohbet?.baslik]);

  const kayitAc: KayitAc = useCallback((tur, id, arkaPlanda) => sekmeler.ac(yol(tur, { id }), arkaPlanda), [sekmeler]);
  const yapayZekaAyarlari = () => ayarSayfasinaGit(sekmeler, 'yapay-zeka');
  const sohbetAc = (id: string | null, e?: MouseEvent) => {
    if (id !== null && e && (e.ctrlKey || e.metaKey)) sekmeler.ac(yol('sohbet', { sohbet: id }), true);
    else sekmeler.yerindeGuncelle(sekme.id, id === null ? yol('sohbet') : yol('sohbet', { sohbet: id }));
  };

  const gonder = async () => {
    const m = metin.trim();
    if (kapali !== null || durum.calisiyor || secim === null || m === '') return;
    setMetin('');
    try {
      const id = await sohbetYoneticisi().gonder(sohbetId, m, secim);
      if (id !== sohbetId && acikId.current === sohbetId) sekmeler.yerindeGuncelle(sekme.id, yol('sohbet', { sohbet: id }));
    } catch (e) {
      setOkumaHatasi(hataMetni(e));
    }
  };

  const bagGerekli = sohbetId === null && bag.anahtarlarOkundu && bag.bagli.length === 0 && !t.agKapali;

  return (
    <div className="flex h-full min-h-0">
      <SohbetListesi liste={liste} acik={sohbetId} calisanlar={calisanlar} sec={sohbetAc} />
      <section className="flex min-w-0 flex-1 flex-col" aria-label="Sohbet">
        {sohbet !== null && (
          <SohbetBasligi
            sohbet={sohbet}
            calisiyor={durum.calisiyor}
            silindi={() => {
              sohbetYoneticisi().listeSayaciniArtir();
              sohbetAc(null);
            }}
          />
        )}
        {okumaHatasi !== null ? (
          <div className="p-6">
            <h2 className="mb-2 text-base font-semibold">Sohbetler okunamadı</h2>
            <HataSatiri>{okumaHatasi}</HataSatiri>
          </div>
        ) : bagGerekli ? (
          <div className="mx-auto mt-16 max-w-md space-y-3 p-6 text-center">
            <h2 className="text-lg font-semibold">Sohbet için bir bağlantı gerekir</h2>
            <p className="text-sm text-muted-foreground">
              Gemini (ücretsiz katmanla başlanabilir), OpenAI ya da Claude API anahtarını Ayarlar → Yapay zekâ'dan ekleyin. Claude aboneliğiniz varsa Tomril'yi Claude Desktop'a da ekleyebilirsiniz.
            </p>
            <Dugme tur="cerceve" onClick={yapayZekaAyarlari}>
              Ayarlar → Yapay zekâ
            </Dugme>
          </div>
        ) : (
          <Konusma
            mesajlar={mesajlar}
            durum={durum}
            akanMetin={gecici}
            kayitAc={kayitAc}
            ornekSec={setMetin}
            tekrarDene={() => sohbetId !== null && secim !== null && sohbetYoneticisi().devam(sohbetId, secim)}
          />
        )}
        {uzunSohbetMi(mesajlar) && <p className="px-6 pb-1 text-xs text-muted-foreground">{UZUN_SOHBET_IPUCU}</p>}
        <MesajKutusu
          metin={metin}
          setMetin={setMetin}
          kapali={kapali}
          calisiyor={durum.calisiyor}
          secim={secim}
          bag={bag}
          tercihModeller={t.yapayZeka.modeller}
          secimYap={setSecici}
          gonder={() => void gonder()}
          durdur={() => sohbetId !== null && sohbetYoneticisi().durdur(sohbetId)}
          ayarlar={kapali !== null && !t.agKapali ? yapayZekaAyarlari : null}
          baglantiEkle={yapayZekaAyarlari}
        />
      </section>
    </div>
  );
}

// ---- chat list ----

function SohbetListesi(p: { liste: SohbetKaydi[] | null; acik: string | null; calisanlar: string; sec: (id: string | null, e?: MouseEvent) => void }) {
  const calisan = new Set(p.calisanlar.split(',').filter(Boolean));
  const simdi = new Date();
  return (
    <nav aria-label="Sohbetler" className="flex w-60 shrink-0 flex-col border-r border-border">
      <div className="p-2">
        <Dugme tur="hayalet" className="w-full justify-start" aria-current={p.acik === null ? 'page' : undefined} onClick={() => p.sec(null)}>
          <MessageSquarePlus className="size-4" aria-hidden />
          Yeni sohbet
        </Dugme>
      </div>
      <ul className="min-h-0 flex-1 overflow-y-auto px-2 pb-2">
        {(p.liste ?? []).map((s) => (
          <li key={s.id}>
            <button
              type="button"
              aria-current={p.acik === s.id ? 'page' : undefined}
              className={sinif(
                'flex w-full flex-col items-start gap-0.5 rounded-md px-2 py-1.5 text-left text-sm hover:bg-muted',
                p.acik === s.id && 'bg-secondary',
              )}
              onClick={(e) => p.sec(s.id, e)}
            >
              <span className="flex w-full min-w-0 items-center gap-1.5">
                <span className="truncate" title={s.baslik}>
                  {s.baslik}
                </span>
                {calisan.has(s.id) && (
                  <span className="size-1.5 shrink-0 rounded-full bg-primary">
                    <span className="sr-only">yanıtlıyor</span>
                  </span>
                )}
              </span>
              <span className="text-xs text-muted-foreground">{gecenZamanMetni(new Date(s.guncelleme), simdi)}</span>
            </button>
          </li>
        ))}
      </ul>
    </nav>
  );
}

// ---- header ----

function SohbetBasligi({ sohbet, calisiyor, silindi }: { sohbet: SohbetKaydi; calisiyor: boolean; silindi: () => void }) {
  const [duzenle, setDuzenle] = useState(false);
  const [hata, setHata] = useState<string | null>(null);
  const girdi = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (duzenle) girdi.current?.select();
  }, [duzenle]);
  const kaydet = (yeni: string) => {
    setDuzenle(false);
    const b = yeni.trim();
    if (b === '' || b === sohbet.baslik) return;
    sohbette((i) => sohbetiAdlandir(i, sohbet.id, b)).then(
      () => sohbetYoneticisi().listeSayaciniArtir(),
      (e) => setHata(hataMetni(e)),
    );
  };
  return (
    <header className="flex items-center gap-2 border-b border-border px-6 py-2">
      {duzenle ? (
        <input
          ref={girdi}
          aria-label="Sohbet başlığı"
          defaultValue={sohbet.baslik}
          className="min-w-0 flex-1 rounded-md border border-input bg-background px-2 py-1 text-sm"
          onBlur={(e) => kaydet(e.currentTarget.value)}
          onKeyDown={(e) => {
            if (e.key === 'Enter') kaydet(e.currentTarget.value);
            else if (e.key === 'Escape') setDuzenle(false);
          }}
        />
      ) : (
        <button type="button" title="Yeniden adlandır" aria-label="Yeniden adlandır" className="min-w-0 flex-1 truncate text-left text-sm font-semibold" onClick={() => setDuzenle(true)}>
          {sohbet.baslik}
        </button>
      )}
      <HataSatiri>{hata}</HataSatiri>
      <OnayDiyalogu
        tetik={
          <Dugme tur="hayalet" boyut="kucuk" disabled={calisiyor}>
            <Trash2 className="size-3.5" aria-hidden />
            Sil
          </Dugme>
        }
        baslik={`"${sohbet.baslik}" silinsin mi?`}
        aciklama={
          <>
            Sohbetin bütün mesajları silinir; bu işlem <strong>geri alınamaz</strong>. Sohbetin yazdığı okuma ve kayıtlar yerinde kalır.
          </>
        }
        vazgecMetni="Vazgeç"
        onayMetni="Evet, sil"
        yikici
        onayla={() => {
          sohbette((i) => sohbetSil(i, sohbet.id)).then(silindi, (e) => setHata(hataMetni(e)));
        }}
      />
    </header>
  );
}

// ---- conversation ----

function Konusma(p: { mesajlar: Mesaj[]; durum: CalismaDurumu; akanMetin: string; kayitAc: KayitAc; ornekSec: (m: string) => void; tekrarDene: () => void }) {
  const ogeler = useMemo(() => gosterimOgeleri(p.mesajlar), [p.mesajlar]);
  // The streamed text is parsed as Markdown again on each piece; deferring it keeps typing and
  // scrolling responsive while a long answer arrives. Only the growth waits: an ended stream leaves
  // in the same render that shows the saved message, never beside it.
  const ertelenen = useDeferredValue(p.akanMetin);
  const akan = p.akanMetin === '' ? '' : ertelenen;
  const kutu = useRef<HTMLDivElement>(null);
  const altta = useRef(true);

  useLayoutEffect(() => {
    const k = kutu.current;
    if (k && altta.current) k.scrollTop = k.scrollHeight;
  }, [ogeler, akan, p.durum.aktifArac, p.durum.hata]);

  const bos = ogeler.length === 0 && akan === '' && !p.durum.calisiyor && p.durum.hata === null;
  return (
    <div
      ref={kutu}
      className="min-h-0 flex-1 overflow-y-auto"
      onScroll={(e) => {
        const k = e.currentTarget;
        altta.current = k.scrollHeight - k.scrollTop - k.clientHeight <= ALT_SINIR_PX;
      }}
    >
      <div className="mx-auto flex max-w-3xl flex-col gap-3 px-6 py-6">
        {bos ? (
          <div className="mt-10 space-y-3">
            <h2 className="text-xl font-semibold">Kasanıza sorun</h2>
            <p className="text-sm text-muted-foreground">
              Seçkiyi, kanonu ve okumalarınızı sorabilir, okuma kaydettirebilirsiniz. Yapay zekânın açtığı eser ve kişi kaydı Onay kuyruğunda sizi bekler.
            </p>
            <ul className="space-y-1">
              {ORNEK_SORULAR.map((s) => (
                <li key={s}>
                  <Dugme tur="baglanti" className="text-left text-sm" onClick={() => p.ornekSec(s)}>
                    {s}
                  </Dugme>
                </li>
              ))}
            </ul>
          </div>
        ) : (
          ogeler.map((o) => <Oge key={o.anahtar} oge={o} kayitAc={p.kayitAc} />)
        )}
        {akan !== '' && <Markdown metin={akan} kayitAc={p.kayitAc} />}
        {p.durum.calisiyor && (
          <>
            {p.durum.aktifArac !== null && (
              <p className="flex items-center gap-2 text-sm text-muted-foreground">
                <Loader2 className="size-3.5 animate-spin" aria-hidden />
                {calisanAracMetni(p.durum.aktifArac.ad)}
              </p>
            )}
            {akan === '' && p.durum.aktifArac === null && (
              <DurumSatiri mesgul>{p.durum.bekleme !== null ? `Hız sınırı: ${p.durum.bekleme} sn bekleniyor…` : 'Yanıt bekleniyor…'}</DurumSatiri>
            )}
          </>
        )}
        {!p.durum.calisiyor && p.durum.not !== null && <p className="text-sm text-muted-foreground italic">{p.durum.not}</p>}
        {!p.durum.calisiyor && p.durum.hata !== null && (
          <div role="alert" className="space-y-2 rounded-md border border-destructive/40 bg-destructive/5 p-3 text-sm">
            <p className="text-destructive">{p.durum.hata}</p>
            <div className="flex gap-4">
              {p.durum.hataEylemi !== null && (
                <Dugme tur="baglanti" onClick={() => void disAdresiAc(p.durum.hataEylemi!.adres)}>
                  {p.durum.hataEylemi.etiket}
                </Dugme>
              )}
              <Dugme tur="baglanti" onClick={p.tekrarDene}>
                Yeniden dene
              </Dugme>
            </div>
          </div>
        )}
      </div>
    </div>
  );
}

// Past items never change; memoised so that streaming re-renders only the live part.
const Oge = memo(function Oge({ oge, kayitAc }: { oge: GosterimOgesi; kayitAc: KayitAc }) {
  switch (oge.tur) {
    case 'kullanici':
      return <div className="self-end rounded-lg bg-muted px-3 py-2 text-sm whitespace-pre-wrap">{oge.metin}</div>;
    case 'metin':
      return <Markdown metin={oge.metin} kayitAc={kayitAc} />;
    case 'not':
      return <p className="text-sm text-muted-foreground italic">{oge.metin}</p>;
    case 'arac':
      return <AracSatiri oge={oge} kayitAc={kayitAc} />;
  }
});

function AracSatiri({ oge, kayitAc }: { oge: Extract<GosterimOgesi, { tur: 'arac' }>; kayitAc: KayitAc }) {
  const { sekmeler } = useKabuk();
  const [acik, setAcik] = useState(false);
  const satir = aracSatiri(oge.cagri, oge.sonuc);
  const ayrinti = acik ? aracAyrintisi(oge.cagri, oge.sonuc) : null;
  return (
    <div className="text-sm">
      <div className="flex items-center gap-3">
        <button
          type="button"
          aria-expanded={acik}
          className={sinif('flex items-center gap-1 text-left', satir.hatali ? 'text-destructive' : 'text-muted-foreground')}
          onClick={() => setAcik(!acik)}
        >
          <ChevronDown className={sinif('size-3.5 shrink-0 transition-transform', !acik && '-rotate-90')} aria-hidden />
          {satir.metin}
        </button>
        {satir.hafiza && (
          <Dugme tur="baglanti" className="text-xs" onClick={(e) => sekmeler.ac(yol('ayarlar', { bolum: 'hafiza' }), e.ctrlKey || e.metaKey)}>
            Hafızayı aç
          </Dugme>
        )}
      </div>
      {satir.kayitlar.length > 0 && (
        <ul className="mt-1 ml-5 space-y-0.5">
          {satir.kayitlar.map((k) => (
            <li key={`${k.tur}-${k.id}`}>
              {k.etiket}:{' '}
              <button type="button" className="text-primary underline underline-offset-2" onClick={(e) => kayitAc(k.tur, k.id, e.ctrlKey || e.metaKey)}>
                {k.ad}
              </button>
            </li>
          ))}
        </ul>
      )}
      {ayrinti !== null && (
        <div className="mt-1 ml-5 space-y-1">
          <pre className="overflow-x-auto rounded-md bg-muted p-2 font-mono text-xs">{ayrinti.girdi}</pre>
          {ayrinti.sonuc !== null && <pre className="max-h-72 overflow-auto rounded-md bg-muted p-2 font-mono text-xs">{ayrinti.sonuc}</pre>}
        </div>
      )}
    </div>
  );
}

// ---- message box ----

interface MesajKutusuOzellikleri {
  metin: string;
  setMetin: (m: string) => void;
  kapali: string | null;
  calisiyor: boolean;
  secim: Secim | null;
  bag: SohbetBaglantilari;
  tercihModeller: Partial<Record<string, string>>;
  secimYap: (s: Secim) => void;
  gonder: () => void;
  durdur: () => void;
  ayarlar: (() => void) | null;
  baglantiEkle: () => void;
  // Inside another screen (the start screen's hero) the box has no bar of its own.
  gomulu?: boolean;
}

export function MesajKutusu(p: MesajKutusuOzellikleri) {
  const alan = useRef<HTMLTextAreaElement>(null);
  // One row high, growing with its content up to 192 pixels.
  useLayoutEffect(() => {
    const a = alan.current;
    if (!a) return;
    a.style.height = 'auto';
    a.style.height = `${Math.min(a.scrollHeight, 192)}px`;
  }, [p.metin]);
  const gonderilebilir = p.kapali === null && !p.calisiyor && p.secim !== null && p.metin.trim() !== '';
  const tus = (e: KeyboardEvent<HTMLTextAreaElement>) => {
    if (e.key !== 'Enter' || e.shiftKey || e.nativeEvent.isComposing) return;
    e.preventDefault();
    if (gonderilebilir) p.gonder();
  };
  return (
    <div className={p.gomulu ? '' : 'border-t border-border px-6 py-3'}>
      <div className={p.gomulu ? 'space-y-1.5' : 'mx-auto max-w-3xl space-y-1.5'}>
        <div className="flex items-end gap-2 rounded-lg border border-input bg-background p-2 focus-within:ring-2 focus-within:ring-ring/40">
          <textarea
            ref={alan}
            aria-label="Mesaj"
            rows={1}
            value={p.metin}
            disabled={p.kapali !== null}
            placeholder={p.kapali ?? 'Kasanıza sorun…'}
            className="max-h-48 min-h-8 flex-1 resize-none bg-transparent px-1 py-1 text-sm outline-none disabled:cursor-not-allowed"
            onChange={(e) => p.setMetin(e.target.value)}
            onKeyDown={tus}
          />
          {p.calisiyor ? (
            <Dugme tur="ikincil" onClick={p.durdur}>
              <Square className="size-3.5" aria-hidden />
              Durdur
            </Dugme>
          ) : (
            <Dugme onClick={p.gonder} disabled={!gonderilebilir}>
              <SendHorizontal className="size-3.5" aria-hidden />
              Gönder
            </Dugme>
          )}
        </div>
        <div className="flex flex-wrap items-center gap-x-2 gap-y-1 text-xs text-muted-foreground">
          {p.bag.bagli.length > 0 && <ModelSecici {...p} />}
          {p.secim !== null && (
            <>
              <span>{KISA_GIZLILIK[p.secim.saglayici]}</span>
              {p.secim.saglayici === 'chatgpt' && (
                <>
                  <span>·</span>
                  <Dugme tur="baglanti" className="text-xs" onClick={() => void disAdresiAc(CHATGPT_KULLANIM_SAYFASI)}>
                    Kullanımı yönet
                  </Dugme>
                </>
              )}
            </>
          )}
          {p.ayarlar !== null && (
            <Dugme tur="baglanti" className="text-xs" onClick={p.ayarlar}>
              Ayarlar → Yapay zekâ
            </Dugme>
          )}
        </div>
      </div>
    </div>
  );
}

function ModelSecici(p: MesajKutusuOzellikleri) {
  const [acik, setAcik] = useState(false);
  const modelAdi = (s: Secim) => p.bag.modeller[s.saglayici]?.find((m) => m.id === s.model)?.ad ?? s.model;
  const etiket = p.secim === null ? 'Model seçin' : `${gorunenAd(p.secim.saglayici)} · ${modelAdi(p.secim)}`;
  return (
    <AcilirPanel
      open={acik}
      onOpenChange={(a) => {
        setAcik(a);
        if (a) baglantiKaynagi().listeleriYukle();
      }}
    >
      <AcilirPanelTetigi asChild>
        <Dugme tur="hayalet" boyut="kucuk" className="text-xs">
          {etiket}
          <ChevronDown className="size-3" aria-hidden />
        </Dugme>
      </AcilirPanelTetigi>
      <AcilirPanelIcerigi className="max-h-96 w-72 overflow-y-auto p-1" aria-label="Model">
        {p.bag.bagli.map((s) => {
          const liste = p.bag.modeller[s];
          const secili = p.secim?.saglayici === s ? p.secim.model : secilenModel(p.tercihModeller[s], s, liste);
          const ogeler = liste === undefined ? (secili ? [{ id: secili, ad: secili }] : []) : gosterilenModeller(s, liste);
          return (
            <div key={s} role="group" aria-label={gorunenAd(s)} className="py-1">
              <p className="px-2 py-1 text-xs font-semibold text-muted-foreground">{gorunenAd(s)}</p>
              {ogeler.map((m) => (
                <button
                  key={m.id}
                  type="button"
                  aria-pressed={p.secim?.saglayici === s && p.secim.model === m.id}
                  className={sinif('block w-full rounded px-2 py-1 text-left text-sm hover:bg-muted', p.secim?.saglayici === s && p.secim.model === m.id && 'bg-secondary')}
                  onClick={() => {
                    p.secimYap({ saglayici: s, model: m.id });
                    setAcik(false);
                  }}
                >
                  {m.ad}
                </button>
              ))}
              {liste === undefined && <p className="px-2 py-1 text-xs text-muted-foreground">Liste yükleniyor…</p>}
            </div>
          );
        })}
        <hr className="my-1 border-border" />
        {TUM_SAGLAYICILAR.filter((s) => !p.bag.bagli.includes(s)).map((s) => (
          <p key={s} aria-disabled="true" className="px-2 py-1 text-sm text-muted-foreground">
            {`${gorunenAd(s)} · ${s === 'chatgpt' ? 'giriş yok' : 'anahtar yok'}`}
          </p>
        ))}
        <button
          type="button"
          className="block w-full rounded px-2 py-1 text-left text-sm hover:bg-muted"
          onClick={() => {
            setAcik(false);
            p.baglantiEkle();
          }}
        >
          Bağlantı ekle…
        </button>
      </AcilirPanelIcerigi>
    </AcilirPanel>
  );
}
