// The assistant's write entry points: what it may not set is removed, scores it gives are marked as
// estimates, an existing record is pointed out instead of overwritten, and every answer carries a
// message that tells the model what happened and what to do next.
import type { Istemci } from '../../kopru/veritabani';
import { hataVarMi, type Bulgu } from '../bulgu';
import { okumaDogrula } from '../dogrulama';
import type { OkumaKaydi } from '../kayitlar';
import { yerelKimlikTabani } from '../kimlik';
import { sonrakiOkumaKimligi } from '../kimlik-ayirma';
import { girdiNesnesi, metin, type Girdi } from '../normallestirme';
import type { FarkGirdisi } from '../onay';
import { baskiYukle, eserYukle, kisiYukle } from '../yukleme';
import { baskiKapsamiDisi, okumaEkle, okumaGuncelle } from './okuma';
import { referansTanisi } from './referans-tanisi';
import { idBulunamadiBulgusu, yabanciAnahtarHatasiMi, type RetNedeni, type YazmaSonucu } from './sonuc';
import type { YazilanTur } from './upsert';
import { kayitYaz, kimlikTabani } from './yazim';

export interface AsistanYaniti {
  durum: 'olusturuldu' | 'guncellendi' | 'reddedildi' | 'mevcut';
  id: string;
  kayit: unknown;
  fark: FarkGirdisi[];
  bulgular: Bulgu[];
  mesaj: string;
}

type TurAdi = 'kişi' | 'eser' | 'baskı' | 'okuma';
const TUR_ADI: Readonly<Record<YazilanTur, TurAdi>> = { kisi: 'kişi', eser: 'eser', baski: 'baskı' };

export const RET_MESAJLARI: Readonly<Record<RetNedeni, string>> = {
  id: "Verilen id veritabanında yok; `id` alanını boş bırak, sunucu senin için üretsin — ya da güncellemek istediğin kaydın gerçek id'sini `kayit_ara` ile bul.",
  dogrulama: 'Kayıt doğrulanamadı; `bulgular` listesindeki sorunları düzelt ve yeniden dene.',
  dongu: 'Yazma reddedildi: önerdiğin ilişki bir döngü oluşturuyor; `onkosul`/`devami` zincirini kontrol et.',
  referans:
    "Yazma reddedildi: bir ya da daha fazla referans çözülemedi. `bulgular` içindeki `oneriler`den doğru id'yi seç, yoksa `sozluk_ara`/`kayit_ara` ile ara.",
  'salt-okunur':
    'Yazma reddedildi: bu kayıt uygulamayla dağıtılan seçkiden geliyor ve salt okunur. Düzeltme açık kaynak deposundan önerilir.',
};

const KAPSAM_MESAJI =
  "Yazma reddedildi: bazı eserler bu baskının kapsamında değil; `baski`'yi ya da `eserler` listesini kontrol et.";

// A value counts as empty when it is missing, null, an empty list or a blank text.
const bosMu = (v: unknown) =>
  v === undefined || v === null || (Array.isArray(v) && v.length === 0) || (typeof v === 'string' && v.trim() === '');

// The assistant can never approve, set identifiers of outside sources, an ISBN or a source.
export function asistanGirdisi(tur: YazilanTur | 'okuma', ham: unknown): Girdi {
  const girdi: Girdi = {};
  for (const [k, v] of Object.entries(girdiNesnesi(ham))) {
    if (k === 'dogrulandi' || k === 'wikidata' || k === 'isbn' || k.endsWith('_kaynak')) continue;
    girdi[k] = v;
  }
  if (tur === 'kisi' && ['katman_1', 'katman_2', 'katman_3'].some((a) => !bosMu(girdi[a]))) girdi.kanon_kaynak = 'tahmin';
  const puanlar = tur === 'eser' ? ['z_soyutluk', 'z_yapi', 'z_on_bilgi'] : tur === 'baski' ? ['z_dil'] : [];
  for (const p of puanlar) if (!bosMu(girdi[p])) girdi[`${p}_kaynak`] = 'tahmin';
  return girdi;
}

const uyarilar = (bulgular: readonly Bulgu[]) =>
  bulgular.length > 0 ? ` ${bulgular.length} uyarı var, \`bulgular\`a bak.` : '';

function basariMesaji(tur: TurAdi, durum: 'olusturuldu' | 'guncellendi', fark: readonly FarkGirdisi[], bulgular: readonly Bulgu[]): string {
  if (durum === 'olusturuldu') return `Yeni ${tur} kaydı oluşturuldu.${uyarilar(bulgular)}`;
  if (fark.length === 0) return `${tur} kaydı zaten bu haldeydi; değişiklik yok.${uyarilar(bulgular)}`;
  return `${tur} kaydı güncellendi; ${fark.length} alan değişti.${uyarilar(bulgular)}`;
}

function retYaniti(id: string | null, bulgular: Bulgu[], mesaj: string): AsistanYaniti {
  return { durum: 'reddedildi', id: id ?? '', kayit: null, fark: [], bulgular, mesaj };
}

const YUKLEYICI = { kisi: kisiYukle, eser: eserYukle, baski: baskiYukle } as const;

// The identifiers the data would produce, core form first, then the local one (editions have no variant).
function olasiKimlikler(tur: YazilanTur, girdi: Girdi): string[] {
  const taban = kimlikTabani(tur, girdi);
  if (taban === null) return [];
  return tur === 'baski' ? [taban] : [taban, yerelKimlikTabani(tur, taban)];
}

