// The backups section of the vault page: the list of backups, taking one, deleting one, and
// returning to one (listed or picked from a file) after comparing it with the current vault.
import { useCallback, useEffect, useId, useState } from 'react';
import {
  Dugme,
  DurumSatiri,
  HataSatiri,
  Kart,
  KartAciklamasi,
  KartBasligi,
  KartIcerigi,
  KartUst,
  OnayDiyalogu,
} from '../../bilesenler';
import { dosyaYolu } from '../../depo/ac';
import { asistaniKapat } from '../../asistan/yonetici';
import { kasaSayimi, yedegeDon, yedegiIncele, type YedekOzeti } from '../../depo/donus';
import { hataMetni } from '../../depo/hazirla';
import { yedekAl, yedekleriListele, type Yedek } from '../../depo/yedek';
import { boyutMetni, tarihMetni, turEtiketi } from '../../depo/yedek-adi';
import { cagir, cagriFonksiyonu, paneldenSec, type Yurutucu } from '../../kopru';
import { useKabuk } from '../baglam';
import { useKasaGorevi } from './kasa-gorevi';
import { dosyaAdi, karsilastirma, silmeMetni, yedekEtiketi, type SimdikiKasa } from './yedek-gosterimi';

type Liste = { durum: 'okunuyor' } | { durum: 'okunamadi' } | { durum: 'hazir'; yedekler: Yedek[] };

interface Donus {
  yol: string;
  etiket: string;
  ozet: YedekOzeti;
  simdiki: SimdikiKasa | null;
}

// The comparison must not stop a return: an unreadable current vault shows dashes.
async function simdikiKasa(y: Yurutucu): Promise<SimdikiKasa | null> {
  try {
    const sayim = await kasaSayimi(y);
    const [meta] = await y.sorgula<{ deger: unknown }>("SELECT deger FROM meta WHERE anahtar = 'sema_surumu'");
    return { ...sayim, semaSurumu: meta?.deger == null ? null : String(meta.deger) };
  } catch {
    return null;
  }
}

function Ozet({ liste }: { liste: Liste }) {
  if (liste.durum === 'okunamadi') return null;
  const metin =
    liste.durum === 'okunuyor'
      ? 'Yedekler okunuyor…'
      : liste.yedekler.length === 0
        ? 'Henüz yedek yok.'
        : `Son yedek: ${tarihMetni(liste.yedekler[0].an)}`;
  return <p data-yedek-ozeti>{metin}</p>;
}

