#include "yedek/yedek.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "yol/deneme.h"
#include "yol/utf8.h"

namespace tomril {
namespace {

using namespace deneme;

TEST(Yedek, ListeDuzenliDosyalarAdaGoreAzalan) {
  GeciciDizin d;
  EXPECT_TRUE(listele(d / "yok").empty());
  yaz(d / "yedekler-dosya", "");
  EXPECT_TRUE(listele(d / "yedekler-dosya").empty());  // not a folder: empty, no error

  const std::string y = d / "yedekler";
  yaz(y + "/kasa-20240101-090000-otomatik.db", "12345");
  yaz(y + "/kasa-20240301-090000-elle.db", "1");
  yaz(y + "/notlar.txt", "");  // listed by the host; the UI filters by pattern
  yaz(y + "/.donus-hazirlik.db", "");
  yaz(y + "/kasa-\xff.db", "");
  fs::create_directories(y + "/kasa-klasor.db");
  fs::create_symlink(y + "/kasa-20240101-090000-otomatik.db", y + "/kasa-20250101-090000-elle.db");

  std::vector<std::pair<std::string, std::uint64_t>> sonuc;
  for (const auto& e : listele(y)) sonuc.emplace_back(e.ad, e.boyut);
  EXPECT_EQ(sonuc, (std::vector<std::pair<std::string, std::uint64_t>>{
                       {"notlar.txt", 0},
                       {"kasa-20240301-090000-elle.db", 1},
                       {"kasa-20240101-090000-otomatik.db", 5},
                   }));
}

TEST(Yedek, SilmeAdiDenetlerKlasorDisinaCikmaz) {
  GeciciDizin d;
  const std::string y = d / "veri/yedekler";
  yaz(d / "veri/kasa-dis.db", "dis");
  yaz(d / "kasa-kok.db", "kok");
  yaz(y + "/kasa-a.db", "a");
  yaz(y + "/kasa-", "nul sonrasi");

  for (std::string ad : std::vector<std::string>{"../kasa-dis.db", "kasa-/../../kasa-kok.db", "kasa-..db", "kasa-a..b.db",
                         "kasa-x\\..\\kasa-dis.db", "/kasa-kok.db", "kasa-a.db/", "kasa-a.DB", "Kasa-a.db",
                         "yedek-a.db", "kasa-a.db.bak", "", "kasa-", std::string("kasa-\0.db", 9),
                         "kasa-alt/kasa-a.db"}) {
    try {
      sil(y, ad);
      ADD_FAILURE() << "kabul edildi: " << ad;
    } catch (const KomutHatasi& e) {
      EXPECT_EQ(std::string(e.what()), "yedek-adi-gecersiz: '" + nul_goster(ad) + "' bir yedek adi degil");
    }
  }
  EXPECT_EQ(oku(d / "veri/kasa-dis.db"), "dis");
  EXPECT_EQ(oku(d / "kasa-kok.db"), "kok");
  EXPECT_EQ(oku(y + "/kasa-"), "nul sonrasi");
  try {
    sil(y, std::string("kasa-\0.db", 9));
  } catch (const KomutHatasi& e) {
    EXPECT_STREQ(e.what(), "yedek-adi-gecersiz: 'kasa-\\0.db' bir yedek adi degil");  // the NUL stays visible
  }

  // A link in the folder goes; what it points to stays.
  fs::create_symlink(d / "kasa-kok.db", y + "/kasa-baglanti.db");
  sil(y, "kasa-baglanti.db");
  EXPECT_FALSE(fs::exists(fs::symlink_status(y + "/kasa-baglanti.db")));
  EXPECT_EQ(oku(d / "kasa-kok.db"), "kok");

  // A folder under a backup's name is not removed, not even when empty.
  fs::create_directories(y + "/kasa-klasor.db");
  EXPECT_EQ(std::string([&] {
              try {
                sil(y, "kasa-klasor.db");
              } catch (const KomutHatasi& e) {
                return std::string(e.what());
              }
              return std::string();
            }()),
            "yedek-silinemedi: 'kasa-klasor.db' (Is a directory)");
  EXPECT_TRUE(fs::is_directory(y + "/kasa-klasor.db"));

  sil(y, "kasa-a.db");
  EXPECT_FALSE(fs::exists(y + "/kasa-a.db"));
  try {
    sil(y, "kasa-a.db");
    ADD_FAILURE();
  } catch (const KomutHatasi& e) {
    EXPECT_EQ(std::string(e.what()), "yedek-silinemedi: 'kasa-a.db' (No such file or directory)");
  }
}

TEST(Yedek, DonusHazirligiVeEkleriSilinir) {
  GeciciDizin d;
  for (const char* ek : {"", "-wal", "-shm"}) yaz(d / (std::string(".donus-hazirlik.db") + ek), "x");
  yaz(d / "kasa-20240101-090000-elle.db", "x");
  donus_hazirligini_sil_dizinde(d.yol.string());
  EXPECT_EQ(std::distance(fs::directory_iterator(d.yol), fs::directory_iterator()), 1);
  EXPECT_NO_THROW(donus_hazirligini_sil_dizinde(d.yol.string()));  // nothing left: fine
  EXPECT_NO_THROW(donus_hazirligini_sil_dizinde(d / "yok"));

  fs::create_directories(d / ".donus-hazirlik.db-journal/ic");
  yaz(d / ".donus-hazirlik.db-wal", "x");
  try {
    donus_hazirligini_sil_dizinde(d.yol.string());
    ADD_FAILURE();
  } catch (const KomutHatasi& e) {
    EXPECT_EQ(std::string(e.what()), "hazirlik-silinemedi: '" + d / ".donus-hazirlik.db-journal" + "' (Is a directory)");
  }
  EXPECT_TRUE(fs::exists(d / ".donus-hazirlik.db-wal"));  // the first failure stops
}

TEST(Yedek, EskiAdDonusumu) {
  struct Durum {
    std::string ad;
    std::optional<std::string> yeni;
  } durumlar[] = {
      {"kasa.db.sema2-20230105-0930.yedek", "kasa-20230105-093000-goc-sema2.db"},
      {"kasa.db.sema12-20231231-2359.yedek", "kasa-20231231-235900-goc-sema12.db"},
      {"kasa.db.sema-20230105-0930.yedek", std::nullopt},
      {"kasa.db.semax-20230105-0930.yedek", std::nullopt},
      {"kasa.db.sema2-2023015-0930.yedek", std::nullopt},
      {"kasa.db.sema2-20230105-093.yedek", std::nullopt},
      {"kasa.db.sema2-20230105-09300.yedek", std::nullopt},
      {"kasa.db.sema2-20230105-0930-1.yedek", std::nullopt},
      {"kasa.db.sema2-20230105-0930.yedek.eski", std::nullopt},
      {"kasa.db.sema2-2023010a-0930.yedek", std::nullopt},
      {"kasa.db.sema2-20230105-0930", std::nullopt},
      {"kasa.db.sema.yedek", std::nullopt},
      {"kasa.db", std::nullopt},
  };
  for (const auto& d : durumlar) EXPECT_EQ(eski_ad(d.ad), d.yeni) << d.ad;
}

TEST(Yedek, EskiGocYedekleriTasinir) {
  GeciciDizin d;
  const std::string veri = d / "veri", yedekler = d / "veri/yedekler";
  std::vector<std::string> uyarilar;
  auto uyar = [&](const std::string& m) { uyarilar.push_back(m); };

  EXPECT_EQ(eski_goc_yedeklerini_tasi_dizinde(d / "yok", yedekler, uyar), 0u);
  yaz(veri + "/kasa.db", "kasa");
  yaz(veri + "/baska.txt", "");
  EXPECT_EQ(eski_goc_yedeklerini_tasi_dizinde(veri, yedekler, uyar), 0u);
  EXPECT_FALSE(fs::exists(yedekler));  // nothing to move: no folder made

  yaz(veri + "/kasa.db.sema2-20230105-0930.yedek", "s2");
  yaz(veri + "/kasa.db.sema3-20230601-1200.yedek", "s3");
  yaz(yedekler + "/kasa-20230601-120000-goc-sema3.db", "zaten");
  EXPECT_EQ(eski_goc_yedeklerini_tasi_dizinde(veri, yedekler, uyar), 1u);
  EXPECT_EQ(oku(yedekler + "/kasa-20230105-093000-goc-sema2.db"), "s2");
  EXPECT_FALSE(fs::exists(veri + "/kasa.db.sema2-20230105-0930.yedek"));
  EXPECT_EQ(oku(veri + "/kasa.db.sema3-20230601-1200.yedek"), "s3");  // its name is taken: stays
  EXPECT_EQ(oku(yedekler + "/kasa-20230601-120000-goc-sema3.db"), "zaten");
  EXPECT_TRUE(uyarilar.empty());

  // The backups folder cannot be made: the run stops with its message.
  yaz(veri + "/kasa.db.sema1-20220101-0000.yedek", "s1");
  yaz(d / "dosya", "");
  try {
    eski_goc_yedeklerini_tasi_dizinde(veri, d / "dosya/yedekler", uyar);
    ADD_FAILURE();
  } catch (const KomutHatasi& e) {
    EXPECT_EQ(std::string(e.what()), "yedek-dizini-yaratilamadi: '" + d / "dosya/yedekler" + "' (Not a directory)");
  }
}

TEST(Yedek, TasinamayanUyariylaGecilir) {
  GeciciDizin d;
  const std::string veri = d / "veri";
  yaz(veri + "/kasa.db.sema2-20230105-0930.yedek", "s2");
  yaz(veri + "/kasa.db.sema3-20230601-1200.yedek", "s3");
  // Permissions do not stop root, but nothing can move a folder into itself: an old-style entry that
  // is a folder holding the backups folder fails to move, and the loop goes on with the others.
  fs::create_directories(veri + "/kasa.db.sema1-20220101-0000.yedek/ic");
  std::vector<std::string> uyarilar;
  const std::string yedekler = veri + "/kasa.db.sema1-20220101-0000.yedek/ic/yedekler";
  size_t n = eski_goc_yedeklerini_tasi_dizinde(veri, yedekler, [&](const std::string& m) { uyarilar.push_back(m); });
  EXPECT_EQ(n, 2u);
  ASSERT_EQ(uyarilar.size(), 1u);
  EXPECT_EQ(uyarilar[0], "Eski göç yedeği taşınamadı: kasa.db.sema1-20220101-0000.yedek (Invalid argument)");
  EXPECT_EQ(oku(yedekler + "/kasa-20230105-093000-goc-sema2.db"), "s2");
}

TEST(YedekKomutlari, KomutlarVeriDizinininYedeklerKlasorunuKullanir) {
  GeciciDizin d;
  DenemeUygulamasi u;
  u.ortam->degiskenler = {{"HOME", d / "ev"}, {"XDG_DATA_HOME", d / "veri"}};
  auto komutlar = yedek_komutlari();
  const std::string y = d / "veri/tomril/yedekler";

  EXPECT_EQ(calistir(komutlar, u.uygulama, "yedekleri_listele"), "[]");
  EXPECT_FALSE(fs::exists(y));  // listing creates nothing

  EXPECT_EQ(calistir(komutlar, u.uygulama, "yedekler_klasorunu_goster"), "null");
  EXPECT_TRUE(fs::is_directory(y));
  EXPECT_EQ(u.acici->kayit, std::vector<std::string>{"ac " + y});
  u.acici->hata = "Failed to find default application";
  EXPECT_EQ(calistir(komutlar, u.uygulama, "yedekler_klasorunu_goster"),
            "HATA yedek-dizini-acilamadi: Failed to find default application");

  yaz(y + "/kasa-20240101-090000-elle.db", "123");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "yedekleri_listele"), R"([{"ad":"kasa-20240101-090000-elle.db","boyut":3}])");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "yedek_sil", R"({"ad":"../../kasa.db"})"),
            "HATA yedek-adi-gecersiz: '../../kasa.db' bir yedek adi degil");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "yedek_sil", R"({"ad":"kasa-20240101-090000-elle.db"})"), "null");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "yedekleri_listele"), "[]");

  yaz(y + "/.donus-hazirlik.db", "");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "donus_hazirligini_sil"), "null");
  EXPECT_FALSE(fs::exists(y + "/.donus-hazirlik.db"));

  yaz(d / "veri/tomril/kasa.db.sema2-20230105-0930.yedek", "");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "eski_goc_yedeklerini_tasi"), "1");
  EXPECT_TRUE(fs::exists(y + "/kasa-20230105-093000-goc-sema2.db"));
  EXPECT_EQ(calistir(komutlar, u.uygulama, "eski_goc_yedeklerini_tasi"), "0");

  // Under TOMRIL_KASA the backups follow the vault's folder.
  u.ortam->degiskenler["TOMRIL_KASA"] = d / "baska/kasa.db";
  yaz(d / "baska/yedekler/kasa-20240202-101010-otomatik.db", "");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "yedekleri_listele"),
            R"([{"ad":"kasa-20240202-101010-otomatik.db","boyut":0}])");
}

}  // namespace
}  // namespace tomril
