// The readings of this work, oldest first. The reading form stands above the list, for a new reading
// or the one being edited, so that it stays with the user's input even when the list changes under it.
import { Pencil, Plus, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { useTercihler } from '../../ayarlar/kanca';
import { Dugme, HataSatiri, OnayDiyalogu, sinif } from '../../bilesenler';
import { hataMetni } from '../../depo/hazirla';
import type { EserBaskisi, EserOkumasi } from '../../katalog/detay';
import { etiket, OKUMA_DURUMU_ETIKETLERI } from '../../katalog/gosterim';
import { okumaSil } from '../../katalog/yazma/okuma';
import type { Istemci } from '../../kopru/veritabani';
import { useKabuk } from '../baglam';
import { KayitBolumu, Yok } from '../kayit/yerlesim';
import { okumaBulunamadi, OkumaFormu } from './OkumaFormu';

// Which reading the form is open for: a new one, or the identifier of one being edited.
export type AcikOkuma = { tur: 'yeni' } | { tur: 'duzenle'; id: string } | null;

export interface OkumalarBolumuOzellikleri {
  eserId: string;
  okumalar: readonly EserOkumasi[];
  baskilar: readonly EserBaskisi[];
  acik: AcikOkuma;
  ac(acik: AcikOkuma): void;
  kasa: Istemci;
  yaz<R>(yazim: () => Promise<R>): Promise<R>;
}

function okumaSatiri(o: EserOkumasi, puanGorunur: boolean): string {
  const tarihler = `${o.baslangic ?? 'bilinmiyor'} – ${o.bitis ?? 'bilinmiyor'}`;
  const puan = puanGorunur && o.puan !== null ? ` · puan ${o.puan}` : '';
  return `${etiket(OKUMA_DURUMU_ETIKETLERI, o.durum)} · ${tarihler}${puan}`;
}

export function OkumalarBolumu({ eserId, okumalar, baskilar, acik, ac, kasa, yaz }: OkumalarBolumuOzellikleri) {
  const { tercihler: depo } = useKabuk();
  const { okumaAlanlari } = useTercihler(depo);
  // The identifier stays after the dialog closes, so its text does not change while it fades out.
  const [silinecek, setSilinecek] = useState<{ id: string; acik: boolean } | null>(null);
  const [hata, setHata] = useState<string | null>(null);

  const duzenlenen = acik?.tur === 'duzenle' ? acik.id : null;
  const form = (okumaId: string | null) => (
    <OkumaFormu key={okumaId ?? 'yeni'} eserId={eserId} baskilar={baskilar} okumaId={okumaId} kasa={kasa} yaz={yaz} kapat={() => ac(null)} />
  );

  const sil = async (id: string) => {
    setHata(null);
    try {
      const silindi = await yaz(() => kasa.islem((y) => okumaSil(y, id)));
      if (!silindi) setHata(okumaBulunamadi(id));
    } catch (e) {
      setHata(hataMetni(e));
    }
  };

  return (
    <KayitBolumu
      baslik="Okumalar"
      ozet={`${okumalar.length} kayıt`}
      data-bolum="okumalar"
      eylem={
        <Dugme tur="cerceve" boyut="kucuk" onClick={() => ac({ tur: 'yeni' })} disabled={acik !== null}>
          <Plus aria-hidden />
          Okuma ekle
        </Dugme>
      }
    >
      {acik && form(acik.tur === 'yeni' ? null : acik.id)}
      <HataSatiri>{hata}</HataSatiri>
      {okumalar.length === 0 && acik === null ? (
        <Yok />
      ) : (
        <ul className="flex flex-col divide-y divide-border/60">
          {okumalar.map((o) => (
            <li
              key={o.okuma_id}
              className={sinif('flex items-center gap-2 py-1.5 text-sm', duzenlenen === o.okuma_id && 'rounded-md bg-muted px-2')}
              data-okuma={o.okuma_id}
            >
              <span className="min-w-0 flex-1 tabular-nums">{okumaSatiri(o, okumaAlanlari.puan)}</span>
              <Dugme tur="hayalet" boyut="kucukSimge" aria-label="Okuma kaydını düzenle" title="Okuma kaydını düzenle" onClick={() => ac({ tur: 'duzenle', id: o.okuma_id })}>
                <Pencil className="size-3.5" aria-hidden />
              </Dugme>
              <Dugme tur="hayalet" boyut="kucukSimge" aria-label="Okuma kaydını sil" title="Okuma kaydını sil" onClick={() => setSilinecek({ id: o.okuma_id, acik: true })}>
                <Trash2 className="size-3.5" aria-hidden />
              </Dugme>
            </li>
          ))}
        </ul>
      )}
      <OnayDiyalogu
        acik={silinecek?.acik ?? false}
        acikDegisti={(a) => silinecek && setSilinecek({ ...silinecek, acik: a })}
        baslik="Okuma kaydı silinsin mi?"
        aciklama={`${silinecek?.id ?? ''} kalıcı olarak silinecek. Bu işlem geri alınamaz.`}
        onayMetni="Evet, sil"
        yikici
        onayla={() => silinecek && void sil(silinecek.id)}
      />
    </KayitBolumu>
  );
}
