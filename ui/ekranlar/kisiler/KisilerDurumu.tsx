// What the persons list shows when it has no rows to show.
import type { GorunurDurum } from '../liste/liste-durumu';
import { ListeDurumu } from '../liste/DurumPaneli';

export function KisilerDurumu({ durum, hata }: { durum: Exclude<GorunurDurum, 'liste'>; hata: string | null }) {
  return (
    <ListeDurumu
      durum={durum}
      hata={hata}
      ad="kişi"
      yukleniyor="Kişiler yükleniyor…"
      okunamadi="Kişiler okunamadı"
      bosBaslik="Kasada kişi yok"
      bos={<p className="text-muted-foreground">Üst şeritteki Yeni kişi ile ekleyin; eser formunda yazar olarak da eklenebilir.</p>}
    />
  );
}