function KarsilastirmaTablosu({ donus }: { donus: Donus }) {
  return (
    <table className="w-full text-sm" data-yedek-karsilastirmasi>
      <thead>
        <tr className="border-b border-border text-muted-foreground">
          <td />
          <th scope="col" className="py-1.5 text-right font-medium">
            Yedek
          </th>
          <th scope="col" className="py-1.5 text-right font-medium">
            Şimdiki
          </th>
        </tr>
      </thead>
      <tbody>
        {karsilastirma(donus.ozet, donus.simdiki).map((s) => (
          <tr key={s.ad} className="border-b border-border/60 last:border-b-0">
            <th scope="row" className="py-1.5 text-left font-normal text-muted-foreground">
              {s.ad}
            </th>
            <td className="w-24 py-1.5 text-right font-medium tabular-nums">{s.yedek}</td>
            <td className="w-24 py-1.5 text-right font-medium tabular-nums">{s.simdiki}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

export function Yedekler() {
  const { kasa } = useKabuk();
  const gorev = useKasaGorevi();
  const baslikId = useId();
  const [liste, setListe] = useState<Liste>({ durum: 'okunuyor' });
  const [mesgul, setMesgul] = useState(false);
  const [durum, setDurum] = useState<string | null>(null);
  const [hata, setHata] = useState<string | null>(null);
  const [donus, setDonus] = useState<Donus | null>(null);
  const [silinecek, setSilinecek] = useState<Yedek | null>(null);
  // Another task of the page (an export, the integrity check) holds these buttons too.
  const kilitli = mesgul || gorev.mesgul;

  const listeyiOku = useCallback(async () => {
    try {
      setListe({ durum: 'hazir', yedekler: await yedekleriListele() });
    } catch (e) {
      setListe({ durum: 'okunamadi' });
      setHata(hataMetni(e));
    }
  }, []);

  useEffect(() => {
    void listeyiOku();
  }, [listeyiOku]);

  // One action at a time: every button waits while one runs, and its failure lands in the error line.
  const calistir = (metin: string | null, is: () => Promise<void>) => gorev.yurut(() => calistirBurada(metin, is));
  const calistirBurada = async (metin: string | null, is: () => Promise<void>) => {
    setMesgul(true);
    setDurum(metin);
    setHata(null);
    try {
      await is();
    } catch (e) {
      setHata(hataMetni(e));
    } finally {
      setMesgul(false);
      setDurum(null);
    }
  };

  const incele = async (yol: string, etiket: string) => {
    const sonuc = await yedegiIncele(yol);
    if (sonuc.durum === 'ret') setHata(sonuc.mesaj);
    else setDonus({ yol, etiket, ozet: sonuc.ozet, simdiki: await simdikiKasa(kasa.kasa) });
  };

  const simdiYedekle = () =>
    calistir('Yedekleniyor…', async () => {
      try {
        await yedekAl(kasa.kasa, 'elle');
      } finally {
        await listeyiOku();
      }
    });

  const klasoruGoster = () => calistir(null, () => cagir('yedekler_klasorunu_goster'));

  const yedegiSec = (y: Yedek) =>
    calistir('Yedek inceleniyor…', async () => {
      const dizin = await cagir<string>('yol_yedekler');
      await incele(dosyaYolu(dizin, y.ad), yedekEtiketi(y));
    });

  const dosyadanDon = () =>
    calistir(null, async () => {
      const yol = await paneldenSec(cagriFonksiyonu(), 'dosya', 'Dönülecek kasayı seçin');
      if (yol === null) return;
      setDurum('Yedek inceleniyor…');
      await incele(yol, dosyaAdi(yol));
    });

  const don = (yol: string) => gorev.yurut(() => donBurada(yol));
  const donBurada = async (yol: string) => {
    setMesgul(true);
    setDurum('Yedeğe dönülüyor…');
    setHata(null);
    try {
      // The assistant's connection must not be writing while the vault's content is swapped.
      await asistaniKapat();
      await yedegeDon(kasa.kasa, yol);
    } catch (e) {
      setHata(`Dönülemedi, kasanız değişmedi: ${hataMetni(e)}`);
      setMesgul(false);
      setDurum(null);
      await listeyiOku();
      return;
    }
    // Every screen, cache and the opening checks start again on the returned vault.
    location.reload();
  };

  const sil = (y: Yedek) =>
    calistir(null, async () => {
      try {
        await cagir('yedek_sil', { ad: y.ad });
      } finally {
        await listeyiOku();
      }
    });

  return (
    <Kart role="region" aria-labelledby={baslikId}>
      <KartUst>
        <KartBasligi id={baslikId}>Yedekler</KartBasligi>
        <KartAciklamasi>
          Her gün ilk açılışta otomatik bir yedek alınır, son yedisi saklanır. Elle aldığınız yedekler siz silene kadar
          durur. Yedekler bu bilgisayarda, uygulamanın veri klasöründedir.
        </KartAciklamasi>
      </KartUst>
      <KartIcerigi className="flex flex-col gap-3">
        <Ozet liste={liste} />
        <div className="flex flex-wrap gap-2">
          <Dugme disabled={kilitli} onClick={simdiYedekle}>
            Şimdi yedekle
          </Dugme>
          <Dugme tur="cerceve" disabled={kilitli} onClick={klasoruGoster}>
            Yedekler klasörünü göster
          </Dugme>
        </div>
        {durum && <DurumSatiri mesgul>{durum}</DurumSatiri>}
        <HataSatiri>{hata}</HataSatiri>
        {liste.durum === 'hazir' && liste.yedekler.length > 0 && (
          <ul aria-label="Yedek listesi" className="divide-y divide-border rounded-lg border border-border">
            {liste.yedekler.map((y) => {
              const etiket = yedekEtiketi(y);
              return (
                <li key={y.ad} className="flex items-center gap-4 py-1.5 pr-2 pl-3" data-yedek={y.ad}>
                  <span className="w-36 shrink-0 font-medium tabular-nums">{tarihMetni(y.an)}</span>
                  <span className="min-w-0 flex-1 truncate text-muted-foreground">{turEtiketi(y.tur)}</span>
                  <span className="w-16 shrink-0 text-right text-muted-foreground tabular-nums">{boyutMetni(y.boyut)}</span>
                  <span className="flex shrink-0 gap-1">
                    <Dugme tur="cerceve" boyut="kucuk" disabled={kilitli} aria-label={`Dön: ${etiket}`} onClick={() => yedegiSec(y)}>
                      Dön…
                    </Dugme>
                    <Dugme tur="hayalet" boyut="kucuk" disabled={kilitli} aria-label={`Sil: ${etiket}`} onClick={() => setSilinecek(y)}>
                      Sil
                    </Dugme>
                  </span>
                </li>
              );
            })}
          </ul>
        )}
        <Dugme tur="baglanti" className="w-fit" disabled={kilitli} onClick={dosyadanDon}>
          Dosyadan dön…
        </Dugme>
      </KartIcerigi>

      <OnayDiyalogu
        acik={donus !== null}
        acikDegisti={(acik) => !acik && setDonus(null)}
        baslik="Bu yedeğe dönülsün mü?"
        aciklama={donus && `Kasanız ${donus.etiket} yedeğindeki haline döner.`}
        onayMetni="Dön"
        onayla={() => donus && void don(donus.yol)}
      >
        {donus && <KarsilastirmaTablosu donus={donus} />}
        <p className="text-sm text-muted-foreground">
          Şimdiki kasanızın yedeği alınır; istediğinizde ona geri dönebilirsiniz.
        </p>
      </OnayDiyalogu>

      <OnayDiyalogu
        acik={silinecek !== null}
        acikDegisti={(acik) => !acik && setSilinecek(null)}
        baslik="Bu yedek silinsin mi?"
        aciklama={silinecek && silmeMetni(silinecek)}
        onayMetni="Sil"
        yikici
        onayla={() => silinecek && void sil(silinecek)}
      />
    </Kart>
  );
}
