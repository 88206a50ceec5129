// @vitest-environment jsdom
import '../bilesenler/jsdomHazirla';
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { sunucuBaslat, type TestSunucusu } from '../../tests/kopru/sunucu';
import { unut } from '../depo/ac';
import { cekirdekYap, surumlu } from '../depo/deneme-cekirdegi';
import { KasaKapisi, useAcikKasa } from './KasaKapisi';

let sunucu: TestSunucusu | undefined;

// The gate talks to a host of its own, started with the environment a case needs.
async function kopruyuBaslat(ortam: Record<string, string>): Promise<TestSunucusu> {
  sunucu = await sunucuBaslat(ortam);
  globalThis.__TOMRIL_KOPRU__ = sunucu.cagri;
  return sunucu;
}

beforeEach(() => unut());
afterEach(async () => {
  globalThis.__TOMRIL_KOPRU__ = testSunucusu().cagri;
  await sunucu?.durdur();
  sunucu = undefined;
});

let sayac = 0;
async function kaynaklar(): Promise<string> {
  const dizin = join(testSunucusu().dizin, `kaynaklar-${++sayac}`);
  const { t } = surumlu(1);
  await cekirdekYap(1, { terim: [t('terim-disiplin-felsefe', 'Felsefe')] }, { yol: join(dizin, 'cekirdek.db') });
  return dizin;
}

function Icerik() {
  const { terimSayisi } = useAcikKasa();
  return <p>açık: {terimSayisi} terim</p>;
}

describe('kasa kapisi', () => {
  it('acilirken durum satiri, acilinca uygulamayi acik kasayla gosterir', async () => {
    await kopruyuBaslat({ TOMRIL_KAYNAKLAR: await kaynaklar() });
    render(<KasaKapisi>{() => <Icerik />}</KasaKapisi>);
    expect(screen.getByRole('status').textContent).toBe('Kasa açılıyor…');
    expect(await screen.findByText('açık: 1 terim', undefined, { timeout: 10000 })).toBeTruthy();
    expect(screen.queryByText('Kasa açılıyor…')).toBeNull();
  });

  it('bozuk yer isareti: aciklama, iki dugme; isaret kaldirilamazsa hatasi dugmelerin altinda', async () => {
    const s = await kopruyuBaslat({ TOMRIL_KAYNAKLAR: await kaynaklar(), TOMRIL_KASA: '' });
    // A folder where the marker should be: it can be neither read nor removed.
    mkdirSync(join(s.dizin, 'veri', 'tomril', 'kasa-yeri.json', 'ic'), { recursive: true });
    render(<KasaKapisi>{() => <p>uygulama</p>}</KasaKapisi>);

    expect(await screen.findByRole('heading', { name: 'Kasanın yer işareti bozuk' }, { timeout: 10000 })).toBeTruthy();
    expect(screen.getByText('Kasa açılamadı; uygulama veri göstermiyor.')).toBeTruthy();
    expect(screen.getByText(/^kasa-isareti-bozuk: '.*kasa-yeri\.json' okunamadi/)).toBeTruthy();
    expect(
      screen.getByText(
        "Kasa çıkarılabilir bir diskteyse diski takıp yeniden deneyin. Varsayılan yerde açarsanız orada kasa yoksa yeni bir kasa kurulur; sonra Ayarlar → Kasa ve veri'den bir yedeğe dönebilirsiniz.",
      ),
    ).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Varsayılan yerde aç' }).dataset.tur).toBe('cerceve');

    await userEvent.click(screen.getByRole('button', { name: 'Varsayılan yerde aç' }));
    expect((await screen.findByRole('alert')).textContent).toMatch(/^isaret-silinemedi: \(.+\)$/);
    expect(screen.getByRole('button', { name: 'Yeniden dene' })).toBeTruthy();
    expect(screen.queryByText('uygulama')).toBeNull();

    // The user removes the folder's content by hand and retries: the same marker error clears the
    // button error and comes back from a fresh opening.
    await userEvent.click(screen.getByRole('button', { name: 'Yeniden dene' }));
    expect(await screen.findByRole('heading', { name: 'Kasanın yer işareti bozuk' }, { timeout: 10000 })).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('sema surumu uyusmazsa dugme yok', async () => {
    const kasa = join(testSunucusu().dizin, `kasa-${++sayac}`, 'kasa.db');
    mkdirSync(join(kasa, '..'), { recursive: true });
    // A vault stamped by a newer release.
    const { t } = surumlu(1);
    const k = await cekirdekYap(1, { terim: [t('terim-disiplin-felsefe', 'Felsefe')] }, { yol: kasa, meta: { sema_surumu: '5' } });
    await k.kapat();
    await kopruyuBaslat({ TOMRIL_KAYNAKLAR: await kaynaklar(), TOMRIL_KASA: kasa });
    render(<KasaKapisi>{() => <p>uygulama</p>}</KasaKapisi>);
    expect(await screen.findByRole('heading', { name: 'Kasa şema sürümü uyuşmuyor' }, { timeout: 10000 })).toBeTruthy();
    expect(screen.getByText(/^sema-surumu-uyusmaz: kasa şema sürümü 5/)).toBeTruthy();
    expect(screen.queryAllByRole('button')).toEqual([]);
  });
});
