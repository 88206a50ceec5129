#include "tani/tani_komutlari.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "calistir/uygulama.h"
#include "calistir/yapilandirma.h"

namespace tomril {

std::string gunluk_dizini() {
  const char* durum = std::getenv("XDG_STATE_HOME");
  std::string kok;
  if (durum != nullptr && durum[0] == '/') {
    kok = durum;
  } else {
    const char* ev = std::getenv("HOME");
    if (ev == nullptr || ev[0] == '\0') throw std::runtime_error("ev dizini bulunamadi");
    kok = std::string(ev) + "/.local/state";
  }
  return kok + "/" + yapilandirma::kUygulamaKimligi;
}

std::string gunluk_dosyasi() { return gunluk_dizini() + "/" + yapilandirma::kUrunAdi + ".log"; }

std::string kod_noktasiyla_kes(const std::string& metin, size_t sinir) {
  size_t sayi = 0;
  for (size_t i = 0; i < metin.size(); ++i) {
    // Every byte that does not continue a sequence starts a new code point.
    if ((static_cast<unsigned char>(metin[i]) & 0xC0) != 0x80) {
      if (sayi == sinir) return metin.substr(0, i);
      ++sayi;
    }
  }
  return metin;
}

std::string os_surumu(const std::string& os_release_yolu) {
  std::ifstream dosya(os_release_yolu);
  std::string satir, ad, surum, guzel_ad;
  auto deger = [](std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    auto bas = v.find_first_not_of(" \t\r\n");
    auto son = v.find_last_not_of(" \t\r\n");
    return bas == std::string::npos ? std::string() : v.substr(bas, son - bas + 1);
  };
  while (std::getline(dosya, satir)) {
    auto esit = satir.find('=');
    if (esit == std::string::npos) continue;
    std::string anahtar = satir.substr(0, esit);
    if (anahtar == "PRETTY_NAME") guzel_ad = deger(satir.substr(esit + 1));
    else if (anahtar == "NAME") ad = deger(satir.substr(esit + 1));
    else if (anahtar == "VERSION_ID") surum = deger(satir.substr(esit + 1));
  }
  if (!guzel_ad.empty()) return guzel_ad;
  std::string birlesik = ad.empty() ? surum : (surum.empty() ? ad : ad + " " + surum);
  return birlesik.empty() ? "bilinmiyor" : birlesik;
}

std::vector<Komut> tani_komutlari() {
  return {
      {"gunluge_yaz", Calisma::S, {{"duzey", Tur::Metin}, {"mesaj", Tur::Metin}},
       [](const json& a, Baglam& b) -> Deger {
         const std::string& duzey = a["duzey"].get_ref<const std::string&>();
         Duzey d = duzey == "warn" ? Duzey::Uyari : duzey == "error" ? Duzey::Hata : Duzey::Bilgi;
         b.uygulama.gunluge("arayuz", d, kod_noktasiyla_kes(a["mesaj"].get<std::string>(), 4000));
         return nullptr;
       }},
      {"sistem_bilgisi", Calisma::S, {},
       [](const json&, Baglam&) -> Deger {
         return ordered_json{{"os_surum", os_surumu("/etc/os-release")},
                             {"mimari", yapilandirma::kMimari}};
       }},
  };
}

}  // namespace tomril
