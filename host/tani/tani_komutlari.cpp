/*
 * Implements the diagnostics commands the UI calls: writing UI log entries, reporting the OS name
 * and CPU architecture, and opening the log folder. Helpers derive the log folder from the
 * environment, cut text at a code-point count and read an os-release file.
 */
#include "tani/tani_komutlari.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "calistir/uygulama.h"
#include "calistir/yapilandirma.h"
#include "yol/yol.h"

namespace tomril {

std::string gunluk_dizini(const Ortam& ortam) {
  auto durum = ortam.degisken("XDG_STATE_HOME");
  std::string kok;
  // Only an absolute XDG_STATE_HOME is used; an empty or relative value falls through to HOME.
  if (durum && !durum->empty() && (*durum)[0] == '/') {
    kok = *durum;
  } else {
    auto ev = ortam.degisken("HOME");
    // This text becomes the message after the gunluk-dizini-yok prefix.
    if (!ev || ev->empty()) throw std::runtime_error("ev dizini bulunamadi");
    kok = *ev + "/.local/state";
  }
  return kok + "/" + yapilandirma::kUygulamaKimligi;
}

std::string gunluk_dosyasi(const Ortam& ortam) {
  return gunluk_dizini(ortam) + "/" + yapilandirma::kUrunAdi + ".log";
}

// Example "a😀b" with sinir 2: 'a' makes the count 1, the emoji's lead byte makes it 2, its three
// continuation bytes are skipped, and at 'b' the count equals sinir, so bytes 0 to 4 come back as
// "a😀".
std::string kod_noktasiyla_kes(const std::string& metin, size_t sinir) {
  size_t sayi = 0;
  for (size_t i = 0; i < metin.size(); ++i) {
    // Every byte that does not continue a sequence starts a new code point.
    if ((static_cast<unsigned char>(metin[i]) & 0xC0) != 0x80) {
      if (sayi == sinir) return metin.substr(0, i);
      ++sayi;
    }
  }
  // A text with no more than sinir code points is returned whole.
  return metin;
}

std::string os_surumu(const std::string& os_release_yolu) {
  std::ifstream dosya(os_release_yolu);
  std::string satir, ad, surum, guzel_ad;
  auto deger = [](std::string v) {
    // Quotes are stripped before trimming, so PRETTY_NAME="   " ends up empty.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    auto bas = v.find_first_not_of(" \t\r\n");
    auto son = v.find_last_not_of(" \t\r\n");
    return bas == std::string::npos ? std::string() : v.substr(bas, son - bas + 1);
  };
  // A missing file ends the loop at once, leaving every field empty and giving "bilinmiyor".
  while (std::getline(dosya, satir)) {
    auto esit = satir.find('=');
    if (esit == std::string::npos) continue;
    std::string anahtar = satir.substr(0, esit);
    if (anahtar == "PRETTY_NAME") guzel_ad = deger(satir.substr(esit + 1));
    else if (anahtar == "NAME") ad = deger(satir.substr(esit + 1));
    else if (anahtar == "VERSION_ID") surum = deger(satir.substr(esit + 1));
  }
  // PRETTY_NAME wins; otherwise NAME and VERSION_ID are joined by a space, or whichever one exists
  // is used alone.
  if (!guzel_ad.empty()) return guzel_ad;
  std::string birlesik = ad.empty() ? surum : (surum.empty() ? ad : ad + " " + surum);
  return birlesik.empty() ? "bilinmiyor" : birlesik;
}

std::vector<Komut> tani_komutlari() {
  return {
      {"gunluge_yaz", Calisma::S, {{"duzey", Tur::Metin}, {"mesaj", Tur::Metin}},
       [](const json& a, Baglam& b) -> Deger {
         const std::string& duzey = a["duzey"].get_ref<const std::string&>();
         // Any level other than "warn" or "error" is logged as Bilgi.
         Duzey d = duzey == "warn" ? Duzey::Uyari : duzey == "error" ? Duzey::Hata : Duzey::Bilgi;
         // Every UI entry is logged under the "arayuz" target and capped at 4000 code points.
         b.uygulama.gunluge("arayuz", d, kod_noktasiyla_kes(a["mesaj"].get<std::string>(), 4000));
         return nullptr;
       }},
      {"sistem_bilgisi", Calisma::S, {},
       [](const json&, Baglam&) -> Deger {
         return ordered_json{{"os_surum", os_surumu("/etc/os-release")},
                             {"mimari", yapilandirma::kMimari}};
       }},
      {"gunluk_klasorunu_goster", Calisma::S, {},
       [](const json&, Baglam& b) -> Deger {
         // Each stage has its own try block, so the error prefix says which stage failed: finding,
         // creating or opening the folder.
         std::string dizin;
         try {
           dizin = gunluk_dizini(*b.uygulama.ortam);
         } catch (const std::exception& e) {
           throw KomutHatasi(std::string("gunluk-dizini-yok: ") + e.what());
         }
         try {
           dizin_kur(dizin);
         } catch (const std::exception& e) {
           throw KomutHatasi(std::string("gunluk-dizini-kurulamadi: ") + e.what());
         }
         try {
           // A missing opener is reported as an opening failure.
           if (!b.uygulama.acici) throw std::runtime_error("acici yok");
           b.uygulama.acici->ac(dizin);
         } catch (const std::exception& e) {
           throw KomutHatasi(std::string("gunluk-dizini-acilamadi: ") + e.what());
         }
         return nullptr;
       }},
  };
}

}  // namespace tomril
