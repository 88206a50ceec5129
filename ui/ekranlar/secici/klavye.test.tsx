// @vitest-environment jsdom
// The pickers' keyboard inside a form: arrows walk the groups, Enter chooses without submitting the
// surrounding form, Escape closes; the new-person group adds on Enter and cancels on Escape.
import '../../bilesenler/jsdomHazirla';
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { AramaKutusu, type AramaGrubu } from './AramaKutusu';
import { YeniKisiFormu } from './YeniKisiFormu';
import { useYarimKalanlar, YarimKalanlarAlani } from './yarim-kalanlar';

function Deneme({ sec, gonder }: { sec: (a: string) => void; gonder: () => void }) {
  const [sorgu, setSorgu] = useState('');
  const gruplar: AramaGrubu[] = [
    { baslik: 'Seçkide', ogeler: ['a', 'b'].map((a) => ({ anahtar: a, etiket: a.toUpperCase(), sec: () => sec(a) })) },
    { baslik: 'Kayıtlarınızda', ogeler: [], bosMetin: 'Benzer kayıt yok.' },
    { baslik: 'Yeni', ogeler: [{ anahtar: 'y', etiket: `Yeni kişi: ${sorgu}`, sec: () => sec('yeni') }] },
  ];
  return (
    <form
      onSubmit={(e) => {
        e.preventDefault();
        gonder();
      }}
    >
      <AramaKutusu etiket="Yazarlar" sorgu={sorgu} sorguDegisti={setSorgu} gruplar={sorgu ? gruplar : null} />
    </form>
  );
}

describe('arama kutusu', () => {
  it('oklar gruplar arasinda dolasir, Enter secer ve formu gondermez, Escape kapatir', async () => {
    const sec = vi.fn();
    const gonder = vi.fn();
    const k = userEvent.setup();
    render(<Deneme sec={sec} gonder={gonder} />);
    const kutu = screen.getByRole('combobox', { name: 'Yazarlar' });
    await k.click(kutu);
    expect(kutu.getAttribute('aria-expanded')).toBe('false'); // nothing to offer before typing
    await k.keyboard('Ali');
    expect(kutu.getAttribute('aria-expanded')).toBe('true');
    expect(screen.getByRole('group', { name: 'Kayıtlarınızda' }).textContent).toContain('Benzer kayıt yok.');
    await k.keyboard('{ArrowDown}{ArrowDown}');
    const vurgulu = document.getElementById(kutu.getAttribute('aria-activedescendant')!);
    expect(vurgulu?.textContent).toBe('Yeni kişi: Ali');
    await k.keyboard('{ArrowDown}'); // wraps to the first
    await k.keyboard('{Enter}');
    expect(sec).toHaveBeenCalledWith('a');
    expect(gonder).not.toHaveBeenCalled();
    expect(kutu.getAttribute('aria-expanded')).toBe('false');

    await k.keyboard('{ArrowDown}');
    expect(kutu.getAttribute('aria-expanded')).toBe('true');
    await k.keyboard('{Escape}');
    expect(kutu.getAttribute('aria-expanded')).toBe('false');
    await k.keyboard('{ArrowDown}');
    await k.click(screen.getByRole('option', { name: 'B' }));
    expect(sec).toHaveBeenLastCalledWith('b');
  });
});

describe('yeni kisi formu', () => {
  it('Enter yillarla ekler, bos adla eklemez; Escape vazgecer; cevre form gonderilmez', async () => {
    const ekle = vi.fn();
    const vazgec = vi.fn();
    const gonder = vi.fn();
    const k = userEvent.setup();
    render(
      <form onSubmit={gonder}>
        <YeniKisiFormu ad="Ayşe" ekle={ekle} vazgec={vazgec} />
      </form>,
    );
    expect(screen.getByLabelText('Yeni kişinin adı')).toBe(document.activeElement);
    await k.type(screen.getByLabelText('Doğum yılı'), '-428{Enter}');
    expect(ekle).toHaveBeenCalledWith({ ad: 'Ayşe', dogumYili: '-428', olumYili: '' });
    await k.clear(screen.getByLabelText('Yeni kişinin adı'));
    expect(screen.getByRole('button', { name: 'Kişiyi ekle' })).toHaveProperty('disabled', true);
    await k.keyboard('{Enter}{Escape}');
    expect(ekle).toHaveBeenCalledTimes(1);
    expect(vazgec).toHaveBeenCalledTimes(1);
    expect(gonder).not.toHaveBeenCalled();
  });
});

function YarimFormlu({ gonder }: { gonder: () => void }) {
  const yarim = useYarimKalanlar();
  return (
    <form
      onSubmit={(e) => {
        e.preventDefault();
        if (!yarim.bekleyenVar()) gonder();
      }}
    >
      <YarimKalanlarAlani yarimKalanlar={yarim}>
        <YeniKisiFormu ad="Ayşe" ekle={() => undefined} vazgec={() => undefined} />
      </YarimKalanlarAlani>
      <button type="submit">Kaydet</button>
    </form>
  );
}

describe('yeni kisi formu acikken kaydetme', () => {
  it('ad yazili kaldikca kaydetme bekler ve nedenini soyler; ad silinince kaydedilir', async () => {
    const gonder = vi.fn();
    const k = userEvent.setup();
    render(<YarimFormlu gonder={gonder} />);
    await k.click(screen.getByRole('button', { name: 'Kaydet' }));
    expect(gonder).not.toHaveBeenCalled();
    expect(screen.getByRole('alert').textContent).toBe('Bu kişi henüz eklenmedi: “Kişiyi ekle” ile ekleyin ya da “Vazgeç” deyin.');
    expect(screen.getByLabelText('Yeni kişinin adı')).toBe(document.activeElement);
    await k.clear(screen.getByLabelText('Yeni kişinin adı'));
    await k.click(screen.getByRole('button', { name: 'Kaydet' }));
    expect(gonder).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole('alert')).toBeNull();
  });
});
