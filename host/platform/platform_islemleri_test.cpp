#include <gtest/gtest.h>

#include "calistir/uygulama.h"
#include "calistir/yapilandirma.h"
#include "platform/platform_islemleri.h"

namespace tomril {
namespace {

struct KaydedenAcici : Acici {
  std::vector<std::string> acilanlar;
  bool basarisiz = false;
  void adres_ac(const std::string& url) override {
    if (basarisiz) throw std::runtime_error("varsayilan uygulama yok");
    acilanlar.push_back(url);
  }
  void ac(const std::string&) override {}
  void goster(const std::string&) override {}
};

struct Platform : ::testing::Test {
  Uygulama u;
  KaydedenAcici* acici = nullptr;
  std::vector<double> oranlar;
  void SetUp() override {
    auto a = std::make_unique<KaydedenAcici>();
    acici = a.get();
    u.acici = std::move(a);
    u.tarayici_kapsami = AdresKapsami({"https://tomril.app/*", "https://aistudio.google.com/apikey"});
  }
  std::string islem(const std::string& ad, const std::string& govde) {
    auto y = platform_islemi(u, ad, govde, [this](double o) { oranlar.push_back(o); });
    return std::to_string(y.durum) + " " + y.govde;
  }
};

TEST_F(Platform, SurumVeBilinmeyenIslem) {
  EXPECT_EQ(islem("surum", ""), std::string("200 {\"sonuc\":\"") + yapilandirma::kSurum + "\"}");
  EXPECT_EQ(islem("yok_boyle", "{}"), R"(404 {"hata":"bilinmeyen-islem: yok_boyle"})");
  EXPECT_EQ(islem("surum", "[1]"), R"(400 {"hata":"gecersiz-json: arguman nesnesi bekleniyor"})");
}

TEST_F(Platform, AdresYalnizKapsamdaysaAcilir) {
  EXPECT_EQ(islem("adres_ac", R"({"url":"https://tomril.app/indir"})"), R"(200 {"sonuc":null})");
  EXPECT_EQ(islem("adres_ac", R"({"url":"https://aistudio.google.com/apikey"})"), R"(200 {"sonuc":null})");
  EXPECT_EQ(islem("adres_ac", R"({"url":"https://tomril.app.kotu.org/"})"),
            R"(200 {"hata":"kapsam-disi-adres: https://tomril.app.kotu.org/"})");
  EXPECT_EQ(islem("adres_ac", R"({"url":"https://aistudio.google.com/apikey/baska"})"),
            R"(200 {"hata":"kapsam-disi-adres: https://aistudio.google.com/apikey/baska"})");
  EXPECT_EQ(islem("adres_ac", R"({"url":"file:///etc/passwd"})"),
            R"(200 {"hata":"kapsam-disi-adres: file:///etc/passwd"})");
  EXPECT_EQ(islem("adres_ac", "{}"), R"(200 {"hata":"gecersiz-arguman: adres_ac: 'url' metin olmali"})");
  EXPECT_EQ(acici->acilanlar,
            (std::vector<std::string>{"https://tomril.app/indir", "https://aistudio.google.com/apikey"}));

  acici->basarisiz = true;
  EXPECT_EQ(islem("adres_ac", R"({"url":"https://tomril.app"})"),
            R"(200 {"hata":"adres-acilamadi: varsayilan uygulama yok"})");
}

TEST_F(Platform, YakinlastirmaOraniDenetlenir) {
  for (const char* iyi : {R"({"oran":1.25})", R"({"oran":0.9})", R"({"oran":1})"})
    EXPECT_EQ(islem("yakinlastir", iyi), R"(200 {"sonuc":null})") << iyi;
  for (const char* kotu : {R"({})", R"({"oran":"1.1"})", R"({"oran":0})", R"({"oran":-1})", R"({"oran":80})",
                           R"({"oran":null})"})
    EXPECT_EQ(islem("yakinlastir", kotu),
              R"(200 {"hata":"gecersiz-arguman: yakinlastir: 'oran' 0.25 ile 5 arasinda bir sayi olmali"})")
        << kotu;
  EXPECT_EQ(oranlar, (std::vector<double>{1.25, 0.9, 1}));
  // Without a web view of its own (browser mode) the factor is checked and nothing else happens.
  EXPECT_EQ(platform_islemi(u, "yakinlastir", R"({"oran":1.1})", nullptr).govde, R"({"sonuc":null})");
}

}  // namespace
}  // namespace tomril
