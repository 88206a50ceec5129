#include "yedek/yedek.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "yol/deneme.h"
#include "yol/utf8.h"

namespace tomril {
namespace {

using namespace deneme;

// A small finished SQLite file (as a backup is); returns its size.
std::uint64_t kucuk_kasa(const std::string& yol, int satir = 1) {
  fs::create_directories(fs::path(yol).parent_path());
  sqlite3* db = nullptr;
  sqlite3_open(yol.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE t(a); WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 2000) "
                   "INSERT INTO t SELECT randomblob(100) FROM s", nullptr, nullptr, nullptr);
  for (int i = 1; i < satir; ++i) sqlite3_exec(db, "INSERT INTO t SELECT a FROM t", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return fs::file_size(yol);
}

TEST(Yedek, ListeDuzenliDosyalarAdaGoreAzalan) {
  GeciciDizin d;
  EXPECT_TRUE(listele(d / "yok").empty());
  yaz(d / "yedekler-dosya", "");
  EXPECT_TRUE(listele(d / "yedekler-dosya").empty());  // not a folder: empty, no error

  const std::string y = d / "yedekler";
  const auto boyut1 = kucuk_kasa(y + "/kasa-20240101-090000-otomatik.db");
  const auto boyut2 = kucuk_kasa(y + "/kasa-20240301-090000-elle.db", 2);
  yaz(y + "/notlar.txt", "");  // listed by the host; the UI filters by pattern
  yaz(y + "/.donus-hazirlik.db", "");
  yaz(y + "/kasa-\xff.db", "");
  fs::create_directories(y + "/kasa-klasor.db");
  fs::create_symlink(y + "/kasa-20240101-090000-otomatik.db", y + "/kasa-20250101-090000-elle.db");

  std::vector<std::pair<std::string, std::uint64_t>> sonuc;
  for (const auto& e : listele(y)) sonuc.emplace_back(e.ad, e.boyut);
  EXPECT_EQ(sonuc, (std::vector<std::pair<std::string, std::uint64_t>>{
                       {"notlar.txt", 0},
                       {"kasa-20240301-090000-elle.db", boyut2},
                       {"kasa-20240101-090000-otomatik.db", boyut1},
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

  const auto boyut = kucuk_kasa(y + "/kasa-20240101-090000-elle.db");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "yedekleri_listele"),
            R"([{"ad":"kasa-20240101-090000-elle.db","boyut":)" + std::to_string(boyut) + "}]");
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
  const auto baska = kucuk_kasa(d / "baska/yedekler/kasa-20240202-101010-otomatik.db");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "yedekleri_listele"),
            R"([{"ad":"kasa-20240202-101010-otomatik.db","boyut":)" + std::to_string(baska) + "}]");

  // Completing a copy and tidying leftovers, in the same folder.
  const std::string b = d / "baska/yedekler";
  kucuk_kasa(b + "/.kasa-20240303-101010-elle.db.yarim");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "yedek_tamamla", R"({"ad":"../kasa-20240303-101010-elle.db"})"),
            "HATA yedek-adi-gecersiz: '../kasa-20240303-101010-elle.db' bir yedek adi degil");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "yedek_tamamla", R"({"ad":"kasa-20240303-101010-elle.db"})"), "null");
  EXPECT_TRUE(fs::exists(b + "/kasa-20240303-101010-elle.db"));
  yaz(b + "/.kasa-20240404-101010-elle.db.yarim", "yarim");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "yarim_yedekleri_sil"), "1");
}

TEST(Yedek, BitmemisYedekListelenmezToparlamaSiler) {
  GeciciDizin d;
  const std::string y = d / "yedekler";
  const auto tam = kucuk_kasa(y + "/kasa-20240101-090000-otomatik.db");
  // What a copy cut short leaves, under a backup's name: nothing yet, a file shorter than its
  // header says, a file with a hot journal beside it, and bytes that are no database.
  yaz(y + "/kasa-20240102-090000-otomatik.db", "");
  kucuk_kasa(y + "/kasa-20240103-090000-otomatik.db");
  fs::resize_file(y + "/kasa-20240103-090000-otomatik.db", tam / 2);
  kucuk_kasa(y + "/kasa-20240104-090000-otomatik.db");
  yaz(y + "/kasa-20240104-090000-otomatik.db-journal", std::string(512, 'j'));
  yaz(y + "/kasa-20240105-090000-otomatik.db", std::string(4096, 'x'));
  // A copy still under its hidden name, a journal without its file, and files that are not backups.
  kucuk_kasa(y + "/" + yarim_adi("kasa-20240106-090000-elle.db"));
  yaz(y + "/" + yarim_adi("kasa-20240106-090000-elle.db") + "-journal", "j");
  yaz(y + "/kasa-20240107-090000-elle.db-journal", "j");
  yaz(y + "/notlar.txt", "not");
  yaz(y + "/.donus-hazirlik.db", "");

  std::vector<std::string> adlar;
  for (const auto& e : listele(y)) adlar.push_back(e.ad);
  // Journals are plain files to the host (the UI's pattern leaves them out); no unfinished copy is there.
  EXPECT_EQ(adlar, (std::vector<std::string>{"notlar.txt", "kasa-20240107-090000-elle.db-journal",
                                             "kasa-20240104-090000-otomatik.db-journal",
                                             "kasa-20240101-090000-otomatik.db"}));
  EXPECT_EQ(yedek_durumu(y + "/kasa-20240101-090000-otomatik.db"), YedekDurumu::Bitmis);

  EXPECT_EQ(yarim_yedekleri_sil(y), 8u);
  std::set<std::string> kalan;
  for (const auto& g : fs::directory_iterator(y)) kalan.insert(g.path().filename().string());
  EXPECT_EQ(kalan, (std::set<std::string>{"kasa-20240101-090000-otomatik.db", "notlar.txt", ".donus-hazirlik.db"}));
  EXPECT_EQ(yarim_yedekleri_sil(y), 0u);
  EXPECT_EQ(yarim_yedekleri_sil(d / "yok"), 0u);
}

