/*
 * Manages the backups folder. It lists finished backups and finishes a temporary copy by syncing
 * it and renaming it, without replacing anything, to its final name. It also judges whether a file
 * is a whole SQLite database, clears unfinished copies and their journals, deletes single backups,
 * and removes the return-preparation files. Finally, it moves old migration backups from the data
 * folder into the backups folder under new names. A copy lives as "." + name + ".yarim" until
 * tamamla renames it. listele and yarim_yedekleri_sil both depend on yedek_durumu to recognise an
 * unfinished file. The commands at the end resolve the backups folder from the environment and
 * pass it to these functions.
 */
#include "yedek/yedek.h"

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "calistir/uygulama.h"
#include "yol/utf8.h"
#include "yol/yol.h"

namespace tomril {

namespace {

std::string katil(const std::string& dizin, const std::string& ad) { return birlestir(dizin, '/', {ad}); }

bool klasor_mu(const std::string& yol) {
  struct stat b;
  // A NUL byte would cut the path short at c_str, so such a path is refused first. A stat failure
  // or a non-folder both give false.
  return yol.find('\0') == std::string::npos && ::stat(yol.c_str(), &b) == 0 && S_ISDIR(b.st_mode);
}

struct Girdi {
  std::string ad;
  unsigned char tur;  // readdir's d_type; DT_UNKNOWN where the file system does not say
};

// Reads the entries of a folder (without "." and ".."); throws the system's text.
std::vector<Girdi> girdiler(const std::string& dizin) {
  if (dizin.find('\0') != std::string::npos) throw std::runtime_error("yolda NUL karakteri var");
  DIR* d = ::opendir(dizin.c_str());
  if (d == nullptr) throw std::runtime_error(std::strerror(errno));
  std::vector<Girdi> sonuc;
  for (;;) {
    // readdir returns null both at the end and on an error. Only errno, reset before each call,
    // tells the two apart.
    errno = 0;
    dirent* g = ::readdir(d);
    if (g == nullptr) {
      int no = errno;
      ::closedir(d);
      if (no != 0) throw std::runtime_error(std::strerror(no));
      break;
    }
    std::string ad = g->d_name;
    if (ad != "." && ad != "..") sonuc.push_back({std::move(ad), g->d_type});
  }
  return sonuc;
}

std::vector<std::string> adlar(const std::string& dizin) {
  std::vector<std::string> sonuc;
  for (Girdi& g : girdiler(dizin)) sonuc.push_back(std::move(g.ad));
  return sonuc;
}

bool bitiyor(const std::string& s, const std::string& son) {
  return s.size() >= son.size() && s.compare(s.size() - son.size(), son.size(), son) == 0;
}

// A journal that holds anything means the file's last write never finished.
bool sicak_gunluk_var(const std::string& yol) {
  struct stat b;
  // lstat checks the journal name itself. An empty journal counts as none.
  return ::lstat((yol + "-journal").c_str(), &b) == 0 && b.st_size > 0;
}

// The path as a URI file name: only what a URI would read otherwise is escaped.
std::string uri_yolu(const std::string& yol) {
  // '%', '?', '#' and control bytes become %XX. For example, '#' (0x23) gives 2 from c >> 4 and 3
  // from c & 15, so "/a#b.db" becomes "file:/a%23b.db".
  static const char* onaltilik = "0123456789ABCDEF";
  std::string sonuc = "file:";
  for (unsigned char c : yol) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20) {
      sonuc += '%';
      sonuc += onaltilik[c >> 4];
      sonuc += onaltilik[c & 15];
    } else {
      sonuc += static_cast<char>(c);
    }
  }
  return sonuc;
}

