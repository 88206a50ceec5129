// Candidate duplicates: each open pair with the user's record beside the core one, merged after a
// confirmation or marked different at once, each decision in one transaction.
import { useEffect, useState } from 'react';
import { yerelTarih } from '../../ayarlar';
import { Dugme, IletiSatiri, OnayDiyalogu, Rozet } from '../../bilesenler';
import { hataMetni } from '../../depo/hazirla';
import { acikEsler, type AcikEs } from '../../katalog/acik-esler';
import { birlestir, farkliIsaretle } from '../../katalog/birlestirme';
import { sayiMetni, yilMetni } from '../../katalog/gosterim';
import type { Yurutucu } from '../../kopru/veritabani';
import { yol } from '../../kabuk';
import { useKabuk, useKasaSurumu } from '../baglam';
import { BilgiPaneli, YukleniyorPaneli } from '../liste/DurumPaneli';

export const ES_SINIRI = 200;

type Hal = { tur: 'yukleniyor' } | { tur: 'hata'; metin: string } | { tur: 'hazir'; satirlar: AcikEs[]; toplam: number };

const ORTAK_NOKTA = 'Sizin kaydınız silinmez, emekliye ayrılır; açılırsa seçki kaydına yönlendirir.';
const BIRLESME_NOKTALARI: Readonly<Record<AcikEs['tur'], readonly string[]>> = {
  eser: [
    'Okumalarınız, baskılarınız ve kütüphane işaretiniz seçki kaydına geçer.',
    'Sizin kaydınıza verilen ilişkiler ve kanon satırları da seçki kaydına bağlanır.',
    ORTAK_NOKTA,
  ],
  kisi: ['Sizin eserlerinizdeki yazarlığı, baskılardaki çevirmenliği ve kanonu seçki kişisine geçer.', ORTAK_NOKTA],
};

const esAnahtari = (e: Pick<AcikEs, 'yerel_id' | 'cekirdek_id'>) => `${e.yerel_id}>${e.cekirdek_id}`;

function useAcikEsler(): Hal {
  const { kasa } = useKabuk();
  const surum = useKasaSurumu();
  const [hal, setHal] = useState<Hal>({ tur: 'yukleniyor' });
  useEffect(() => {
    let gecerli = true;
    // A re-read keeps the old rows on screen until the new ones are there.
    acikEsler(kasa.kasa, { limit: ES_SINIRI }).then(
      (s) => gecerli && setHal({ tur: 'hazir', ...s }),
      (e) => gecerli && setHal({ tur: 'hata', metin: hataMetni(e) }),
    );
    return () => {
      gecerli = false;
    };
  }, [kasa, surum]);
  return hal;
}

