// Returning to a backup: inspecting a file before the user is offered a return, and the return
// itself, which prepares an upgraded copy beside the backups and swaps the vault's content for it
// only once the copy is complete.
import { cagriFonksiyonu, type CagriFonksiyonu } from '../kopru/cagri';
import { istemciYap, type Istemci, type Yurutucu } from '../kopru/veritabani';
import { katliKopyalariKur } from '../katalog/katli-dizin';
import { kenarSayaclariniUnut } from '../katalog/kenar-sayaclari';
import { kisiSayilariniUnut } from '../katalog/kisi-sayilari';
import { dosyaYolu } from './ac';
import { gunluk } from './gunluk';
import { hataMetni, hazirla } from './hazirla';
import { SEMA_SURUMU } from './sema';
import { yedekAl } from './yedek';

const DONUS_HAZIRLIGI = '.donus-hazirlik.db';

export interface YedekSayimi {
  eser: number; // the user's own works, not retired
  kisi: number; // the user's own persons, not retired
  okuma: number;
  baski: number;
  kutuphane: number;
}

export interface YedekOzeti extends YedekSayimi {
  semaSurumu: number;
  cekirdekSurum: string | null;
}

export type RetNedeni = 'kasa-degil' | 'sema-yeni' | 'bozuk';

export type IncelemeSonucu = { durum: 'uygun'; ozet: YedekOzeti } | { durum: 'ret'; neden: RetNedeni; mesaj: string };

const KASA_DEGIL = 'Bu dosya bir Tomril kasası değil.';

// What a vault holds, for comparing a backup with the current vault.
export async function kasaSayimi(y: Yurutucu): Promise<YedekSayimi> {
  const [s] = await y.sorgula<YedekSayimi>(
    `SELECT
       (SELECT COUNT(*) FROM eser WHERE kaynak = 'yerel' AND kullanim_disi = 0) AS eser,
       (SELECT COUNT(*) FROM kisi WHERE kaynak = 'yerel' AND kullanim_disi = 0) AS kisi,
       (SELECT COUNT(*) FROM okuma) AS okuma,
       (SELECT COUNT(*) FROM baski) AS baski,
       (SELECT COUNT(*) FROM kutuphane) AS kutuphane`,
  );
  return s;
}

const kapat = (cagri: CagriFonksiyonu, ad: string) => cagri('db_kapat', { ad }).catch(() => undefined);

// Whether a file can be returned to, with what it holds. The version is judged before anything
// else is read, since a newer vault's tables may differ.
export async function yedegiIncele(yol: string, cagri: CagriFonksiyonu = cagriFonksiyonu()): Promise<IncelemeSonucu> {
  const ret = (neden: RetNedeni, mesaj: string): IncelemeSonucu => ({ durum: 'ret', neden, mesaj });
  try {
    await cagri('db_ac', { ad: 'inceleme', yol, secenekler: { saltOkunur: true } });
    const y = istemciYap('inceleme', cagri);

    const metaVar = await y.sorgula("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'meta'");
    if (metaVar.length === 0) return ret('kasa-degil', KASA_DEGIL);
    const meta = new Map(
      (await y.sorgula<{ anahtar: string; deger: unknown }>(
        "SELECT anahtar, deger FROM meta WHERE anahtar IN ('cekirdek_surum', 'sema_surumu')",
      )).map((m) => [m.anahtar, m.deger == null ? '' : String(m.deger).trim()]),
    );
    const damga = meta.get('sema_surumu');
    if (damga === undefined) return ret('kasa-degil', KASA_DEGIL);
    const semaSurumu = Number(damga);
    if (damga === '' || !Number.isInteger(semaSurumu) || semaSurumu > SEMA_SURUMU)
      return ret('sema-yeni', `Bu yedek daha yeni bir Tomril'den (şema ${damga || '?'}); önce uygulamayı güncelleyin.`);

    const sayim = await kasaSayimi(y);
    const sorunlar = (await y.sorgula<Record<string, unknown>>('PRAGMA quick_check'))
      .map((s) => String(Object.values(s)[0]))
      .filter((s) => s !== 'ok');
    if (sorunlar.length > 0) return ret('bozuk', `Yedek bozuk: ${sorunlar.slice(0, 3).join('; ')}`);

    return { durum: 'uygun', ozet: { semaSurumu, cekirdekSurum: meta.get('cekirdek_surum') || null, ...sayim } };
  } catch (e) {
    const hata = hataMetni(e);
    return /not a database/i.test(hata) ? ret('kasa-degil', KASA_DEGIL) : ret('bozuk', `Yedek okunamadı: ${hata}`);
  } finally {
    await kapat(cagri, 'inceleme');
  }
}

// Replaces the vault's content with the backup at `yol`, brought up to this release's schema and
// core dataset. The current state is backed up first so the return can itself be undone. Until the
// final swap nothing touches the vault; the preparation file is removed whatever happens.
export async function yedegeDon(
  kasa: Istemci,
  yol: string,
  simdi: Date = new Date(),
  cagri: CagriFonksiyonu = cagriFonksiyonu(),
): Promise<void> {
  await yedekAl(kasa, 'donus-oncesi', simdi, cagri);
  const hazirlik = dosyaYolu((await cagri('yol_yedekler', {})) as string, DONUS_HAZIRLIGI);
  await cagri('donus_hazirligini_sil', {});
  try {
    await cagri('db_ac', { ad: 'hazirlik', yol: hazirlik, secenekler: { journalKipi: 'delete', mesgulZamanAsimi: 5000 } });
    try {
      // The host's restore copies the chosen file, which it opens read-only, page by page. VACUUM INTO
      // from a read-only connection cannot: SQLite does not load CHECK constraints there, and then
      // refuses to copy tables that also have generated columns (`terim`).
      await cagri('db_geri_yukle', { ad: 'hazirlik', kaynak: yol });
      const cekirdekYolu = (await cagri('yol_cekirdek', {})) as string;
      await cagri('db_ac', { ad: 'donus-cekirdek', yol: cekirdekYolu, secenekler: { saltOkunur: true } });
      await hazirla(istemciYap('hazirlik', cagri), istemciYap('donus-cekirdek', cagri), { saat: () => simdi });
    } finally {
      await kapat(cagri, 'donus-cekirdek');
      await kapat(cagri, 'hazirlik');
    }

    await cagri('db_geri_yukle', { ad: 'kasa', kaynak: hazirlik });
    // The copy replaced the vault's pages under the open connection, which no version number tells
    // the lists' folded copies, figures and the sidebar's counts: the copies are compared with the
    // restored tables again, the figures and counts read again when next asked for.
    await kisiSayilariniUnut(istemciYap('kasa', cagri));
    await kenarSayaclariniUnut(istemciYap('kasa', cagri));
    await katliKopyalariKur(istemciYap('kasa', cagri), (m) => gunluk('warn', m, cagri));
  } finally {
    await cagri('donus_hazirligini_sil', {}).catch(() => undefined);
  }
  await gunluk('info', `Yedeğe dönüldü: ${yol}`, cagri);
}
