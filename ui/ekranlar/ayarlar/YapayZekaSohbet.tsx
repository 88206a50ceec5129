// The AI page's sections about the chats: the tokens of this month per provider, and deleting every
// chat. Both read through the chat connection's queue when the page opens; a failure shows an empty
// usage and no chats.
import { useCallback, useEffect, useState } from 'react';
import { gorunenAd } from '../../ag';
import { sohbette } from '../../asistan/baglanti';
import { ayAraligi, donemKullanimi, sohbetSayisi, tumSohbetleriSil, type KullanimSatiri } from '../../asistan/sohbetler';
import { sohbetYoneticisi } from '../../asistan/yonetici';
import { Dugme, OnayDiyalogu } from '../../bilesenler';
import { Bolum } from './ortak';

const BIR_ONDALIK = new Intl.NumberFormat('tr-TR', { maximumFractionDigits: 1 });

// Token counts as the page writes them: "950", "12,5 bin", "1,2 milyon".
export function belirtecSayisi(n: number): string {
  if (n < 1000) return BIR_ONDALIK.format(n);
  if (n < 1_000_000) return `${BIR_ONDALIK.format(n / 1000)} bin`;
  return `${BIR_ONDALIK.format(n / 1_000_000)} milyon`;
}

export function kullanimSatiri(k: KullanimSatiri): string {
  return `${gorunenAd(k.saglayici)} · giriş ${belirtecSayisi(k.giris)} (önbellekten ${belirtecSayisi(k.onbellek)}) · çıkış ${belirtecSayisi(k.cikis)}`;
}

export function SohbetKullanimi() {
  const [satirlar, setSatirlar] = useState<KullanimSatiri[] | null>(null);
  useEffect(() => {
    const { baslangic, bitis } = ayAraligi();
    let gecerli = true;
    sohbette((i) => donemKullanimi(i, baslangic, bitis)).then(
      (s) => gecerli && setSatirlar(s),
      () => gecerli && setSatirlar([]),
    );
    return () => {
      gecerli = false;
    };
  }, []);
  return (
    <Bolum baslik="Kullanım (bu ay)" aciklama="Sağlayıcıya giden ve gelen belirteç sayısı. Ücret sağlayıcının sayfasında görünür.">
      {satirlar === null ? (
        <p className="text-sm text-muted-foreground">Okunuyor…</p>
      ) : satirlar.length === 0 ? (
        <p className="text-sm text-muted-foreground">Bu ay sohbet yok.</p>
      ) : (
        <ul className="flex flex-col gap-1 text-sm tabular-nums" data-kullanim>
          {satirlar.map((k) => (
            <li key={k.saglayici}>{kullanimSatiri(k)}</li>
          ))}
        </ul>
      )}
    </Bolum>
  );
}

export function SohbetGecmisi() {
  const [sayi, setSayi] = useState(0);
  const [acik, setAcik] = useState(false);
  const oku = useCallback(() => {
    sohbette((i) => sohbetSayisi(i)).then(setSayi, () => setSayi(0));
  }, []);
  useEffect(oku, [oku]);

  // Running chats stop first: nothing may still be writing into a chat being deleted.
  const hepsiniSil = async () => {
    setAcik(false);
    const y = sohbetYoneticisi();
    await y.hepsiniDurdur();
    await sohbette((i) => tumSohbetleriSil(i)).catch(() => undefined);
    y.listeSayaciniArtir();
    oku();
  };

  return (
    <Bolum baslik="Sohbet geçmişi" aciklama={`${sayi} sohbet kasada.`}>
      <OnayDiyalogu
        acik={acik}
        acikDegisti={setAcik}
        tetik={
          <Dugme tur="cerceve" className="w-fit" disabled={sayi === 0}>
            Bütün sohbetleri sil
          </Dugme>
        }
        baslik="Bütün sohbetler silinsin mi?"
        aciklama={
          <>
            {sayi} sohbetin bütün mesajları silinir; bu işlem <strong>geri alınamaz</strong>. Sohbetlerin yazdığı okuma, kayıt ve
            hafıza notları yerinde kalır. Yedeklerdeki kopyalar yedeklerle birlikte gider.
          </>
        }
        vazgecMetni="Vazgeç"
        onayMetni="Evet, hepsini sil"
        yikici
        onayla={() => void hepsiniSil()}
      />
    </Bolum>
  );
}
