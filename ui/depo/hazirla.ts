// Preparing the vault before any screen reads it: create the schema in an empty file, refuse a
// version this release cannot handle, add what later releases introduced, migrate an older vault,
// then merge a newer core dataset.
import type { Istemci, Yurutucu } from '../kopru/veritabani';
import { birlestirmeAdimi, type BirlestirmeRaporu } from './birlestirme';
import { gocEt, gocYoluVar } from './goc';
import { SEMA_SURUMU, semayiGuvenceAl, semayiOlustur } from './sema';

export interface HazirlaSecenekleri {
  // Takes the safety copy before migrating from a version; without it no copy is taken.
  gocYedegi?: (surum: number) => Promise<unknown>;
  // The moment recorded for a merge.
  saat?: () => Date;
}

export const hataMetni = (e: unknown): string => (e instanceof Error ? e.message : String(e));

// The stored stamp as a number; anything that is not one (NaN) is refused as a newer vault.
function surumSayisi(damga: string): number {
  return damga.trim() === '' ? Number.NaN : Number(damga);
}

export async function hazirla(
  kasa: Istemci,
  cekirdek: Yurutucu,
  { gocYedegi, saat }: HazirlaSecenekleri = {},
): Promise<BirlestirmeRaporu | null> {
  const semaVar = await kasa.sorgula("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'terim'");
  if (semaVar.length === 0) await kasa.islem((y) => semayiOlustur(y, { katalog: true, gorunumler: true }));

  const damga = (await kasa.sorgula<{ deger: unknown }>("SELECT deger FROM meta WHERE anahtar = 'sema_surumu'"))[0];
  const damgaMetni = damga === undefined ? String(SEMA_SURUMU) : String(damga.deger);
  const surum = surumSayisi(damgaMetni);
  if (surum !== SEMA_SURUMU && !gocYoluVar(surum)) {
    const eski = surum < SEMA_SURUMU;
    throw new Error(
      `sema-surumu-uyusmaz: kasa şema sürümü ${damgaMetni}, çekirdek ${SEMA_SURUMU} (kasa daha ${eski ? 'eski' : 'yeni'}). ` +
        (eski ? 'Göç yolu yok; bu kasa bu sürümle açılamaz.' : 'Bu sürüm daha yeni bir kasayı açamaz.'),
    );
  }

  // An older vault keeps its own stamp here; the migration moves it on.
  await kasa.islem(async (y) => {
    await semayiGuvenceAl(y);
    await y.calistir('INSERT OR IGNORE INTO meta (anahtar, deger) VALUES (?, ?)', ['sema_surumu', String(SEMA_SURUMU)]);
  });

  if (surum !== SEMA_SURUMU) {
    try {
      await gocEt(kasa, surum, gocYedegi ? () => gocYedegi(surum) : null);
    } catch (e) {
      throw new Error(`goc-basarisiz: kasa şema sürümü ${surum} → ${SEMA_SURUMU} taşınamadı; kasa değişmedi. ${hataMetni(e)}`);
    }
  }

  return birlestirmeAdimi(kasa, cekirdek, saat);
}
