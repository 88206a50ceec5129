#include "calistir/kopru_stdio.h"

#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <iostream>
#include <mutex>

#include "komutlar/arguman.h"

namespace tomril {

const std::set<std::string>& kopru_komutlari() {
  static const std::set<std::string> komutlar = {
      "db_ac",          "db_kapat",          "db_sorgula",        "db_calistir",       "db_calistir_coklu",
      "db_islem_basla", "db_islem_bitir",    "yol_kasa",          "yol_cekirdek",      "yol_yedekler",
      "yedekleri_listele", "yedek_tamamla",  "yarim_yedekleri_sil", "yedek_sil",       "eski_goc_yedeklerini_tasi",
      "gunluge_yaz",
  };
  return komutlar;
}

std::vector<Komut> kopru_tablosu(std::vector<Komut> tablo) {
  std::vector<Komut> secilen;
  for (Komut& k : tablo)
    if (kopru_komutlari().count(k.ad)) secilen.push_back(std::move(k));
  return secilen;
}

void kopru_satiri(Dagitici& dagitici, const std::string& satir, const std::function<void(const std::string&)>& yaz) {
  auto hata = [&](const std::string& no, const std::string& metin) {
    Sonuc s;
    s.hata = metin;
    yaz(no + " " + yanit_metni(s));
  };
  size_t bosluk1 = satir.find(' ');
  std::string no = satir.substr(0, bosluk1);
  bool sayi = !no.empty() && no.size() <= 18 && no.find_first_not_of("0123456789") == std::string::npos;
  if (!sayi) return hata("0", "gecersiz-istek: satir '<no> <komut> <argumanlar>' biciminde degil");
  if (bosluk1 == std::string::npos) return hata(no, "gecersiz-istek: komut adi yok");
  size_t bosluk2 = satir.find(' ', bosluk1 + 1);
  std::string komut = satir.substr(bosluk1 + 1, bosluk2 == std::string::npos ? std::string::npos : bosluk2 - bosluk1 - 1);
  std::string govde = bosluk2 == std::string::npos ? "" : satir.substr(bosluk2 + 1);
  Cagri cagri;
  try {
    cagri = dagitici.coz(komut, govde);
  } catch (const GecersizJson& e) {
    return hata(no, std::string("gecersiz-json: ") + e.what());
  }
  dagitici.cagir(
      komut, std::move(cagri),
      [](const std::string&) -> std::shared_ptr<Kanal> { throw KomutHatasi("kanal-yok: bu kopruda kanal yok"); },
      [no, yaz](Sonuc s) { yaz(no + " " + yanit_metni(s)); });
}

int kopruyu_calistir(Dagitici& dagitici) {
  // Answers come from the command thread and the workers; each line is written whole, and the
  // bridge ends only after the last answer of a request it read.
  struct Durum {
    std::mutex kilit;
    std::condition_variable bitti;
    size_t bekleyen = 0;
  };
  auto durum = std::make_shared<Durum>();
  auto yaz = [durum](const std::string& yanit) {
    std::string satir = yanit + "\n";
    std::lock_guard<std::mutex> k(durum->kilit);
    size_t yazilan = 0;
    while (yazilan < satir.size()) {
      ssize_t n = ::write(STDOUT_FILENO, satir.data() + yazilan, satir.size() - yazilan);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // the parent is gone (SIGPIPE is ignored): nobody is left to answer
      yazilan += static_cast<size_t>(n);
    }
  };
  std::string satir;
  while (std::getline(std::cin, satir)) {
    if (!satir.empty() && satir.back() == '\r') satir.pop_back();
    if (satir.empty()) continue;
    {
      std::lock_guard<std::mutex> k(durum->kilit);
      durum->bekleyen++;
    }
    kopru_satiri(dagitici, satir, [durum, yaz](const std::string& y) {
      yaz(y);
      std::lock_guard<std::mutex> k(durum->kilit);
      durum->bekleyen--;
      durum->bitti.notify_all();
    });
  }
  std::unique_lock<std::mutex> k(durum->kilit);
  durum->bitti.wait(k, [&] { return durum->bekleyen == 0; });
  return 0;
}

}  // namespace tomril
