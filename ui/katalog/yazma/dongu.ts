// Prerequisite and sequel chains must not loop back to the work being written; the other relations
// between works may be circular.
import type { Yurutucu } from '../../kopru/veritabani';
import type { Bulgu } from '../bulgu';

export const DONGU_DENETLENEN = ['onkosul', 'devami'] as const;

// Whether following the vault's relations of this type forward from the targets reaches the work.
export async function donguVarMi(y: Yurutucu, eserId: string, tur: string, hedefler: readonly string[]): Promise<boolean> {
  if (hedefler.length === 0) return false;
  const satirlar = await y.sorgula(
    `WITH RECURSIVE erisilebilir(id) AS (
       SELECT column1 AS id FROM (VALUES ${hedefler.map(() => '(?)').join(', ')})
       UNION
       SELECT ee.hedef_id FROM eser_eser ee JOIN erisilebilir er ON ee.kaynak_id = er.id WHERE ee.tur = ?
     )
     SELECT 1 AS bulundu FROM erisilebilir WHERE id = ? LIMIT 1`,
    [...hedefler, tur, eserId],
  );
  return satirlar.length > 0;
}

export async function donguBulgulari(
  y: Yurutucu,
  eser: { id: string; onkosul: readonly string[]; devami: readonly string[] },
): Promise<Bulgu[]> {
  const bulgular: Bulgu[] = [];
  for (const alan of DONGU_DENETLENEN) {
    if (await donguVarMi(y, eser.id, alan, eser[alan])) {
      bulgular.push({
        sertlik: 'hata',
        kod: 'eser-eser-dongu',
        mesaj: `\`${alan}\` alanı bir döngü oluşturuyor: '${eser.id}' bu ilişkinin bir halkasına zaten dahil.`,
        kayitId: eser.id,
        alan,
      });
    }
  }
  return bulgular;
}
