// The UI's database client: one per connection name, over the storage commands. Catalogue code is
// written against `Yurutucu`, which both the client and an open transaction offer.
import { cagriFonksiyonu, type CagriFonksiyonu } from './cagri';

export type SqlDegeri = string | number | boolean | null;
export type Satir = Record<string, SqlDegeri>;

export interface Yurutucu {
  sorgula<T = Satir>(sql: string, parametreler?: readonly SqlDegeri[]): Promise<T[]>;
  calistir(sql: string, parametreler?: readonly SqlDegeri[]): Promise<number>;
  calistirCoklu(sql: string, liste: readonly (readonly SqlDegeri[])[]): Promise<number>;
}

export interface Istemci extends Yurutucu {
  islem<T>(geriCagri: (y: Yurutucu) => Promise<T>): Promise<T>;
  kapat(): Promise<void>;
}

export const YUZEY_KAPALI =
  'islem-disi-erisim: bir işlem açıkken sürücünün kendi yüzeyi kullanılamaz; `islem` geri çağırmasının aldığı yürütücüyü kullan.';
export const IC_ICE = 'islem-disi-erisim: iç içe işlem desteklenmiyor.';

// JSON would turn these into null (or drop them) without a word, so they are refused before the call,
// in the host's words for the same refusals. `konum` names the parameter ("2. parametre").
function parametreHatasi(deger: unknown, konum: string): string | null {
  switch (typeof deger) {
    case 'number':
      if (Number.isFinite(deger)) return null;
      return `json-disi-sayi: ${konum} (${Number.isNaN(deger) ? 'NaN' : deger > 0 ? 'inf' : '-inf'}) JSON'da gosterilemiyor`;
    case 'undefined':
      return `tanimsiz-parametre: ${konum} undefined; NULL icin null verilmeli`;
    case 'bigint':
    case 'function':
    case 'symbol':
      return `desteklenmeyen-parametre: ${konum} bir ${typeof deger}`;
    default:
      return null;
  }
}

function parametreleriDenetle(parametreler: readonly unknown[], liste?: number): void {
  // A sparse array's holes are undefined too, and JSON would send them as null.
  for (let i = 0; i < parametreler.length; i++) {
    const hata = parametreHatasi(parametreler[i], liste === undefined ? `${i + 1}. parametre` : `${liste}. listenin ${i + 1}. parametresi`);
    if (hata !== null) throw hata;
  }
}

// `ad` is a connection name or, inside a transaction, its handle.
function yurutucu(ad: string, cagri: CagriFonksiyonu): Yurutucu {
  return {
    sorgula: async <T>(sql: string, parametreler: readonly SqlDegeri[] = []) => {
      parametreleriDenetle(parametreler);
      return (await cagri('db_sorgula', { ad, sql, parametreler })) as T[];
    },
    calistir: async (sql, parametreler = []) => {
      parametreleriDenetle(parametreler);
      return (await cagri('db_calistir', { ad, sql, parametreler })) as number;
    },
    calistirCoklu: async (sql, liste) => {
      liste.forEach((p, i) => Array.isArray(p) && parametreleriDenetle(p, i + 1));
      return (await cagri('db_calistir_coklu', { ad, sql, liste })) as number;
    },
  };
}

// Without a call function the client asks the accessor at every call: with no override installed that
// is the platform's own invoke, and an installed override governs database calls too.
const guncelCagri: CagriFonksiyonu = (komut, argumanlar) => cagriFonksiyonu()(komut, argumanlar);

export function istemciYap(ad: string, cagri: CagriFonksiyonu = guncelCagri): Istemci {
  // The handle of the transaction open through this client, and whether `islem` is running at all
  // (its begin may still be travelling, when the handle is not known yet).
  let acikTutamac: string | null = null;
  let islemde = false;
  const dogrudan = yurutucu(ad, cagri);
  const korumali =
    <A extends unknown[], R>(f: (...a: A) => Promise<R>) =>
    async (...a: A): Promise<R> => {
      if (acikTutamac !== null) throw YUZEY_KAPALI;
      return f(...a);
    };

  return {
    sorgula: korumali(dogrudan.sorgula) as Yurutucu['sorgula'],
    calistir: korumali(dogrudan.calistir),
    calistirCoklu: korumali(dogrudan.calistirCoklu),

    async islem<T>(geriCagri: (y: Yurutucu) => Promise<T>): Promise<T> {
      // A second transaction is refused from the moment the first one is asked for: a begin sent
      // while another is still travelling would make the host roll the first one back.
      if (islemde) throw IC_ICE;
      islemde = true;
      try {
        const tutamac = (await cagri('db_islem_basla', { ad })) as string;
        acikTutamac = tutamac;
        try {
          const sonuc = await geriCagri(yurutucu(tutamac, cagri));
          await cagri('db_islem_bitir', { tutamac, isle: true });
          return sonuc;
        } catch (hata) {
          // After a failed commit the host has already rolled back; this second call may then fail.
          await cagri('db_islem_bitir', { tutamac, isle: false }).catch(() => undefined);
          throw hata;
        }
      } finally {
        acikTutamac = null;
        islemde = false;
      }
    },

    kapat: async () => {
      await cagri('db_kapat', { ad });
    },
  };
}
