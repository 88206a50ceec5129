#include "kasa_bilgisi/kasa_bilgisi.h"

#include <gtest/gtest.h>

#include "yol/deneme.h"
#include "yol/yol.h"

namespace tomril {
namespace {

using namespace deneme;

TEST(KasaBilgisi, VarsayilanYerdeUyeSirasiVeBoyutlar) {
  GeciciDizin d;
  DenemeUygulamasi u;
  u.ortam->degiskenler = {{"HOME", d / "ev"}};
  auto komutlar = kasa_bilgisi_komutlari();
  const std::string kasa = d / "ev/.local/share/tomril/kasa.db";

  // No file yet: both sizes null.
  EXPECT_EQ(calistir(komutlar, u.uygulama, "kasa_bilgisi"),
            R"({"yol":")" + kasa + R"(","varsayilan_yol":")" + kasa +
                R"(","isaretli":false,"ortam_ezmesi":false,"boyut":null,"wal_boyutu":null})");

  yaz(kasa, std::string(4096, 'k'));
  yaz(kasa + "-wal", std::string(10, 'w'));
  EXPECT_EQ(calistir(komutlar, u.uygulama, "kasa_bilgisi"),
            R"({"yol":")" + kasa + R"(","varsayilan_yol":")" + kasa +
                R"(","isaretli":false,"ortam_ezmesi":false,"boyut":4096,"wal_boyutu":10})");
}

TEST(KasaBilgisi, IsaretliVeOrtamEzmeli) {
  GeciciDizin d;
  DenemeUygulamasi u;
  u.ortam->degiskenler = {{"HOME", d / "ev"}};
  auto komutlar = kasa_bilgisi_komutlari();
  const std::string veri = d / "ev/.local/share/tomril";
  const std::string tasinmis = d / "disk/kasa.db";
  yaz(tasinmis, "abc");
  fs::create_directories(veri);
  isaret_yaz(veri, tasinmis);

  json b = json::parse(calistir(komutlar, u.uygulama, "kasa_bilgisi"));
  EXPECT_EQ(b["yol"], tasinmis);
  EXPECT_EQ(b["varsayilan_yol"], veri + "/kasa.db");
  EXPECT_EQ(b["isaretli"], true);
  EXPECT_EQ(b["boyut"], 3);

  // TOMRIL_KASA ignores the marker and is its own default.
  u.ortam->degiskenler["TOMRIL_KASA"] = d / "x/kasa.db";
  b = json::parse(calistir(komutlar, u.uygulama, "kasa_bilgisi"));
  EXPECT_EQ(b["yol"], d / "x/kasa.db");
  EXPECT_EQ(b["varsayilan_yol"], b["yol"]);
  EXPECT_EQ(b["isaretli"], false);
  EXPECT_EQ(b["ortam_ezmesi"], true);

  // Removing the marker sends the next resolution to the default place.
  u.ortam->degiskenler.erase("TOMRIL_KASA");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "kasa_isaretini_kaldir"), "null");
  EXPECT_FALSE(fs::exists(veri + "/kasa-yeri.json"));
  EXPECT_EQ(calistir(komutlar, u.uygulama, "kasa_isaretini_kaldir"), "null");
  EXPECT_EQ(json::parse(calistir(komutlar, u.uygulama, "kasa_bilgisi"))["yol"], veri + "/kasa.db");

  // A broken marker is the command's failure.
  yaz(veri + "/kasa-yeri.json", "[");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "kasa_bilgisi"),
            "HATA kasa-isareti-bozuk: '" + veri + "/kasa-yeri.json' JSON degil.");
}

TEST(KasaBilgisi, KlasoruGosterKanonikYoluSecer) {
  GeciciDizin d;
  DenemeUygulamasi u;
  auto komutlar = kasa_bilgisi_komutlari();
  yaz(d / "gercek/kasa.db", "");
  fs::create_directory_symlink(d / "gercek", d / "baglanti");
  u.ortam->degiskenler = {{"TOMRIL_KASA", d / "baglanti/./kasa.db"}};
  EXPECT_EQ(calistir(komutlar, u.uygulama, "kasa_klasorunu_goster"), "null");
  EXPECT_EQ(u.acici->kayit, std::vector<std::string>{"goster " + d / "gercek/kasa.db"});

  u.acici->hata = "ShowItems yanit vermedi";
  EXPECT_EQ(calistir(komutlar, u.uygulama, "kasa_klasorunu_goster"),
            "HATA kasa-gosterilemedi: ShowItems yanit vermedi");

  u.ortam->degiskenler = {{"TOMRIL_KASA", d / "yok/kasa.db"}};
  EXPECT_EQ(calistir(komutlar, u.uygulama, "kasa_klasorunu_goster"),
            "HATA kasa-gosterilemedi: No such file or directory");
}

}  // namespace
}  // namespace tomril
