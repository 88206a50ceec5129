// @vitest-environment jsdom
// The chat screen over the real vault and the running chats, with a scripted provider: text shows as
// it streams, sending is closed while a chat runs, stopping leaves its note, a rate-limit wait is
// announced until text arrives, and a failure offers a retry.
import '../../bilesenler/jsdomHazirla';
import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { TercihDeposu } from '../../ayarlar/tercihler';
import { gercekKasa, senaryoluSaglayici, type SenaryoAdimi } from '../../asistan/deneme';
import { ModelHatasi } from '../../asistan/hatalar';
import type { SaglayiciIstegi } from '../../asistan/saglayici';
import { saglayicilariKur, sohbetYoneticisi } from '../../asistan/yonetici';
import { gecerliYol, SekmeYoneticisi, useSekmeKumesi, yol } from '../../kabuk';
import { KabukBaglami, SekmeBaglami, type KabukOrtami } from '../baglam';
import { baglantiKaynaginiKur } from './baglanti-durumu';
import { Sohbet } from './Sohbet';

const sekmeler = new SekmeYoneticisi({ depolama: null });
const tercihler = new TercihDeposu({ depolama: null, koyuSorgusu: null });

function Ekran() {
  const kume = useSekmeKumesi(sekmeler);
  const sekme = kume.sekmeler.find((s) => s.id === kume.etkin)!;
  return (
    <KabukBaglami.Provider value={{ sekmeler, tercihler } as unknown as KabukOrtami}>
      <SekmeBaglami.Provider value={sekme}>
        <Sohbet />
      </SekmeBaglami.Provider>
    </KabukBaglami.Provider>
  );
}

const BAGLI = { anahtarlarOkundu: true, bagli: ['anthropic' as const], modeller: { anthropic: [{ id: 'claude-deneme', ad: 'Claude Deneme', enCokCikti: null, olusturma: null }] } };
beforeAll(async () => {
  await gercekKasa();
  baglantiKaynaginiKur({
    durum: () => BAGLI,
    abone: () => () => undefined,
    listeleriYukle: () => undefined,
  });
}, 60000);
afterAll(() => baglantiKaynaginiKur(null));

// A provider step that streams the given pieces and then waits for the test to let it finish.
function kapili(parcalar: string[]) {
  let ac!: () => void;
  const kapi = new Promise<void>((r) => (ac = r));
  const adim = async (i: SaglayiciIstegi) => {
    for (const p of parcalar) i.metinGeldi(p);
    await new Promise<void>((r, red) => {
      void kapi.then(r);
      i.sinyal.addEventListener('abort', () => red(new DOMException('Durduruldu.', 'AbortError')));
    });
    return { parcalar: [{ tur: 'metin' as const, metin: parcalar.join('') }], durma: 'bitti' as const, kullanim: { giris: 1, cikis: 1, onbellek: 0 } };
  };
  return { adim, ac };
}

function basla(adimlar: SenaryoAdimi[]) {
  const saglayici = senaryoluSaglayici(adimlar);
  saglayicilariKur(() => saglayici);
  act(() => {
    sekmeler.ac(yol('sohbet'));
  });
  render(<Ekran />);
  return userEvent.setup();
}

const sohbetParametresi = () => gecerliYol(sekmeler.etkinSekme!).parametreler.sohbet;
const gonder = async (k: ReturnType<typeof userEvent.setup>, metin: string) => {
  const kutu = await screen.findByRole('textbox', { name: 'Mesaj' });
  await waitFor(() => expect((kutu as HTMLTextAreaElement).disabled).toBe(false));
  await k.type(kutu, `${metin}{Enter}`);
};

