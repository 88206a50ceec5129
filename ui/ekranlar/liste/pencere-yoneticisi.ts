// Keeps a list's window in step with the view: the view reports its scroll offset and height, the
// manager asks for the rows in view when that window changes, and only the newest answer is shown.
// While one window is on its way, a scroll only notes the window it now wants and asks for it when
// the answer lands, so a fast scroll does not queue a request per row behind the host's single
// statement lane. Resets and refreshes do not wait.
import { ilkListeDurumu, type ListeDurumu } from './liste-durumu';
import { ayniPencere, pencereHesapla, type Pencere } from './pencere';

export interface PencereSonucu<T> {
  satirlar: T[];
  toplam: number;
}

export type Getirici<T> = (pencere: Pencere) => Promise<PencereSonucu<T>>;

const hataMetni = (e: unknown): string => (e instanceof Error ? e.message : String(e));

export class PencereYoneticisi<T> {
  private durumu: ListeDurumu<T> = ilkListeDurumu<T>();
  private readonly dinleyiciler = new Set<() => void>();
  private kaydirma = 0;
  private gorunum = 0;
  private olculdu = false;
  // The total as the windowing knows it; forgotten on a reset, unlike the one on screen.
  private bilinenToplam: number | null = null;
  private istenen: Pencere | null = null;
  private bekleyen = false;
  private ucustaki = 0;
  private siraNo = 0;
  private sifirBekleniyor = false;

  constructor(
    private getirici: Getirici<T>,
    private satirYuksekligi: number,
  ) {}

  get durum(): ListeDurumu<T> {
    return this.durumu;
  }

  get yukseklik(): number {
    return this.satirYuksekligi;
  }

  abone(dinleyici: () => void): () => void {
    this.dinleyiciler.add(dinleyici);
    return () => {
      this.dinleyiciler.delete(dinleyici);
    };
  }

  // A measurement from the view. After a return to the top, offsets are stale until it says 0.
  olc(kaydirma: number, gorunum: number): void {
    if (this.sifirBekleniyor) {
      if (kaydirma !== 0) return;
      this.sifirBekleniyor = false;
    }
    this.olculdu = true;
    this.kaydirma = kaydirma;
    this.gorunum = gorunum;
    this.degerlendir(false);
  }

  // Back to the top, with a new source of rows when the filter changed.
  sifirla(getirici: Getirici<T> = this.getirici): void {
    this.getirici = getirici;
    this.kaydirma = 0;
    this.bilinenToplam = null;
    this.istenen = null;
    this.sifirBekleniyor = true;
    this.durumKoy({ basaDonus: this.durumu.basaDonus + 1 });
    this.degerlendir(true);
  }

  // The vault changed: the same window again. The total is forgotten too, so that a list that was
  // empty asks again instead of trusting its old 0.
  yenile(): void {
    this.bilinenToplam = null;
    this.degerlendir(true);
  }

  yukseklikKoy(satirYuksekligi: number): void {
    if (satirYuksekligi === this.satirYuksekligi) return;
    this.satirYuksekligi = satirYuksekligi;
    this.sifirla();
  }

  private degerlendir(zorla: boolean): void {
    if (!this.olculdu) return;
    const pencere = pencereHesapla({
      kaydirma: this.kaydirma,
      gorunum: this.gorunum,
      satirYuksekligi: this.satirYuksekligi,
      toplam: this.bilinenToplam,
    });
    if (pencere === null) return;
    if (!zorla && ayniPencere(pencere, this.istenen)) return;
    this.istenen = pencere;
    if (!zorla && this.ucustaki > 0) {
      this.bekleyen = true;
      return;
    }
    this.gonder(pencere);
  }

  private gonder(pencere: Pencere): void {
    this.bekleyen = false;
    const no = ++this.siraNo;
    this.ucustaki += 1;
    if (!this.durumu.yukleniyor) this.durumKoy({ yukleniyor: true });
    let istek: Promise<PencereSonucu<T>>;
    try {
      istek = this.getirici(pencere);
    } catch (e) {
      istek = Promise.reject(e);
    }
    istek.then(
      (sonuc) => this.geldi(no, pencere, sonuc, null),
      (hata: unknown) => this.geldi(no, pencere, null, hataMetni(hata)),
    );
  }

  private geldi(no: number, pencere: Pencere, sonuc: PencereSonucu<T> | null, hata: string | null): void {
    this.ucustaki -= 1;
    const enYeni = no === this.siraNo;
    if (enYeni && sonuc) {
      this.bilinenToplam = sonuc.toplam;
      // What came is the window cut at the total; remembering it so spares asking for it again.
      if (ayniPencere(pencere, this.istenen)) {
        this.istenen = { atla: pencere.atla, limit: Math.min(pencere.limit, Math.max(0, sonuc.toplam - pencere.atla)) };
      }
      this.durumKoy({ satirlar: sonuc.satirlar, atla: pencere.atla, toplam: sonuc.toplam, getirildi: true, hata: null, kaynak: this.getirici });
    } else if (enYeni) {
      this.durumKoy({ getirildi: true, hata });
    }
    if (this.ucustaki > 0) return;
    if (this.bekleyen && this.istenen) this.gonder(this.istenen);
    else {
      if (this.durumu.yukleniyor) this.durumKoy({ yukleniyor: false });
      // The total may have shrunk below the offset in view.
      if (enYeni && sonuc) this.degerlendir(false);
    }
  }

  private durumKoy(degisen: Partial<ListeDurumu<T>>): void {
    this.durumu = { ...this.durumu, ...degisen };
    for (const d of [...this.dinleyiciler]) d();
  }
}
