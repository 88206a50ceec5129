// Run by zincir.sh inside a private D-Bus session with an unlocked gnome-keyring: the real host saves
// keys into the Secret Service, reads them after a restart, migrates the older item and deletes.
import { execFileSync } from 'node:child_process';
import assert from 'node:assert/strict';
import { sunucuBaslat } from '../kopru/sunucu';

const oge = (hesap: string): string | null => {
  try {
    return execFileSync('secret-tool', ['lookup', 'service', 'Tomril', 'account', hesap], { encoding: 'utf8' });
  } catch {
    return null; // secret-tool exits 1 when there is no such item
  }
};
const koy = (hesap: string, metin: string) =>
  execFileSync('secret-tool', ['store', '--label', 'eski', 'service', 'Tomril', 'account', hesap], { input: metin });
// An item as the host itself writes it (its schema's name among the attributes), so that the host's
// next write replaces it rather than adding a second item beside it.
const hostGibiKoy = (hesap: string, metin: string) =>
  execFileSync('secret-tool', ['store', '--label', `Tomril (${hesap})`, 'service', 'Tomril', 'account', hesap, 'xdg:schema', 'app.tomril.Anahtar'], {
    input: metin,
  });

// The bus and keyring come from the session this process runs in; the host keeps them.
const ortam = () => ({
  DBUS_SESSION_BUS_ADDRESS: process.env.DBUS_SESSION_BUS_ADDRESS ?? '',
  XDG_RUNTIME_DIR: process.env.XDG_RUNTIME_DIR ?? '',
});

const testler: [string, () => Promise<void>][] = [
  [
    'kaydeder, yeniden baslatinca okur, siler',
    async () => {
      let host = await sunucuBaslat(ortam());
      await host.cagri('anahtar_kaydet', { saglayici: 'openai', anahtar: '  sk-zincir-1\n' });
      await host.cagri('anahtar_kaydet', { saglayici: 'anthropic', anahtar: 'sk-ant-zincir' });
      assert.equal(oge('yapay-zeka-anahtarlari-2'), '{"anthropic":"sk-ant-zincir","openai":"sk-zincir-1"}');
      await host.durdur();
      host = await sunucuBaslat(ortam());
      assert.deepEqual(await host.cagri('anahtar_durumu', {}), { anthropic: true, gemini: false, openai: true });
      await host.cagri('anahtar_sil', { saglayici: 'openai' });
      await host.cagri('anahtar_sil', { saglayici: 'anthropic' });
      assert.equal(oge('yapay-zeka-anahtarlari-2'), null);
      assert.deepEqual(await host.cagri('anahtar_durumu', {}), { anthropic: false, gemini: false, openai: false });
      await host.durdur();
    },
  ],
  [
    'eski ogeyi ilk okumada tasir',
    async () => {
      koy('yapay-zeka-anahtarlari', '{"gemini":"AIza-eski"}');
      const host = await sunucuBaslat(ortam());
      assert.deepEqual(await host.cagri('anahtar_durumu', {}), { anthropic: false, gemini: true, openai: false });
      assert.equal(oge('yapay-zeka-anahtarlari-2'), '{"gemini":"AIza-eski"}');
      assert.equal(oge('yapay-zeka-anahtarlari'), null);
      await host.cagri('anahtar_sil', { saglayici: 'gemini' });
      assert.equal(oge('yapay-zeka-anahtarlari-2'), null);
      await host.durdur();
    },
  ],
  [
    'ChatGPT oturumu kendi ogesinde: okunur, cikista temizlenip yazilir',
    async () => {
      const kayit = {
        ext_agent_host_id: 'urn:uuid:00000000-0000-4000-8000-000000000000',
        client_id: null,
        e_posta: 'okur@example.com',
        sub: 'okur-1',
        id_token: 'kimlik.zincir.gizli',
        erisim: 'erisim-zincir-gizli',
        yenileme: 'yenileme-zincir-gizli',
        bitis_ms: 4102444800000,
        kapsamlar: ['openid'],
      };
      hostGibiKoy('chatgpt-oturumu', JSON.stringify(kayit));
      const host = await sunucuBaslat(ortam());
      assert.deepEqual(await host.cagri('chatgpt_durumu', {}), { bagli: true, e_posta: 'okur@example.com' });
      // No client identifier: nothing to revoke, so no request leaves; the tokens are cleared.
      assert.equal(await host.cagri('chatgpt_cikis', {}), true);
      assert.equal(
        oge('chatgpt-oturumu'),
        JSON.stringify({ ...kayit, id_token: null, erisim: null, yenileme: null, bitis_ms: null, kapsamlar: [] }),
      );
      assert.equal(oge('yapay-zeka-anahtarlari-2'), null); // the key item is a separate one
      await host.durdur();
    },
  ],
  [
    'Secret Service yoksa kodlu hata, dosyaya ya da bellege dusmez',
    async () => {
      const host = await sunucuBaslat({ DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent/bus', XDG_RUNTIME_DIR: '' });
      const hata = await host.cagri('anahtar_durumu', {}).catch((e: unknown) => e);
      assert.match(String(hata), /^anahtar-okunamadi: ./);
      const kayit = await host.cagri('anahtar_kaydet', { saglayici: 'openai', anahtar: 'sk-x' }).catch((e: unknown) => e);
      assert.equal(typeof kayit, 'string');
      assert.match(String(await host.cagri('anahtar_durumu', {}).catch((e: unknown) => e)), /^anahtar-okunamadi: /);
      // The session's item fails the same way: its own text, and the gateway's keychain code.
      assert.equal(typeof (await host.cagri('chatgpt_durumu', {}).catch((e: unknown) => e)), 'string');
      const istek = { kimlik: 'z', saglayici: 'chatgpt', url: 'https://api.openai.com/v1/models', yontem: 'GET', basliklar: [], govde: null };
      const y = (await host.cagri('ag_istegi', { istek })) as { parcalar: unknown[] };
      assert.deepEqual(y.parcalar, [{ tur: 'hata', kod: 'anahtar-okunamadi', ileti: "Anahtar Zinciri'ne erişilemedi." }]);
      await host.durdur();
    },
  ],
];

let gecen = 0;
let kalan = 0;
for (const [ad, f] of testler) {
  try {
    await f();
    gecen++;
    console.log(`ok   ${ad}`);
  } catch (e) {
    kalan++;
    console.log(`FAIL ${ad}\n${e instanceof Error ? e.stack : String(e)}`);
  }
}
console.log(`${gecen} passed, ${kalan} failed`);
process.exit(kalan === 0 ? 0 : 1);
