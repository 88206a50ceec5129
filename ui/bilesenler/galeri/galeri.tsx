// A page of every building block in one theme, for looking at them in a real browser (cek.mjs).
// Development only: nothing in the application imports it.
import { Bell, Plus, Trash2 } from 'lucide-react';
import { StrictMode, useState } from 'react';
import { createRoot } from 'react-dom/client';
import '../../stil.css';
import { TercihDeposu } from '../../ayarlar/tercihler';
import { VarsayilanaDondur } from '../../ayarlar/VarsayilanaDondur';
import {
  AcilirPanel,
  AcilirPanelIcerigi,
  AcilirPanelTetigi,
  AcKapa,
  AltSekmeIcerigi,
  AltSekmeListesi,
  AltSekmeler,
  AltSekmeTetigi,
  AramaliSecici,
  Diyalog,
  DiyalogAciklamasi,
  DiyalogAlti,
  DiyalogBasligi,
  DiyalogIcerigi,
  DiyalogKapat,
  DiyalogTetigi,
  DiyalogUstu,
  Dugme,
  DurumSatiri,
  Etiket,
  Girdi,
  HataSatiri,
  IletiSatiri,
  Kart,
  KartAciklamasi,
  KartAlti,
  KartBasligi,
  KartIcerigi,
  KartUst,
  Rozet,
  SecenekGrubu,
  Secim,
  ZorlukCubugu,
  type DugmeTuru,
} from '..';

const koyu = new URLSearchParams(location.search).get('tema') === 'koyu';
document.documentElement.classList.toggle('dark', koyu);

const yerelDepo = new TercihDeposu({ depolama: null, koyuSorgusu: null });

const SEHIRLER = ['İstanbul', 'İzmir', 'Isparta', 'Çanakkale', 'Şanlıurfa', 'Göreme', 'Üsküdar', 'Ağrı', 'Semerkant', 'Bağdat', 'Atina', 'Viyana'].map(
  (s) => ({ deger: s, etiket: s, aciklama: s === 'Semerkant' ? 'Özbekistan' : undefined }),
);

function Bolum({ baslik, children }: { baslik: string; children: React.ReactNode }) {
  return (
    <section className="flex flex-col gap-3">
      <h2 className="text-xs font-semibold tracking-wide text-muted-foreground uppercase">{baslik}</h2>
      {children}
    </section>
  );
}

