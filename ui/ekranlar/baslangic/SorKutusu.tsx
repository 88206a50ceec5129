// The start screen's box for the assistant: sending creates a chat with that first message and opens
// the chat screen on it. Under it, what stands between the reader and the assistant, or what to ask.
import { useState } from 'react';
import { useTercihler } from '../../ayarlar';
import type { Secim } from '../../asistan/yonetici';
import { sohbetYoneticisi } from '../../asistan/yonetici';
import { Dugme } from '../../bilesenler';
import { ayarSayfasinaGit, yol } from '../../kabuk';
import { useKabuk, useSekme } from '../baglam';
import { useSohbetBaglantilari } from '../sohbet/baglanti-durumu';
import { AG_KAPALI, BAGLANTI_GEREKIR, MesajKutusu, ORNEK_SORULAR, secimiBul } from '../sohbet/Sohbet';

export function SorKutusu() {
  const { sekmeler, tercihler } = useKabuk();
  const sekme = useSekme();
  const t = useTercihler(tercihler);
  const bag = useSohbetBaglantilari();
  const [secici, setSecici] = useState<Secim | null>(null);
  const [metin, setMetin] = useState('');
  const [hata, setHata] = useState<string | null>(null);
  const secim = secimiBul(bag, { varsayilan: t.yapayZeka.varsayilan, modeller: t.yapayZeka.modeller }, secici, null);
  const kapali = t.agKapali ? AG_KAPALI : secim === null ? BAGLANTI_GEREKIR : null;
  // Until the keys are read, no note: the examples show rather than a flash of "Bağlantı kur".
  const baglantiYok = bag.anahtarlarOkundu && bag.bagli.length === 0;
  const ayarlar = (sayfa: 'gizlilik' | 'yapay-zeka') => ayarSayfasinaGit(sekmeler, sayfa);

  const gonder = async () => {
    const m = metin.trim();
    if (kapali !== null || secim === null || m === '') return;
    setHata(null);
    try {
      const id = await sohbetYoneticisi().gonder(null, m, secim);
      setMetin('');
      sekmeler.git(yol('sohbet', { sohbet: id }), sekme.id);
    } catch (e) {
      setHata(e instanceof Error ? e.message : String(e));
    }
  };

  return (
    <div className="flex flex-col gap-3" data-sor-kutusu>
      <MesajKutusu
        gomulu
        metin={metin}
        setMetin={setMetin}
        kapali={kapali}
        calisiyor={false}
        secim={secim}
        bag={bag}
        tercihModeller={t.yapayZeka.modeller}
        secimYap={setSecici}
        gonder={() => void gonder()}
        durdur={() => undefined}
        ayarlar={null}
        baglantiEkle={() => ayarlar('yapay-zeka')}
      />
      {hata && <p className="text-sm text-destructive">{hata}</p>}
      {t.agKapali ? (
        <p className="flex flex-wrap items-center gap-2 text-sm text-muted-foreground" data-ipucu="ag-kapali">
          Ağ özellikleri kapalı; yapay zekâ yardımcısı çalışmaz.
          <Dugme tur="cerceve" boyut="kucuk" onClick={() => ayarlar('gizlilik')}>
            Ayarlar → Gizlilik ve ağ
          </Dugme>
        </p>
      ) : baglantiYok ? (
        <p className="flex flex-wrap items-center gap-2 text-sm text-muted-foreground" data-ipucu="baglanti-yok">
          Yardımcıyı kullanmak için bir yapay zekâ hesabı bağlayın.
          <Dugme tur="cerceve" boyut="kucuk" onClick={() => ayarlar('yapay-zeka')}>
            Bağlantı kur
          </Dugme>
        </p>
      ) : (
        <ul className="flex flex-wrap gap-2" data-ipucu="ornekler">
          {ORNEK_SORULAR.map((s) => (
            <li key={s}>
              <button
                type="button"
                className="rounded-full border border-border px-3 py-1 text-sm text-muted-foreground outline-none hover:bg-muted hover:text-foreground focus-visible:ring-2 focus-visible:ring-ring"
                onClick={() => setMetin(s)}
              >
                {s}
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
