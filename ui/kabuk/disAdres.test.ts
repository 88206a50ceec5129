import { describe, expect, it } from 'vitest';
import { testSunucusu } from '../../tests/kopru/kurulum';
import { disAdresiAc, GIZLILIK_SAYFASI, tarayicidaAcilabilir, URUN_SITESI } from './disAdres';

// The host's own refusal, asked over the test bridge's platform path.
async function hostAcar(url: string): Promise<string> {
  const { adres, belirtec } = testSunucusu();
  const yanit = await fetch(`${adres}/platform/adres_ac`, {
    method: 'POST',
    headers: { 'X-Tomril-Belirtec': belirtec, 'Content-Type': 'application/json' },
    body: JSON.stringify({ url }),
  });
  const veri = (await yanit.json()) as { hata?: string };
  return veri.hata ?? 'acildi';
}

describe('dis adres acici', () => {
  it('izinli adresler: urun sitesi ve alti, indirme, kullanim ve anahtar sayfalari', () => {
    expect(URUN_SITESI).toBe('https://tomril.app/');
    expect(GIZLILIK_SAYFASI).toBe('https://tomril.app/gizlilik/');
    for (const url of [
      URUN_SITESI,
      'https://tomril.app',
      GIZLILIK_SAYFASI,
      'https://claude.ai/download',
      'https://chatgpt.com/codex/settings/usage',
      'https://aistudio.google.com/apikey',
      'https://platform.openai.com/api-keys',
      'https://console.anthropic.com/settings/keys',
    ]) {
      expect(tarayicidaAcilabilir(url), url).toBe(true);
    }
  });

  it('kapsam disindakini acmadan reddeder; host da ayni metinle reddeder', async () => {
    const acilan: string[] = [];
    const ac = async (url: string) => {
      acilan.push(url);
    };
    const reddedilenler = [
      'https://tomril.app.kotu.example/',
      'https://tomril.appx/',
      'http://tomril.app/',
      'https://claude.ai/download/ek',
      'https://platform.openai.com/api-keys?x=1',
      'javascript:alert(1)',
      'file:///etc/passwd',
      '',
    ];
    for (const url of reddedilenler) {
      const hata = await disAdresiAc(url, ac).then(() => 'acildi', (h: unknown) => h);
      expect(hata).toBe(`kapsam-disi-adres: ${url}`);
      expect(await hostAcar(url)).toBe(hata);
    }
    expect(acilan).toEqual([]);
    await disAdresiAc(GIZLILIK_SAYFASI, ac);
    expect(acilan).toEqual([GIZLILIK_SAYFASI]);
  });

  it('acicinin hatasi cagirana ulasir', async () => {
    const hata = await disAdresiAc(URUN_SITESI, async () => {
      throw 'adres-acilamadi: tarayici yok';
    }).catch((h: unknown) => h);
    expect(hata).toBe('adres-acilamadi: tarayici yok');
  });
});
