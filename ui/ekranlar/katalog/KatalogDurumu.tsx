// What the works list shows when it has no rows to show.
import type { GorunurDurum } from '../liste/liste-durumu';
import { ListeDurumu } from '../liste/DurumPaneli';

export function KatalogDurumu({ durum, hata }: { durum: Exclude<GorunurDurum, 'liste'>; hata: string | null }) {
  return (
    <ListeDurumu
      durum={durum}
      hata={hata}
      ad="eser"
      yukleniyor="Katalog yükleniyor…"
      okunamadi="Katalog okunamadı"
      bosBaslik="Kasa henüz boş"
      bos={
        <>
          <p className="text-muted-foreground">Burada hiç eser yok.</p>
          <ul className="mt-2 flex list-disc flex-col gap-1.5 pl-5 text-muted-foreground marker:text-outline">
            <li>İlk eseri üst şeritteki Yeni eser düğmesiyle ekleyin.</li>
            <li>Baskıları ve okumaları eserin kendi sayfasında girersiniz.</li>
            <li>
              Uygulamanın MCP sunucusuna (<code className="font-mono text-xs text-foreground">tomril-mcp</code>) bağlanan bir yapay
              zekâ istemcisi de kayıt açabilir; açtığı kayıtlar onayınızı bekler.
            </li>
          </ul>
        </>
      }
    />
  );
}
