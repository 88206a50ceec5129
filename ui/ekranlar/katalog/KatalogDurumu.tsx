// What the works list shows when it has no rows to show.
import type { GorunurDurum } from '../liste/liste-durumu';
import { BilgiPaneli, YukleniyorPaneli } from '../liste/DurumPaneli';

export function KatalogDurumu({ durum, hata }: { durum: Exclude<GorunurDurum, 'liste'>; hata: string | null }) {
  switch (durum) {
    case 'yukleniyor':
      return <YukleniyorPaneli metin="Katalog yükleniyor…" />;
    case 'hata':
      return <BilgiPaneli baslik="Katalog okunamadı" hata={hata ?? ''} />;
    case 'eslesme-yok':
      return (
        <BilgiPaneli baslik="Süzgece uyan eser yok" data-durum="eslesme-yok">
          <p className="text-muted-foreground">
            Kasada eser var ama hiçbiri bu süzgece uymuyor. Yongalardan birini kaldırın ya da süzgeci temizleyin.
          </p>
        </BilgiPaneli>
      );
    case 'bos-kasa':
      return (
        <BilgiPaneli baslik="Kasa henüz boş" data-durum="bos-kasa">
          <p className="text-muted-foreground">Burada hiç eser yok.</p>
          <ul className="mt-2 flex list-disc flex-col gap-1.5 pl-5 text-muted-foreground marker:text-outline">
            <li>İlk eseri üst şeritteki Yeni eser düğmesiyle ekleyin.</li>
            <li>Baskıları ve okumaları eserin kendi sayfasında girersiniz.</li>
            <li>
              Uygulamanın MCP sunucusuna (<code className="font-mono text-xs text-foreground">tomril-mcp</code>) bağlanan bir yapay
              zekâ istemcisi de kayıt açabilir; açtığı kayıtlar onayınızı bekler.
            </li>
          </ul>
        </BilgiPaneli>
      );
  }
}
