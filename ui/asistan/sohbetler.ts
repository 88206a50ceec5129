// Chats and their messages. A message's parts are stored as one JSON array; the provider's own form of
// an assistant turn is kept beside them so that the same provider can be handed back exactly what it
// produced.
import type { Istemci, Yurutucu } from '../kopru/veritabani';
import { boslukDaralt } from './hafiza';

export type SaglayiciAdi = 'gemini' | 'openai' | 'anthropic' | 'chatgpt';
export type Rol = 'kullanici' | 'asistan' | 'arac';
export type Durma = 'bitti' | 'uzunluk' | 'ret' | 'iptal' | 'hata';

export interface MetinParcasi {
  tur: 'metin';
  metin: string;
}
export interface AracCagrisi {
  tur: 'arac_cagrisi';
  kimlik: string;
  ad: string;
  girdi: Record<string, unknown>;
}
export interface AracSonucu {
  tur: 'arac_sonucu';
  kimlik: string;
  ad: string;
  cikti: string;
  hata: boolean;
}
export type Parca = MetinParcasi | AracCagrisi | AracSonucu;

export interface Kullanim {
  giris: number;
  cikis: number;
  onbellek: number;
}

// A message as the UI holds it.
export interface Mesaj {
  sira: number;
  rol: Rol;
  parcalar: Parca[];
  ham?: unknown;
  saglayici: string | null;
  model: string | null;
  durma: Durma | null;
  kullanim: Kullanim | null;
  zaman: string;
}

// What is appended: the number is given by the store.
export type YeniMesaj = Omit<Mesaj, 'sira' | 'saglayici' | 'model' | 'durma' | 'kullanim'> &
  Partial<Pick<Mesaj, 'saglayici' | 'model' | 'durma' | 'kullanim'>>;

export interface Sohbet {
  id: string;
  baslik: string;
  olusturma: string;
  guncelleme: string;
  saglayici: string | null;
  model: string | null;
}

const iki = (n: number) => String(n).padStart(2, '0');

// `sohbet-YYYYMMDD-HHMMSS-xxxx`: the creation instant in UTC and four characters of a random UUID.
export function yeniSohbetKimligi(an: Date = new Date(), rastgele: string = crypto.randomUUID()): string {
  const tarih = `${String(an.getUTCFullYear()).padStart(4, '0')}${iki(an.getUTCMonth() + 1)}${iki(an.getUTCDate())}`;
  const saat = `${iki(an.getUTCHours())}${iki(an.getUTCMinutes())}${iki(an.getUTCSeconds())}`;
  return `sohbet-${tarih}-${saat}-${rastgele.slice(0, 4).toLowerCase()}`;
}

export const BASLIK_SINIRI = 60;

// The title a chat gets from its first text: short texts as they are, long ones cut at a word when
// one ends late enough, else at the limit.
export function baslikYap(metin: string): string {
  const t = boslukDaralt(metin);
  if (t === '') return 'Yeni sohbet';
  const harfler = [...t];
  if (harfler.length <= BASLIK_SINIRI) return t;
  let bas = harfler.slice(0, BASLIK_SINIRI);
  const bosluk = bas.lastIndexOf(' ');
  if (bosluk > 30) bas = bas.slice(0, bosluk);
  return `${bas.join('').trimEnd()}…`;
}

export async function sohbetOlustur(
  y: Yurutucu,
  s: { id: string; baslik: string; saglayici: string | null; model: string | null; zaman: string },
): Promise<void> {
  await y.calistir(
    'INSERT INTO sohbet (id, baslik, olusturma, guncelleme, saglayici, model) VALUES (?, ?, ?, ?, ?, ?)',
    [s.id, s.baslik, s.zaman, s.zaman, s.saglayici, s.model],
  );
}

const SOHBET_SUTUNLARI = 'id, baslik, olusturma, guncelleme, saglayici, model';

export function sohbetleriListele(y: Yurutucu): Promise<Sohbet[]> {
  return y.sorgula<Sohbet>(`SELECT ${SOHBET_SUTUNLARI} FROM sohbet ORDER BY guncelleme DESC, id DESC`);
}

export async function sohbetGetir(y: Yurutucu, id: string): Promise<Sohbet | null> {
  const [s] = await y.sorgula<Sohbet>(`SELECT ${SOHBET_SUTUNLARI} FROM sohbet WHERE id = ?`, [id]);
  return s ?? null;
}

interface MesajSatiri {
  sira: number;
  rol: Rol;
  icerik: string;
  ham: string | null;
  saglayici: string | null;
  model: string | null;
  durma: Durma | null;
  giris_token: number | null;
  cikis_token: number | null;
  onbellek_token: number | null;
  zaman: string;
}

