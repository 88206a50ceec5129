/*
 * Checks the address contract embedded in the program against AdresKapsami, that broken contract
 * text is refused, and how embedded UI files are looked up and which content security policy they
 * get. The last test points the lookup at a folder through TOMRIL_ARAYUZ_DIZINI and checks that
 * the folder replaces the embedded copy while still refusing unknown names and climbing paths.
 */
#include <gtest/gtest.h>

#include "ag/sozlesme.h"
#include "platform/acici.h"
#include "deneme/dosyalar.h"
#include "platform/varliklar.h"

namespace tomril {
namespace {

TEST(AdresKapsami, GomuluSozlesmeninAltiDeseni) {
  auto metin = gomulu_dosya("ag-adresleri.json");
  ASSERT_TRUE(metin.has_value());
  Sozlesme s = sozlesmeyi_coz(*metin);
  ASSERT_EQ(s.tarayici_kapsami.size(), 6u);
  AdresKapsami k(s.tarayici_kapsami);
  for (const auto& desen : s.tarayici_kapsami) {
    std::string adres = desen.substr(0, desen.size() - (desen.ends_with("/*") ? 2 : 0));
    EXPECT_TRUE(k.kapsar(adres)) << adres;
  }
  struct Durum {
    const char* url;
    bool kabul;
  } durumlar[] = {
      {"https://tomril.app/indir/latest.json", true},
      {"https://tomril.app.kotu.example/", false},
      {"https://tomril.appx/", false},
      {"http://tomril.app/", false},
      {"https://claude.ai/download/ek", false},
      {"https://platform.openai.com/api-keys?x=1", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const auto& d : durumlar) EXPECT_EQ(k.kapsar(d.url), d.kabul) << d.url;
}

TEST(Sozlesme, BozukMetinReddedilir) {
  EXPECT_THROW(sozlesmeyi_coz("{"), std::runtime_error);
  // Well-formed JSON that lacks the expected parts is refused as well.
  EXPECT_THROW(sozlesmeyi_coz(R"({"saglayicilar":[]})"), std::runtime_error);
}

TEST(Varliklar, GirisBelgesiVeIcerikGuvenligi) {
  auto giris = arayuz_varligi("/");
  ASSERT_TRUE(giris.has_value());
  EXPECT_EQ(giris->tur, "text/html; charset=utf-8");
  EXPECT_NE(giris->icerik.find("<div id=\"kok\">"), std::string::npos);
  // A path that climbs above the asset root is refused even though the named file exists one level
  // up.
  EXPECT_FALSE(arayuz_varligi("/../ag-adresleri.json").has_value());
  EXPECT_FALSE(arayuz_varligi("/yok.js").has_value());
  // The application's own locations are answered with the entry document, so a reload opens the UI.
  for (const char* yer : {"/kisi/kisi-fyodor-dostoyevski", "/katalog", "/eser/eser-y-a%20b/"}) {
    auto belge = arayuz_varligi(yer);
    ASSERT_TRUE(belge.has_value()) << yer;
    EXPECT_EQ(belge->tur, "text/html; charset=utf-8") << yer;
  }
  EXPECT_EQ(arayuz_varligi("/simge.svg")->tur, "image/svg+xml");
  EXPECT_EQ(icerik_guvenligi("tomril://localhost"),
            "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data: asset: "
            "tomril://localhost; font-src 'self' data:; connect-src 'self' ipc: tomril://localhost; "
            "object-src 'none'; base-uri 'self'; form-action 'none'; frame-ancestors 'none'");
}

TEST(Varliklar, GelistiriciKlasoruGomuluKopyaninYerineGecer) {
  deneme::GeciciDizin d;
  deneme::yaz(d.yol / "index.html", "<p>klasorden</p>");
  ::setenv("TOMRIL_ARAYUZ_DIZINI", d.yol.c_str(), 1);
  auto giris = arayuz_varligi("/");
  auto yok = arayuz_varligi("/yok.js");
  auto tirmanan = arayuz_varligi("/../index.html");
  ::unsetenv("TOMRIL_ARAYUZ_DIZINI");
  ASSERT_TRUE(giris.has_value());
  EXPECT_EQ(giris->icerik, "<p>klasorden</p>");
  EXPECT_FALSE(yok.has_value());
  // Climbing is refused in folder mode too.
  EXPECT_FALSE(tirmanan.has_value());
}

}  // namespace
}  // namespace tomril
