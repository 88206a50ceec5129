/*
 * Checks path resolution two ways: with fake environments and file readers (DenemeOrtam,
 * DenemeDosya), and with real temporary folders. It covers joining and folder names, home and data
 * folder fallbacks, marker decoding, resolution precedence, and marker writing and deletion. It
 * also covers resource lookup, the real environment reader, the UTF-8 helpers and the command
 * list. Error cases compare the whole exception text, so any change to a message's wording must be
 * made here too.
 */
#include "yol/yol.h"

#include <gtest/gtest.h>

#include "yol/deneme.h"
#include "yol/utf8.h"
#include "yol/yol_komutlari.h"

namespace tomril {
namespace {

using namespace deneme;

// Builds a fake environment from a variable map; the default platform treats only '/' as a
// separator and uses the XDG-style data folder.
DenemeOrtam ortam_(std::map<std::string, std::string> d, PlatformTuru t = PlatformTuru::Diger) {
  DenemeOrtam o;
  o.degiskenler = std::move(d);
  o.tur = t;
  return o;
}

// Returns the message of any std::exception that f throws, or "(hata yok)" when f returns
// normally, so a test that expected a throw fails with a readable mismatch instead of an uncaught
// exception.
std::string hata_metni(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(hata yok)";
}

// Every trailing separator of the base is dropped before a segment is appended, so "///" and ""
// both reduce to nothing and the result starts with the separator; with no segments the base comes
// back unchanged.
TEST(Yol, BirlestirVeDizinAdi) {
  EXPECT_EQ(birlestir("/ev/ayse/", '/', {".local", "share"}), "/ev/ayse/.local/share");
  EXPECT_EQ(birlestir("/ev//", '/', {"a"}), "/ev/a");
  EXPECT_EQ(birlestir("///", '/', {"kasa.db"}), "/kasa.db");
  EXPECT_EQ(birlestir("", '/', {"a", "b"}), "/a/b");
  EXPECT_EQ(birlestir("C:\\Users\\a\\", '\\', {"Tomril"}), "C:\\Users\\a\\Tomril");
  EXPECT_EQ(birlestir("x", '/', {}), "x");

  // Each row pairs a path with the platform that decides which characters separate; a trailing
  // separator counts as the last one, so "a/b/" yields "a/b", and a path with no separator yields
  // ".".
  struct Durum {
    std::string yol;
    PlatformTuru p;
    std::string beklenen;
  } durumlar[] = {
      {"/tmp/x/kasa.db", PlatformTuru::Diger, "/tmp/x"},
      {"/kasa.db", PlatformTuru::Diger, "/"},
      {"kasa.db", PlatformTuru::Diger, "."},
      {"a/b/", PlatformTuru::Diger, "a/b"},
      {"C:\\a\\kasa.db", PlatformTuru::Diger, "."},  // '\' separates only on Windows
      {"C:\\a\\kasa.db", PlatformTuru::Windows, "C:\\a"},
      {"C:/a\\b/kasa.db", PlatformTuru::Windows, "C:/a\\b"},
      {"\\kasa.db", PlatformTuru::Windows, "\\"},
      {"", PlatformTuru::Diger, "."},
  };
  // The path is streamed into the failure message so a failing row can be told apart.
  for (const auto& d : durumlar) EXPECT_EQ(dizin_adi(d.yol, d.p), d.beklenen) << d.yol;
}

TEST(Yol, EvVeVeriDizini) {
  // The text expected whenever a platform needs a home folder and neither HOME nor USERPROFILE is
  // present.
  const std::string ev_yok =
      "ev-dizini-bulunamadi: ne HOME ne USERPROFILE tanimli; kasa yolu cozulemiyor. TOMRIL_KASA ile acikca "
      "verilebilir.";
  struct Durum {
    std::map<std::string, std::string> d;
    PlatformTuru p;
    std::string beklenen;
  } durumlar[] = {
      {{{"HOME", "/home/ayse"}}, PlatformTuru::Diger, "/home/ayse/.local/share/tomril"},
      {{{"HOME", "/home/ayse/"}}, PlatformTuru::Diger, "/home/ayse/.local/share/tomril"},
      {{{"HOME", "/home/ayse"}, {"XDG_DATA_HOME", "/veri/"}}, PlatformTuru::Diger, "/veri/tomril"},
      // An empty or relative XDG_DATA_HOME is not a folder to use.
      {{{"HOME", "/home/ayse"}, {"XDG_DATA_HOME", ""}}, PlatformTuru::Diger, "/home/ayse/.local/share/tomril"},
      {{{"HOME", "/home/ayse"}, {"XDG_DATA_HOME", "veri"}}, PlatformTuru::Diger, "/home/ayse/.local/share/tomril"},
      {{{"HOME", ""}}, PlatformTuru::Diger, "/.local/share/tomril"},  // an empty HOME counts as set
      {{{"USERPROFILE", "/profil"}}, PlatformTuru::Diger, "/profil/.local/share/tomril"},
      {{{"HOME", "/Users/ayse"}}, PlatformTuru::MacOS, "/Users/ayse/Library/Application Support/Tomril"},
      {{{"USERPROFILE", "C:\\Users\\a"}}, PlatformTuru::Windows, "C:\\Users\\a\\AppData\\Roaming\\Tomril"},
      {{{"USERPROFILE", "C:\\Users\\a"}, {"APPDATA", "D:\\Veri\\"}}, PlatformTuru::Windows, "D:\\Veri\\Tomril"},
      {{}, PlatformTuru::Diger, ev_yok},
      {{{"XDG_DATA_HOME", "/veri"}}, PlatformTuru::Diger, "/veri/tomril"},  // no home needed then
      {{}, PlatformTuru::MacOS, ev_yok},
  };
  // KomutHatasi text is captured as the result, so success rows and error rows share one
  // comparison.
  for (const auto& d : durumlar) {
    DenemeOrtam o = ortam_(d.d, d.p);
    std::string sonuc;
    try {
      sonuc = platform_veri_dizini(o);
    } catch (const KomutHatasi& e) {
      sonuc = e.what();
    }
    EXPECT_EQ(sonuc, d.beklenen);
  }
}

// "/tmp/x/kasa.db" is both the vault and, through dizin_adi, the folder "/tmp/x"; a bare file name
// gives ".", because that is what dizin_adi returns when there is no separator.
TEST(Yol, TomrilKasaVeriDizininiVeKasaYolunuBelirler) {
  DenemeOrtam o = ortam_({{"HOME", "/h"}, {"TOMRIL_KASA", "/tmp/x/kasa.db"}});
  EXPECT_EQ(veri_dizini(o), "/tmp/x");
  EXPECT_EQ(kasa_yolu(o), "/tmp/x/kasa.db");
  o.degiskenler["TOMRIL_KASA"] = "";  // empty behaves as not set
  EXPECT_EQ(veri_dizini(o), "/h/.local/share/tomril");
  EXPECT_EQ(kasa_yolu(o), "/h/.local/share/tomril/kasa.db");
  o.degiskenler["TOMRIL_KASA"] = "kasa.db";
  EXPECT_EQ(veri_dizini(o), ".");
}

// Only an object whose surum is exactly the integer 1 and whose kasa is a string is accepted;
// extra keys are ignored, while "1", 1.0, missing fields or a non-object give the same taninmiyor
// text.
TEST(Yol, IsaretiCozme) {
  const std::string i = "/v/kasa-yeri.json";
  const std::string bozuk = "kasa-isareti-bozuk: '" + i + "' ";
  const std::string taninmiyor = bozuk + "taninmiyor (surum 1 ve kasa bekleniyor).";
  struct Durum {
    std::string metin;
    PlatformTuru p;
    std::string beklenen;
  } durumlar[] = {
      {R"({"kasa":"/d/kasa.db","surum":1})", PlatformTuru::Diger, "/d/kasa.db"},
      {R"({"surum":1,"kasa":"/d/k.db","fazla":[1]})", PlatformTuru::Diger, "/d/k.db"},
      {"", PlatformTuru::Diger, bozuk + "JSON degil."},
      {"{kasa:", PlatformTuru::Diger, bozuk + "JSON degil."},
      {R"({"kasa":"/d/kasa.db","surum":2})", PlatformTuru::Diger, taninmiyor},
      {R"({"kasa":"/d/kasa.db","surum":"1"})", PlatformTuru::Diger, taninmiyor},
      {R"({"kasa":"/d/kasa.db","surum":1.0})", PlatformTuru::Diger, taninmiyor},
      {R"({"kasa":"/d/kasa.db"})", PlatformTuru::Diger, taninmiyor},
      {R"({"kasa":5,"surum":1})", PlatformTuru::Diger, taninmiyor},
      {R"([1])", PlatformTuru::Diger, taninmiyor},
      {R"({"kasa":"d/kasa.db","surum":1})", PlatformTuru::Diger, bozuk + "gorece bir yol gosteriyor (d/kasa.db)."},
      {R"({"kasa":"","surum":1})", PlatformTuru::Diger, bozuk + "gorece bir yol gosteriyor ()."},
      {R"({"kasa":"C:\\k.db","surum":1})", PlatformTuru::Diger, bozuk + "gorece bir yol gosteriyor (C:\\k.db)."},
      {R"({"kasa":"C:\\k.db","surum":1})", PlatformTuru::Windows, "C:\\k.db"},
      {R"({"kasa":"c:/k.db","surum":1})", PlatformTuru::Windows, "c:/k.db"},
      {R"({"kasa":"\\\\sunucu\\k.db","surum":1})", PlatformTuru::Windows, "\\\\sunucu\\k.db"},
      {R"({"kasa":"C:k.db","surum":1})", PlatformTuru::Windows, bozuk + "gorece bir yol gosteriyor (C:k.db)."},
      {R"({"kasa":"/k.db","surum":1})", PlatformTuru::Windows, bozuk + "gorece bir yol gosteriyor (/k.db)."},
      {R"({"kasa":"1:\\k.db","surum":1})", PlatformTuru::Windows, bozuk + "gorece bir yol gosteriyor (1:\\k.db)."},
  };
  // On Windows a drive letter followed by a separator, or a leading double backslash, counts as
  // absolute; "C:k.db", "/k.db" and a digit before the colon do not, and on other platforms none
  // of the backslash forms does.
  for (const auto& d : durumlar) {
    std::string sonuc;
    try {
      sonuc = isareti_coz(d.metin, i, d.p);
    } catch (const KomutHatasi& e) {
      sonuc = e.what();
    }
    EXPECT_EQ(sonuc, d.beklenen) << d.metin;
  }
}

// With no marker the default vault is used and both flags stay false; dizin is always the data
// folder where the marker itself lives.
TEST(Yol, CozumlemeIsaretiOkur) {
  DenemeOrtam o = ortam_({{"HOME", "/h"}});
  DenemeDosya f;
  const std::string isaret = "/h/.local/share/tomril/kasa-yeri.json";

  KasaKonumu k = kasa_konumu_varsayilan(o, f);
  EXPECT_EQ(k.kasa, "/h/.local/share/tomril/kasa.db");
  EXPECT_EQ(k.dizin, "/h/.local/share/tomril");
  EXPECT_FALSE(k.isaretli);
  EXPECT_FALSE(k.ortam_ezmesi);

  // An unreadable marker is not treated as absent: the reader's error text is wrapped in
  // kasa-isareti-bozuk and resolution stops.
  f.hatalar[isaret] = "Permission denied";
  EXPECT_EQ(hata_metni([&] { kasa_konumu_varsayilan(o, f); }),
            "kasa-isareti-bozuk: '" + isaret + "' okunamadi (Permission denied).");
  f.hatalar.clear();

  // A valid marker naming a missing file is an error, not a fallback to the default vault.
  f.metinler[isaret] = R"({"kasa":"/disk/kasa.db","surum":1})";
  EXPECT_EQ(hata_metni([&] { kasa_konumu_varsayilan(o, f); }),
            "kasa-bulunamadi: kasa '/disk/kasa.db' yerinde yok. Kasa tasinmis ve o disk takili olmayabilir.");
  f.diger_dosyalar.insert("/disk/kasa.db");
  k = kasa_konumu_varsayilan(o, f);
  EXPECT_EQ(k.kasa, "/disk/kasa.db");
  // The vault follows the marker while dizin stays in the data folder, so backups are not moved
  // with it.
  EXPECT_EQ(k.dizin, "/h/.local/share/tomril");
  EXPECT_TRUE(k.isaretli);

  // TOMRIL_KASA wins and the marker is not even read.
  f.hatalar[isaret] = "okunmamaliydi";
  o.degiskenler["TOMRIL_KASA"] = "/tmp/x/kasa.db";
  k = kasa_konumu_varsayilan(o, f);
  EXPECT_EQ(k.kasa, "/tmp/x/kasa.db");
  EXPECT_EQ(k.dizin, "/tmp/x");
  // Under the override dizin becomes the override's folder and isaretli stays false.
  EXPECT_TRUE(k.ortam_ezmesi);
  EXPECT_FALSE(k.isaretli);
}

// The marker through the real file reader: a folder in its place, and text that is not UTF-8.
TEST(Yol, GercekDosyaOkumaHatalari) {
  // XDG_DATA_HOME points into the temporary folder, so the marker path is
  // <temp>/tomril/kasa-yeri.json and no home is needed.
  GeciciDizin d;
  DenemeOrtam o = ortam_({{"XDG_DATA_HOME", d.yol.string()}});
  GercekDosya f;
  const std::string isaret = d / "tomril/kasa-yeri.json";
  // A folder at the marker path makes the real reader fail with the system's own text.
  fs::create_directories(isaret);
  EXPECT_EQ(hata_metni([&] { kasa_konumu_varsayilan(o, f); }),
            "kasa-isareti-bozuk: '" + isaret + "' okunamadi (Is a directory).");
  fs::remove(isaret);
  // The marker holds bytes that are not valid UTF-8; this surfaces as a read failure, not as a
  // JSON error.
  yaz(isaret, "{\"kasa\":\"/\xff\",\"surum\":1}");
  EXPECT_EQ(hata_metni([&] { kasa_konumu_varsayilan(o, f); }),
            "kasa-isareti-bozuk: '" + isaret + "' okunamadi (dosya gecerli UTF-8 degil).");
}

TEST(Yol, IsaretYazSilVeCozumleme) {
  GeciciDizin d;
  const std::string veri = d / "veri/tomril";
  // The vault name has a space and a non-ASCII letter; the marker must store it verbatim, as the
  // expected text is plain concatenation.
  const std::string kasa = d / "disk/kasa ğ.db";
  DenemeOrtam o = ortam_({{"HOME", d / "ev"}, {"XDG_DATA_HOME", d / "veri"}});
  GercekDosya f;

  // Writing into a folder that does not exist fails and names the temporary file.
  EXPECT_EQ(hata_metni([&] { isaret_yaz(veri, kasa); }),
            "isaret-yazilamadi: '" + veri + "/kasa-yeri.json.gecici' (No such file or directory)");

  fs::create_directories(veri);
  // A trailing separator on the folder is accepted and the marker still lands directly inside it.
  isaret_yaz(veri + "/", kasa);
  EXPECT_EQ(oku(veri + "/kasa-yeri.json"), "{\"kasa\":\"" + kasa + "\",\"surum\":1}");
  // The temporary file is renamed onto the marker, so none is left behind.
  EXPECT_FALSE(fs::exists(veri + "/kasa-yeri.json.gecici"));

  // A marked vault on a missing disk: reported, and its folder is not recreated.
  EXPECT_EQ(hata_metni([&] { yol_kasa(o, f); }),
            "kasa-bulunamadi: kasa '" + kasa + "' yerinde yok. Kasa tasinmis ve o disk takili olmayabilir.");
  // yol_kasa leaves the marked vault's missing folder uncreated.
  EXPECT_FALSE(fs::exists(d / "disk"));

  yaz(kasa, "x");
  // Once the file exists, the marker's path is returned as it stands.
  EXPECT_EQ(yol_kasa(o, f), kasa);
  // The backups stay in the data folder when the marker moved the vault.
  EXPECT_EQ(yol_yedekler(o), veri + "/yedekler");
  EXPECT_TRUE(fs::is_directory(veri + "/yedekler"));

  // A second write replaces the first whole.
  isaret_yaz(veri, "/a");
  EXPECT_EQ(oku(veri + "/kasa-yeri.json"), "{\"kasa\":\"/a\",\"surum\":1}");

  isaret_sil(veri);
  EXPECT_FALSE(fs::exists(veri + "/kasa-yeri.json"));
  EXPECT_NO_THROW(isaret_sil(veri));  // no marker: still success
  // With the marker gone, resolution falls back to <data folder>/kasa.db.
  EXPECT_EQ(yol_kasa(o, f), veri + "/kasa.db");

  // A non-empty folder in the marker's place makes deletion fail; the message carries only the
  // system text, not the path.
  fs::create_directories(veri + "/kasa-yeri.json/dolu");
  EXPECT_EQ(hata_metni([&] { isaret_sil(veri); }), "isaret-silinemedi: (Is a directory)");
}

// Under TOMRIL_KASA the broken marker is never read, the vault's missing folders are created, and
// backups move to the vault's folder.
TEST(Yol, YolKasaVeYedeklerTomrilKasaIle) {
  GeciciDizin d;
  const std::string kasa = d / "x/y/kasa.db";
  DenemeOrtam o = ortam_({{"HOME", d / "ev"}, {"TOMRIL_KASA", kasa}});
  yaz(d / "ev/.local/share/tomril/kasa-yeri.json", "bozuk");  // ignored under the override
  GercekDosya f;
  EXPECT_EQ(yol_kasa(o, f), kasa);
  EXPECT_TRUE(fs::is_directory(d / "x/y"));
  EXPECT_EQ(yol_yedekler(o), d / "x/y/yedekler");
  EXPECT_TRUE(fs::is_directory(d / "x/y/yedekler"));

  // A file where a folder must go.
  yaz(d / "dosya", "");
  // With a regular file as the parent, both folder creations fail with the system's "Not a
  // directory"; only the vault message suggests TOMRIL_KASA.
  o.degiskenler["TOMRIL_KASA"] = d / "dosya/kasa.db";
  EXPECT_EQ(hata_metni([&] { yol_kasa(o, f); }),
            "kasa-dizini-yaratilamadi: kasanin dizini '" + d / "dosya" +
                "' yaratilamadi (Not a directory). TOMRIL_KASA ile baska bir yol verilebilir.");
  EXPECT_EQ(hata_metni([&] { yol_yedekler(o); }),
            "yedek-dizini-yaratilamadi: '" + d / "dosya/yedekler" + "' (Not a directory)");
}

TEST(Yol, CekirdekKaynakDizinindenCozulur) {
  GeciciDizin d;
  DenemeOrtam o = ortam_({});
  const std::string bulunamadi_sonu =
      "). Uygulama paketi eksik derlenmis olabilir; sozluk olmadan kasa acilmaz.";

  // Installed layout: <prefix>/bin/tomril with <prefix>/share/tomril.
  o.program = d / "usr/bin/tomril";
  // With no kaynaklar folder beside the program, the lookup goes to ../share/tomril relative to
  // the program's folder.
  EXPECT_EQ(hata_metni([&] { yol_cekirdek(o); }),
            "cekirdek-bulunamadi: paketlenmis 'cekirdek.db' beklenen yerde yok (" + d / "usr/share/tomril/cekirdek.db" +
                bulunamadi_sonu);
  yaz(d / "usr/share/tomril/cekirdek.db", "");
  EXPECT_EQ(yol_cekirdek(o), d / "usr/share/tomril/cekirdek.db");

  // A build tree: kaynaklar beside the program wins once it exists, even before the file is there.
  o.program = d / "build/tomril";
  fs::create_directories(d / "build/kaynaklar");
  EXPECT_EQ(hata_metni([&] { yol_cekirdek(o); }),
            "cekirdek-bulunamadi: paketlenmis 'cekirdek.db' beklenen yerde yok (" + d / "build/kaynaklar/cekirdek.db" +
                bulunamadi_sonu);
  // A folder at the dataset path is rejected, because the dataset must be a regular file; only the
  // error code prefix is checked.
  fs::create_directories(d / "build/kaynaklar/cekirdek.db");  // a folder is not the dataset
  EXPECT_NE(hata_metni([&] { yol_cekirdek(o); }).find("cekirdek-bulunamadi: "), std::string::npos);

  // The override, when set and not empty, comes first.
  yaz(d / "k/cekirdek.db", "");
  o.degiskenler["TOMRIL_KAYNAKLAR"] = d / "k";
  EXPECT_EQ(yol_cekirdek(o), d / "k/cekirdek.db");
  // An empty override is ignored, and with no program path there is nothing left to resolve from,
  // which gives cekirdek-cozulemedi instead of cekirdek-bulunamadi.
  o.degiskenler["TOMRIL_KAYNAKLAR"] = "";
  o.program.reset();
  EXPECT_EQ(hata_metni([&] { yol_cekirdek(o); }),
            "cekirdek-cozulemedi: paket kaynak dizini bulunamadi (program yolu yok)");
}

// Uses the process environment through ::setenv; a value that is not valid UTF-8 reads as unset,
// exactly like a removed variable, and program_yolu must name an existing regular file.
TEST(Yol, GercekOrtamSurecinOrtaminiOkur) {
  GercekOrtam o;
  ::setenv("TOMRIL_DENEME_DEGISKENI", "değer", 1);
  EXPECT_EQ(o.degisken("TOMRIL_DENEME_DEGISKENI"), std::optional<std::string>("değer"));
  ::setenv("TOMRIL_DENEME_DEGISKENI", "\xff", 1);
  EXPECT_EQ(o.degisken("TOMRIL_DENEME_DEGISKENI"), std::nullopt);  // not text: not set
  ::unsetenv("TOMRIL_DENEME_DEGISKENI");
  EXPECT_EQ(o.degisken("TOMRIL_DENEME_DEGISKENI"), std::nullopt);
  EXPECT_EQ(o.platform(), PlatformTuru::Diger);
  EXPECT_TRUE(fs::is_regular_file(o.program_yolu()));
}

// Each of the five invalid samples must be rejected; utf8_onar replaces only the invalid byte,
// keeps its neighbours and leaves valid text unchanged.
TEST(Yol, Utf8) {
  EXPECT_TRUE(gecerli_utf8("kasa ğüş 😀"));
  for (const char* k : {"\xff", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82"})
    EXPECT_FALSE(gecerli_utf8(k)) << k;
  EXPECT_EQ(utf8_onar("a\xff" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(utf8_onar("ğ"), "ğ");
}

// The commands read the application's own environment; yol_kasa creates the data folder as a side
// effect, and results are compared as dumped JSON strings.
TEST(YolKomutlari, KomutlarUygulamaninOrtaminiKullanir) {
  GeciciDizin d;
  DenemeUygulamasi u;
  u.ortam->degiskenler = {{"HOME", d / "ev"}, {"TOMRIL_KAYNAKLAR", d / "k"}};
  auto komutlar = yol_komutlari();
  EXPECT_EQ(calistir(komutlar, u.uygulama, "yol_kasa"), json(d / "ev/.local/share/tomril/kasa.db").dump());
  EXPECT_TRUE(fs::is_directory(d / "ev/.local/share/tomril"));
  EXPECT_EQ(calistir(komutlar, u.uygulama, "yol_yedekler"), json(d / "ev/.local/share/tomril/yedekler").dump());
  // yol_cekirdek requires the dataset to exist as a regular file, so it is written before the
  // command runs.
  yaz(d / "k/cekirdek.db", "");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "yol_cekirdek"), json(d / "k/cekirdek.db").dump());
}

}  // namespace
}  // namespace tomril
