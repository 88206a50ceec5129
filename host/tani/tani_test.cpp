/*
 * Tests the log's line format, its size cap and single-file restart, its handling of an unopenable
 * path, and the code-point cutter and os-release reader.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "deneme/dosyalar.h"
#include "tani/gunluk.h"
#include "tani/tani_komutlari.h"

namespace tomril {
namespace {

namespace fs = std::filesystem;
using deneme::GeciciDizin;
using deneme::oku;

TEST(Gunluk, SatirHedefDuzeyVeMesajTasir) {
  GeciciDizin d;
  {
    Gunluk g((d.yol / "Tomril.log").string());
    g.yaz("arayuz", Duzey::Uyari, "Yedek alındı");
    g.yaz("db", Duzey::Hata, "x");
    g.yaz("db", Duzey::Bilgi, "y");
  }
  std::string icerik = oku(d.yol / "Tomril.log");
  EXPECT_NE(icerik.find("[arayuz] [warning] Yedek alındı\n"), std::string::npos) << icerik;
  EXPECT_NE(icerik.find("[db] [error] x\n"), std::string::npos);
  EXPECT_NE(icerik.find("[db] [info] y\n"), std::string::npos);
  // Local date and time open every line: "YYYY-MM-DD HH:MM:SS.mmm".
  EXPECT_EQ(icerik[4], '-');
  // Index 13 is the colon after the hour in "YYYY-MM-DD HH:MM".
  EXPECT_EQ(icerik[13], ':');
}

TEST(Gunluk, SinirdaDosyaYenidenBaslarTekDosyaKalir) {
  GeciciDizin d;
  fs::path dosya = d.yol / "Tomril.log";
  {
    Gunluk g(dosya.string());
    // 1500 entries of about a thousand bytes each pass 1,000,000, forcing at least one restart of
    // the file.
    std::string satir(999, 'a');
    for (int i = 0; i < 1500; ++i) g.yaz("db", Duzey::Bilgi, satir);
    g.yaz("db", Duzey::Bilgi, "en-son");
  }
  EXPECT_LE(fs::file_size(dosya), Gunluk::kEnBuyukBoyut);
  // The entry written after the last restart survives.
  EXPECT_NE(oku(dosya).find("en-son"), std::string::npos);
  int dosya_sayisi = 0;
  for (auto& e : fs::directory_iterator(d.yol)) {
    (void)e;
    ++dosya_sayisi;
  }
  // With zero kept files, no rotated sibling appears next to the log.
  EXPECT_EQ(dosya_sayisi, 1);
}

TEST(Gunluk, AcilamayanDosyaYazaniDusurmez) {
  // The folder under /proc cannot be made, so this log drops entries instead of throwing.
  Gunluk g("/proc/olmayan/dizin/Tomril.log");
  EXPECT_NO_THROW(g.yaz("db", Duzey::Hata, "kayboldu"));
}

TEST(Tani, KodNoktasiylaKesme) {
  EXPECT_EQ(kod_noktasiyla_kes("abc", 2), "ab");
  EXPECT_EQ(kod_noktasiyla_kes("çğış", 2), "çğ");  // two-byte letters are not split
  EXPECT_EQ(kod_noktasiyla_kes("a😀b", 2), "a😀");
  EXPECT_EQ(kod_noktasiyla_kes("kısa", 4000), "kısa");
  std::string uzun;
  for (int i = 0; i < 5000; ++i) uzun += "ş";
  // 4000 'ş' letters at two bytes each are 8000 bytes.
  EXPECT_EQ(kod_noktasiyla_kes(uzun, 4000).size(), 8000u);
}

TEST(Tani, OsSurumuOsReleaseDosyasindan) {
  GeciciDizin d;
  auto yaz = [&](const std::string& icerik) {
    std::ofstream(d.yol / "os-release") << icerik;
    return os_surumu((d.yol / "os-release").string());
  };
  EXPECT_EQ(yaz("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
            "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(yaz("NAME=Fedora\nVERSION_ID=40\n"), "Fedora 40");
  // The quoted blanks trim to empty, and no NAME or VERSION_ID is given.
  EXPECT_EQ(yaz("PRETTY_NAME=\"   \"\n"), "bilinmiyor");
  EXPECT_EQ(os_surumu((d.yol / "yok").string()), "bilinmiyor");
}

}  // namespace
}  // namespace tomril