TEST(Yedek, TamamlamaGeciciKopyayaAdiniVerirVarOlaniEzmez) {
  GeciciDizin d;
  const std::string y = d / "yedekler", ad = "kasa-20240101-090000-elle.db";
  fs::create_directories(y);
  try {
    tamamla(y, ad);
    ADD_FAILURE() << "gecici kopya yokken tamamlandi";
  } catch (const KomutHatasi& e) {
    EXPECT_EQ(std::string(e.what()), "yedek-tamamlanamadi: '" + ad + "' (No such file or directory)");
  }
  kucuk_kasa(y + "/" + yarim_adi(ad));
  tamamla(y, ad);
  EXPECT_FALSE(fs::exists(y + "/" + yarim_adi(ad)));
  EXPECT_EQ(yedek_durumu(y + "/" + ad), YedekDurumu::Bitmis);

  // A second copy of the same name does not replace the first; the hidden copy stays to be tidied.
  yaz(y + "/" + yarim_adi(ad), "ikinci");
  try {
    tamamla(y, ad);
    ADD_FAILURE() << "var olan yedegin ustune yazildi";
  } catch (const KomutHatasi& e) {
    EXPECT_EQ(std::string(e.what()), "yedek-tamamlanamadi: '" + ad + "' (bu adla bir yedek zaten var)");
  }
  EXPECT_EQ(yedek_durumu(y + "/" + ad), YedekDurumu::Bitmis);

  // Names are checked as for deleting; a link in place of the copy is not followed.
  EXPECT_THROW(tamamla(y, "../" + ad), KomutHatasi);
  fs::create_symlink(y + "/" + ad, y + "/" + yarim_adi("kasa-20240102-090000-elle.db"));
  try {
    tamamla(y, "kasa-20240102-090000-elle.db");
    ADD_FAILURE() << "baglanti tamamlandi";
  } catch (const KomutHatasi& e) {
    EXPECT_EQ(std::string(e.what()),
              "yedek-tamamlanamadi: 'kasa-20240102-090000-elle.db' (gecici kopya duzenli bir dosya degil)");
  }
}

TEST(Yedek, BoyutuOkunamayanDosyaSifirBoyutlaListelenir) {
  // A file lstat cannot reach by its path (here: the whole path is longer than the system takes,
  // while the folder itself can still be read) is still a regular file of the folder.
  GeciciDizin d;
  int klasor = ::open(d.yol.c_str(), O_RDONLY | O_DIRECTORY);
  std::string yol = d.yol.string();
  const std::string parca(100, 'k');
  std::vector<int> acik;
  while (yol.size() + 1 + parca.size() < 4000) {
    ASSERT_EQ(::mkdirat(klasor, parca.c_str(), 0700), 0);
    int alt = ::openat(klasor, parca.c_str(), O_RDONLY | O_DIRECTORY);
    acik.push_back(klasor);
    klasor = alt;
    yol += "/" + parca;
  }
  const std::string ad(250, 'n');
  ::close(::openat(klasor, ad.c_str(), O_CREAT | O_WRONLY, 0600));
  struct stat b;
  EXPECT_NE(::lstat((yol + "/" + ad).c_str(), &b), 0);
  auto liste = listele(yol);
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0].ad, ad);
  EXPECT_EQ(liste[0].boyut, 0u);
  // Taken apart from the inside, as the path is too long for the usual removal.
  ::unlinkat(klasor, ad.c_str(), 0);
  while (!acik.empty()) {
    ::close(klasor);
    klasor = acik.back();
    acik.pop_back();
    ::unlinkat(klasor, parca.c_str(), AT_REMOVEDIR);
  }
  ::close(klasor);
}

}  // namespace
}  // namespace tomril
