/*
 * Works out where the vault file, its folder, the backups folder and the packaged resources live,
 * and writes or removes the marker that points to a vault kept elsewhere. A non-empty TOMRIL_KASA
 * takes precedence over everything. Otherwise a per-platform data folder is built from
 * HOME/USERPROFILE, APPDATA or XDG_DATA_HOME, and a marker file in that folder may send the vault
 * to an absolute path of its own. yol_kasa and yol_yedekler create the folders they return. Each
 * failure becomes a KomutHatasi whose text starts with a code such as "kasa-isareti-bozuk".
 */
#include "yol/yol.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "komutlar/komut.h"
#include "yol/utf8.h"

namespace tomril {

namespace fs = std::filesystem;

namespace {

// A backslash separates only on Windows; on other platforms it is an ordinary byte of a file name.
bool ayirici_mi(char c, PlatformTuru platform) {
  return c == '/' || (platform == PlatformTuru::Windows && c == '\\');
}

std::string ayrinti(int no) { return std::strerror(no); }

// A variable set to the empty string counts as unset, so TOMRIL_KASA="" falls back to the
// platform's data folder.
std::optional<std::string> dolu(const Ortam& ortam, const char* ad) {
  auto deger = ortam.degisken(ad);
  if (deger && deger->empty()) return std::nullopt;
  return deger;
}

}  // namespace

char ayirici(PlatformTuru platform) { return platform == PlatformTuru::Windows ? '\\' : '/'; }

// Trailing separators of the base are dropped first, so "a/" with {"b"} gives "a/b" rather than
// "a//b". A bare "/" becomes "" and then "/b". The parts themselves are appended unchecked.
std::string birlestir(std::string taban, char ayr, const std::vector<std::string>& parcalar) {
  while (!taban.empty() && taban.back() == ayr) taban.pop_back();
  for (const std::string& p : parcalar) {
    taban += ayr;
    taban += p;
  }
  return taban;
}

// Returns everything before the last separator. A separator at index 0 keeps the root, and a name
// with no separator gives ".". For example "/kasa.db" gives "/", and "a/b/kasa.db" gives "a/b".
std::string dizin_adi(const std::string& yol, PlatformTuru platform) {
  for (size_t i = yol.size(); i-- > 0;) {
    if (ayirici_mi(yol[i], platform)) return i == 0 ? yol.substr(0, 1) : yol.substr(0, i);
  }
  return ".";
}

// HOME is tried before USERPROFILE on every platform. An empty value is returned as it is, unlike
// the checks that go through dolu.
std::string ev_dizini(const Ortam& ortam) {
  if (auto ev = ortam.degisken("HOME")) return *ev;
  if (auto profil = ortam.degisken("USERPROFILE")) return *profil;
  throw KomutHatasi(
      "ev-dizini-bulunamadi: ne HOME ne USERPROFILE tanimli; kasa yolu cozulemiyor. TOMRIL_KASA ile "
      "acikca verilebilir.");
}

std::string platform_veri_dizini(const Ortam& ortam) {
  switch (ortam.platform()) {
    case PlatformTuru::MacOS:
      return birlestir(ev_dizini(ortam), '/', {"Library", "Application Support", "Tomril"});
    case PlatformTuru::Windows: {
      auto appdata = ortam.degisken("APPDATA");
      std::string kok = appdata ? *appdata : birlestir(ev_dizini(ortam), '\\', {"AppData", "Roaming"});
      return birlestir(kok, '\\', {"Tomril"});
    }
    // XDG_DATA_HOME counts only when it is absolute. An empty or relative value falls back to
    // ~/.local/share, whereas APPDATA on Windows is taken whatever it holds.
    case PlatformTuru::Diger: {
      auto xdg = ortam.degisken("XDG_DATA_HOME");
      std::string kok = (xdg && !xdg->empty() && (*xdg)[0] == '/')
                            ? *xdg
                            : birlestir(ev_dizini(ortam), '/', {".local", "share"});
      return birlestir(kok, '/', {"tomril"});
    }
  }
  return {};
}

// Under TOMRIL_KASA the data folder is the vault's own folder, so the backups folder moves along
// with the vault.
std::string veri_dizini(const Ortam& ortam) {
  if (auto kasa = dolu(ortam, "TOMRIL_KASA")) return dizin_adi(*kasa, ortam.platform());
  return platform_veri_dizini(ortam);
}

std::string kasa_yolu(const Ortam& ortam) {
  if (auto kasa = dolu(ortam, "TOMRIL_KASA")) return *kasa;
  return birlestir(platform_veri_dizini(ortam), ayirici(ortam.platform()), {kKasaDosyasi});
}

bool mutlak_mi(const std::string& yol, PlatformTuru platform) {
  if (platform != PlatformTuru::Windows) return !yol.empty() && yol[0] == '/';
  if (yol.size() >= 2 && yol[0] == '\\' && yol[1] == '\\') return true;
  auto harf = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  return yol.size() >= 3 && harf(yol[0]) && yol[1] == ':' && (yol[2] == '/' || yol[2] == '\\');
}

// The marker must be a JSON object whose "surum" is the integer 1 (1.0 fails is_number_integer)
// and whose "kasa" is a string. That path must also be absolute for the platform, in either drive
// or UNC form on Windows.
std::string isareti_coz(const std::string& metin, const std::string& isaret, PlatformTuru platform) {
  json belge;
  try {
    belge = json::parse(metin);
  } catch (const json::exception&) {
    throw KomutHatasi("kasa-isareti-bozuk: '" + isaret + "' JSON degil.");
  }
  const json* surum = belge.is_object() && belge.contains("surum") ? &belge["surum"] : nullptr;
  const json* kasa = belge.is_object() && belge.contains("kasa") ? &belge["kasa"] : nullptr;
  if (surum == nullptr || !surum->is_number_integer() || *surum != 1 || kasa == nullptr || !kasa->is_string())
    throw KomutHatasi("kasa-isareti-bozuk: '" + isaret + "' taninmiyor (surum 1 ve kasa bekleniyor).");
  std::string yol = kasa->get<std::string>();
  if (!mutlak_mi(yol, platform))
    throw KomutHatasi("kasa-isareti-bozuk: '" + isaret + "' gorece bir yol gosteriyor (" + yol + ").");
  return yol;
}

// A missing marker (oku gives nullopt) yields the default vault path. A marker that exists but
// cannot be read stops with an error instead of falling back. The third field is true only when
// the path came from a marker, and the fourth only when it came from TOMRIL_KASA.
KasaKonumu kasa_konumu_varsayilan(const Ortam& ortam, const Dosya& dosya) {
  const PlatformTuru platform = ortam.platform();
  if (auto kasa = dolu(ortam, "TOMRIL_KASA")) {
    return {*kasa, dizin_adi(*kasa, platform), false, true};
  }
  std::string dizin = platform_veri_dizini(ortam);
  std::string isaret = birlestir(dizin, ayirici(platform), {kIsaretDosyasi});
  std::optional<std::string> metin;
  try {
    metin = dosya.oku(isaret);
  } catch (const std::exception& e) {
    throw KomutHatasi("kasa-isareti-bozuk: '" + isaret + "' okunamadi (" + e.what() + ").");
  }
  if (!metin) return {birlestir(dizin, ayirici(platform), {kKasaDosyasi}), dizin, false, false};
  std::string kasa = isareti_coz(*metin, isaret, platform);
  // A marked vault must already exist as a regular file, since it may sit on a disk that is not
  // mounted.
  if (!dosya.duzenli_dosya_mi(kasa))
    throw KomutHatasi("kasa-bulunamadi: kasa '" + kasa +
                      "' yerinde yok. Kasa tasinmis ve o disk takili olmayabilir.");
  return {kasa, dizin, true, false};
}

// The marker is written under a temporary name and then renamed over the target, so a reader sees
// either the old marker or the whole new one. Every failure removes the temporary file and names
// it in the error.
void isaret_yaz(const std::string& dizin, const std::string& kasa, PlatformTuru platform) {
  const char ayr = ayirici(platform);
  const std::string hedef = birlestir(dizin, ayr, {kIsaretDosyasi});
  const std::string gecici = hedef + kGeciciUzanti;
  auto basarisiz = [&](const std::string& hata) {
    throw KomutHatasi("isaret-yazilamadi: '" + gecici + "' (" + hata + ")");
  };
  std::string metin;
  try {
    // dump throws on a path that is not valid UTF-8, which turns into the "gecerli UTF-8 degil"
    // message.
    metin = ordered_json{{"kasa", kasa}, {"surum", 1}}.dump();
  } catch (const json::exception&) {
    basarisiz("kasa yolu gecerli UTF-8 degil");
  }
  // c_str would cut the path at the NUL, so the write could land on another file.
  if (gecici.find('\0') != std::string::npos) basarisiz("yolda NUL karakteri var");
  int fd = ::open(gecici.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) basarisiz(ayrinti(errno));
  size_t yazilan = 0;
  while (yazilan < metin.size()) {
    ssize_t n = ::write(fd, metin.data() + yazilan, metin.size() - yazilan);
    // A write interrupted by a signal is simply retried; a short write continues from yazilan.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int no = errno;
      ::close(fd);
      ::unlink(gecici.c_str());
      basarisiz(ayrinti(no));
    }
    yazilan += static_cast<size_t>(n);
  }
  // On disk before the rename, so a crash cannot leave an empty marker in place of a good one.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int no = errno;
    ::unlink(gecici.c_str());
    basarisiz(ayrinti(no));
  }
  if (::rename(gecici.c_str(), hedef.c_str()) != 0) {
    int no = errno;
    ::unlink(gecici.c_str());
    basarisiz(ayrinti(no));
  }
}