function mesajYap(s: MesajSatiri): Mesaj {
  const m: Mesaj = {
    sira: s.sira,
    rol: s.rol,
    parcalar: JSON.parse(s.icerik) as Parca[],
    saglayici: s.saglayici,
    model: s.model,
    durma: s.durma,
    kullanim: s.giris_token === null ? null : { giris: s.giris_token, cikis: s.cikis_token ?? 0, onbellek: s.onbellek_token ?? 0 },
    zaman: s.zaman,
  };
  if (s.ham !== null) m.ham = JSON.parse(s.ham);
  return m;
}

export async function sohbetMesajlari(y: Yurutucu, sohbetId: string): Promise<Mesaj[]> {
  const satirlar = await y.sorgula<MesajSatiri>(
    'SELECT sira, rol, icerik, ham, saglayici, model, durma, giris_token, cikis_token, onbellek_token, zaman ' +
      'FROM sohbet_mesaj WHERE sohbet_id = ? ORDER BY sira',
    [sohbetId],
  );
  return satirlar.map(mesajYap);
}

// One transaction: the next number, the row, and the chat's last-message time. A message without a
// provider (the user's, a tool's) leaves the chat's provider and model as they were.
export async function mesajEkle(istemci: Istemci, sohbetId: string, m: YeniMesaj): Promise<number> {
  return istemci.islem(async (y) => {
    const [{ n }] = await y.sorgula<{ n: number | null }>('SELECT MAX(sira) AS n FROM sohbet_mesaj WHERE sohbet_id = ?', [sohbetId]);
    const sira = n === null ? 0 : n + 1;
    const k = m.kullanim ?? null;
    await y.calistir(
      'INSERT INTO sohbet_mesaj (sohbet_id, sira, rol, icerik, ham, saglayici, model, durma, giris_token, cikis_token, onbellek_token, zaman) ' +
        'VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)',
      [
        sohbetId,
        sira,
        m.rol,
        JSON.stringify(m.parcalar),
        m.ham === undefined || m.ham === null ? null : JSON.stringify(m.ham),
        m.saglayici ?? null,
        m.model ?? null,
        m.durma ?? null,
        k?.giris ?? null,
        k?.cikis ?? null,
        k?.onbellek ?? null,
        m.zaman,
      ],
    );
    await y.calistir('UPDATE sohbet SET guncelleme = ?, saglayici = COALESCE(?, saglayici), model = COALESCE(?, model) WHERE id = ?', [
      m.zaman,
      m.saglayici ?? null,
      m.model ?? null,
      sohbetId,
    ]);
    return sira;
  });
}

export async function sohbetiAdlandir(y: Yurutucu, id: string, baslik: string): Promise<void> {
  const t = boslukDaralt(baslik);
  if (t === '') throw new Error('sohbet-basligi-bos');
  await y.calistir('UPDATE sohbet SET baslik = ? WHERE id = ?', [t, id]);
}

export async function sohbetSil(y: Yurutucu, id: string): Promise<void> {
  await y.calistir('DELETE FROM sohbet WHERE id = ?', [id]);
}

export async function sohbetSayisi(y: Yurutucu): Promise<number> {
  const [{ n }] = await y.sorgula<{ n: number }>('SELECT COUNT(*) AS n FROM sohbet');
  return n;
}

export async function tumSohbetleriSil(y: Yurutucu): Promise<number> {
  const n = await sohbetSayisi(y);
  await y.calistir('DELETE FROM sohbet');
  return n;
}

export interface KullanimSatiri {
  saglayici: string;
  giris: number;
  cikis: number;
  onbellek: number;
}

// Tokens of assistant messages written in [baslangic, bitis), per provider.
export function donemKullanimi(y: Yurutucu, baslangic: string, bitis: string): Promise<KullanimSatiri[]> {
  return y.sorgula<KullanimSatiri>(
    'SELECT saglayici, COALESCE(SUM(giris_token), 0) AS giris, COALESCE(SUM(cikis_token), 0) AS cikis, ' +
      'COALESCE(SUM(onbellek_token), 0) AS onbellek FROM sohbet_mesaj ' +
      "WHERE rol = 'asistan' AND saglayici IS NOT NULL AND zaman >= ? AND zaman < ? GROUP BY saglayici ORDER BY saglayici",
    [baslangic, bitis],
  );
}

// The calendar month of `an` on the user's clock, as UTC instants.
export function ayAraligi(an: Date = new Date()): { baslangic: string; bitis: string } {
  return {
    baslangic: new Date(an.getFullYear(), an.getMonth(), 1).toISOString(),
    bitis: new Date(an.getFullYear(), an.getMonth() + 1, 1).toISOString(),
  };
}
