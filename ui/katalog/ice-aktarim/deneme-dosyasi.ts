// Test-only: a large Goodreads export made up from the vault's own works, one row per reading, with a
// share of books the vault does not know. Finish dates are spread over 25 years so that no year runs
// out of reading serials.
import type { Yurutucu } from '../../kopru/veritabani';

const BASLIK =
  'Book Id,Title,Author,Author l-f,Additional Authors,ISBN,ISBN13,My Rating,Average Rating,Publisher,Binding,Number of Pages,Year Published,Original Publication Year,Date Read,Date Added,Bookshelves,Bookshelves with positions,Exclusive Shelf,My Review,Spoiler,Private Notes,Read Count,Owned Copies';

const alan = (s: string) => (/[",\n]/.test(s) ? `"${s.replace(/"/g, '""')}"` : s);

export async function buyukDosya(y: Yurutucu, satir: number, yeniOrani = 0.3): Promise<string> {
  const eserler = await y.sorgula<{ baslik: string; ad: string; yil: number }>(
    "SELECT e.baslik AS baslik, k.ad AS ad, e.yayin_yili AS yil FROM eser e JOIN eser_kisi ek ON ek.eser_id = e.id AND ek.rol = 'yazar' AND ek.sira = 0 JOIN kisi k ON k.id = ek.kisi_id WHERE e.kaynak = 'cekirdek' ORDER BY e.id",
  );
  const satirlar = [BASLIK];
  for (let i = 0; i < satir; i++) {
    const yeni = i % 10 < yeniOrani * 10;
    const e = eserler[i % eserler.length];
    const baslik = yeni ? `Deneme Kitabı ${i}` : e.baslik;
    const yazar = yeni ? `Yazar ${String.fromCharCode(65 + (i % 26))}${Math.floor(i / 26)} Örnek` : e.ad;
    const yil = 2000 + (i % 25);
    const gun = `${yil}/${String((i % 12) + 1).padStart(2, '0')}/${String((i % 28) + 1).padStart(2, '0')}`;
    satirlar.push(
      [String(i), alan(baslik), alan(yazar), '', '', '="""', '="""', String(i % 6), '4.0', 'Yayınevi', 'Paperback', '200', '2010', yeni ? '1990' : String(e.yil), gun, gun, '', '', 'read', '', '', '', '1', '0'].join(','),
    );
  }
  return `${satirlar.join('\n')}\n`;
}