export function OlasiEsler() {
  const { kasa, sekmeler, izleyici } = useKabuk();
  const hal = useAcikEsler();
  const [hata, setHata] = useState<string | null>(null);
  const [mesgul, setMesgul] = useState(false);
  const [soru, setSoru] = useState<AcikEs | null>(null);

  const karar = async (is: (y: Yurutucu) => Promise<unknown>) => {
    setMesgul(true);
    setHata(null);
    try {
      await kasa.kasa.islem(is);
      izleyici.duyur();
    } catch (e) {
      // A refused check rolled everything back; its coded text says why.
      setHata(hataMetni(e));
    } finally {
      setMesgul(false);
    }
  };

  const birlestirOnay = () => {
    const e = soru;
    setSoru(null);
    if (e) void karar((y) => birlestir(y, { tur: e.tur, yerelId: e.yerel_id, cekirdekId: e.cekirdek_id, bugun: yerelTarih() }));
  };

  const kayitAc = (tur: AcikEs['tur'], id: string) => sekmeler.ac(yol(tur, { id }));

  return (
    <div className="flex min-h-0 flex-1 flex-col">
      <div className="flex min-h-9 shrink-0 items-center gap-3 border-b border-border px-5 text-xs text-muted-foreground">
        {hal.tur === 'hazir' && hal.toplam > 0 && (
          <span data-sayim className="tabular-nums">{`${sayiMetni(hal.toplam)} eş karar bekliyor`}</span>
        )}
        <IletiSatiri hata className="min-h-0 flex-1 text-xs" data-es-hatasi>
          {hata}
        </IletiSatiri>
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto">
        {hal.tur === 'yukleniyor' && <YukleniyorPaneli metin="Olası eşler yükleniyor…" />}
        {hal.tur === 'hata' && <BilgiPaneli baslik="Liste okunamadı" hata={hal.metin} />}
        {hal.tur === 'hazir' && hal.satirlar.length === 0 && (
          <BilgiPaneli baslik="Karar bekleyen eş yok" data-durum="bos">
            <p className="text-muted-foreground">
              Eklediğiniz bir kayıt seçkide de varsa burada sorulur; hiçbir şey sormadan birleştirilmez.
            </p>
          </BilgiPaneli>
        )}
        {hal.tur === 'hazir' && hal.satirlar.length > 0 && (
          <ul aria-label="Olası eşler" className="flex flex-col">
            {hal.satirlar.map((e) => (
              <li
                key={esAnahtari(e)}
                data-es={esAnahtari(e)}
                className="flex flex-wrap items-center gap-4 border-b border-border/70 px-5 py-3"
              >
                <EsBlogu baslik="Sizin kaydınız" ad={e.yerel_ad} yazarlar={e.yerel_yazarlar} yil={e.yerel_yil} ac={() => kayitAc(e.tur, e.yerel_id)} />
                <NedenRozeti neden={e.neden} />
                <EsBlogu baslik="Seçkide" ad={e.cekirdek_ad} yazarlar={e.cekirdek_yazarlar} yil={e.cekirdek_yil} ac={() => kayitAc(e.tur, e.cekirdek_id)} />
                <div className="ml-auto flex shrink-0 items-center gap-2">
                  <Dugme boyut="kucuk" disabled={mesgul} onClick={() => setSoru(e)}>
                    Aynı — birleştir
                  </Dugme>
                  <Dugme tur="cerceve" boyut="kucuk" disabled={mesgul} onClick={() => void karar((y) => farkliIsaretle(y, e.yerel_id, e.cekirdek_id))}>
                    Farklı
                  </Dugme>
                </div>
              </li>
            ))}
          </ul>
        )}
      </div>
      <OnayDiyalogu
        acik={soru !== null}
        acikDegisti={(a) => !a && setSoru(null)}
        baslik={soru ? `"${soru.yerel_ad}" seçkideki "${soru.cekirdek_ad}" ile birleştirilsin mi?` : ''}
        onayMetni="Birleştir"
        onayla={birlestirOnay}
      >
        {soru && (
          <ul className="flex list-disc flex-col gap-1.5 pl-5 text-sm text-muted-foreground marker:text-outline" data-birlesme-noktalari>
            {BIRLESME_NOKTALARI[soru.tur].map((n) => (
              <li key={n}>{n}</li>
            ))}
          </ul>
        )}
      </OnayDiyalogu>
    </div>
  );
}

function EsBlogu({ baslik, ad, yazarlar, yil, ac }: { baslik: string; ad: string; yazarlar: string | null; yil: number | null; ac: () => void }) {
  const satir = [yazarlar, yil === null ? null : yilMetni(yil)].filter((p): p is string => !!p).join(' · ');
  return (
    <div className="flex min-w-48 flex-1 basis-56 flex-col gap-0.5" data-es-blogu={baslik}>
      <span className="text-[11px] font-medium tracking-wide text-muted-foreground uppercase">{baslik}</span>
      <button
        type="button"
        onClick={ac}
        className="w-fit max-w-full truncate text-left font-serif text-[15px] font-medium outline-none hover:text-primary focus-visible:underline"
      >
        {ad}
      </button>
      {satir && <span className="truncate text-xs text-muted-foreground">{satir}</span>}
    </div>
  );
}

function NedenRozeti({ neden }: { neden: AcikEs['neden'] }) {
  return neden === 'wikidata' ? (
    <Rozet tur="vurgu" title="Aynı Wikidata kimliği" data-neden="wikidata">
      Wikidata
    </Rozet>
  ) : (
    <Rozet tur="cerceve" title="Başlık ya da ad benzer, yıl yakın" data-neden="benzerlik">
      benzer
    </Rozet>
  );
}
