#include "disa_aktarim/disa_aktarim.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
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

// Whole-file write, creating or replacing: the text goes to a hidden temporary name in the same folder
// and is renamed into place once complete, so the final name only ever holds a whole file. O_NOFOLLOW
// and O_EXCL: nothing is written through a link, even one that appeared in the new folder while we
// worked. Export names never start with '.', so the temporary name meets no entry.
void yaz(const std::string& yol, const std::string& icerik) {
  const size_t kes = yol.find_last_of('/');
  const std::string gecici = yol.substr(0, kes + 1) + "." + yol.substr(kes + 1) + ".yaziliyor";
  ::unlink(gecici.c_str());
  int fd = ::open(gecici.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) throw std::runtime_error(std::strerror(errno));
  auto birak = [&](int no) {
    if (fd >= 0) ::close(fd);
    ::unlink(gecici.c_str());
    throw std::runtime_error(std::strerror(no));
  };
  size_t yazilan = 0;
  while (yazilan < icerik.size()) {
    ssize_t n = ::write(fd, icerik.data() + yazilan, icerik.size() - yazilan);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) birak(errno);
    yazilan += static_cast<size_t>(n);
  }
  int kapandi = ::close(fd);
  fd = -1;
  if (kapandi != 0) birak(errno);
  if (::rename(gecici.c_str(), yol.c_str()) != 0) birak(errno);
}

// The export folders this process created: only they take further files.
std::mutex klasor_kilidi;
std::set<std::string> klasorler;

void klasor_bilinmeli(const std::string& klasor) {
  std::lock_guard<std::mutex> k(klasor_kilidi);
  if (!klasorler.count(klasor)) throw KomutHatasi("disa-aktarim-klasoru-bilinmiyor: '" + nul_goster(klasor) + "'");
}

void yollari_denetle(const std::vector<DosyaGirdisi>& dosyalar) {
  for (const DosyaGirdisi& g : dosyalar)
    if (!goreli_yol_gecerli(g.yol)) throw KomutHatasi("disa-aktarim-yolu-gecersiz: '" + nul_goster(g.yol) + "'");
}

void girdileri_yaz(const std::string& klasor, const std::vector<DosyaGirdisi>& dosyalar);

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
  yollari_denetle(dosyalar);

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

  {
    std::lock_guard<std::mutex> k(klasor_kilidi);
    klasorler.insert(klasor);
  }
  girdileri_yaz(klasor, dosyalar);
  return utf8_onar(klasor);
}

namespace {

void girdileri_yaz(const std::string& klasor, const std::vector<DosyaGirdisi>& dosyalar) {
  for (const DosyaGirdisi& g : dosyalar) {
    std::string yol = birlestir(klasor, '/', parcala(g.yol));
    try {
      dizin_kur(dizin_adi(yol, PlatformTuru::Diger));
      yaz(yol, g.icerik);
    } catch (const std::exception& e) {
      throw KomutHatasi("disa-aktarim-yazilamadi: '" + g.yol + "' (" + e.what() + ")");
    }
  }
}

}  // namespace

void disa_aktarim_ekle(const std::string& klasor, const std::vector<DosyaGirdisi>& dosyalar) {
  klasor_bilinmeli(klasor);
  yollari_denetle(dosyalar);
  girdileri_yaz(klasor, dosyalar);
}

void disa_aktarim_adlandir(const std::string& klasor, const std::string& eski, const std::string& yeni) {
  klasor_bilinmeli(klasor);
  for (const std::string* y : {&eski, &yeni})
    if (!goreli_yol_gecerli(*y)) throw KomutHatasi("disa-aktarim-yolu-gecersiz: '" + nul_goster(*y) + "'");
  const std::string kaynak = birlestir(klasor, '/', parcala(eski));
  const std::string hedef = birlestir(klasor, '/', parcala(yeni));
  struct stat b;
  if (::lstat(hedef.c_str(), &b) == 0)
    throw KomutHatasi("disa-aktarim-yazilamadi: '" + yeni + "' (" + std::strerror(EEXIST) + ")");
  if (::rename(kaynak.c_str(), hedef.c_str()) != 0)
    throw KomutHatasi("disa-aktarim-yazilamadi: '" + yeni + "' (" + std::strerror(errno) + ")");
}

namespace {

std::vector<DosyaGirdisi> dosya_girdileri(const char* komut, const json& liste) {
  std::vector<DosyaGirdisi> dosyalar;
  dosyalar.reserve(liste.size());
  for (size_t i = 0; i < liste.size(); ++i) {
    const json& g = liste[i];
    if (!g.is_object() || !g.contains("yol") || !g["yol"].is_string() || !g.contains("icerik") || !g["icerik"].is_string())
      throw KomutHatasi(std::string("gecersiz-arguman: ") + komut + ": 'dosyalar[" + std::to_string(i) +
                        "]' yol ve icerik metinleri olan bir nesne olmali");
    dosyalar.push_back({g["yol"].get<std::string>(), g["icerik"].get<std::string>()});
  }
  return dosyalar;
}

}  // namespace

std::vector<Komut> disa_aktarim_komutlari() {
  return {
      {"disa_aktarim_yaz", Calisma::S, {{"hedef", Tur::Metin}, {"ad", Tur::Metin}, {"dosyalar", Tur::Dizi}},
       [](const json& a, Baglam&) -> Deger {
         return json(disa_aktarim_yaz(a["hedef"].get<std::string>(), a["ad"].get<std::string>(),
                                      dosya_girdileri("disa_aktarim_yaz", a["dosyalar"])));
       }},
      {"disa_aktarim_ekle", Calisma::S, {{"klasor", Tur::Metin}, {"dosyalar", Tur::Dizi}},
       [](const json& a, Baglam&) -> Deger {
         disa_aktarim_ekle(a["klasor"].get<std::string>(), dosya_girdileri("disa_aktarim_ekle", a["dosyalar"]));
         return nullptr;
       }},
      {"disa_aktarim_adlandir", Calisma::S, {{"klasor", Tur::Metin}, {"eski", Tur::Metin}, {"yeni", Tur::Metin}},
       [](const json& a, Baglam&) -> Deger {
         disa_aktarim_adlandir(a["klasor"].get<std::string>(), a["eski"].get<std::string>(), a["yeni"].get<std::string>());
         return nullptr;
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
