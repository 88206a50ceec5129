/*
 * Drives the two panel commands through a real Dagitici whose Secici is the scripted one, fed from
 * a JSON list of prepared answers in a fresh temporary folder. Each test writes its list first;
 * every call then goes from wire arguments through the dispatcher to the wire answer text. The
 * tests check that answers are used in order, how each kind of entry turns into a result, and that
 * arguments refused by the dispatcher use up no answer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "calistir/uygulama.h"
#include "komutlar/dagitici.h"
#include "pencere/pencere_komutlari.h"

namespace tomril {
namespace {

namespace fs = std::filesystem;

struct Panel : ::testing::Test {
  fs::path dizin;
  Uygulama u;
  std::unique_ptr<Dagitici> d;

  void SetUp() override {
    char sablon[] = "/tmp/tomril-panel-XXXXXX";
    dizin = mkdtemp(sablon);
    // The answers file does not exist yet; each test writes it afterwards, so it has to be in
    // place only by the first panel call.
    u.secici = betikli_secici((dizin / "yanitlar.json").string());
    d = std::make_unique<Dagitici>(u, pencere_komutlari(), 2);
  }
  void TearDown() override {
    // The dispatcher goes first, before the folder holding the file it reads answers from.
    d.reset();
    fs::remove_all(dizin);
  }
  void yanitlar(const std::string& metin) { std::ofstream(dizin / "yanitlar.json") << metin; }

  // The call's wire answer, as the UI would receive it.
  std::string cagir(const std::string& komut, const std::string& argumanlar) {
    std::promise<std::string> v;
    // The callback may run on a worker; get() blocks until it fires, so the promise it captures by
    // reference is still alive.
    d->cagir(komut, cagriyi_coz(argumanlar), nullptr, [&v](Sonuc s) { v.set_value(yanit_metni(s)); });
    return v.get_future().get();
  }
};

// Entries are used one per call: a null entry is a cancel, the file URL's %FE byte is not valid
// UTF-8 and comes back as U+FFFD (EF BF BD), an sftp address yields null, an entry with only a
// path works, and a sixth call finds the list empty.
TEST_F(Panel, YanitlarSirayla) {
  yanitlar(R"([
    {"tur": "klasor", "baslik": "Kasayı taşı", "yol": "/media/disk/Tomril"},
    null,
    {"tur": "dosya", "adres": "file:///tmp/a%FE.db"},
    {"adres": "sftp://sunucu/x"},
    {"yol": "/tmp/son"}
  ])");
  EXPECT_EQ(cagir("klasor_sec", R"({"baslik":"Kasayı taşı"})"), R"({"sonuc":"/media/disk/Tomril"})");
  EXPECT_EQ(cagir("dosya_sec", R"({"baslik":"Yedek seç"})"), R"({"sonuc":null})");  // cancel is not an error
  EXPECT_EQ(cagir("dosya_sec", R"({"baslik":"x"})"), "{\"sonuc\":\"/tmp/a\xEF\xBF\xBD.db\"}");
  EXPECT_EQ(cagir("klasor_sec", R"({"baslik":"x"})"), R"({"sonuc":null})");
  EXPECT_EQ(cagir("klasor_sec", R"({"baslik":"x"})"), R"({"sonuc":"/tmp/son"})");
  EXPECT_EQ(cagir("klasor_sec", R"({"baslik":"x"})"),
            R"({"hata":"panel-acilamadi: deneme secicisinde yanit kalmadi"})");
}

// A missing or non-text title is refused before the body runs, so no answer is used; a title that
// differs from the entry's expected one is an error but does use that entry, which is why the next
// call gets "/y".
TEST_F(Panel, BaslikDenetlenirVeYanlisArgumanGovdeyeUlasmaz) {
  yanitlar(R"([{"tur": "dosya", "baslik": "Beklenen", "yol": "/x"}, {"yol": "/y"}])");
  EXPECT_EQ(cagir("dosya_sec", "{}"), R"({"hata":"gecersiz-arguman: dosya_sec: 'baslik' eksik"})");
  EXPECT_EQ(cagir("dosya_sec", R"({"baslik":3})"), R"({"hata":"gecersiz-arguman: dosya_sec: 'baslik' metin olmali"})");
  // Neither refused call used an answer: the first entry is still next.
  EXPECT_EQ(cagir("dosya_sec", R"({"baslik":"Başka"})"),
            R"({"hata":"panel-acilamadi: beklenen baslik \"Beklenen\""})");
  EXPECT_EQ(cagir("dosya_sec", R"({"baslik":"Başka"})"), R"({"sonuc":"/y"})");
}

// Without any Secici the command body fails on its own check instead of opening a panel.
TEST(PanelYok, SecicisizUygulamaHataVerir) {
  Uygulama u;
  Dagitici d(u, pencere_komutlari(), 1);
  std::promise<std::string> v;
  d.cagir("klasor_sec", cagriyi_coz(R"({"baslik":"x"})"), nullptr,
          [&v](Sonuc s) { v.set_value(yanit_metni(s)); });
  EXPECT_EQ(v.get_future().get(), R"({"hata":"panel-acilamadi: pencere sistemi yok"})");
}

}  // namespace
}  // namespace tomril
