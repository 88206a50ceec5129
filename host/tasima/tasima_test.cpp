/*
 * Exercises the vault move from end to end. The fixture points HOME at a temporary folder, builds
 * a WAL-mode vault in the data folder beneath it and opens that vault as the UI's "kasa"
 * connection. The tests then drive both tasi directly and the command layer. They cover the
 * pre-move checks in order, the unwritable-folder refusal, a move and a move back with the marker,
 * the seal left on an old file still reachable by another name, and companion-file deletion. They
 * also inject a failure at each step before the commit and check that the target, the marker and
 * both connections stay usable as before. Helpers open short-lived SQLite connections of their
 * own, so results are seen the way another program would see them.
 */
#include "tasima/tasima.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>

#include "db/db_komutlari.h"
#include "yol/deneme.h"

namespace tomril {
namespace {

using namespace deneme;
using namespace tasima;

// The five counted tables plus one more, so the seal is seen to cover every table.
void kasa_kur(const std::string& yol, int satir = 3, int dolgu = 0) {
  // Builds the schema in a single exec so that WAL mode is set before any table exists. With satir
  // = 3, every table gets ids 1 to 3.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(yol.c_str(), &db), SQLITE_OK);
  std::string sql = "PRAGMA journal_mode = WAL; BEGIN;";
  for (const char* t : {"eser", "kisi", "okuma", "kutuphane", "baski", "hafiza"})
    sql += std::string("CREATE TABLE ") + t + " (id INTEGER PRIMARY KEY, ad TEXT);";
  sql += "COMMIT;";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  for (int i = 0; i < satir; ++i)
    for (const char* t : {"eser", "kisi", "okuma", "kutuphane", "baski", "hafiza"})
      sqlite3_exec(db, (std::string("INSERT INTO ") + t + " (ad) VALUES ('k" + std::to_string(i) + "')").c_str(),
                   nullptr, nullptr, nullptr);
  // Each padding row is hex(randomblob(1000)), 2000 characters long. dolgu = 400 therefore adds
  // about 800,000 bytes, far beyond the 64 KiB file-size limit used by the filling-up case.
  if (dolgu > 0)
    sqlite3_exec(db, ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                      std::to_string(dolgu) + ") INSERT INTO hafiza (ad) SELECT hex(randomblob(1000)) FROM n")
                         .c_str(),
                 nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// The first column of the first row, or "HATA <message>".
std::string sorgu(const std::string& yol, const std::string& sql) {
  sqlite3* db = nullptr;
  // The file is opened without SQLITE_OPEN_CREATE, so a missing file comes back as "HATA ..." text
  // rather than as a new empty database.
  sqlite3_open_v2(yol.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* s = nullptr;
  std::string sonuc;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
    sonuc = std::string("HATA ") + sqlite3_errmsg(db);
  } else {
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) sonuc = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    else if (rc != SQLITE_DONE) sonuc = std::string("HATA ") + sqlite3_errmsg(db);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return sonuc;
}

TasimaIstegi istek_kur(const std::string& kasa, const std::string& hedef, const std::string& dizin, bool yaz) {
  TasimaIstegi i;
  i.kasa = kasa;
  i.hedef = hedef;
  i.dizin = dizin;
  i.isaret_yaz = yaz;
  return i;
}

// symlink_status counts a dangling link as present, so a leftover probe or target can never hide
// behind a broken link.
bool var(const std::string& yol) { return fs::exists(fs::symlink_status(yol)); }

class TasimaTest : public ::testing::Test {
 protected:
  GeciciDizin d;
  DenemeUygulamasi du;
  DbDurumu* durum = nullptr;
  std::vector<std::string> kayit;

  std::string ev() const { return d / "ev"; }
  // The data folder sits under ev(), which SetUp makes HOME. The move-back test relies on
  // kasa_konumu_varsayilan resolving to kasa() there.
  std::string veri() const { return d / "ev/.local/share/tomril"; }
  std::string kasa() const { return veri() + "/kasa.db"; }
  std::string isaret() const { return veri() + "/kasa-yeri.json"; }
  // Collects only the message text and drops the level.
  Kaydedici kaydedici() {
    return [this](Duzey, const std::string& m) { kayit.push_back(m); };
  }

  // HOME must be set before any path is resolved. The log file exists so that tasi's log line can
  // be checked later. The vault has to be built before db_ac opens it.
  void SetUp() override {
    du.ortam->degiskenler["HOME"] = ev();
    du.uygulama.gunluk = std::make_unique<Gunluk>(d / "Tomril.log");
    fs::create_directories(veri());
    durum = &du.uygulama.durum.yonet(std::make_shared<DbDurumu>());
    kasa_kur(kasa());
    db_ac(*durum, "kasa", kasa(), json());
  }

  std::string komut(const std::string& ad, const std::string& govde) {
    return calistir(tasima_komutlari(), du.uygulama, ad, govde);
  }
  // What the UI's connection answers: the eser count, or the error text.
  std::string arayuz_sayimi() {
    try {
      return db_sorgula(*durum, "kasa", "SELECT COUNT(*) AS n FROM eser", json());
    } catch (const std::exception& e) {
      return std::string("HATA ") + e.what();
    }
  }
};

// Table-driven: for each target the refusal code must match, where empty means accepted. No
// write-probe file may be left behind, whether the target was refused or accepted.
TEST_F(TasimaTest, DenetimRetleriSiraylaVeBaglantilarCozulerek) {
  KasaKonumu konum{kasa(), veri(), false, false};
  fs::create_directories(d / "bos");
  yaz(d / "dosya", "");
  yaz(d / "dolu/kasa.db", "");
  fs::create_directories(d / "baglantili");
  fs::create_symlink(d / "yok.db", d / "baglantili/kasa.db");  // even a dangling link is not overwritten
  fs::create_symlink(veri(), d / "kasaya-baglanti");
  // "Dropboxlar" starts with the same letters as "Dropbox" but must be accepted, which shows that
  // matching is by folder and not by string prefix.
  for (const char* k : {"Library/Mobile Documents/com~apple~CloudDocs/Kitap", "Library/CloudStorage/GoogleDrive-a",
                        "Dropbox", "Google Drive/x", "OneDrive/y", "Nextcloud/z", "Dropboxlar"})
    fs::create_directories(ev() + "/" + k);
  fs::create_symlink(ev() + "/Dropbox", d / "dropboxa-baglanti");

  struct Durum {
    std::string hedef;
    bool ezme;
    std::string kod;  // empty: accepted
    std::string ad = "";
  };
  // The order of checks shows in the first two rows. The same missing folder yields ortam-ezmesi
  // while the override is set and hedef-yok without it.
  const std::vector<Durum> durumlar = {
      {d / "yok", true, "ortam-ezmesi"},
      {d / "yok", false, "hedef-yok"},
      {d / "dosya", false, "hedef-yok"},
      {veri(), false, "ayni-yer"},
      {veri() + "/", false, "ayni-yer"},
      {d / "kasaya-baglanti", false, "ayni-yer"},
      {d / "dolu", false, "kasa-var"},
      {d / "baglantili", false, "kasa-var"},
      {ev() + "/Library/Mobile Documents/com~apple~CloudDocs/Kitap", false, "esitleme", "iCloud Drive"},
      {ev() + "/Library/CloudStorage/GoogleDrive-a", false, "esitleme",
       "bir bulut depolama klasörü (Dropbox, Google Drive, OneDrive)"},
      {ev() + "/Dropbox", false, "esitleme", "Dropbox"},
      {d / "dropboxa-baglanti", false, "esitleme", "Dropbox"},
      {ev() + "/Google Drive/x", false, "esitleme", "Google Drive"},
      {ev() + "/OneDrive/y", false, "esitleme", "OneDrive"},
      {ev() + "/Nextcloud/z", false, "esitleme", "Nextcloud"},
      {ev() + "/Dropboxlar", false, ""},
      {d / "bos", false, ""},
  };
  for (const Durum& c : durumlar) {
    konum.ortam_ezmesi = c.ezme;
    auto red = tasima_denetle(konum, c.hedef, ev());
    EXPECT_EQ(red ? red->kod : "", c.kod) << c.hedef;
    if (!c.ad.empty() && red) {
      EXPECT_EQ(red->ileti, "Kasa " + c.ad +
                                " içine konmaz: eşitleme istemcisi açık bir veritabanı dosyasını bozabilir. İki "
                                "makine için dışa aktarımı kullanın.");
    }
    EXPECT_FALSE(var(c.hedef + "/.tomril-yazma-denemesi")) << c.hedef;
  }
  // Without a home folder no sync root matches.
  EXPECT_FALSE(tasima_denetle(konum, ev() + "/Dropbox", ""));
}

TEST_F(TasimaTest, YazilamayanKlasorReddedilirDenemeDosyasiKalmaz) {
  KasaKonumu konum{kasa(), veri(), false, false};
  std::string hedef;
  if (geteuid() == 0) {
    hedef = "/proc/self";  // no permission bit stops the superuser; a kernel folder does
  } else {
    hedef = d / "salt-okunur";
    fs::create_directories(hedef);
    fs::permissions(hedef, fs::perms::owner_read | fs::perms::owner_exec);
  }
  auto red = tasima_denetle(konum, hedef, ev());
  ASSERT_TRUE(red);
  EXPECT_EQ(red->kod, "yazilamiyor");
  EXPECT_EQ(red->ileti, "Bu klasöre yazılamıyor.");
  EXPECT_FALSE(var(hedef + "/.tomril-yazma-denemesi"));
  // Gives write permission back so the temporary folder can be removed afterwards.
  if (geteuid() != 0) fs::permissions(hedef, fs::perms::owner_all);
}

TEST_F(TasimaTest, KomutlarTasirVeGeriGetirirIsaretleBirlikte) {
  fs::create_directories(d / "disk");
  // "null" is the accepted answer. A refusal comes back as its code and message.
  EXPECT_EQ(komut("kasa_tasima_denetle", json{{"hedef", d / "disk"}}.dump()), "null");
  EXPECT_EQ(komut("kasa_tasima_denetle", json{{"hedef", veri()}}.dump()),
            R"({"kod":"ayni-yer","ileti":"Kasa zaten bu klasörde."})");
  // With no target, kasayi_tasi means "move back to the data folder", which is refused while the
  // vault is already there.
  EXPECT_EQ(komut("kasayi_tasi", "{}"), "HATA tasima-zaten-varsayilan: kasa varsayilan yerinde");
  EXPECT_EQ(komut("kasayi_tasi", json{{"hedef", d / "yok"}}.dump()), "HATA hedef-yok: Seçilen yer bir klasör değil.");

  const std::string yeni = d / "disk/kasa.db";
  EXPECT_EQ(komut("kasayi_tasi", json{{"hedef", d / "disk"}}.dump()),
            ordered_json({{"yeni_yol", yeni}, {"eski_silinemedi", false}}).dump());
  // The marker written by the move names the new file, with surum 1.
  EXPECT_EQ(oku(isaret()), R"({"kasa":")" + yeni + R"(","surum":1})");
  // The old file and its -wal and -shm companions are all gone after the commit.
  for (const char* ek : {"", "-wal", "-shm"}) EXPECT_FALSE(var(kasa() + ek)) << ek;
  EXPECT_EQ(sorgu(yeni, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(sorgu(yeni, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(sorgu(yeni, "SELECT COUNT(*) FROM okuma"), "3");
  EXPECT_EQ(arayuz_sayimi(), "HATA bilinmeyen-baglanti: 'kasa' acik degil");  // the UI must reload
  EXPECT_EQ(kasa_konumu_varsayilan(*du.ortam, *du.uygulama.dosya).kasa, yeni);

  // The reloaded UI opens the new file, writes, and moves the vault back.
  db_ac(*durum, "kasa", yeni, json());
  db_calistir(*durum, "kasa", "INSERT INTO eser (ad) VALUES ('tasindiktan sonra')", json());
  // A null target moves the vault back: the marker is removed rather than rewritten, and the row
  // written after the first move comes along.
  EXPECT_EQ(komut("kasayi_tasi", "{\"hedef\":null}"), ordered_json({{"yeni_yol", kasa()}, {"eski_silinemedi", false}}).dump());
  EXPECT_FALSE(var(isaret()));
  EXPECT_FALSE(var(yeni));
  EXPECT_EQ(sorgu(kasa(), "SELECT COUNT(*) FROM eser WHERE ad = 'tasindiktan sonra'"), "1");
  EXPECT_EQ(kasa_konumu_varsayilan(*du.ortam, *du.uygulama.dosya).kasa, kasa());
  EXPECT_NE(oku(d / "Tomril.log").find("Kasa taşındı: " + kasa()), std::string::npos);
}

TEST_F(TasimaTest, OrtamEzmesindeTasimaKapali) {
  // Once the vault is opened through TOMRIL_KASA, both commands refuse, each in its own format.
  du.ortam->degiskenler["TOMRIL_KASA"] = kasa();
  EXPECT_EQ(komut("kasayi_tasi", json{{"hedef", d.yol.string()}}.dump()),
            "HATA tasima-ortam-ezmesi: kasa TOMRIL_KASA ile acildi");
  EXPECT_EQ(komut("kasa_tasima_denetle", json{{"hedef", d.yol.string()}}.dump()),
            R"({"kod":"ortam-ezmesi","ileti":"Kasa TOMRIL_KASA ortam değişkeninden açıldı; taşıma kapalı."})");
}

// The old file's deletion failing is stood in for by a second name of the same file: whatever
// program still reaches the old file afterwards can no longer write to it.
TEST_F(TasimaTest, EskiDosyaMuhurluKalirSilinemezse) {
  // The hard link keeps the old file's data alive after tasi unlinks the kasa name, so the seal
  // can be observed through eski-ad.db.
  fs::create_hard_link(kasa(), d / "eski-ad.db");
  fs::create_directories(d / "disk");
  tasi(*durum, istek_kur(kasa(), d / "disk/kasa.db", veri(), true), kaydedici());
  const std::string eski = d / "eski-ad.db";
  // Inserts, updates and deletes, each on a different table, all fail with the seal's message.
  for (const char* sql : {"INSERT INTO eser (ad) VALUES ('x')", "UPDATE kisi SET ad = 'y'", "DELETE FROM hafiza"})
    EXPECT_EQ(sorgu(eski, sql), "HATA kasa-tasindi: kasa baska bir yere tasindi") << sql;
  // The seal stays on the old file only; the copy carries no triggers.
  EXPECT_EQ(sorgu(d / "disk/kasa.db", "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'"), "0");
}

TEST(TasimaDosyalari, SilmeKalanlariDeneyipUyarir) {
  GeciciDizin d;
  const std::string k = d / "kasa.db";
  yaz(k, "x");
  yaz(k + "-shm", "x");
  yaz(k + "-wal/dolu", "x");  // a folder in place of the -wal: unlink fails even for the superuser
  std::vector<std::string> uyarilar;
  // The failed -wal removal makes the result false, yet the vault file and -shm are still removed
  // and exactly one warning is logged.
  EXPECT_FALSE(dosyalari_sil(k, [&](Duzey, const std::string& m) { uyarilar.push_back(m); }));
  EXPECT_FALSE(var(k));
  EXPECT_FALSE(var(k + "-shm"));
  ASSERT_EQ(uyarilar.size(), 1u);
  EXPECT_EQ(uyarilar[0].rfind("Eski kasa dosyası silinemedi: " + k + "-wal (", 0), 0u) << uyarilar[0];
  // Files that do not exist at all count as success.
  EXPECT_TRUE(dosyalari_sil(d / "hic-yok.db", [](Duzey, const std::string&) {}));
}

// Every step between opening the target and the commit failing in turn: the target keeps no
// kasa.db, the old file and the UI's connection still write, the marker is as it was.
TEST_F(TasimaTest, HerAdimdakiHataHicbirSeyKaybettirmez) {
  // Each case fails one step of tasi. It then checks that the error begins with beklenen and that
  // nothing was lost.
  struct Ariza {
    std::string ad;
    std::string hedef_dizin;  // relative to the test folder
    bool geri_donus;          // moving back: the vault starts in the chosen folder with a marker
    std::function<void(TasimaIstegi&)> kur;
    std::string beklenen;  // the error's beginning
    std::function<void()> temizle = [] {};
  };
  const std::vector<Ariza> arizalar = {
      {"dogrulama", "disk", false,
       [](TasimaIstegi& i) {
         // Deletes a row from the copy before the standard check runs, so the source's 3 okuma
         // rows meet the copy's 2.
         i.dogrula = [](sqlite3* kaynak, sqlite3* kopya) {
           sqlite3_exec(kopya, "DELETE FROM okuma WHERE id = 1", nullptr, nullptr, nullptr);
           standart_dogrulama(kaynak, kopya);
         };
       },
       "tasima-dogrulanamadi: okuma 3 ≠ 2"},
      {"dogrulama geri donuste", "disk", true,
       [](TasimaIstegi& i) { i.dogrula = [](sqlite3*, sqlite3*) { throw KomutHatasi("tasima-dogrulanamadi: x"); }; },
       "tasima-dogrulanamadi: x"},
      {"hedef yazilamaz", "disk/olmayan-klasor", false, [](TasimaIstegi&) {}, "tasima-yazilamadi: '"},
      {"hedef doluyor", "disk", false,
       [](TasimaIstegi&) {
         // With SIGXFSZ ignored, going past the 64 KiB limit turns into a write error instead of
         // killing the test process. temizle lifts the limit again.
         signal(SIGXFSZ, SIG_IGN);
         rlimit r{64 * 1024, RLIM_INFINITY};
         setrlimit(RLIMIT_FSIZE, &r);
       },
       "tasima-yazilamadi: ",
       [] {
         rlimit r{RLIM_INFINITY, RLIM_INFINITY};
         setrlimit(RLIMIT_FSIZE, &r);
       }},
      {"muhur", "disk", false,
       [this](TasimaIstegi&) {
         // A trigger with a name like the seal's, created in advance through the UI connection,
         // makes sealing table baski fail. The final trigger check leaves this one out.
         db_calistir(*durum, "kasa",
                     "CREATE TRIGGER \"tomril_tasindi_baski_DELETE\" BEFORE DELETE ON baski BEGIN SELECT 1; END",
                     json());
       },
       "muhur-kurulamadi: baski ("},
      {"isaret", "disk", false, [](TasimaIstegi& i) { fs::create_directories(i.dizin + "/kasa-yeri.json.gecici/dolu"); },
       "isaret-yazilamadi: '"},
      {"commit", "disk", false,
       [](TasimaIstegi& i) {
         // A commit hook that returns nonzero turns the final COMMIT into a rollback, so only the
         // commit itself fails.
         i.kilit_baglantisi_kancasi = [](sqlite3* db) { sqlite3_commit_hook(db, [](void*) { return 1; }, nullptr); };
       },
       "tasima-tamamlanamadi: "},
  };

  for (const Ariza& a : arizalar) {
    SCOPED_TRACE(a.ad);
    // Each case gets a fresh folder and reopens "kasa" on its own source. db_kapat at the end
    // frees the name for the next case.
    GeciciDizin alan;
    const std::string veri_kasasi = alan / "veri/kasa.db";
    const std::string disk = alan / "disk";
    fs::create_directories(alan / "veri");
    fs::create_directories(disk);
    // When moving back, the vault starts in disk with a marker naming it, and the target is the
    // data folder with isaret_yaz false.
    const std::string kaynak = a.geri_donus ? disk + "/kasa.db" : veri_kasasi;
    kasa_kur(kaynak, 3, 400);  // larger than the file-size limit of the filling-up case
    if (a.geri_donus) isaret_yaz(alan / "veri", kaynak);
    db_ac(*durum, "kasa", kaynak, json());

    TasimaIstegi istek =
        istek_kur(kaynak, a.geri_donus ? veri_kasasi : alan / (a.hedef_dizin + "/kasa.db"), alan / "veri", !a.geri_donus);
    a.kur(istek);
    // "-" stands for "no marker", so that absence is compared too.
    const std::string isaret_once = var(alan / "veri/kasa-yeri.json") ? oku(alan / "veri/kasa-yeri.json") : "-";
    std::string hata;
    try {
      tasi(*durum, istek, kaydedici());
    } catch (const KomutHatasi& e) {
      hata = e.what();
    }
    // Runs before the checks, so the file-size limit is lifted before those checks write any file.
    a.temizle();
    EXPECT_EQ(hata.rfind(a.beklenen, 0), 0u) << hata;

    for (const char* ek : {"", "-wal", "-shm"}) EXPECT_FALSE(var(istek.hedef + ek)) << ek;
    EXPECT_EQ(var(alan / "veri/kasa-yeri.json") ? oku(alan / "veri/kasa-yeri.json") : "-", isaret_once);
    // Both the UI connection and a separate program can still write. The kisi insert returns id 4
    // after the 3 seeded rows.
    EXPECT_EQ(db_calistir(*durum, "kasa", "INSERT INTO eser (ad) VALUES ('sonra')", json()), 1);
    EXPECT_EQ(sorgu(kaynak, "INSERT INTO kisi (ad) VALUES ('baska program') RETURNING id"), "4");
    // The okuma count is still 3, which shows the deleting check touched only the copy.
    EXPECT_EQ(sorgu(kaynak, "SELECT COUNT(*) FROM okuma"), "3");
    // No seal trigger may remain on the source except the one the muhur case created itself.
    EXPECT_EQ(sorgu(kaynak, "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'tomril_tasindi_%' AND name != "
                            "'tomril_tasindi_baski_DELETE'"),
              "0");
    db_kapat(*durum, "kasa", [](const std::string&) {});
  }
}

TEST_F(TasimaTest, YazmaKilidiAlinamazsaHicbirSeyYazilmaz) {
  // An outside connection holding BEGIN IMMEDIATE keeps tasi from taking the write lock. Nothing
  // may be created at the target and no marker may be written.
  sqlite3* baska = nullptr;
  sqlite3_open(kasa().c_str(), &baska);
  sqlite3_exec(baska, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  fs::create_directories(d / "disk");
  try {
    tasi(*durum, istek_kur(kasa(), d / "disk/kasa.db", veri(), true), kaydedici());
    ADD_FAILURE() << "tasindi";
  } catch (const KomutHatasi& e) {
    EXPECT_EQ(std::string(e.what()).rfind("kasa-mesgul: yazma kilidi alinamadi (", 0), 0u) << e.what();
  }
  sqlite3_exec(baska, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(baska);
  EXPECT_FALSE(var(d / "disk/kasa.db"));
  EXPECT_FALSE(var(isaret()));
  // The second half: a file already at the target is refused with kasa-var and left exactly as it
  // was.
  yaz(d / "disk2/kasa.db", "baskasinin");
  try {
    tasi(*durum, istek_kur(kasa(), d / "disk2/kasa.db", veri(), true), kaydedici());
    ADD_FAILURE() << "tasindi";
  } catch (const KomutHatasi& e) {
    EXPECT_EQ(std::string(e.what()), "kasa-var: '" + (d / "disk2/kasa.db") + "' zaten var");
  }
  EXPECT_EQ(oku(d / "disk2/kasa.db"), "baskasinin");
}

}  // namespace
}  // namespace tomril
