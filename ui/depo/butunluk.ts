// The read-only integrity check offered in the settings: the file, its references, its stamps and
// the reading rules. It changes nothing.
import type { Yurutucu } from '../kopru/veritabani';
import { SEMA_SURUMU } from './sema';

export interface ButunlukBulgusu {
  kod: string;
  ileti: string;
  sayi: number;
  ornekler: string[]; // at most the first few instances
}

export interface ButunlukSonucu {
  bulgular: ButunlukBulgusu[];
  kayit: number;
  sure_ms: number;
}

const ORNEK_SAYISI = 5;

function bulgu(kod: string, ileti: string, ornekler: readonly string[]): ButunlukBulgusu {
  return { kod, ileti, sayi: ornekler.length, ornekler: ornekler.slice(0, ORNEK_SAYISI) };
}

export async function butunlukDenetimi(y: Yurutucu, saat: () => number = () => performance.now()): Promise<ButunlukSonucu> {
  const baslangic = saat();
  const bulgular: ButunlukBulgusu[] = [];

  const sorunlar = (await y.sorgula<Record<string, unknown>>('PRAGMA integrity_check'))
    .map((s) => String(Object.values(s)[0] ?? ''))
    .filter((m) => m !== 'ok' && m !== '');
  if (sorunlar.length > 0) bulgular.push(bulgu('sqlite-butunluk', `Veritabanı dosyasında ${sorunlar.length} sorun var.`, sorunlar));

  const ihlaller = await y.sorgula<{ table: string; rowid: number | null; parent: string }>('PRAGMA foreign_key_check');
  if (ihlaller.length > 0) {
    bulgular.push(
      bulgu(
        'yabanci-anahtar',
        `${ihlaller.length} satır olmayan bir kayda bağlanıyor.`,
        ihlaller.map((i) => `${i.table} #${i.rowid ?? '?'} → ${i.parent}`),
      ),
    );
  }

  const meta = new Map(
    (await y.sorgula<{ anahtar: string; deger: string }>(
      "SELECT anahtar, deger FROM meta WHERE anahtar IN ('sema_surumu', 'cekirdek_surum')",
    )).map((m) => [m.anahtar, m.deger]),
  );
  const damga = meta.get('sema_surumu');
  if (damga !== String(SEMA_SURUMU)) {
    const metin = damga === undefined ? 'yok' : String(damga);
    bulgular.push({ kod: 'sema-damgasi', ileti: `Kasanın şema damgası ${metin}; uygulamanınki ${SEMA_SURUMU}.`, sayi: 1, ornekler: [metin] });
  }
  if (!meta.has('cekirdek_surum')) {
    bulgular.push({ kod: 'cekirdek-damgasi', ileti: 'Kasada çekirdek sürümü yazılı değil.', sayi: 1, ornekler: ['yok'] });
  }

  const eseriYok = await y.sorgula<{ id: string }>(
    'SELECT o.id FROM okuma o WHERE NOT EXISTS (SELECT 1 FROM okuma_eser oe WHERE oe.okuma_id = o.id) ORDER BY o.id',
  );
  if (eseriYok.length > 0) {
    bulgular.push(bulgu('okumanin-eseri-yok', `${eseriYok.length} okumanın eseri yok.`, eseriYok.map((s) => s.id)));
  }

  const baskiDisi = await y.sorgula<{ okuma_id: string; eser_id: string }>(
    `SELECT oe.okuma_id AS okuma_id, oe.eser_id AS eser_id FROM okuma_eser oe JOIN okuma o ON o.id = oe.okuma_id
     WHERE o.baski_id IS NOT NULL AND o.baski_id != ''
       AND NOT EXISTS (SELECT 1 FROM baski_eser be WHERE be.baski_id = o.baski_id AND be.eser_id = oe.eser_id)
     ORDER BY oe.okuma_id, oe.eser_id`,
  );
  if (baskiDisi.length > 0) {
    bulgular.push(
      bulgu(
        'okuma-eser-baski-disi',
        `${baskiDisi.length} okumada eser, okumanın baskısında yok.`,
        baskiDisi.map((s) => `${s.okuma_id}: ${s.eser_id}`),
      ),
    );
  }

  const [sayim] = await y.sorgula<{ n: number }>(
    'SELECT (SELECT COUNT(*) FROM eser) + (SELECT COUNT(*) FROM kisi) + (SELECT COUNT(*) FROM baski) + (SELECT COUNT(*) FROM okuma) AS n',
  );
  return { bulgular, kayit: sayim.n, sure_ms: saat() - baslangic };
}
