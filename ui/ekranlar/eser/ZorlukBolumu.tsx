// The work's three difficulty scores with their sources; the user may set their own on a local work.
import { useLayoutEffect, useRef, useState } from 'react';
import { Dugme, HataSatiri, ZorlukCubugu } from '../../bilesenler';
import { hataMetni } from '../../depo/hazirla';
import { etiket, PUAN_KAYNAGI_ETIKETLERI, zorlukMetni } from '../../katalog/gosterim';
import type { EserKaydi } from '../../katalog/kayitlar';
import { zorlukHataMetni, zorlukPuaniYaz, type ZorlukAlani } from '../../katalog/yazma/zorluk';
import type { Istemci } from '../../kopru/veritabani';
import { KayitBolumu } from '../kayit/yerlesim';
import { PuanSecici } from './PuanSecici';

const SATIRLAR: readonly { alan: ZorlukAlani; kaynak: `${ZorlukAlani}_kaynak`; etiket: string }[] = [
  { alan: 'z_soyutluk', kaynak: 'z_soyutluk_kaynak', etiket: 'Soyutluk' },
  { alan: 'z_yapi', kaynak: 'z_yapi_kaynak', etiket: 'Yapı' },
  { alan: 'z_on_bilgi', kaynak: 'z_on_bilgi_kaynak', etiket: 'Ön bilgi' },
];

export interface ZorlukBolumuOzellikleri {
  eser: EserKaydi;
  zGenel: number | null;
  duzenlenebilir: boolean;
  kasa: Istemci;
  yaz<R>(yazim: () => Promise<R>): Promise<R>;
}

export function ZorlukBolumu({ eser, zGenel, duzenlenebilir, kasa, yaz }: ZorlukBolumuOzellikleri) {
  return (
    <KayitBolumu baslik="Zorluk" ozet={`genel ${zorlukMetni(zGenel)} · hesaplanan`} data-bolum="zorluk">
      <div className="flex flex-col divide-y divide-border/60">
        {SATIRLAR.map((s) => (
          <ZorlukSatiri
            key={s.alan}
            etiket={s.etiket}
            deger={eser[s.alan]}
            kaynak={eser[s.kaynak]}
            duzenlenebilir={duzenlenebilir}
            kaydet={(deger) =>
              yaz(async () => {
                try {
                  return zorlukHataMetni(await kasa.islem((y) => zorlukPuaniYaz(y, eser.id, s.alan, deger)), eser.id);
                } catch (e) {
                  return `Puan yazılamadı: ${hataMetni(e)}`;
                }
              })
            }
          />
        ))}
      </div>
    </KayitBolumu>
  );
}

interface ZorlukSatiriOzellikleri {
  etiket: string;
  deger: number | null;
  kaynak: string | null;
  duzenlenebilir: boolean;
  // Answers the error text, or null when the score was written.
  kaydet(deger: number | null): Promise<string | null>;
}

function ZorlukSatiri({ etiket: ad, deger, kaynak, duzenlenebilir, kaydet }: ZorlukSatiriOzellikleri) {
  const [acik, setAcik] = useState(false);
  const [mesgul, setMesgul] = useState(false);
  const [hata, setHata] = useState<string | null>(null);
  const duzenle = useRef<HTMLButtonElement>(null);
  // On closing, the focus goes back to the button the editor was opened from, once it is there again.
  const odakGeriDonsun = useRef(false);
  useLayoutEffect(() => {
    if (acik || !odakGeriDonsun.current) return;
    odakGeriDonsun.current = false;
    duzenle.current?.focus();
  }, [acik]);

  const kapat = () => {
    odakGeriDonsun.current = true;
    setAcik(false);
  };
  const sec = async (yeni: number | null) => {
    setMesgul(true);
    setHata(null);
    const metin = await kaydet(yeni);
    setMesgul(false);
    setHata(metin);
    if (metin === null) kapat();
  };

  return (
    <div className="flex flex-col gap-2 py-2" data-zorluk={ad}>
      <div className="flex flex-wrap items-center gap-x-4 gap-y-1 text-sm">
        <span className="w-20 shrink-0 text-muted-foreground">{ad}</span>
        <ZorlukCubugu deger={deger} etiket={ad} degerYaninda />
        <span className="w-6 font-medium tabular-nums">{zorlukMetni(deger)}</span>
        <span className="text-muted-foreground">{etiket(PUAN_KAYNAGI_ETIKETLERI, kaynak) ?? 'bilinmiyor'}</span>
        {duzenlenebilir && !acik && (
          <Dugme
            ref={duzenle}
            tur="hayalet"
            boyut="kucuk"
            className="ml-auto"
            aria-label={`${ad} puanını düzenle`}
            onClick={() => {
              setHata(null);
              setAcik(true);
            }}
          >
            Düzenle
          </Dugme>
        )}
      </div>
      {acik && <PuanSecici etiket={ad} deger={deger} mesgul={mesgul} sec={sec} kapat={kapat} />}
      <HataSatiri>{hata}</HataSatiri>
    </div>
  );
}
