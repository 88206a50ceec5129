#include "disa_aktarim/disa_aktarim.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "yol/deneme.h"
#include "yol/utf8.h"

namespace tomril {
namespace {

using namespace deneme;

std::string hata_metni(const std::function<void()>& f) {
  try {
    f();
  } catch (const KomutHatasi& e) {
    return e.what();
  }
  return "(hata yok)";
}

size_t girdi_sayisi(const fs::path& p) {
  return std::distance(fs::directory_iterator(p), fs::directory_iterator());
}

TEST(DisaAktarim, GoreliYolDenetimi) {
  for (std::string yol : std::vector<std::string>{"kasa.db", "markdown/okumalar/o-1.md", "a\\b", "..a", "a..", "a/.b", "Tomril dışa aktarım"})
    EXPECT_TRUE(goreli_yol_gecerli(yol)) << yol;
  for (std::string yol : std::vector<std::string>{"", "/x", "\\x", "../x", "a/../b", "a/..", "..", ".", "./a", "a/./b", "a//b", "a/",
                          "a\\", "a\\\\b", "C:x", "c:\\x", "1:x", std::string("a\0b", 3), "a/\\b"})
    EXPECT_FALSE(goreli_yol_gecerli(yol)) << yol;
}

TEST(DisaAktarim, GecersizGirdiHicbirSeyKurmaz) {
  GeciciDizin d;
  for (std::string kotu : std::vector<std::string>{"../x", "/x", "a//b", "a/", "C:x", "x/../../y", std::string("x\0y", 3)}) {
    std::vector<DosyaGirdisi> dosyalar = {{"BENIOKU.md", "ilk"}, {kotu, "kotu"}};
    EXPECT_EQ(hata_metni([&] { disa_aktarim_yaz(d.yol.string(), "aktarim", dosyalar); }),
              "disa-aktarim-yolu-gecersiz: '" + nul_goster(kotu) + "'");
  }
  EXPECT_EQ(girdi_sayisi(d.yol), 0u);  // not even the export folder
}

TEST(DisaAktarim, HedefVeAdDenetimi) {
  GeciciDizin d;
  yaz(d / "dosya", "");
  for (std::string hedef : std::vector<std::string>{d / "yok", d / "dosya", std::string(""), d.yol.string() + std::string("\0x", 2)})
    EXPECT_EQ(hata_metni([&] { disa_aktarim_yaz(hedef, "a", {}); }),
              "disa-aktarim-hedef-yok: '" + nul_goster(hedef) + "' bir klasor degil");
  for (std::string ad : std::vector<std::string>{"", ".", "..", "a/b", "a\\b", "../a", "/a", "C:a", std::string("a\0", 2)})
    EXPECT_EQ(hata_metni([&] { disa_aktarim_yaz(d.yol.string(), ad, {}); }), "disa-aktarim-adi-gecersiz: '" + nul_goster(ad) + "'");
  EXPECT_EQ(girdi_sayisi(d.yol), 1u);

  // A name the system refuses for another reason than "exists".
  std::string uzun(300, 'u');
  EXPECT_EQ(hata_metni([&] { disa_aktarim_yaz(d.yol.string(), uzun, {}); }),
            "disa-aktarim-klasoru-kurulamadi: '" + d / uzun + "' (File name too long)");
}

TEST(DisaAktarim, AyniAdaNumaraEklenirDosyalarYazilir) {
  GeciciDizin d;
  const std::string ad = "Tomril dışa aktarım 2024-05-01 14.30";
  std::vector<DosyaGirdisi> dosyalar = {
      {"BENIOKU.md", "# Tomril dışa aktarımı\n"},
      {"markdown/okumalar/o-1.md", "---\nid: o-1\n---\n"},
      {"markdown\\eserler\\e-y-1.md", "# Eser\n"},
      {"bos.csv", ""},
  };
  EXPECT_EQ(disa_aktarim_yaz(d.yol.string() + "/", ad, dosyalar), d / ad);
  EXPECT_EQ(oku(d / (ad + "/BENIOKU.md")), "# Tomril dışa aktarımı\n");
  EXPECT_EQ(oku(d / (ad + "/markdown/okumalar/o-1.md")), "---\nid: o-1\n---\n");
  EXPECT_EQ(oku(d / (ad + "/markdown/eserler/e-y-1.md")), "# Eser\n");
  EXPECT_TRUE(fs::is_regular_file(d / (ad + "/bos.csv")));

  EXPECT_EQ(disa_aktarim_yaz(d.yol.string(), ad, {}), d / (ad + " (2)"));
  // Whatever holds the name, a file or a dangling link, the next number is taken; nothing is
  // written through the link.
  fs::create_symlink(d / "hic-yok", d / (ad + " (3)"));
  yaz(d / (ad + " (4)"), "dosya");
  EXPECT_EQ(disa_aktarim_yaz(d.yol.string(), ad, {{"a.txt", "x"}}), d / (ad + " (5)"));
  EXPECT_FALSE(fs::exists(d / "hic-yok"));
  EXPECT_EQ(oku(d / (ad + " (4)")), "dosya");
}

TEST(DisaAktarim, YazilamayanGirdiOncekileriBirakir) {
  GeciciDizin d;
  std::vector<DosyaGirdisi> dosyalar = {{"a", "ilk"}, {"a/b.md", "ikinci"}, {"c.md", "hic"}};
  EXPECT_EQ(hata_metni([&] { disa_aktarim_yaz(d.yol.string(), "x", dosyalar); }),
            "disa-aktarim-yazilamadi: 'a/b.md' (Not a directory)");
  EXPECT_EQ(oku(d / "x/a"), "ilk");
  EXPECT_FALSE(fs::exists(d / "x/c.md"));

  // The same path twice: the second text wins.
  EXPECT_EQ(disa_aktarim_yaz(d.yol.string(), "y", {{"a.md", "uzun ilk metin"}, {"a.md", "son"}}), d / "y");
  EXPECT_EQ(oku(d / "y/a.md"), "son");
}

TEST(DisaAktarim, ParcaParcaYazimVeAdlandirma) {
  GeciciDizin d;
  const std::string klasor = disa_aktarim_yaz(d.yol.string(), "parca", {{"a.md", "1"}});
  disa_aktarim_ekle(klasor, {{"markdown/b.md", "2"}, {"c.csv", "3"}});
  EXPECT_EQ(oku(klasor + "/markdown/b.md"), "2");
  EXPECT_EQ(oku(klasor + "/c.csv"), "3");
  // No temporary file is left beside a whole one.
  EXPECT_EQ(girdi_sayisi(klasor), 3u);
  EXPECT_EQ(girdi_sayisi(klasor + "/markdown"), 1u);

  // Only folders this process made take more files, and paths are checked as for the first call.
  fs::create_directory(d / "baska");
  EXPECT_EQ(hata_metni([&] { disa_aktarim_ekle(d / "baska", {{"x", "y"}}); }),
            "disa-aktarim-klasoru-bilinmiyor: '" + d / "baska" + "'");
  EXPECT_EQ(hata_metni([&] { disa_aktarim_ekle(klasor, {{"ok.md", "y"}, {"../kacak", "y"}}); }), "disa-aktarim-yolu-gecersiz: '../kacak'");
  EXPECT_FALSE(fs::exists(klasor + "/ok.md"));
  EXPECT_EQ(girdi_sayisi(d.yol), 2u);

  disa_aktarim_ekle(klasor, {{".kasa.db.yaziliyor", "kopya"}});
  disa_aktarim_adlandir(klasor, ".kasa.db.yaziliyor", "kasa.db");
  EXPECT_EQ(oku(klasor + "/kasa.db"), "kopya");
  EXPECT_FALSE(fs::exists(klasor + "/.kasa.db.yaziliyor"));
  EXPECT_EQ(hata_metni([&] { disa_aktarim_adlandir(klasor, "a.md", "kasa.db"); }), "disa-aktarim-yazilamadi: 'kasa.db' (File exists)");
  EXPECT_EQ(oku(klasor + "/kasa.db"), "kopya");
  EXPECT_EQ(hata_metni([&] { disa_aktarim_adlandir(klasor, "a.md", "../a.md"); }), "disa-aktarim-yolu-gecersiz: '../a.md'");
  EXPECT_EQ(hata_metni([&] { disa_aktarim_adlandir(d / "baska", "a", "b"); }),
            "disa-aktarim-klasoru-bilinmiyor: '" + d / "baska" + "'");
}

TEST(DisaAktarim, YarimKalanDosyaSonAdindaDurmaz) {
  GeciciDizin d;
  const std::string klasor = disa_aktarim_yaz(d.yol.string(), "yarim", {{"eski.md", "eski"}});
  // A file size limit makes the write stop half way, as a full disk would.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit once;
  getrlimit(RLIMIT_FSIZE, &once);
  rlimit sinir = once;
  sinir.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &sinir);
  std::string hata = hata_metni([&] { disa_aktarim_ekle(klasor, {{"buyuk.md", std::string(100000, 'x')}, {"eski.md", std::string(100000, 'y')}}); });
  setrlimit(RLIMIT_FSIZE, &once);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(hata, "disa-aktarim-yazilamadi: 'buyuk.md' (File too large)");
  EXPECT_FALSE(fs::exists(klasor + "/buyuk.md"));
  EXPECT_EQ(oku(klasor + "/eski.md"), "eski");
  EXPECT_EQ(girdi_sayisi(klasor), 1u);
}

TEST(DisaAktarimKomutlari, YazVeKonumuGoster) {
  GeciciDizin d;
  DenemeUygulamasi u;
  auto komutlar = disa_aktarim_komutlari();
  json arg = {{"hedef", d.yol.string()}, {"ad", "disa"}, {"dosyalar", {{{"yol", "k/x.csv"}, {"icerik", "\xEF\xBB\xBF" "a\r\n"}}}}};
  EXPECT_EQ(calistir(komutlar, u.uygulama, "disa_aktarim_yaz", arg.dump()), json(d / "disa").dump());
  EXPECT_EQ(oku(d / "disa/k/x.csv"), "\xEF\xBB\xBF" "a\r\n");

  for (const char* kotu : {R"([1])", R"([{"yol":"a"}])", R"([{"yol":"a","icerik":3}])", R"([{"yol":null,"icerik":""}])"}) {
    std::string govde = R"({"hedef":")" + d.yol.string() + R"(","ad":"z","dosyalar":)" + kotu + "}";
    EXPECT_EQ(calistir(komutlar, u.uygulama, "disa_aktarim_yaz", govde),
              "HATA gecersiz-arguman: disa_aktarim_yaz: 'dosyalar[0]' yol ve icerik metinleri olan bir nesne olmali");
  }
  EXPECT_FALSE(fs::exists(d / "z"));

  fs::create_directory_symlink(d / "disa", d / "baglanti");
  EXPECT_EQ(calistir(komutlar, u.uygulama, "konumu_goster", json{{"yol", d / "baglanti/k/../k"}}.dump()), "null");
  EXPECT_EQ(u.acici->kayit, std::vector<std::string>{"goster " + d / "disa/k"});
  EXPECT_EQ(calistir(komutlar, u.uygulama, "konumu_goster", json{{"yol", d / "yok"}}.dump()),
            "HATA konum-gosterilemedi: No such file or directory");
  u.acici->hata = "dbus yok";
  EXPECT_EQ(calistir(komutlar, u.uygulama, "konumu_goster", json{{"yol", d / "disa"}}.dump()),
            "HATA konum-gosterilemedi: dbus yok");
}

}  // namespace
}  // namespace tomril
