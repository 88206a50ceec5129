// The screens this version can show; every other section shows that it is not here yet.
import type { Bolum } from '../kabuk';

export const EKRANI_OLAN_BOLUMLER: ReadonlySet<Bolum> = new Set<Bolum>(['baslangic', 'katalog', 'okumalar', 'kisiler', 'harita', 'zaman', 'sohbet', 'onay', 'ayarlar']);
