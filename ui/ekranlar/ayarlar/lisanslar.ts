// The notices file of outside software (`/lisanslar.json`, written by the UI build) and the texts of
// the "Üçüncü taraf yazılımlar" list: reading the file, the search and the summary line.
import { kucukHarf } from '../../katalog/gosterim';
import { BILESENLER, type Bilesen, type Lisanslar, type LisansKaydi } from './lisans-bicimi';

export type { Lisanslar, LisansKaydi } from './lisans-bicimi';

export const BILESEN_ADLARI: Record<Bilesen, string> = {
  arayuz: 'arayüz',
  uygulama: 'uygulama',
  eklenti: 'Claude eklentisi',
};

export const LISTE_YOK = 'Liste yalnız paket derlemesinde üretilir (geliştirme sunucusunda yok).';

const metinMi = (d: unknown): d is string => typeof d === 'string';
const metinYaDaBos = (d: unknown) => d === null || metinMi(d);

function kayitMi(d: unknown, metinler: Record<string, unknown>): d is LisansKaydi {
  if (typeof d !== 'object' || d === null) return false;
  const k = d as Record<string, unknown>;
  return (
    metinMi(k.ad) &&
    metinMi(k.surum) &&
    metinYaDaBos(k.lisans) &&
    (k.metin === null || (metinMi(k.metin) && Object.hasOwn(metinler, k.metin))) &&
    Array.isArray(k.bilesenler) &&
    k.bilesenler.every((b) => (BILESENLER as readonly unknown[]).includes(b))
  );
}

// The file as the build writes it; anything else is refused as a whole, since a partial list would
// misstate what the application carries.
export function lisanslariCoz(veri: unknown): Lisanslar {
  if (typeof veri !== 'object' || veri === null) throw new Error('lisanslar: nesne değil');
  const { paketler, metinler } = veri as Record<string, unknown>;
  if (typeof metinler !== 'object' || metinler === null || Array.isArray(metinler)) throw new Error('lisanslar: metinler yok');
  const m = metinler as Record<string, unknown>;
  if (!Object.values(m).every(metinMi)) throw new Error('lisanslar: metin yazı değil');
  if (!Array.isArray(paketler) || !paketler.every((p) => kayitMi(p, m))) throw new Error('lisanslar: paket listesi bozuk');
  return { paketler, metinler: m as Record<string, string> };
}

// Lower case with Turkish rules, with ı taken for i: package and licence names are mostly English,
// where a capital I is an i ("MIT" must answer "mit"), and a reader may type either letter.
const aramaBicimi = (s: string) => kucukHarf(s).replaceAll('ı', 'i');

// Entries whose name or licence contains the text.
export function lisanslariSuz(paketler: readonly LisansKaydi[], arama: string): LisansKaydi[] {
  const aranan = aramaBicimi(arama.trim());
  if (!aranan) return [...paketler];
  return paketler.filter((p) => aramaBicimi(p.ad).includes(aranan) || (p.lisans !== null && aramaBicimi(p.lisans).includes(aranan)));
}

export function ozetSatiri(paketler: readonly LisansKaydi[]): string {
  const say = (b: Bilesen) => paketler.filter((p) => p.bilesenler.includes(b)).length;
  return `${paketler.length} paket · arayüz ${say('arayuz')} · uygulama ${say('uygulama')} · Claude eklentisi ${say('eklenti')}`;
}

export function lisansSatiri(p: LisansKaydi): string {
  return `${p.lisans ?? 'lisans yazılmamış'} · ${p.bilesenler.map((b) => BILESEN_ADLARI[b]).join(', ')}`;
}

export function eksikMetin(p: LisansKaydi): string {
  return `Lisans metni paketin içinde bulunamadı; paketin bildirdiği lisans: ${p.lisans ?? 'yok'}.`;
}

export async function lisanslariYukle(): Promise<Lisanslar> {
  const yanit = await fetch('/lisanslar.json');
  if (!yanit.ok) throw new Error(`lisanslar: ${yanit.status}`);
  return lisanslariCoz(await yanit.json());
}