describe('sohbet ekrani', () => {
  it('shows the answer as it streams, keeps sending closed meanwhile, and saves it in a new chat', async () => {
    const { adim, ac } = kapili(['Kasada **üç** ', 'eser var.']);
    const k = basla([adim]);
    expect(screen.getByText("Gönderdikleriniz Anthropic'e gider.")).toBeTruthy();
    expect(screen.getByRole('button', { name: /Claude · Claude Deneme/ })).toBeTruthy();
    await gonder(k, 'Hangi eserler var?');

    await screen.findByText('üç', {}, { timeout: 10000 });
    expect(screen.getByRole('button', { name: 'Durdur' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Gönder' })).toBeNull();
    await waitFor(() => expect(sohbetParametresi()).toMatch(/^sohbet-/));
    await screen.findByText('yanıtlıyor');
    await k.type(screen.getByRole('textbox', { name: 'Mesaj' }), 'ikinci{Enter}');
    expect((screen.getByRole('textbox', { name: 'Mesaj' }) as HTMLTextAreaElement).value).toBe('ikinci');

    ac();
    await screen.findByRole('button', { name: 'Gönder' });
    // No blink between the streamed text and the saved message that replaces it.
    expect(screen.getByText('üç')).toBeTruthy();
    await waitFor(() => expect(screen.queryByText('yanıtlıyor')).toBeNull());
    expect((await screen.findByText('üç')).tagName).toBe('STRONG');
    await waitFor(() => expect(screen.getAllByText('Hangi eserler var?')).toHaveLength(3)); // the list's row, the header and the message
    await sohbetYoneticisi().bitince(sohbetParametresi()!);
  });

  it('stops on "Durdur" and leaves the partial answer with its note', async () => {
    const { adim } = kapili(['Yarım kalan ']);
    const k = basla([adim]);
    await gonder(k, 'Uzun anlat');
    await screen.findByText('Yarım kalan', {}, { timeout: 10000 });
    await k.click(screen.getByRole('button', { name: 'Durdur' }));
    await screen.findByText('Durduruldu.', {}, { timeout: 5000 });
    // The saved partial answer replaces the streamed copy in the same render: it is never shown twice.
    expect(screen.getAllByText('Yarım kalan')).toHaveLength(1);
  });

  it('announces a rate-limit wait until text streams, and retries a failure on request', async () => {
    const k = basla([
      { hata: new ModelHatasi('hiz', 'yavaş', 1) },
      { parcalar: [{ tur: 'metin', metin: 'Bekledikten sonra.' }], akis: ['Bekledikten sonra.'] },
      { hata: new ModelHatasi('anahtar', 'invalid x-api-key') },
      { parcalar: [{ tur: 'metin', metin: 'İkinci denemede.' }] },
    ]);
    await gonder(k, 'Soru');
    await screen.findByText('Hız sınırı: 1 sn bekleniyor…', {}, { timeout: 10000 });
    await screen.findByText('Bekledikten sonra.', {}, { timeout: 4000 });
    expect(screen.queryByText(/Hız sınırı/)).toBeNull();

    await gonder(k, 'Bir daha');
    const uyari = await screen.findByRole('alert');
    expect(uyari.textContent).toContain('Claude anahtarı geçersiz ya da yetkisiz. Ayarlar → Yapay zekâ\'dan anahtarı yenileyin.');
    await k.click(screen.getByRole('button', { name: 'Yeniden dene' }));
    await screen.findByText('İkinci denemede.');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('lists connected providers with their models, the others as missing, and a way to add one', async () => {
    const k = basla([{ parcalar: [] }]);
    await k.click(screen.getByRole('button', { name: /Claude · Claude Deneme/ }));
    const grup = await screen.findByRole('group', { name: 'Claude' });
    expect(grup.textContent).toBe('ClaudeClaude Deneme');
    for (const eksik of ['Gemini · anahtar yok', 'OpenAI · anahtar yok', 'ChatGPT · giriş yok']) expect(screen.getByText(eksik).getAttribute('aria-disabled')).toBe('true');
    await k.click(screen.getByRole('button', { name: 'Bağlantı ekle…' }));
    expect(gecerliYol(sekmeler.etkinSekme!)).toEqual(yol('ayarlar', { bolum: 'yapay-zeka' }));
  });
});
