// The editions that contain this work. The edition form stands above the list, for a new edition or
// the one being edited, so that it stays with the user's input even when the list changes under it.
import { Plus } from 'lucide-react';
import { useState } from 'react';
import { Dugme, HataSatiri, OnayDiyalogu, sinif } from '../../bilesenler';
import { hataMetni } from '../../depo/hazirla';
import type { EserBaskisi } from '../../katalog/detay';
import { etiket, FORMAT_ETIKETLERI, SAHIPLIK_ETIKETLERI, sayiMetni, yilMetni, zorlukMetni } from '../../katalog/gosterim';
import { onayla } from '../../katalog/onay';
import { baskiSil } from '../../katalog/yazma/silme';
import type { Istemci } from '../../kopru/veritabani';
import { BaskiFormu } from '../form/BaskiFormu';
import { KayitBolumu, Yok } from '../kayit/yerlesim';

type AcikBaski = { tur: 'yeni' } | { tur: 'duzenle'; id: string } | null;

function baskiSatiri(b: EserBaskisi): string {
  const parcalar = [
    b.yayinevi.trim() || 'bilinmiyor',
    yilMetni(b.yayin_yili),
    etiket(FORMAT_ETIKETLERI, b.format),
    b.sayfa === null ? null : `${sayiMetni(b.sayfa)} s.`,
    b.cevirmenler ? `çev. ${b.cevirmenler}` : null,
    etiket(SAHIPLIK_ETIKETLERI, b.sahiplik) ?? 'sahiplik bilinmiyor',
    b.z_dil === null ? null : `dil zorluğu ${zorlukMetni(b.z_dil)}`,
    b.dogrulandi ? null : 'onay bekliyor',
  ];
  return parcalar.filter((p) => p !== null).join(' · ');
}

export interface BaskilarBolumuOzellikleri {
  eserId: string;
  eserBasligi: string;
  baskilar: readonly EserBaskisi[];
  kasa: Istemci;
  yaz<R>(yazim: () => Promise<R>): Promise<R>;
}

export function BaskilarBolumu({ eserId, eserBasligi, baskilar, kasa, yaz }: BaskilarBolumuOzellikleri) {
  const [acik, setAcik] = useState<AcikBaski>(null);
  const [silinecek, setSilinecek] = useState<{ baski: EserBaskisi; acik: boolean } | null>(null);
  // Error texts of the last action, by edition.
  const [hatalar, setHatalar] = useState<Record<string, string[]>>({});

  const eylem = async (id: string, is: () => Promise<string[]>) => {
    setHatalar((h) => ({ ...h, [id]: [] }));
    let mesajlar: string[];
    try {
      mesajlar = await yaz(is);
    } catch (e) {
      mesajlar = [hataMetni(e)];
    }
    setHatalar((h) => ({ ...h, [id]: mesajlar }));
  };
  const baskiyiOnayla = (id: string) =>
    eylem(id, async () => {
      await kasa.islem((y) => onayla(y, 'baski', id));
      return [];
    });
  const sil = (id: string) =>
    eylem(id, async () => {
      const sonuc = await baskiSil(kasa, id);
      return sonuc.durum === 'silindi' ? [] : sonuc.bulgular.map((b) => b.mesaj);
    });

  const form = (baskiId?: string) => (
    <BaskiFormu
      key={baskiId ?? 'yeni'}
      eserId={eserId}
      eserBasligi={eserBasligi}
      baskiId={baskiId}
      kapat={() => setAcik(null)}
      // The form announces the vault change itself, which re-reads this page.
      kaydedildi={() => setAcik(null)}
    />
  );

  return (
    <KayitBolumu
      baslik="Baskılar"
      ozet={sayiMetni(baskilar.length)}
      data-bolum="baskilar"
      eylem={
        <Dugme tur="cerceve" boyut="kucuk" onClick={() => setAcik({ tur: 'yeni' })} disabled={acik !== null}>
          <Plus aria-hidden />
          Baskı ekle
        </Dugme>
      }
    >
      {acik && form(acik.tur === 'yeni' ? undefined : acik.id)}
      {baskilar.length === 0 && acik === null ? (
        <Yok />
      ) : (
        <ul className="flex flex-col divide-y divide-border/60">
          {baskilar.map((b) => (
            <li
              key={b.baski_id}
              className={sinif('flex flex-col gap-1 py-2', acik?.tur === 'duzenle' && acik.id === b.baski_id && 'rounded-md bg-muted px-2')}
              data-baski={b.baski_id}
            >
              <div className="flex flex-wrap items-start gap-x-3 gap-y-1">
                <div className="min-w-0 flex-1">
                  <p className="text-sm font-medium">{b.baslik}</p>
                  <p className="text-sm text-muted-foreground">{baskiSatiri(b)}</p>
                </div>
                <div className="flex shrink-0 gap-1">
                  {!b.dogrulandi && (
                    <Dugme tur="cerceve" boyut="kucuk" aria-label="Baskıyı onayla" onClick={() => void baskiyiOnayla(b.baski_id)}>
                      Onayla
                    </Dugme>
                  )}
                  <Dugme tur="hayalet" boyut="kucuk" aria-label="Baskıyı düzenle" onClick={() => setAcik({ tur: 'duzenle', id: b.baski_id })}>
                    Düzenle
                  </Dugme>
                  <Dugme tur="hayalet" boyut="kucuk" aria-label="Baskıyı sil" onClick={() => setSilinecek({ baski: b, acik: true })}>
                    Sil
                  </Dugme>
                </div>
              </div>
              {hatalar[b.baski_id]?.map((m, i) => (
                <HataSatiri key={i}>{m}</HataSatiri>
              ))}
            </li>
          ))}
        </ul>
      )}
      <OnayDiyalogu
        acik={silinecek?.acik ?? false}
        acikDegisti={(a) => silinecek && setSilinecek({ ...silinecek, acik: a })}
        baslik="Baskı silinsin mi?"
        aciklama={silinecek?.baski.baslik}
        onayMetni="Evet, sil"
        yikici
        onayla={() => silinecek && void sil(silinecek.baski.baski_id)}
      />
    </KayitBolumu>
  );
}
