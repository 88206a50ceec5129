#include "anahtar/anahtarlar.h"

#include <gtest/gtest.h>

#include <vector>

namespace tomril {
namespace {

using Islem = BellekZinciri::Islem;

struct Kurulum {
  BellekZinciri zincir;
  std::vector<std::string> gunluk;
  Anahtarlar anahtarlar;
  Kurulum()
      : anahtarlar(std::make_unique<TasinanDepo>(zincir.hesap(kAnahtarHesabi), zincir.hesap(kEskiAnahtarHesabi),
                                                 [this](Duzey, const std::string& m) { gunluk.push_back(m); }),
                   [this](Duzey, const std::string& m) { gunluk.push_back(m); }) {}
  std::optional<std::string> oge() { return zincir.deger(kAnahtarHesabi); }
};

std::string hata_metni(const std::function<void()>& f) {
  try {
    f();
  } catch (const AnahtarHatasi& e) {
    return e.what();
  }
  return "";
}

TEST(Anahtarlar, KaydetKirparVeTekUyeliKisaJsonYazar) {
  Kurulum k;
  k.anahtarlar.kaydet("openai", " \n\tsk-abc123\u00a0\r\n");
  EXPECT_EQ(k.oge(), R"({"openai":"sk-abc123"})");
  k.anahtarlar.kaydet("anthropic", "sk-ant");
  k.anahtarlar.kaydet("gemini", "AIza");
  EXPECT_EQ(k.oge(), R"({"anthropic":"sk-ant","gemini":"AIza","openai":"sk-abc123"})");
  EXPECT_EQ(k.anahtarlar.getir("openai"), "sk-abc123");
  auto d = k.anahtarlar.durum();
  EXPECT_TRUE(d["anthropic"] && d["gemini"] && d["openai"]);
}

TEST(Anahtarlar, GecersizGirdilerYazilmadanReddedilir) {
  struct Durum {
    std::string saglayici, anahtar, hata;
  };
  const std::vector<Durum> durumlar = {
      {"openai", "sk ab", "anahtar-gecersiz: yalniz harf, rakam ve isaret"},
      {"openai", "sk\tab", "anahtar-gecersiz: yalniz harf, rakam ve isaret"},
      {"openai", "sk-ğ", "anahtar-gecersiz: yalniz harf, rakam ve isaret"},
      {"openai", "sk\x7f", "anahtar-gecersiz: yalniz harf, rakam ve isaret"},
      {"openai", " \n\u3000 ", "anahtar-bos"},
      {"openai", "", "anahtar-bos"},
      {"Gemini", "AIza", "saglayici-bilinmiyor: Gemini"},
      {"chatgpt", "tok", "saglayici-bilinmiyor: chatgpt"},
      {" openai", "sk", "saglayici-bilinmiyor:  openai"},
  };
  for (const auto& d : durumlar) {
    Kurulum k;
    EXPECT_EQ(hata_metni([&] { k.anahtarlar.kaydet(d.saglayici, d.anahtar); }), d.hata) << d.anahtar;
    EXPECT_EQ(k.oge(), std::nullopt);
  }
  Kurulum k;
  EXPECT_EQ(hata_metni([&] { k.anahtarlar.getir("chatgpt"); }), "saglayici-bilinmiyor: chatgpt");
  EXPECT_EQ(hata_metni([&] { k.anahtarlar.sil("x"); }), "saglayici-bilinmiyor: x");
}

TEST(Anahtarlar, SonAnahtarSilinenceOgeSilinirYokAnahtarSilmekBasarir) {
  Kurulum k;
  k.zincir.koy(kEskiAnahtarHesabi, R"({"gemini":"eski"})");  // ignored once the current item exists
  k.anahtarlar.kaydet("gemini", "g1");
  k.anahtarlar.sil("openai");  // none stored: still succeeds, the map is written unchanged
  EXPECT_EQ(k.oge(), R"({"gemini":"g1"})");
  k.anahtarlar.sil("gemini");
  EXPECT_EQ(k.oge(), std::nullopt);
  EXPECT_EQ(k.zincir.deger(kEskiAnahtarHesabi), std::nullopt);  // removal clears the older item too
  EXPECT_EQ(k.anahtarlar.durum(), (std::map<std::string, bool>{{"anthropic", false}, {"gemini", false}, {"openai", false}}));
  k.anahtarlar.sil("gemini");
  EXPECT_EQ(k.oge(), std::nullopt);
}

TEST(Anahtarlar, EskiOgeIlkOkumadaTasinir) {
  Kurulum k;
  k.zincir.koy(kEskiAnahtarHesabi, R"({"anthropic":"a1","openai":"o1"})");
  auto d = k.anahtarlar.durum();
  EXPECT_TRUE(d["anthropic"] && d["openai"] && !d["gemini"]);
  EXPECT_EQ(k.oge(), R"({"anthropic":"a1","openai":"o1"})");
  EXPECT_EQ(k.zincir.deger(kEskiAnahtarHesabi), std::nullopt);
  EXPECT_EQ(k.gunluk, std::vector<std::string>{"anahtar kaydi yeni hesaba tasindi"});
}

TEST(Anahtarlar, TasimaHatalari) {
  {  // the write to the current item fails: the error comes back, the older item stays
    Kurulum k;
    k.zincir.koy(kEskiAnahtarHesabi, R"({"openai":"o1"})");
    k.zincir.ariza(kAnahtarHesabi, Islem::Yaz, "Cannot create an item in a locked collection");
    EXPECT_EQ(hata_metni([&] { k.anahtarlar.getir("openai"); }), "Cannot create an item in a locked collection");
    EXPECT_EQ(k.zincir.deger(kEskiAnahtarHesabi), R"({"openai":"o1"})");
    k.zincir.ariza(kAnahtarHesabi, Islem::Yaz, std::nullopt);
    EXPECT_EQ(k.anahtarlar.getir("openai"), "o1");  // not cached after the failure: tried again
  }
  {  // the older item cannot be deleted: a warning, the keys still read
    Kurulum k;
    k.zincir.koy(kEskiAnahtarHesabi, R"({"openai":"o1"})");
    k.zincir.ariza(kEskiAnahtarHesabi, Islem::Sil, "silinemez");
    EXPECT_EQ(k.anahtarlar.getir("openai"), "o1");
    EXPECT_EQ(k.gunluk, (std::vector<std::string>{"eski anahtar kaydi silinemedi: silinemez",
                                                 "anahtar kaydi yeni hesaba tasindi"}));
  }
}

TEST(Anahtarlar, ZincirBirKezOkunurOkumaHatasiOnbellegeGecmez) {
  Kurulum k;
  k.zincir.koy(kAnahtarHesabi, R"({"gemini":"g"})");
  k.zincir.ariza(kAnahtarHesabi, Islem::Oku, "The name org.freedesktop.secrets was not provided by any .service files");
  EXPECT_EQ(hata_metni([&] { k.anahtarlar.durum(); }),
            "anahtar-okunamadi: The name org.freedesktop.secrets was not provided by any .service files");
  EXPECT_EQ(hata_metni([&] { k.anahtarlar.getir("gemini"); }),
            "The name org.freedesktop.secrets was not provided by any .service files");
  k.zincir.ariza(kAnahtarHesabi, Islem::Oku, std::nullopt);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(k.anahtarlar.getir("gemini"), "g");
  EXPECT_EQ(k.zincir.okuma_sayisi(kAnahtarHesabi), 1);  // the two failed reads were not counted
}

TEST(Anahtarlar, YazmaHatasiOncekiAnahtariBirakir) {
  Kurulum k;
  k.anahtarlar.kaydet("openai", "eski");
  k.zincir.ariza(kAnahtarHesabi, Islem::Yaz, "yazilamadi");
  EXPECT_EQ(hata_metni([&] { k.anahtarlar.kaydet("openai", "yeni"); }), "yazilamadi");
  EXPECT_EQ(hata_metni([&] { k.anahtarlar.kaydet("gemini", "g"); }), "yazilamadi");
  EXPECT_EQ(k.anahtarlar.getir("openai"), "eski");
  EXPECT_EQ(k.anahtarlar.getir("gemini"), std::nullopt);
  k.zincir.ariza(kAnahtarHesabi, Islem::Sil, "silinemedi");
  EXPECT_EQ(hata_metni([&] { k.anahtarlar.sil("openai"); }), "silinemedi");
  EXPECT_EQ(k.anahtarlar.getir("openai"), "eski");
}

TEST(Anahtarlar, BozukKayitBosSayilirSonrakiKayitYeniNesneYazar) {
  for (const char* bozuk : {"not json", "[1,2]", R"({"openai":5})", ""}) {
    Kurulum k;
    k.zincir.koy(kAnahtarHesabi, bozuk);
    auto d = k.anahtarlar.durum();
    EXPECT_FALSE(d["anthropic"] || d["gemini"] || d["openai"]) << bozuk;
    EXPECT_EQ(k.gunluk, std::vector<std::string>{"anahtar kaydi cozulemedi; bos sayildi"});
    EXPECT_EQ(k.oge(), bozuk);  // left until the next write
    k.anahtarlar.kaydet("anthropic", "a");
    EXPECT_EQ(k.oge(), R"({"anthropic":"a"})");
  }
}

}  // namespace
}  // namespace tomril
