#include "disa_aktarim/disa_aktarim.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "calistir/uygulama.h"
#include "yol/utf8.h"
#include "yol/yol.h"

namespace tomril {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> parcala(const std::string& yol) {
  std::vector<std::string> parcalar;
  size_t bas = 0;
  for (size_t i = 0; i <= yol.size(); ++i) {
    if (i == yol.size() || yol[i] == '/' || yol[i] == '\\') {
      parcalar.push_back(yol.substr(bas, i - bas));
      bas = i + 1;
    }
  }
  return parcalar;
}

// Whole-file write, creating or truncating. O_NOFOLLOW: a file of the export is never written
// through a link, even one that appeared in the new folder while we worked.
void yaz(const std::string& yol, const std::string& icerik) {
  int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) throw std::runtime_error(std::strerror(errno));
  size_t yazilan = 0;
  while (yazilan < icerik.size()) {
    ssize_t n = ::write(fd, icerik.data() + yazilan, icerik.size() - yazilan);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int no = errno;
      ::close(fd);
      throw std::runtime_error(std::strerror(no));
    }
    yazilan += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) throw std::runtime_error(std::strerror(errno));
}

}  // namespace

bool goreli_yol_gecerli(const std::string& yol) {
  if (yol.empty() || yol[0] == '/' || yol[0] == '\\') return false;
  if (yol.find('\0') != std::string::npos) return false;
  if (yol.size() >= 2 && yol[1] == ':') return false;
  for (const std::string& p : parcala(yol))
    if (p.empty() || p == "." || p == "..") return false;
  return true;
}

std::string disa_aktarim_yaz(const std::string& hedef, const std::string& ad,
                             const std::vector<DosyaGirdisi>& dosyalar) {
  for (const DosyaGirdisi& g : dosyalar)
    if (!goreli_yol_gecerli(g.yol)) throw KomutHatasi("disa-aktarim-yolu-gecersiz: '" + nul_goster(g.yol) + "'");

  struct stat b;
  if (hedef.find('\0') != std::string::npos || ::stat(hedef.c_str(), &b) != 0 || !S_ISDIR(b.st_mode))
    throw KomutHatasi("disa-aktarim-hedef-yok: '" + nul_goster(hedef) + "' bir klasor degil");
  if (!goreli_yol_gecerli(ad) || ad.find_first_of("/\\") != std::string::npos)
    throw KomutHatasi("disa-aktarim-adi-gecersiz: '" + nul_goster(ad) + "'");

  std::string klasor;
  for (unsigned sira = 1;; ++sira) {
    std::string aday = ad;
    if (sira > 1) aday += " (" + std::to_string(sira) + ")";
    klasor = birlestir(hedef, '/', {aday});
    if (::mkdir(klasor.c_str(), 0777) == 0) break;
    // Only a name already taken moves on to the next number; give up after a sane number of tries.
    if (errno != EEXIST || sira >= 10000)
      throw KomutHatasi("disa-aktarim-klasoru-kurulamadi: '" + klasor + "' (" + std::strerror(errno) + ")");
  }

  for (const DosyaGirdisi& g : dosyalar) {
    std::string yol = birlestir(klasor, '/', parcala(g.yol));
    try {
      dizin_kur(dizin_adi(yol, PlatformTuru::Diger));
      yaz(yol, g.icerik);
    } catch (const std::exception& e) {
      throw KomutHatasi("disa-aktarim-yazilamadi: '" + g.yol + "' (" + e.what() + ")");
    }
  }
  return utf8_onar(klasor);
}

std::vector<Komut> disa_aktarim_komutlari() {
  return {
      {"disa_aktarim_yaz", Calisma::S, {{"hedef", Tur::Metin}, {"ad", Tur::Metin}, {"dosyalar", Tur::Dizi}},
       [](const json& a, Baglam&) -> Deger {
         std::vector<DosyaGirdisi> dosyalar;
         const json& liste = a["dosyalar"];
         dosyalar.reserve(liste.size());
         for (size_t i = 0; i < liste.size(); ++i) {
           const json& g = liste[i];
           if (!g.is_object() || !g.contains("yol") || !g["yol"].is_string() || !g.contains("icerik") ||
               !g["icerik"].is_string())
             throw KomutHatasi("gecersiz-arguman: disa_aktarim_yaz: 'dosyalar[" + std::to_string(i) +
                               "]' yol ve icerik metinleri olan bir nesne olmali");
           dosyalar.push_back({g["yol"].get<std::string>(), g["icerik"].get<std::string>()});
         }
         return json(disa_aktarim_yaz(a["hedef"].get<std::string>(), a["ad"].get<std::string>(), dosyalar));
       }},
      {"konumu_goster", Calisma::S, {{"yol", Tur::Metin}},
       [](const json& a, Baglam& b) -> Deger {
         const std::string& yol = a["yol"].get_ref<const std::string&>();
         try {
           if (yol.find('\0') != std::string::npos) throw std::runtime_error("yolda NUL karakteri var");
           std::error_code hata;
           std::string tam = fs::canonical(yol, hata).string();
           if (hata) throw std::runtime_error(hata.message());
           if (!b.uygulama.acici) throw std::runtime_error("acici yok");
           b.uygulama.acici->goster(tam);
         } catch (const std::exception& e) {
           throw KomutHatasi(std::string("konum-gosterilemedi: ") + e.what());
         }
         return nullptr;
       }},
  };
}

}  // namespace tomril
