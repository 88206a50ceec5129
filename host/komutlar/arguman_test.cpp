#include "komutlar/arguman.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tomril {
namespace {

const Komut kAc{"db_ac",
                Calisma::S,
                {{"ad", Tur::Metin},
                 {"yol", Tur::Metin},
                 {"secenekler", Tur::Nesne, true, {{"salt_okunur", Tur::Mantiksal}, {"bekleme", Tur::Tamsayi}}}},
                nullptr};

std::string hata(const std::string& govde) {
  try {
    argumanlari_dogrula(kAc, cagriyi_coz(govde));
  } catch (const KomutHatasi& e) {
    return e.what();
  }
  return "";
}

TEST(Arguman, KabulVeRetTablosu) {
  struct Durum {
    const char* govde;
    const char* beklenen;
  } durumlar[] = {
      {R"({"ad":"kasa","yol":"/x"})", ""},
      {R"({"ad":"kasa","yol":"/x","secenekler":null})", ""},
      {R"({"ad":"kasa","yol":"/x","secenekler":{"salt_okunur":true,"bekleme":5}})", ""},
      {R"({"ad":"kasa","yol":"/x","fazla":1})", ""},
      {R"({"yol":"/x"})", "gecersiz-arguman: db_ac: 'ad' eksik"},
      {R"({"ad":null,"yol":"/x"})", "gecersiz-arguman: db_ac: 'ad' eksik"},
      {R"({"ad":3,"yol":"/x"})", "gecersiz-arguman: db_ac: 'ad' metin olmali"},
      {R"({"ad":"k","yol":"/x","secenekler":[]})", "gecersiz-arguman: db_ac: 'secenekler' nesne olmali"},
      {R"({"ad":"k","yol":"/x","secenekler":{"kip":1}})",
       "gecersiz-arguman: db_ac: 'secenekler' icinde bilinmeyen uye 'kip'"},
      {R"({"ad":"k","yol":"/x","secenekler":{"bekleme":1,"bekleme":2}})",
       "gecersiz-arguman: db_ac: 'secenekler' icinde yinelenen uye 'bekleme'"},
      {R"({"ad":"k","yol":"/x","secenekler":{"bekleme":1.5}})",
       "gecersiz-arguman: db_ac: 'secenekler.bekleme' tamsayi olmali"},
      {R"([1,2])", "gecersiz-arguman: db_ac: arguman nesnesi bekleniyor"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(hata(d.govde), d.beklenen) << d.govde;
}

TEST(Arguman, YinelenenlerYoluylaKaydedilir) {
  Cagri c = cagriyi_coz(R"({"a":1,"a":2,"b":[{"x":1,"x":2}],"c":{"d/e":{"f":1,"f":1}}})");
  EXPECT_EQ(c.yinelenenler, (std::set<std::string>{"/a", "/b/0/x", "/c/d~1e/f"}));
  EXPECT_EQ(c.argumanlar["a"], 2);  // the later member wins in the value itself
}

TEST(Arguman, YinelenenUyeBaskaNesnedeyseSecenegiEtkilemez) {
  // A duplicate deeper inside an option's value is not a duplicated member of the options object.
  Komut k{"k", Calisma::S, {{"secenekler", Tur::Nesne, true, {{"x", Tur::Nesne}}}}, nullptr};
  EXPECT_NO_THROW(argumanlari_dogrula(k, cagriyi_coz(R"({"secenekler":{"x":{"y":1,"y":2}}})")));
}

TEST(Arguman, BosGovdeBosNesnedirBozukJsonReddedilir) {
  EXPECT_TRUE(cagriyi_coz("").argumanlar.empty());
  EXPECT_TRUE(cagriyi_coz("  \n").argumanlar.is_object());
  EXPECT_THROW(cagriyi_coz("{\"ad\":"), GecersizJson);
  EXPECT_THROW(cagriyi_coz("{\"ad\":\"\xff\"}"), GecersizJson);
}

TEST(Arguman, SigmayanTamsayiMetniyleSaklanirKesirliSayiSayidir) {
  Cagri c = cagriyi_coz(R"({"a":[18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809,)"
                        R"(1e300,1.5,100000000000000000000000000000]})");
  const json& a = c.argumanlar["a"];
  EXPECT_TRUE(a[0].is_number_unsigned());
  EXPECT_EQ(buyuk_tamsayi(a[1]), "18446744073709551616");
  EXPECT_TRUE(a[2].is_number_integer());
  EXPECT_EQ(buyuk_tamsayi(a[3]), "-9223372036854775809");
  EXPECT_FALSE(buyuk_tamsayi(a[4]));  // an exponent makes it a real number, however large
  EXPECT_TRUE(a[4].is_number_float());
  EXPECT_TRUE(a[5].is_number_float());
  EXPECT_EQ(buyuk_tamsayi(a[6]), "100000000000000000000000000000");
  // Beyond what a double holds at all the parser itself refuses the body.
  EXPECT_THROW(cagriyi_coz(R"({"a":1e400})"), GecersizJson);
  // Wherever an integer or number is declared, such a value is refused, not rounded.
  Komut k{"k", Calisma::S, {{"n", Tur::Tamsayi}, {"s", Tur::Sayi, true}}, nullptr};
  EXPECT_THROW(argumanlari_dogrula(k, cagriyi_coz(R"({"n":18446744073709551616})")), KomutHatasi);
  EXPECT_THROW(argumanlari_dogrula(k, cagriyi_coz(R"({"n":1,"s":-99999999999999999999})")), KomutHatasi);
}

TEST(Arguman, SayilarYazildiklariGibiOkunur) {
  // Integers keep their sign class, reals are the nearest double, an underflow reads as its nearest
  // value; a byte order mark before the body is skipped.
  Cagri c = cagriyi_coz("\xEF\xBB\xBF" R"({"a":[-0,0,1E2,0.1,-2.5e-300,1e-400,4.9e-324,9223372036854775807,-9223372036854775808]})");
  const json& a = c.argumanlar["a"];
  EXPECT_TRUE(a[0].is_number_integer() && !a[0].is_number_unsigned() && a[0] == 0);
  EXPECT_TRUE(a[1].is_number_unsigned());
  EXPECT_TRUE(a[2].is_number_float());
  EXPECT_EQ(a[2].get<double>(), 100.0);
  EXPECT_EQ(a[3].get<double>(), 0.1);
  EXPECT_EQ(a[4].get<double>(), -2.5e-300);
  EXPECT_EQ(a[5].get<double>(), 0.0);
  EXPECT_EQ(a[6].get<double>(), 4.9e-324);
  EXPECT_EQ(a[7].get<std::uint64_t>(), 9223372036854775807u);
  EXPECT_EQ(a[8].get<std::int64_t>(), INT64_MIN);
  for (const char* bozuk : {R"({"a":01})", R"({"a":-})", R"({"a":.5})", R"({"a":1.})", R"({"a":NaN})", R"({"a":1} x)",
                            R"({"a":"\ud800"})", R"({"a":"\udc00x"})", R"({"a":1,})", "{\"a\":\"\t\"}"})
    EXPECT_THROW(cagriyi_coz(bozuk), GecersizJson) << bozuk;
  // A raw NUL byte is refused wherever it stands, after the value too.
  EXPECT_THROW(cagriyi_coz(std::string("{\"a\":1}\0", 8)), GecersizJson);
  EXPECT_THROW(cagriyi_coz(std::string("{\"a\":\0 1}", 9)), GecersizJson);
  EXPECT_EQ(cagriyi_coz(R"({"a":"\ud83d\ude00\u00e7"})").argumanlar["a"], "😀ç");
}

TEST(Arguman, DerinlikSiniriAsilincaHemenReddedilir) {
  auto ic_ice = [](size_t n) { return std::string("{\"a\":") + std::string(n - 1, '[') + std::string(n - 1, ']') + "}"; };
  EXPECT_NO_THROW(cagriyi_coz(ic_ice(kEnCokDerinlik)));
  try {
    cagriyi_coz(ic_ice(kEnCokDerinlik + 1));
    ADD_FAILURE() << "kabul edildi";
  } catch (const GecersizJson& e) {
    EXPECT_EQ(std::string(e.what()), "ic ice derinlik 64 sinirini asiyor");
  }
  // A million levels (also unclosed) are refused without reading them: the limit stops the parser.
  auto bas = std::chrono::steady_clock::now();
  EXPECT_THROW(cagriyi_coz("{\"parametreler\":" + std::string(1000000, '[')), GecersizJson);
  EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(1));
}

}  // namespace
}  // namespace tomril