bool rakamlar(const std::string& s, size_t en_az, size_t en_cok) {
  // Accepts only ASCII digits, with a length between en_az and en_cok. Passing npos as en_cok puts
  // no upper limit on the length.
  return s.size() >= en_az && s.size() <= en_cok &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<YedekDosyasi> listele(const std::string& dizin) {
  // A missing folder gives an empty list, while an unreadable one throws. Hidden names (which
  // include the .yarim copies), non-UTF-8 names and anything that is not a regular file are
  // skipped.
  if (!klasor_mu(dizin)) return {};
  std::vector<Girdi> liste_girdileri;
  try {
    liste_girdileri = girdiler(dizin);
  } catch (const std::exception& e) {
    throw KomutHatasi("yedekler-okunamadi: '" + dizin + "' (" + e.what() + ")");
  }
  std::vector<YedekDosyasi> liste;
  for (const Girdi& g : liste_girdileri) {
    const std::string& ad = g.ad;
    if (ad.empty() || ad[0] == '.' || !gecerli_utf8(ad)) continue;
    const std::string yol = katil(dizin, ad);
    struct stat b;
    std::uint64_t boyut = 0;
    // Links are judged by lstat and so are skipped. If lstat fails, the entry is kept only when
    // readdir said it is a regular file, and its size stays 0.
    if (::lstat(yol.c_str(), &b) == 0) {
      if (!S_ISREG(b.st_mode)) continue;
      boyut = static_cast<std::uint64_t>(b.st_size);
    } else if (g.tur != DT_REG) {
      continue;  // the folder said what it is only for regular files
    }
    // Only names that pass yedek_adi_gecerli are opened and judged. Other regular files are listed
    // as they are.
    if (yedek_adi_gecerli(ad) && yedek_durumu(yol) != YedekDurumu::Bitmis) continue;
    liste.push_back({ad, boyut});
  }
  // Sorted in descending byte order of the names.
  std::sort(liste.begin(), liste.end(), [](const YedekDosyasi& a, const YedekDosyasi& b) { return a.ad > b.ad; });
  return liste;
}

// For example, "kasa-a.db" becomes ".kasa-a.db.yarim".
std::string yarim_adi(const std::string& ad) { return "." + ad + ".yarim"; }

void tamamla(const std::string& dizin, const std::string& ad) {
  if (!yedek_adi_gecerli(ad)) throw KomutHatasi("yedek-adi-gecersiz: '" + nul_goster(ad) + "' bir yedek adi degil");
  const std::string kaynak = katil(dizin, yarim_adi(ad)), hedef = katil(dizin, ad);
  auto basarisiz = [&ad](const std::string& neden) {
    throw KomutHatasi("yedek-tamamlanamadi: '" + ad + "' (" + neden + ")");
  };
  struct stat b;
  // The copy must be a regular file reached without following a link. O_NOFOLLOW keeps the same
  // rule at open.
  if (::lstat(kaynak.c_str(), &b) != 0) basarisiz(std::strerror(errno));
  if (!S_ISREG(b.st_mode)) basarisiz("gecici kopya duzenli bir dosya degil");
  // The copy is written without syncing; it must be on disk before its name says it is whole.
  int fd = ::open(kaynak.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) basarisiz(std::strerror(errno));
  int rc = ::fsync(fd);
  // errno is saved before close, which could overwrite it.
  int hata = errno;
  ::close(fd);
  if (rc != 0) basarisiz(std::strerror(hata));
  // RENAME_NOREPLACE means an existing backup under that name is never replaced. EEXIST gets its
  // own readable reason.
  if (::renameat2(AT_FDCWD, kaynak.c_str(), AT_FDCWD, hedef.c_str(), RENAME_NOREPLACE) != 0)
    basarisiz(errno == EEXIST ? "bu adla bir yedek zaten var" : std::strerror(errno));
  int klasor = ::open(dizin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (klasor >= 0) {
    ::fsync(klasor);  // the new name itself; the copy is complete whether or not this succeeds
    ::close(klasor);
  }
}

YedekDurumu yedek_durumu(const std::string& yol) {
  // The checks go from cheapest to dearest: hot journal, header bytes, declared size, and finally
  // an actual open.
  if (sicak_gunluk_var(yol)) return YedekDurumu::Bitmemis;
  int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return YedekDurumu::Okunamadi;
  unsigned char bas[100];
  ssize_t n = ::pread(fd, bas, sizeof bas, 0);
  struct stat b;
  bool stat_tamam = ::fstat(fd, &b) == 0;
  ::close(fd);
  if (n < 0 || !stat_tamam) return YedekDurumu::Okunamadi;
  // A file shorter than 100 bytes, or one whose first 16 bytes differ from the header string
  // including its NUL, is unfinished.
  if (n < static_cast<ssize_t>(sizeof bas) || std::memcmp(bas, "SQLite format 3", 16) != 0) return YedekDurumu::Bitmemis;
  // The page count in the header is valid when the change counter matches its copy (offsets 24, 92).
  auto dort = [&bas](int i) {
    return (std::uint32_t(bas[i]) << 24) | (std::uint32_t(bas[i + 1]) << 16) | (std::uint32_t(bas[i + 2]) << 8) | bas[i + 3];
  };
  // The page size is big-endian at bytes 16 and 17, and the value 1 stands for 65536.
  std::uint32_t sayfa = (std::uint32_t(bas[16]) << 8) | bas[17];
  if (sayfa == 1) sayfa = 65536;
  // For example, 10 declared pages of 4096 bytes need 40960 bytes, so a file of 32768 bytes is
  // reported as Bitmemis.
  if (dort(24) == dort(92) && dort(28) != 0 &&
      std::uint64_t(dort(28)) * sayfa > static_cast<std::uint64_t>(b.st_size))
    return YedekDurumu::Bitmemis;

  // Immutable: nothing is locked or created beside the file, and a WAL file would not be read.
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(uri_yolu(yol).append("?immutable=1").c_str(), &db,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  // Reading the schema makes SQLite parse the header and the first page.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  if (rc == SQLITE_OK) return YedekDurumu::Bitmis;
  // Masks extended result codes down to their primary code before comparing.
  rc &= 0xff;
  // A file that SQLite rejects as not a database, corrupt or empty is unfinished. Any other
  // failure means it could not be read.
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_EMPTY ? YedekDurumu::Bitmemis
                                                                           : YedekDurumu::Okunamadi;
}

// Returns how many names were unlinked. Names already gone (ENOENT) are ignored, so removing the
// same name twice does no harm.
size_t yarim_yedekleri_sil(const std::string& dizin) {
  if (!klasor_mu(dizin)) return 0;
  std::vector<std::string> hepsi;
  try {
    hepsi = adlar(dizin);
  } catch (const std::exception& e) {
    throw KomutHatasi("yedekler-okunamadi: '" + dizin + "' (" + e.what() + ")");
  }
  std::set<std::string> var(hepsi.begin(), hepsi.end());
  size_t silinen = 0;
  auto kaldir = [&](const std::string& ad) {
    if (::unlink(katil(dizin, ad).c_str()) == 0) ++silinen;
    else if (errno != ENOENT) throw KomutHatasi("yedek-silinemedi: '" + ad + "' (" + std::strerror(errno) + ")");
  };
  for (const std::string& ad : hepsi) {
    // "-journal" is 8 characters long, so esas is the name that the journal belongs to.
    const bool gunluk = bitiyor(ad, "-journal");
    const std::string esas = gunluk ? ad.substr(0, ad.size() - 8) : ad;
    // The "." and ".yarim" parts together are 7 characters. For example, ".kasa-a.db.yarim" gives
    // "kasa-a.db" for the name check.
    if (esas.size() > 7 && esas[0] == '.' && bitiyor(esas, ".yarim") &&
        yedek_adi_gecerli(esas.substr(1, esas.size() - 7))) {
      kaldir(ad);  // a copy that never took its name, or its journal
    } else if (yedek_adi_gecerli(esas)) {
      // A journal whose backup is gone is removed. For an unfinished backup, its journal is
      // removed first and then the file itself.
      if (gunluk && !var.count(esas)) kaldir(ad);
      else if (!gunluk && yedek_durumu(katil(dizin, ad)) == YedekDurumu::Bitmemis) {
        kaldir(ad + "-journal");
        kaldir(ad);
      }
    }
  }
  return silinen;
}

bool yedek_adi_gecerli(const std::string& ad) {
  // The separator set is built with length 3 so that it includes the NUL byte. Together with the
  // ".." check, this keeps a name inside the folder.
  return ad.rfind("kasa-", 0) == 0 && bitiyor(ad, ".db") && ad.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
         ad.find("..") == std::string::npos;
}

void sil(const std::string& dizin, const std::string& ad) {
  if (!yedek_adi_gecerli(ad)) throw KomutHatasi("yedek-adi-gecersiz: '" + nul_goster(ad) + "' bir yedek adi degil");
  // unlink, not a recursive removal: a folder of that name stays, a link goes without its target.
  if (::unlink(katil(dizin, ad).c_str()) != 0)
    throw KomutHatasi("yedek-silinemedi: '" + ad + "' (" + std::strerror(errno) + ")");
}

// Removes the file and its three companions. Missing ones are fine, and the first other failure
// throws before the rest are tried.
void donus_hazirligini_sil_dizinde(const std::string& dizin) {
  const std::string esas = katil(dizin, kDonusHazirligi);
  for (const char* ek : {"", "-journal", "-wal", "-shm"}) {
    std::string yol = esas + ek;
    if (::unlink(yol.c_str()) != 0 && errno != ENOENT)
      throw KomutHatasi("hazirlik-silinemedi: '" + yol + "' (" + std::strerror(errno) + ")");
  }
}

std::optional<std::string> eski_ad(const std::string& ad) {
  // For example, "kasa.db.sema7-12345678-1234.yedek" becomes "kasa-12345678-123400-goc-sema7.db".
  const std::string bas = "kasa.db.sema", son = ".yedek";
  if (ad.size() < bas.size() + son.size() || ad.rfind(bas, 0) != 0 ||
      ad.compare(ad.size() - son.size(), son.size(), son) != 0)
    return std::nullopt;
  std::string orta = ad.substr(bas.size(), ad.size() - bas.size() - son.size());
  std::vector<std::string> parcalar;
  size_t bas_i = 0;
  // Splits on every '-', empty parts included. "7--1234" then gives an empty middle part, which
  // fails the digit check.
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
  // An unreadable data folder moves nothing and returns 0.
  std::vector<std::string> girdiler;
  try {
    girdiler = adlar(veri);
  } catch (const std::exception&) {
    return 0;
  }
  // Sorting makes the moves happen in a fixed order.
  std::sort(girdiler.begin(), girdiler.end());
  size_t tasinan = 0;
  for (const std::string& ad : girdiler) {
    if (!gecerli_utf8(ad)) continue;
    auto yeni = eski_ad(ad);
    if (!yeni) continue;
    try {
      // The backups folder is created only once a candidate has been found.
      dizin_kur(yedekler);
    } catch (const std::exception& e) {
      throw KomutHatasi("yedek-dizini-yaratilamadi: '" + yedekler + "' (" + e.what() + ")");
    }
    const std::string hedef = katil(yedekler, *yeni);
    struct stat b;
    if (::lstat(hedef.c_str(), &b) == 0) continue;  // never overwrite a backup already there
    if (::rename(katil(veri, ad).c_str(), hedef.c_str()) != 0) {
      // A failed rename is logged as a warning and the remaining names are still tried.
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
         // The "ad" argument is declared as Tur::Metin, so get_ref reads it as a string.
         const std::string& ad = a["ad"].get_ref<const std::string&>();
         // The name is judged before the folder is even resolved.
         if (!yedek_adi_gecerli(ad)) throw KomutHatasi("yedek-adi-gecersiz: '" + nul_goster(ad) + "' bir yedek adi degil");
         sil(yedekler_dizini(*b.uygulama.ortam), ad);
         return nullptr;
       }},
      {"yedek_tamamla", Calisma::S, {{"ad", Tur::Metin}},
       [](const json& a, Baglam& b) -> Deger {
         const std::string& ad = a["ad"].get_ref<const std::string&>();
         if (!yedek_adi_gecerli(ad)) throw KomutHatasi("yedek-adi-gecersiz: '" + nul_goster(ad) + "' bir yedek adi degil");
         tamamla(yedekler_dizini(*b.uygulama.ortam), ad);
         return nullptr;
       }},
      {"yarim_yedekleri_sil", Calisma::S, {},
       [](const json&, Baglam& b) -> Deger { return json(yarim_yedekleri_sil(yedekler_dizini(*b.uygulama.ortam))); }},
      {"yedekler_klasorunu_goster", Calisma::S, {},
       [](const json&, Baglam& b) -> Deger {
         std::string dizin = yol_yedekler(*b.uygulama.ortam);
         try {
           // With no opener set, the request fails as yedek-dizini-acilamadi, just as when opening
           // fails.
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
         // Warnings go to the log under "yedek" at warning level, and the command returns the
         // number of files moved.
         size_t n = eski_goc_yedeklerini_tasi_dizinde(
             veri_dizini(ortam), yedekler_dizini(ortam),
             [&uygulama](const std::string& m) { uygulama.gunluge("yedek", Duzey::Uyari, m); });
         return json(n);
       }},
  };
}

}  // namespace tomril

