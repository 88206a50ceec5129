#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "calistir/uygulama.h"
#include "menu/menu.h"

namespace tomril {
namespace {

namespace fs = std::filesystem;

struct Kayit {
  std::vector<std::pair<std::string, nlohmann::json>> olaylar;
};

TEST(MenuOlayi, YalnizOnIkiOzelKimlikOlayUretir) {
  Uygulama u;
  Kayit k;
  u.olaylar.abone_ol([&k](const std::string& ad, const nlohmann::json& yuk) { k.olaylar.emplace_back(ad, yuk); });

  for (const char* kimlik : {"yinele", "kes", "geri-al", "cik", "tam-ekran", "kucult", "", "bilinmeyen", "Kenar",
                             "kenar ", "yazi_sifirla", "YENI-SEKME"})
    olay(u, kimlik);
  EXPECT_TRUE(k.olaylar.empty());

  olay(u, "yazi-sifirla");
  olay(u, "kenar");
  ASSERT_EQ(k.olaylar.size(), 2u);
  EXPECT_EQ(k.olaylar[0].first, "menu");
  EXPECT_EQ(k.olaylar[0].second, "yazi-sifirla");  // the payload is the id as a JSON string
  EXPECT_EQ(k.olaylar[1].second, "kenar");

  k.olaylar.clear();
  for (const std::string& kimlik : ozel_kimlikler()) olay(u, kimlik);
  EXPECT_EQ(k.olaylar.size(), 12u);
}

TEST(MenuOlayi, GonderilemeyenOlayUyariOlarakGunluklenir) {
  char sablon[] = "/tmp/tomril-menu-XXXXXX";
  fs::path dizin = mkdtemp(sablon);
  Uygulama u;  // nobody listens: emitting fails
  u.gunluk = std::make_unique<Gunluk>((dizin / "Tomril.log").string());
  EXPECT_NO_THROW(olay(u, "yeni-sekme"));
  EXPECT_NO_THROW(olay(u, "yinele"));  // ignored before any emit: nothing logged
  u.gunluk.reset();
  std::ifstream f(dizin / "Tomril.log");
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_NE(s.str().find("[menu] [warning] menu olayi gonderilemedi (yeni-sekme): olay dinleyicisi yok\n"),
            std::string::npos)
      << s.str();
  EXPECT_EQ(s.str().find("yinele"), std::string::npos);
  fs::remove_all(dizin);
}

// The menu and the event filter must agree: every custom item raises the event, nothing else does.
TEST(MenuKur, OzelOgelerVeHizlandiricilar) {
  auto menu = kur();
  std::vector<std::string> basliklar;
  std::set<std::string> ozel;
  std::map<std::string, std::string> hizlandirici;
  for (const AltMenu& alt : menu) {
    basliklar.push_back(alt.baslik);
    for (const MenuOgesi& o : alt.ogeler) {
      if (o.tur == MenuOgesi::Tur::Ozel) {
        EXPECT_TRUE(ozel.insert(o.kimlik).second) << o.kimlik;
        EXPECT_TRUE(o.etkin);
        hizlandirici[o.kimlik] = o.hizlandirici;
      }
    }
  }
  EXPECT_EQ(basliklar, (std::vector<std::string>{"Tomril", "Düzen", "Görünüm", "Sekme", "Pencere", "Yardım"}));
  EXPECT_EQ(ozel, std::set<std::string>(ozel_kimlikler().begin(), ozel_kimlikler().end()));
  EXPECT_EQ(hizlandirici["ayarlar"], "<Primary>comma");
  EXPECT_EQ(hizlandirici["yazi-sifirla"], "<Primary>0");
  EXPECT_EQ(hizlandirici["kenar"], "<Primary>backslash");
  EXPECT_EQ(hizlandirici["geri"], "<Primary>bracketleft");
  EXPECT_EQ(hizlandirici["hakkinda"], "");
}

}  // namespace
}  // namespace tomril
