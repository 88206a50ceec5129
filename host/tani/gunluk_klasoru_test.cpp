/*
 * Tests the gunluk_klasorunu_goster command with a fake environment and a fake opener. The folder
 * is derived, created and opened, and each failing stage reports its own error code.
 */
#include <gtest/gtest.h>

#include "tani/tani_komutlari.h"
#include "yol/deneme.h"

namespace tomril {
namespace {

using namespace deneme;

TEST(GunlukKlasoru, KurulurSonraAcilir) {
  GeciciDizin d;
  DenemeUygulamasi u;
  auto komutlar = tani_komutlari();

  // With only HOME set, the folder is HOME/.local/state plus the application identifier.
  u.ortam->degiskenler = {{"HOME", d / "ev"}};
  const std::string klasor = d / "ev/.local/state/app.tomril";
  EXPECT_EQ(gunluk_dosyasi(*u.ortam), klasor + "/Tomril.log");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "gunluk_klasorunu_goster"), "null");
  EXPECT_TRUE(fs::is_directory(klasor));
  EXPECT_EQ(u.acici->kayit, std::vector<std::string>{"ac " + klasor});

  // XDG_STATE_HOME counts only as an absolute path.
  u.ortam->degiskenler = {{"HOME", d / "ev"}, {"XDG_STATE_HOME", d / "durum"}};
  EXPECT_EQ(gunluk_dizini(*u.ortam), d / "durum/app.tomril");
  // A relative XDG_STATE_HOME is ignored and the HOME fallback is used.
  u.ortam->degiskenler = {{"HOME", d / "ev"}, {"XDG_STATE_HOME", "durum"}};
  EXPECT_EQ(gunluk_dizini(*u.ortam), klasor);

  // An empty HOME counts as missing, so the first stage fails.
  u.ortam->degiskenler = {{"HOME", ""}};
  EXPECT_EQ(calistir(komutlar, u.uygulama, "gunluk_klasorunu_goster"),
            "HATA gunluk-dizini-yok: ev dizini bulunamadi");

  // A plain file where the state root should be makes folder creation fail.
  yaz(d / "dosya", "");
  u.ortam->degiskenler = {{"XDG_STATE_HOME", d / "dosya"}};
  EXPECT_EQ(calistir(komutlar, u.uygulama, "gunluk_klasorunu_goster"),
            "HATA gunluk-dizini-kurulamadi: Not a directory");

  u.ortam->degiskenler = {{"HOME", d / "ev"}};
  u.acici->hata = "No application is registered as handling this file";
  EXPECT_EQ(calistir(komutlar, u.uygulama, "gunluk_klasorunu_goster"),
            "HATA gunluk-dizini-acilamadi: No application is registered as handling this file");
  // The failing open leaves the opener's record at the one entry from the first call.
  EXPECT_EQ(u.acici->kayit.size(), 1u);
}

}  // namespace
}  // namespace tomril
