// @vitest-environment jsdom
import './jsdomHazirla';
import { act, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { TercihDeposu, varsayilanTercihler } from '../ayarlar/tercihler';
import { useEtkinTema, useTercihler } from '../ayarlar/kanca';
import { VarsayilanaDondur } from '../ayarlar/VarsayilanaDondur';
import { AramaliSecici, seciciSuz, type SeciciOgesi } from './AramaliSecici';
import { HataSatiri, IletiSatiri } from './Durum';
import { Secim } from './Secim';
import { tarihiCoz, tarihiGoster } from './tarih-bicimi';
import { ZorlukCubugu } from './ZorlukCubugu';

describe('tarih bicimi', () => {
  it.each([
    ['5.3.2024', '2024-03-05'],
    [' 05.03.2024 ', '2024-03-05'],
    ['05/03/2024', '2024-03-05'],
    ['5-3-2024', '2024-03-05'],
    ['2024-03-05', '2024-03-05'],
    ['31.02.2024', '2024-02-31'], // left for validation to call impossible
    ['05.03.24', '05.03.24'],
    ['dün', 'dün'],
    ['', ''],
  ])('"%s" → "%s"', (yazilan, saklanan) => {
    expect(tarihiCoz(yazilan)).toBe(saklanan);
  });

  it('saklanan bicim gun.ay.yil gorunur, digeri oldugu gibi', () => {
    expect(tarihiGoster('2024-03-05')).toBe('05.03.2024');
    expect(tarihiGoster('2024-3-5')).toBe('2024-3-5');
    expect(tarihiCoz(tarihiGoster('1999-12-31'))).toBe('1999-12-31');
  });
});

describe('zorluk cubugu', () => {
  it.each([
    [6.4, 'Zorluk 6 / 10', 6],
    [6.5, 'Zorluk 7 / 10', 7],
    [0, 'Zorluk 1 / 10', 1],
    [14, 'Zorluk 10 / 10', 10],
  ])('%s → "%s"', (deger, ad, dolu) => {
    render(<ZorlukCubugu deger={deger} />);
    const cubuk = screen.getByRole('img', { name: ad });
    expect(cubuk.children).toHaveLength(10);
    expect(cubuk.querySelectorAll('[data-dolu]')).toHaveLength(dolu);
  });

  it.each([null, undefined, Number.NaN])('%s: bos cubuk yerine tire', (deger) => {
    render(<ZorlukCubugu deger={deger} />);
    const cubuk = screen.getByRole('img', { name: 'Zorluk bilinmiyor' });
    expect(cubuk.children).toHaveLength(0);
    expect(cubuk.textContent).toBe('—');
  });

  it('etiket degistirilebilir', () => {
    render(<ZorlukCubugu deger={3} etiket="Dil zorluğu" />);
    expect(screen.getByRole('img', { name: 'Dil zorluğu 3 / 10' })).toBeTruthy();
  });
});

describe('durum satirlari', () => {
  it('bos hata satiri hic gorunmez; dolu olani uyari olarak duyurulur', () => {
    const { rerender } = render(<HataSatiri>{''}</HataSatiri>);
    expect(screen.queryByRole('alert')).toBeNull();
    rerender(<HataSatiri>bilinmeyen-baglanti: 'kasa' acik degil</HataSatiri>);
    expect(screen.getByRole('alert').textContent).toBe("bilinmeyen-baglanti: 'kasa' acik degil");
    render(<IletiSatiri hata>Kaydedilemedi</IletiSatiri>);
    expect(screen.getByRole('status').className).toContain('text-destructive');
  });
});

const SEHIRLER: SeciciOgesi[] = [
  { deger: 'ist', etiket: 'İstanbul', aciklama: 'Türkiye' },
  { deger: 'izm', etiket: 'İzmir' },
  { deger: 'sam', etiket: 'Semerkant', aramaMetni: 'Samarkand' },
  { deger: 'cor', etiket: 'Çorum' },
  { deger: 'isp', etiket: 'Isparta' },
];

describe('aramali secici', () => {
  it('Turkce harfleri katlayarak suzer', () => {
    const suz = (q: string) => seciciSuz(SEHIRLER, q).map((s) => s.deger);
    expect(suz('istanbul')).toEqual(['ist']);
    expect(suz('ISTANBUL')).toEqual(['ist']);
    expect(suz('  corum ')).toEqual(['cor']);
    expect(suz('ıspar')).toEqual(['isp']);
    expect(suz('samarkand')).toEqual(['sam']);
    expect(suz('türkiye')).toEqual(['ist']);
    expect(suz('')).toHaveLength(5);
  });

  it('tam eslesen once, sonra basi tutan, sonra kelime basi, sonra geri kalan', () => {
    const terimler: SeciciOgesi[] = [
      { deger: 'bilim', etiket: 'Bilim felsefesi' },
      { deger: 'din', etiket: 'Din felsefesi', aramaMetni: 'felsefe' },
      { deger: 'yunan', etiket: 'Felsefe tarihi' },
      { deger: 'felsefe', etiket: 'Felsefe' },
      { deger: 'eski', etiket: 'Antikfelsefe' },
    ];
    expect(seciciSuz(terimler, 'felsefe').map((s) => s.deger)).toEqual(['felsefe', 'yunan', 'bilim', 'din', 'eski']);
  });

  it('klavyeyle aranir ve secilir; bos sonuc soylenir', async () => {
    const kullanici = userEvent.setup();
    function Sarmal() {
      const [deger, setDeger] = useState<string | null>(null);
      return <AramaliSecici etiket="Doğum yeri" yerTutucu="Şehir seçin" secenekler={SEHIRLER} deger={deger} degisti={setDeger} />;
    }
    render(<Sarmal />);
    await kullanici.click(screen.getByRole('button', { name: 'Doğum yeri' }));
    const kutu = screen.getByRole('combobox');
    expect(document.activeElement).toBe(kutu);
    await kullanici.type(kutu, 'iz');
    expect(screen.getAllByRole('option').map((o) => o.textContent)).toEqual(['İzmir']);
    await kullanici.clear(kutu);
    await kullanici.type(kutu, 'i');
    await kullanici.keyboard('{ArrowDown}');
    const vurgulu = document.getElementById(kutu.getAttribute('aria-activedescendant')!);
    expect(vurgulu?.textContent).toBe('İzmir');
    await kullanici.keyboard('{Enter}');
    expect(screen.queryByRole('listbox')).toBeNull();
    expect(screen.getByRole('button', { name: 'Doğum yeri: İzmir' })).toBeTruthy();

    await kullanici.click(screen.getByRole('button', { name: 'Doğum yeri: İzmir' }));
    expect(screen.getByRole('option', { selected: true }).textContent).toBe('İzmir');
    await kullanici.type(screen.getByRole('combobox'), 'xyz');
    expect(screen.getByText('Eşleşen yok.')).toBeTruthy();
    await kullanici.keyboard('{Enter}{Escape}');
    expect(screen.getByRole('button', { name: 'Doğum yeri: İzmir' })).toBeTruthy();
  });
});

describe('secim', () => {
  it('bir secenek secilir', async () => {
    const kullanici = userEvent.setup();
    const secilen: string[] = [];
    render(
      <Secim
        etiket="Sıralama"
        deger="baslik"
        degisti={(d) => secilen.push(d)}
        secenekler={[
          { deger: 'baslik', etiket: 'Başlık' },
          { deger: 'yil', etiket: 'Yıl' },
        ]}
      />,
    );
    const tetik = screen.getByRole('combobox', { name: 'Sıralama' });
    expect(tetik.textContent).toContain('Başlık');
    await kullanici.click(tetik);
    await kullanici.click(screen.getByRole('option', { name: 'Yıl' }));
    expect(secilen).toEqual(['yil']);
  });
});

describe('tercihler ve arayuz', () => {
  it('varsayilana dondurme onay ister; Vazgec hicbir seyi degistirmez', async () => {
    const kullanici = userEvent.setup();
    const depo = new TercihDeposu({ depolama: null, koyuSorgusu: null });
    depo.degistir({ tema: 'koyu', yogunluk: 'sik' });
    render(<VarsayilanaDondur depo={depo} />);
    await kullanici.click(screen.getByRole('button', { name: 'Varsayılana döndür' }));
    expect(screen.getByRole('alertdialog', { name: 'Bütün ayarlar varsayılana dönsün mü?' })).toBeTruthy();
    expect(document.activeElement?.textContent).toBe('Vazgeç');
    await kullanici.click(screen.getByRole('button', { name: 'Vazgeç' }));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(depo.tercihler.tema).toBe('koyu');
    await kullanici.click(screen.getByRole('button', { name: 'Varsayılana döndür' }));
    await kullanici.click(within(screen.getByRole('alertdialog')).getByRole('button', { name: 'Varsayılana döndür' }));
    expect(depo.tercihler).toEqual(varsayilanTercihler());
  });

  it('kancalar degisiklikte yeniden cizer', () => {
    const depo = new TercihDeposu({ depolama: null, koyuSorgusu: null });
    function Goster() {
      const t = useTercihler(depo);
      return <p>{`${t.yogunluk} ${useEtkinTema(depo)}`}</p>;
    }
    render(<Goster />);
    expect(screen.getByText('rahat acik')).toBeTruthy();
    act(() => depo.degistir({ yogunluk: 'sik', tema: 'koyu' }));
    expect(screen.getByText('sik koyu')).toBeTruthy();
  });
});
