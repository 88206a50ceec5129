// After a write was refused at commit by a foreign key: which field names what does not exist, or a
// term on the wrong axis, with suggestions from the right axis. Run after the rollback.
import type { Yurutucu } from '../../kopru/veritabani';
import { ALAN_SOZLUGU } from '../alanlar';
import type { Bulgu } from '../bulgu';
import type { KayitTuru } from '../degerler';
import { terimAraOnerili } from '../terimler';

// Table names come from this fixed map, never from the caller's text.
const TABLO: Readonly<Record<KayitTuru, string>> = { kisi: 'kisi', eser: 'eser', baski: 'baski', okuma: 'okuma' };

// The name part of `terim-<axis>-<rest>`, else the whole value.
function adKismi(deger: string): string {
  const m = /^terim-[\p{L}\p{N}]+-(.+)$/u.exec(deger);
  return m ? m[1] : deger;
}

async function oneriler(y: Yurutucu, eksen: string, deger: string): Promise<string[]> {
  const sonuc = await terimAraOnerili(y, adKismi(deger), eksen);
  if ('hata' in sonuc) return [];
  return (sonuc.bulundu.length > 0 ? sonuc.bulundu : sonuc.oneriler).map((t) => t.id);
}

function degerleri(v: unknown): string[] {
  if (v === null || v === undefined) return [];
  return (Array.isArray(v) ? v : [v]).filter((x): x is string => typeof x === 'string');
}

export async function referansTanisi(
  y: Yurutucu,
  tur: KayitTuru,
  kayit: object,
  yeniKisiler: ReadonlySet<string> = new Set(),
): Promise<Bulgu[]> {
  const r = kayit as Record<string, unknown>;
  const kayitId = typeof r.id === 'string' ? r.id : undefined;
  const bulgular: Bulgu[] = [];
  const hata = (kod: string, mesaj: string, alan: string, ek: Partial<Bulgu> = {}) =>
    bulgular.push({ sertlik: 'hata', kod, mesaj, ...(kayitId ? { kayitId } : {}), alan, ...ek });

  for (const tanim of ALAN_SOZLUGU[tur].alanlar) {
    if (!(tanim.ad in r)) continue;
    const alan = tanim.ad;
    for (const deger of degerleri(r[alan])) {
      if (tanim.eksen) {
        const [terim] = await y.sorgula<{ id: string; eksen: string }>('SELECT id, eksen FROM terim WHERE id = ?', [deger]);
        if (terim && terim.eksen === tanim.eksen) continue;
        const oneri = await oneriler(y, tanim.eksen, deger);
        if (!terim) {
          hata('cozulemeyen-referans', `\`${alan}\` alanındaki '${deger}' çözülemeyen bir terim id'si.`, alan, {
            oneriler: oneri,
          });
        } else {
          hata(
            'referans-eksen-uyumsuz',
            `\`${alan}\` '${tanim.eksen}' ekseninde bir terime işaret etmeli; '${deger}' '${terim.eksen}' ekseninde.`,
            alan,
            { oneriler: oneri },
          );
        }
      } else if (tanim.referans) {
        if (tanim.referans === 'kisi' && yeniKisiler.has(deger)) continue;
        const var_ = await y.sorgula(`SELECT 1 FROM ${TABLO[tanim.referans]} WHERE id = ?`, [deger]);
        if (var_.length === 0) {
          hata(
            'cozulemeyen-referans',
            `\`${alan}\` alanındaki '${deger}' var olan bir '${tanim.referans}' kaydına işaret etmiyor.`,
            alan,
          );
        }
      }
    }
  }
  if (bulgular.length === 0) {
    bulgular.push({
      sertlik: 'hata',
      kod: 'referans-cozulemedi-bilinmeyen',
      mesaj:
        'Yazma bir referans (foreign key) hatasıyla reddedildi ama hangi alanın sorunlu olduğu tek tek denetlemeyle de bulunamadı; kontrollü alanları (disiplin, bicim, dil, roller…) ve yazar/editor/cevirmen/eser/baski id\'lerini elle kontrol et.',
      ...(kayitId ? { kayitId } : {}),
    });
  }
  return bulgular;
}