async function asistanKaydiYaz(istemci: Istemci, tur: YazilanTur, ham: unknown): Promise<AsistanYaniti> {
  const girdi = asistanGirdisi(tur, ham);
  const idVerildi = typeof girdi.id === 'string' && girdi.id.trim() !== '';
  if (!idVerildi) {
    for (const aday of olasiKimlikler(tur, girdi)) {
      const kayit = await YUKLEYICI[tur](istemci, aday);
      if (kayit === null) continue;
      return {
        durum: 'mevcut',
        id: aday,
        kayit,
        fark: [],
        bulgular: [],
        mesaj: `'${aday}' id'siyle bir ${TUR_ADI[tur]} kaydı zaten var; üzerine yazılmadı. \`kayit\` alanındaki mevcut kayıtla karşılaştır: aynı şeyse o id'yi \`id\` alanında vererek güncelle, değilse ayırt edici bir ad/başlık kullan.`,
      };
    }
  }
  const s: YazmaSonucu<unknown> = await kayitYaz(istemci, tur, girdi, 'yapay_zeka');
  if (s.durum === 'reddedildi') return retYaniti(s.id, s.bulgular, RET_MESAJLARI[s.neden ?? 'dogrulama']);
  return {
    durum: s.durum,
    id: s.id!,
    kayit: s.kayit,
    fark: s.fark,
    bulgular: s.bulgular,
    mesaj: basariMesaji(TUR_ADI[tur], s.durum, s.fark, s.bulgular),
  };
}

export const asistanKisiYaz = (istemci: Istemci, girdi: unknown) => asistanKaydiYaz(istemci, 'kisi', girdi);
export const asistanEserYaz = (istemci: Istemci, girdi: unknown) => asistanKaydiYaz(istemci, 'eser', girdi);
export const asistanBaskiYaz = (istemci: Istemci, girdi: unknown) => asistanKaydiYaz(istemci, 'baski', girdi);

function kapsamBulgusu(kayitId: string, disarida: readonly string[]): Bulgu {
  return {
    sertlik: 'hata',
    kod: 'okuma-eser-baski-disi',
    mesaj: `\`eserler\` alanındaki şu eserler bağlı baskının kapsamında değil: ${disarida.join(', ')}.`,
    kayitId,
    alan: 'eserler',
  };
}

// A new reading takes the year of its start when that is a date, else the current year.
function okumaYili(baslangic: unknown, simdi: Date): number {
  const t = metin(baslangic);
  return t !== undefined && /^\d{4}-\d{2}-\d{2}$/.test(t) ? Number(t.slice(0, 4)) : simdi.getFullYear();
}

type OkumaAdimi = { tamam: true; sonuc: YazmaSonucu<OkumaKaydi> } | { tamam: false; yanit: AsistanYaniti };

export async function asistanOkumaYaz(istemci: Istemci, ham: unknown, simdi = new Date()): Promise<AsistanYaniti> {
  const girdi = asistanGirdisi('okuma', ham);
  const verilenId = typeof girdi.id === 'string' ? (metin(girdi.id) ?? null) : null;
  if (verilenId !== null && (await istemci.sorgula('SELECT id FROM okuma WHERE id = ?', [verilenId])).length === 0) {
    return retYaniti(verilenId, [idBulunamadiBulgusu(verilenId)], RET_MESAJLARI.id);
  }

  let dogrulanan: OkumaKaydi | null = null;
  let adim: OkumaAdimi;
  try {
    adim = await istemci.islem(async (y): Promise<OkumaAdimi> => {
      // The serial is allocated inside the transaction that inserts the reading.
      const id = verilenId ?? (await sonrakiOkumaKimligi(y, okumaYili(girdi.baslangic, simdi)));
      const { kayit, bulgular } = okumaDogrula({ ...girdi, id });
      if (kayit === null || hataVarMi(bulgular)) {
        return { tamam: false, yanit: retYaniti(verilenId, bulgular, RET_MESAJLARI.dogrulama) };
      }
      dogrulanan = kayit;
      const disarida = await baskiKapsamiDisi(y, kayit.baski, kayit.eserler);
      if (disarida.length > 0) {
        return { tamam: false, yanit: retYaniti(verilenId, [kapsamBulgusu(kayit.id, disarida)], KAPSAM_MESAJI) };
      }
      const sonuc = verilenId === null ? await okumaEkle(y, kayit) : await okumaGuncelle(y, kayit);
      return { tamam: true, sonuc: { ...sonuc, bulgular } };
    });
  } catch (e) {
    if (dogrulanan !== null && yabanciAnahtarHatasiMi(e)) {
      return retYaniti(verilenId, await referansTanisi(istemci, 'okuma', dogrulanan), RET_MESAJLARI.referans);
    }
    throw e;
  }
  if (!adim.tamam) return adim.yanit;
  const s = adim.sonuc;
  const durumFarki = s.fark.find((f) => f.alan === 'durum');
  const durum = s.durum === 'olusturuldu' ? 'olusturuldu' : 'guncellendi';
  const mesaj = durumFarki
    ? `Okuma durumu '${String(durumFarki.eski)}' konumundan '${String(durumFarki.yeni)}' konumuna ilerledi.`
    : basariMesaji('okuma', durum, s.fark, s.bulgular);
  return { durum, id: s.id!, kayit: s.kayit, fark: s.fark, bulgular: s.bulgular, mesaj };
}
