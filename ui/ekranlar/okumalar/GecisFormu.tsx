// The inline form of one action on one reading: its date, scores or page, "Kaydet" and "Vazgeç".
// Findings stay in the form under their fields; a stale list and a success are handed up.
import { useId, useState, type FormEvent, type KeyboardEvent } from 'react';
import type { OkumaAlanlari } from '../../ayarlar';
import { Dugme, Etiket, Girdi, HataSatiri, TarihGirdisi } from '../../bilesenler';
import {
  formVarsayilanlari,
  GECIS_TANIMLARI,
  gecisUygula,
  type FormAlani,
  type Gecis,
  type GecisDegerleri,
  type GecisSonucu,
  type OkumaSatiri,
} from '../../katalog/okuma-gunlugu';
import type { Istemci } from '../../kopru/veritabani';
import { Bulgular } from '../kayit/Bulgular';

type Geri = Extract<GecisSonucu, { tur: 'gecersiz' | 'hata' }> | null;

const ETIKETLER: Record<Exclude<FormAlani, 'tarih'>, string> = {
  puan: 'Puan (1–10)',
  algilanan_zorluk: 'Algılanan zorluk (1–10)',
  birakma_sayfasi: 'Kaldığı sayfa',
};

// Fields the preference may hide; a hidden one still sends its stored value.
function gorunurMu(alan: FormAlani, alanlar: OkumaAlanlari): boolean {
  return alan === 'puan' || alan === 'algilanan_zorluk' ? alanlar[alan] : true;
}

export interface GecisFormuOzellikleri {
  kasa: Istemci;
  satir: OkumaSatiri;
  gecis: Gecis;
  alanlar: OkumaAlanlari;
  bugun: string;
  onVazgec(): void;
  // The reading moved on or vanished behind the list's back.
  onBayat(): void;
  onYazildi(): void;
}

export function GecisFormu({ kasa, satir, gecis, alanlar, bugun, onVazgec, onBayat, onYazildi }: GecisFormuOzellikleri) {
  const tanim = GECIS_TANIMLARI[gecis];
  const [degerler, setDegerler] = useState<GecisDegerleri>(() => formVarsayilanlari(satir, gecis, bugun));
  const [geri, setGeri] = useState<Geri>(null);
  const [kaydediliyor, setKaydediliyor] = useState(false);
  const kimlik = useId();

  const kaydet = async (e: FormEvent) => {
    e.preventDefault();
    if (kaydediliyor) return;
    setKaydediliyor(true);
    const sonuc = await gecisUygula(kasa, satir.okuma_id, gecis, degerler);
    setKaydediliyor(false);
    if (sonuc.tur === 'yazildi') onYazildi();
    else if (sonuc.tur === 'bulunamadi' || sonuc.tur === 'izinsiz') onBayat();
    else setGeri(sonuc);
  };

  const vazgecTusu = (e: KeyboardEvent) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      onVazgec();
    }
  };

  const alanBulgulari = (alan: FormAlani) => (geri?.tur === 'gecersiz' ? geri.alanlar[alan] : undefined);
  const alanlarim = tanim.alanlar.filter((a) => gorunurMu(a, alanlar));

  return (
    <form
      onSubmit={kaydet}
      onKeyDown={vazgecTusu}
      aria-label={tanim.etiket}
      data-gecis-formu={gecis}
      className="mt-3 flex flex-col gap-3 rounded-lg border border-border bg-muted/40 p-3"
    >
      <div className="flex flex-wrap items-start gap-3">
        {alanlarim.map((alan, i) => {
          const id = `${kimlik}-${alan}`;
          const bulgular = alanBulgulari(alan);
          const tarih = alan === 'tarih';
          const ortak = {
            id,
            name: alan,
            autoFocus: i === 0,
            'aria-invalid': bulgular ? true : undefined,
            'aria-describedby': bulgular ? `${id}-bulgu` : undefined,
          };
          return (
            <div key={alan} className={tarih ? 'flex w-40 flex-col gap-1.5' : 'flex w-44 flex-col gap-1.5'}>
              <Etiket htmlFor={id} className="text-xs text-muted-foreground">
                {tarih ? (tanim.tarihAlani === 'baslangic' ? 'Başlangıç' : 'Bitiş') : ETIKETLER[alan as Exclude<FormAlani, 'tarih'>]}
              </Etiket>
              {tarih ? (
                <TarihGirdisi
                  {...ortak}
                  deger={degerler.tarih}
                  degisti={(t) => setDegerler((d) => ({ ...d, tarih: t }))}
                />
              ) : (
                <Girdi
                  {...ortak}
                  inputMode="numeric"
                  autoComplete="off"
                  value={degerler[alan]}
                  onChange={(e) => setDegerler((d) => ({ ...d, [alan]: e.target.value }))}
                />
              )}
              <Bulgular bulgular={bulgular} id={`${id}-bulgu`} />
            </div>
          );
        })}
      </div>
      {geri?.tur === 'gecersiz' && <Bulgular bulgular={geri.genel} />}
      <HataSatiri>{geri?.tur === 'hata' ? `Kaydedilemedi: ${geri.metin}` : null}</HataSatiri>
      <div className="flex items-center gap-2">
        <Dugme type="submit" boyut="kucuk" disabled={kaydediliyor}>
          Kaydet
        </Dugme>
        <Dugme tur="hayalet" boyut="kucuk" onClick={onVazgec}>
          Vazgeç
        </Dugme>
      </div>
    </form>
  );
}
