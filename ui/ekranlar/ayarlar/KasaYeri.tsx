// The vault location section of the vault page: where the vault is, revealing it, moving it to a
// folder of the user's choice and back. A move ends in a whole reload, since the host closes the
// vault connection and the vault must open again from its new place.
import { useEffect, useId, useState } from 'react';
import { asistaniKapat } from '../../asistan/yonetici';
import {
  Dugme,
  DurumSatiri,
  HataSatiri,
  Kart,
  KartBasligi,
  KartIcerigi,
  KartUst,
  OnayDiyalogu,
} from '../../bilesenler';
import { hataMetni } from '../../depo/hazirla';
import { yedekAl } from '../../depo/yedek';
import { gecerliYol, yol } from '../../kabuk';
import { cagir, cagriFonksiyonu, paneldenSec } from '../../kopru';
import { useKabuk, useSekme } from '../baglam';
import { useKasaGorevi } from './kasa-gorevi';
import {
  kisaYol,
  onayMetinleri,
  tasimaUygunlugu,
  type ClaudeDurumOzeti,
  type KasaKonumBilgisi,
} from './kasa-yeri';

interface TasimaReddi {
  kod: string;
  ileti: string;
}

// undefined while the answer is awaited, null when it could not be had.
type Okunan<T> = T | null | undefined;

export function KasaYeri() {
  const { kasa, sekmeler } = useKabuk();
  // A move waits for the page's other vault tasks, and they wait for it.
  const gorev = useKasaGorevi();
  const sekme = useSekme();
  const baslikId = useId();
  const [konum, setKonum] = useState<Okunan<KasaKonumBilgisi>>(undefined);
  const [claude, setClaude] = useState<Okunan<ClaudeDurumOzeti>>(undefined);
  const [durum, setDurum] = useState<string | null>(null);
  const [seciliyor, setSeciliyor] = useState(false);
  const [hata, setHata] = useState<string | null>(null);
  // The confirmation's target: a folder, or null for moving back; undefined when closed.
  const [onay, setOnay] = useState<string | null | undefined>(undefined);

  useEffect(() => {
    let gecersiz = false;
    cagir<KasaKonumBilgisi>('kasa_bilgisi').then(
      (k) => !gecersiz && setKonum(k),
      () => !gecersiz && setKonum(null),
    );
    cagir<ClaudeDurumOzeti>('claude_durumu').then(
      (c) => !gecersiz && setClaude(c),
      () => !gecersiz && setClaude(null),
    );
    return () => {
      gecersiz = true;
    };
  }, []);

  const okundu = konum !== undefined && claude !== undefined;
  const uygunluk = okundu ? tasimaUygunlugu(konum, claude) : null;
  const kapali = !uygunluk?.uygun || durum !== null || seciliyor || gorev.mesgul;

  const goster = () => {
    setHata(null);
    cagir('kasa_klasorunu_goster').catch((e) => setHata(hataMetni(e)));
  };

  const tasiSec = async () => {
    setHata(null);
    setSeciliyor(true);
    try {
      const hedef = await paneldenSec(cagriFonksiyonu(), 'klasor', 'Kasanın taşınacağı klasörü seçin');
      if (hedef === null) return;
      const red = await cagir<TasimaReddi | null>('kasa_tasima_denetle', { hedef });
      if (red !== null) setHata(red.ileti);
      else setOnay(hedef);
    } catch (e) {
      setHata(hataMetni(e));
    } finally {
      setSeciliyor(false);
    }
  };

  const tasi = (hedef: string | null) => gorev.yurut(() => tasiBurada(hedef));
  const tasiBurada = async (hedef: string | null) => {
    setOnay(undefined);
    setHata(null);
    setDurum('Kasa taşınıyor…');
    try {
      await yedekAl(kasa.kasa, 'tasima-oncesi');
      // Assistant conversations write through their own connection, which must not outlive the move.
      await asistaniKapat();
      await cagir('kasayi_tasi', { hedef });
    } catch (e) {
      setHata(`Taşınamadı, kasa yerinde: ${hataMetni(e)}`);
      setDurum(null);
      return;
    }
    // The host has closed the vault connection: everything opens again from the new place.
    location.reload();
  };

  const yapayZekaAyarlari = () =>
    sekmeler.yerindeGuncelle(sekme.id, yol('ayarlar', { ...gecerliYol(sekme).parametreler, bolum: 'yapay-zeka' }));

  const metin = onay === undefined ? null : onayMetinleri(onay);

  return (
    <Kart role="region" aria-labelledby={baslikId} data-kasa-yeri>
      <KartUst>
        <KartBasligi id={baslikId}>Kasanın yeri</KartBasligi>
      </KartUst>
      <KartIcerigi className="flex flex-col gap-3">
        <div className="flex flex-col gap-1">
          <p className="font-mono text-sm break-all" data-kasa-yolu>
            {konum ? kisaYol(konum.yol) : konum === null ? '—' : '\u00a0'}
          </p>
          {konum?.isaretli && <p className="text-sm text-muted-foreground">Kasa varsayılan yerinden taşınmış.</p>}
        </div>
        <div className="flex flex-wrap gap-2">
          <Dugme tur="cerceve" onClick={goster}>
            Dosya yöneticisinde göster
          </Dugme>
          <Dugme tur="cerceve" disabled={kapali} onClick={() => void tasiSec()}>
            Taşı…
          </Dugme>
          {konum?.isaretli && (
            <Dugme tur="cerceve" disabled={kapali} onClick={() => setOnay(null)}>
              Varsayılan yere geri taşı
            </Dugme>
          )}
        </div>
        {uygunluk?.not && (
          <p className="text-sm text-muted-foreground" data-tasima-notu>
            {uygunluk.not}
            {uygunluk.yapayZekaBaglantisi && (
              <>
                {' '}
                <Dugme tur="baglanti" className="inline h-auto p-0" onClick={yapayZekaAyarlari}>
                  Yapay zekâ
                </Dugme>
              </>
            )}
          </p>
        )}
        {durum && <DurumSatiri mesgul>{durum}</DurumSatiri>}
        <HataSatiri>{hata}</HataSatiri>
      </KartIcerigi>

      <OnayDiyalogu
        acik={onay !== undefined}
        acikDegisti={(acik) => !acik && setOnay(undefined)}
        baslik={metin?.baslik ?? ''}
        aciklama={metin?.metin}
        onayMetni="Taşı"
        onayla={() => onay !== undefined && void tasi(onay)}
      >
        <div className="flex flex-col gap-2 text-sm text-muted-foreground">
          <p>
            Kasa eşitlenen bir klasöre (iCloud, Dropbox) konmaz: eşitleme istemcisi açık bir veritabanı dosyasını
            bozabilir. İki makine için dışa aktarımı kullanın.
          </p>
          <p>Kasa çıkarılabilir bir diskteyse, disk takılı değilken Tomril açılmaz ve bunu söyler.</p>
        </div>
      </OnayDiyalogu>
    </Kart>
  );
}
