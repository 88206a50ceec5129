// What the persons list shows when it has no rows to show.
import type { GorunurDurum } from '../liste/liste-durumu';
import { BilgiPaneli, YukleniyorPaneli } from '../liste/DurumPaneli';

export function KisilerDurumu({ durum, hata }: { durum: Exclude<GorunurDurum, 'liste'>; hata: string | null }) {
  switch (durum) {
    case 'yukleniyor':
      return <YukleniyorPaneli metin="Kişiler yükleniyor…" />;
    case 'hata':
      return <BilgiPaneli baslik="Kişiler okunamadı" hata={hata ?? ''} />;
    case 'eslesme-yok':
      return (
        <BilgiPaneli baslik="Süzgece uyan kişi yok" data-durum="eslesme-yok">
          <p className="text-muted-foreground">
            Kasada kişi var ama hiçbiri bu süzgece uymuyor. Yongalardan birini kaldırın ya da süzgeci temizleyin.
          </p>
        </BilgiPaneli>
      );
    case 'bos-kasa':
      return (
        <BilgiPaneli baslik="Kasada kişi yok" data-durum="bos-kasa">
          <p className="text-muted-foreground">Üst şeritteki Yeni kişi ile ekleyin; eser formunda yazar olarak da eklenebilir.</p>
        </BilgiPaneli>
      );
  }
}