// A marker that is already gone counts as success; any other unlink error is reported.
void isaret_sil(const std::string& dizin, PlatformTuru platform) {
  const std::string isaret = birlestir(dizin, ayirici(platform), {kIsaretDosyasi});
  if (isaret.find('\0') != std::string::npos) throw KomutHatasi("isaret-silinemedi: (yolda NUL karakteri var)");
  if (::unlink(isaret.c_str()) != 0 && errno != ENOENT)
    throw KomutHatasi("isaret-silinemedi: (" + ayrinti(errno) + ")");
}

// An empty path does nothing. Errors surface as runtime_error, and each caller wraps them in its
// own KomutHatasi code.
void dizin_kur(const std::string& yol) {
  if (yol.empty()) return;
  if (yol.find('\0') != std::string::npos) throw std::runtime_error("yolda NUL karakteri var");
  std::error_code hata;
  fs::create_directories(yol, hata);
  if (hata) throw std::runtime_error(hata.message());
  // create_directories accepts an existing file at the last step on some library versions.
  if (!fs::is_directory(yol, hata)) throw std::runtime_error(std::strerror(ENOTDIR));
}

// Only an unmarked vault gets its folder created, since a marked one was already checked to exist.
std::string yol_kasa(const Ortam& ortam, const Dosya& dosya) {
  KasaKonumu konum = kasa_konumu_varsayilan(ortam, dosya);
  if (!konum.isaretli) {
    std::string dizin = dizin_adi(konum.kasa, ortam.platform());
    // "kasa.db" alone has no folder of its own: the current folder is already there.
    bool ust_var = konum.kasa.find('/') != std::string::npos ||
                   (ortam.platform() == PlatformTuru::Windows && konum.kasa.find('\\') != std::string::npos);
    if (ust_var) {
      try {
        dizin_kur(dizin);
      } catch (const std::exception& e) {
        throw KomutHatasi("kasa-dizini-yaratilamadi: kasanin dizini '" + dizin + "' yaratilamadi (" +
                          e.what() + "). TOMRIL_KASA ile baska bir yol verilebilir.");
      }
    }
  }
  return konum.kasa;
}

