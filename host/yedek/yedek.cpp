#include "yedek/yedek.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "calistir/uygulama.h"
#include "yol/utf8.h"
#include "yol/yol.h"

namespace tomril {

namespace {

std::string katil(const std::string& dizin, const std::string& ad) { return birlestir(dizin, '/', {ad}); }

bool klasor_mu(const std::string& yol) {
  struct stat b;
  return yol.find('\0') == std::string::npos && ::stat(yol.c_str(), &b) == 0 && S_ISDIR(b.st_mode);
}

// Reads the names in a folder (without "." and ".."); throws the system's text.
std::vector<std::string> adlar(const std::string& dizin) {
  if (dizin.find('\0') != std::string::npos) throw std::runtime_error("yolda NUL karakteri var");
  DIR* d = ::opendir(dizin.c_str());
  if (d == nullptr) throw std::runtime_error(std::strerror(errno));
  std::vector<std::string> sonuc;
  for (;;) {
    errno = 0;
    dirent* g = ::readdir(d);
    if (g == nullptr) {
      int no = errno;
      ::closedir(d);
      if (no != 0) throw std::runtime_error(std::strerror(no));
      break;
    }
    std::string ad = g->d_name;
    if (ad != "." && ad != "..") sonuc.push_back(std::move(ad));
  }
  return sonuc;
}

bool rakamlar(const std::string& s, size_t en_az, size_t en_cok) {
  return s.size() >= en_az && s.size() <= en_cok &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<YedekDosyasi> listele(const std::string& dizin) {
  if (!klasor_mu(dizin)) return {};
  std::vector<std::string> girdiler;
  try {
    girdiler = adlar(dizin);
  } catch (const std::exception& e) {
    throw KomutHatasi("yedekler-okunamadi: '" + dizin + "' (" + e.what() + ")");
  }
  std::vector<YedekDosyasi> liste;
  for (const std::string& ad : girdiler) {
    if (ad.empty() || ad[0] == '.' || !gecerli_utf8(ad)) continue;
    struct stat b;
    if (::lstat(katil(dizin, ad).c_str(), &b) != 0 || !S_ISREG(b.st_mode)) continue;
    liste.push_back({ad, static_cast<std::uint64_t>(b.st_size)});
  }
  std::sort(liste.begin(), liste.end(), [](const YedekDosyasi& a, const YedekDosyasi& b) { return a.ad > b.ad; });
  return liste;
}

bool yedek_adi_gecerli(const std::string& ad) {
  auto bitiyor = [&](const std::string& son) {
    return ad.size() >= son.size() && ad.compare(ad.size() - son.size(), son.size(), son) == 0;
  };
  return ad.rfind("kasa-", 0) == 0 && bitiyor(".db") && ad.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
         ad.find("..") == std::string::npos;
}

void sil(const std::string& dizin, const std::string& ad) {
  if (!yedek_adi_gecerli(ad)) throw KomutHatasi("yedek-adi-gecersiz: '" + nul_goster(ad) + "' bir yedek adi degil");
  // unlink, not a recursive removal: a folder of that name stays, a link goes without its target.
  if (::unlink(katil(dizin, ad).c_str()) != 0)
    throw KomutHatasi("yedek-silinemedi: '" + ad + "' (" + std::strerror(errno) + ")");
}

void donus_hazirligini_sil_dizinde(const std::string& dizin) {
  const std::string esas = katil(dizin, kDonusHazirligi);
  for (const char* ek : {"", "-journal", "-wal", "-shm"}) {
    std::string yol = esas + ek;
    if (::unlink(yol.c_str()) != 0 && errno != ENOENT)
      throw KomutHatasi("hazirlik-silinemedi: '" + yol + "' (" + std::strerror(errno) + ")");
  }
}

std::optional<std::string> eski_ad(const std::string& ad) {
  const std::string bas = "kasa.db.sema", son = ".yedek";
  if (ad.size() < bas.size() + son.size() || ad.rfind(bas, 0) != 0 ||
      ad.compare(ad.size() - son.size(), son.size(), son) != 0)
    return std::nullopt;
  std::string orta = ad.substr(bas.size(), ad.size() - bas.size() - son.size());
  std::vector<std::string> parcalar;
  size_t bas_i = 0;
  for (size_t i = 0; i <= orta.size(); ++i) {
    if (i == orta.size() || orta[i] == '-') {
      parcalar.push_back(orta.substr(bas_i, i - bas_i));
      bas_i = i + 1;
    }
  }
  if (parcalar.size() != 3 || !rakamlar(parcalar[0], 1, std::string::npos) || !rakamlar(parcalar[1], 8, 8) ||
      !rakamlar(parcalar[2], 4, 4))
    return std::nullopt;
  return "kasa-" + parcalar[1] + "-" + parcalar[2] + "00-goc-sema" + parcalar[0] + ".db";
}

size_t eski_goc_yedeklerini_tasi_dizinde(const std::string& veri, const std::string& yedekler,
                                         const std::function<void(const std::string&)>& uyar) {
  std::vector<std::string> girdiler;
  try {
    girdiler = adlar(veri);
  } catch (const std::exception&) {
    return 0;
  }
  std::sort(girdiler.begin(), girdiler.end());
  size_t tasinan = 0;
  for (const std::string& ad : girdiler) {
    if (!gecerli_utf8(ad)) continue;
    auto yeni = eski_ad(ad);
    if (!yeni) continue;
    try {
      dizin_kur(yedekler);
    } catch (const std::exception& e) {
      throw KomutHatasi("yedek-dizini-yaratilamadi: '" + yedekler + "' (" + e.what() + ")");
    }
    const std::string hedef = katil(yedekler, *yeni);
    struct stat b;
    if (::lstat(hedef.c_str(), &b) == 0) continue;  // never overwrite a backup already there
    if (::rename(katil(veri, ad).c_str(), hedef.c_str()) != 0) {
      uyar("Eski göç yedeği taşınamadı: " + ad + " (" + std::strerror(errno) + ")");
      continue;
    }
    ++tasinan;
  }
  return tasinan;
}

namespace {

std::string yedekler_dizini(const Ortam& ortam) {
  return birlestir(veri_dizini(ortam), ayirici(ortam.platform()), {kYedeklerDizini});
}

}  // namespace

std::vector<Komut> yedek_komutlari() {
  return {
      {"yedekleri_listele", Calisma::S, {},
       [](const json&, Baglam& b) -> Deger {
         ordered_json liste = ordered_json::array();
         for (const YedekDosyasi& y : listele(yedekler_dizini(*b.uygulama.ortam)))
           liste.push_back(ordered_json{{"ad", y.ad}, {"boyut", y.boyut}});
         return liste;
       }},
      {"yedek_sil", Calisma::S, {{"ad", Tur::Metin}},
       [](const json& a, Baglam& b) -> Deger {
         const std::string& ad = a["ad"].get_ref<const std::string&>();
         // The name is judged before the folder is even resolved.
         if (!yedek_adi_gecerli(ad)) throw KomutHatasi("yedek-adi-gecersiz: '" + nul_goster(ad) + "' bir yedek adi degil");
         sil(yedekler_dizini(*b.uygulama.ortam), ad);
         return nullptr;
       }},
      {"yedekler_klasorunu_goster", Calisma::S, {},
       [](const json&, Baglam& b) -> Deger {
         std::string dizin = yol_yedekler(*b.uygulama.ortam);
         try {
           if (!b.uygulama.acici) throw std::runtime_error("acici yok");
           b.uygulama.acici->ac(dizin);
         } catch (const std::exception& e) {
           throw KomutHatasi(std::string("yedek-dizini-acilamadi: ") + e.what());
         }
         return nullptr;
       }},
      {"donus_hazirligini_sil", Calisma::S, {},
       [](const json&, Baglam& b) -> Deger {
         donus_hazirligini_sil_dizinde(yedekler_dizini(*b.uygulama.ortam));
         return nullptr;
       }},
      {"eski_goc_yedeklerini_tasi", Calisma::S, {},
       [](const json&, Baglam& b) -> Deger {
         const Ortam& ortam = *b.uygulama.ortam;
         Uygulama& uygulama = b.uygulama;
         size_t n = eski_goc_yedeklerini_tasi_dizinde(
             veri_dizini(ortam), yedekler_dizini(ortam),
             [&uygulama](const std::string& m) { uygulama.gunluge("yedek", Duzey::Uyari, m); });
         return json(n);
       }},
  };
}

}  // namespace tomril