function Galeri() {
  const [acik, setAcik] = useState(true);
  const [yogunluk, setYogunluk] = useState<'rahat' | 'sik'>('rahat');
  const [tema, setTema] = useState<'acik' | 'koyu' | 'sistem'>('sistem');
  const [siralama, setSiralama] = useState('baslik');
  const [sehir, setSehir] = useState<string | null>('Çanakkale');
  const turler: DugmeTuru[] = ['birincil', 'ikincil', 'cerceve', 'hayalet', 'yikici', 'baglanti'];
  return (
    <main className="mx-auto flex max-w-5xl flex-col gap-8 p-8">
      <header className="flex flex-col gap-1">
        <h1 className="font-serif text-3xl font-semibold tracking-tight">Tutunamayanlar · Çalıkuşu · İnce Memed</h1>
        <p className="text-sm text-muted-foreground">
          Pijamalı hasta yağız şoföre çabucak güvendi. PİJAMALI HASTA YAĞIZ ŞOFÖRE ÇABUCAK GÜVENDİ. ıİ Iı lI1 0O
        </p>
        <p className="text-sm">
          Özgün başlıklar: <span className="font-serif">Ἰλιάς · Война и мир · Le Père Goriot · Die Verwandlung</span>
        </p>
      </header>

      <Bolum baslik="Düğmeler">
        <div className="flex flex-wrap items-center gap-2">
          {turler.map((t) => (
            <Dugme key={t} tur={t}>
              {t === 'yikici' ? 'Sil' : t === 'baglanti' ? 'Durumu yenile' : 'Kaydet'}
            </Dugme>
          ))}
          <Dugme tur="cerceve" disabled>
            İndiriliyor…
          </Dugme>
        </div>
        <div className="flex flex-wrap items-center gap-2">
          <Dugme boyut="kucuk" tur="cerceve">
            <Plus /> Okuma ekle
          </Dugme>
          <Dugme boyut="buyuk">Şimdi güncelle</Dugme>
          <Dugme boyut="simge" tur="hayalet" aria-label="Bildirimler">
            <Bell />
          </Dugme>
          <Dugme boyut="simge" tur="cerceve" aria-label="Sil">
            <Trash2 />
          </Dugme>
        </div>
      </Bolum>

      <Bolum baslik="Rozetler ve zorluk">
        <div className="flex flex-wrap items-center gap-2">
          <Rozet>seçki</Rozet>
          <Rozet tur="birincil">sizin</Rozet>
          <Rozet tur="vurgu">okunuyor</Rozet>
          <Rozet tur="yikici">onay bekliyor</Rozet>
          <Rozet tur="cerceve">katman 2</Rozet>
        </div>
        <div className="flex flex-wrap items-center gap-6 text-sm">
          {[1, 4, 6.6, 10, null].map((d, i) => (
            <span key={i} className="flex items-center gap-2">
              <ZorlukCubugu deger={d} /> <span className="text-muted-foreground tabular-nums">{d ?? '—'}</span>
            </span>
          ))}
        </div>
      </Bolum>

      <div className="grid grid-cols-2 gap-4">
        <Kart>
          <KartUst>
            <KartBasligi>Görünüm</KartBasligi>
            <KartAciklamasi>Sisteme uy seçiliyken macOS'un açık ya da koyu görünümü izlenir.</KartAciklamasi>
          </KartUst>
          <KartIcerigi className="flex flex-col gap-4">
            <SecenekGrubu
              etiket="Tema"
              deger={tema}
              degisti={setTema}
              secenekler={[
                { deger: 'acik', etiket: 'Açık' },
                { deger: 'koyu', etiket: 'Koyu' },
                { deger: 'sistem', etiket: 'Sisteme uy' },
              ]}
            />
            <SecenekGrubu
              etiket="Liste yoğunluğu"
              deger={yogunluk}
              degisti={setYogunluk}
              secenekler={[
                { deger: 'rahat', etiket: 'Rahat' },
                { deger: 'sik', etiket: 'Sık' },
              ]}
            />
            <div className="flex items-center gap-3">
              <AcKapa id="puan" acik={acik} degisti={setAcik} />
              <Etiket htmlFor="puan">Puan</Etiket>
              <AcKapa id="tempo" acik={false} degisti={() => undefined} />
              <Etiket htmlFor="tempo">Tempo</Etiket>
              <AcKapa id="odak" acik disabled degisti={() => undefined} />
              <Etiket htmlFor="odak">Odak</Etiket>
            </div>
          </KartIcerigi>
          <KartAlti>
            <VarsayilanaDondur depo={yerelDepo} />
          </KartAlti>
        </Kart>

        <Kart tur="yikici">
          <KartUst>
            <KartBasligi>Kasa bulunamadı</KartBasligi>
            <KartAciklamasi>Kasa açılamadı; uygulama veri göstermiyor.</KartAciklamasi>
          </KartUst>
          <KartIcerigi>
            <HataSatiri>kasa-bulunamadi: /Volumes/Disk/Tomril/kasa.db yok</HataSatiri>
          </KartIcerigi>
          <KartAlti>
            <Dugme>Yeniden dene</Dugme>
            <Dugme tur="cerceve">Varsayılan yerde aç</Dugme>
          </KartAlti>
        </Kart>
      </div>

      <Bolum baslik="Seçimler">
        <div className="flex flex-wrap items-center gap-3">
          <Secim
            etiket="Sıralama"
            deger={siralama}
            degisti={setSiralama}
            secenekler={[
              { deger: 'baslik', etiket: 'Başlık' },
              { deger: 'yil', etiket: 'Yıl' },
              { deger: 'zorluk', etiket: 'Zorluk' },
              { deger: 'son_okuma', etiket: 'Son okuma' },
            ]}
          />
          <AramaliSecici etiket="Doğum yeri" yerTutucu="Şehir seçin" aramaYerTutucu="Şehir ara" secenekler={SEHIRLER} deger={sehir} degisti={setSehir} />
          <Girdi className="w-56" placeholder="Paket ya da lisans" aria-label="Üçüncü taraf yazılımlarda ara" />
          <AcilirPanel>
            <AcilirPanelTetigi asChild>
              <Dugme tur="cerceve">Süzgeç</Dugme>
            </AcilirPanelTetigi>
            <AcilirPanelIcerigi>
              <p className="font-medium">Kanon süzgeci</p>
              <p className="mt-1 text-muted-foreground">Katalogda bir disiplin ya da gelenek seçtiğinizde kanon süzgeci bu katmanla açılır.</p>
            </AcilirPanelIcerigi>
          </AcilirPanel>
          <Diyalog>
            <DiyalogTetigi asChild>
              <Dugme tur="ikincil">Diyaloğu aç</Dugme>
            </DiyalogTetigi>
            <DiyalogIcerigi>
              <DiyalogUstu>
                <DiyalogBasligi>Tomril 0.2.0 hazır</DiyalogBasligi>
                <DiyalogAciklamasi>Yeni sürüm indirilip doğrulandıktan sonra uygulama yeniden başlar.</DiyalogAciklamasi>
              </DiyalogUstu>
              <DiyalogAlti>
                <DiyalogKapat asChild>
                  <Dugme tur="cerceve">Sonra</Dugme>
                </DiyalogKapat>
                <Dugme>Şimdi güncelle</Dugme>
              </DiyalogAlti>
            </DiyalogIcerigi>
          </Diyalog>
        </div>
      </Bolum>

      <Bolum baslik="Alt sekmeler">
        <AltSekmeler defaultValue="okunuyor">
          <AltSekmeListesi aria-label="Okuma öbekleri">
            <AltSekmeTetigi value="okunuyor">
              Okunuyor <Rozet>3</Rozet>
            </AltSekmeTetigi>
            <AltSekmeTetigi value="planlandi">
              Planlandı <Rozet>12</Rozet>
            </AltSekmeTetigi>
            <AltSekmeTetigi value="birakildi">Bırakıldı</AltSekmeTetigi>
            <AltSekmeTetigi value="okundu">Okundu</AltSekmeTetigi>
          </AltSekmeListesi>
          <AltSekmeIcerigi value="okunuyor">
            <DurumSatiri mesgul>Okumalar yükleniyor…</DurumSatiri>
          </AltSekmeIcerigi>
          <AltSekmeIcerigi value="planlandi">Planlanmış okuma yok.</AltSekmeIcerigi>
          <AltSekmeIcerigi value="birakildi">Bırakılan kitap yok.</AltSekmeIcerigi>
          <AltSekmeIcerigi value="okundu">Bu yıl okunan kitap yok.</AltSekmeIcerigi>
        </AltSekmeler>
      </Bolum>

      <Bolum baslik="Durum satırları">
        <DurumSatiri>Kasa açılıyor…</DurumSatiri>
        <DurumSatiri>Kasa sağlam · 12.480 kayıt · 1,2 sn</DurumSatiri>
        <HataSatiri>Taşınamadı, kasa yerinde: hedef klasöre yazılamıyor</HataSatiri>
        <IletiSatiri>Anahtar kaydedildi.</IletiSatiri>
        <IletiSatiri hata>Anahtar Zinciri okunamadı.</IletiSatiri>
      </Bolum>

      <Bolum baslik="Grafik renkleri">
        <div className="flex flex-wrap gap-3 text-xs">
          {['Felsefe', 'Edebiyat', 'Tarih', 'Sosyoloji', 'Psikoloji', 'Ekonomi', 'İstatistik'].map((ad, i) => (
            <span key={ad} className="flex items-center gap-1.5">
              <span className="size-3 rounded-full" style={{ background: `var(--chart-${i + 1})` }} />
              {ad}
            </span>
          ))}
          <span className="flex items-center gap-1.5">
            <span className="size-3 rounded-full bg-muted-foreground/50" />
            Disiplinsiz
          </span>
        </div>
      </Bolum>
    </main>
  );
}

createRoot(document.getElementById('kok')!).render(
  <StrictMode>
    <Galeri />
  </StrictMode>,
);