// The folder is created on every call, so any caller of this function gets a folder that exists.
std::string yol_yedekler(const Ortam& ortam) {
  std::string yol = birlestir(veri_dizini(ortam), ayirici(ortam.platform()), {kYedeklerDizini});
  try {
    dizin_kur(yol);
  } catch (const std::exception& e) {
    throw KomutHatasi("yedek-dizini-yaratilamadi: '" + yol + "' (" + e.what() + ")");
  }
  return yol;
}

// TOMRIL_KAYNAKLAR overrides the lookup. Otherwise a "kaynaklar" folder beside the program is used
// if present, else share/tomril one level up; for example /usr/bin/tomril leads to
// /usr/share/tomril, which is not checked here.
std::string kaynak_dizini(const Ortam& ortam) {
  if (auto ezme = dolu(ortam, "TOMRIL_KAYNAKLAR")) return *ezme;
  fs::path program = ortam.program_yolu();
  fs::path klasor = program.parent_path();
  if (klasor.empty()) throw std::runtime_error("programin klasoru yok: " + program.string());
  std::error_code hata;
  if (fs::is_directory(klasor / "kaynaklar", hata)) return (klasor / "kaynaklar").string();
  return (klasor.parent_path() / "share" / "tomril").string();
}

std::string yol_cekirdek(const Ortam& ortam) {
  std::string kaynaklar;
  try {
    kaynaklar = kaynak_dizini(ortam);
  } catch (const std::exception& e) {
    throw KomutHatasi(std::string("cekirdek-cozulemedi: paket kaynak dizini bulunamadi (") + e.what() + ")");
  }
  std::string yol = birlestir(kaynaklar, ayirici(ortam.platform()), {kCekirdekDosyasi});
  // The resource is checked on the real filesystem rather than through an injected Dosya. The path
  // is passed through utf8_onar so the error text stays valid JSON.
  if (!GercekDosya().duzenli_dosya_mi(yol))
    throw KomutHatasi(std::string("cekirdek-bulunamadi: paketlenmis '") + kCekirdekDosyasi +
                      "' beklenen yerde yok (" + utf8_onar(yol) +
                      "). Uygulama paketi eksik derlenmis olabilir; sozluk olmadan kasa acilmaz.");
  return utf8_onar(yol);
}

}  // namespace tomril
