/*
 * Tests drive the dispatcher the way a transport does, blocking on a promise until `yanit` fires.
 * The fixture's table covers a plain S command, one that throws, and an A command that streams
 * numbers. Together they check member order and error text in answers, exact name matching, and
 * the rejection of bad arguments before the body runs. They also check the writing of bytes that
 * are not UTF-8, strict S ordering alongside a blocked A worker, and channel resolution versus
 * collection.
 */
#include "komutlar/dagitici.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "calistir/uygulama.h"

namespace tomril {
namespace {

using namespace std::chrono_literals;

// Calls the dispatcher and waits for the answer, as a transport does.
Sonuc cagir(Dagitici& d, const std::string& ad, const std::string& govde, KanalCozucu cozucu = nullptr) {
  std::promise<Sonuc> vaat;
  auto gelecek = vaat.get_future();
  // The promise is set from whichever thread finishes the job, so `get` blocks the test until the
  // single answer arrives.
  d.cagir(ad, cagriyi_coz(govde), cozucu, [&vaat](Sonuc s) { vaat.set_value(std::move(s)); });
  return gelecek.get();
}

// Records each message's dump and, on `kapat`, a final "son", so the order of messages and the end
// mark can be checked together.
struct KayitliKanal : Kanal {
  std::mutex kilit;
  std::vector<std::string> olaylar;
  void gonder(const json& m) override {
    std::lock_guard<std::mutex> k(kilit);
    olaylar.push_back(m.dump());
  }
  void kapat() override {
    std::lock_guard<std::mutex> k(kilit);
    olaylar.push_back("son");
  }
};

class DagiticiTest : public ::testing::Test {
 protected:
  Uygulama uygulama;
  std::atomic<int> govde_calisti{0};

  std::vector<Komut> tablo() {
    return {
        {"yankila", Calisma::S, {{"metin", Tur::Metin}},
         [this](const json& a, Baglam&) -> Deger {
           ++govde_calisti;
           // An `ordered_json` keeps "z" before "a", which a sorted `json` object would reverse.
           return ordered_json{{"z", a["metin"]}, {"a", 1}};
         }},
        {"patla", Calisma::S, {}, [](const json&, Baglam&) -> Deger { throw KomutHatasi("kod-x: ayrinti"); }},
        {"akit", Calisma::A, {{"n", Tur::Tamsayi}, {"kanal", Tur::Kanal}},
         [](const json& a, Baglam& b) -> Deger {
           // `b.kanal` is never null here: the dispatcher supplies a collector when the call gives
           // no token.
           for (int i = 0; i < a["n"].get<int>(); ++i) b.kanal->gonder(i);
           return nullptr;
         }},
    };
  }
};

TEST_F(DagiticiTest, SonucUyeSirasiniKorurVeHataMetinOlarakGelir) {
  Dagitici d(uygulama, tablo());
  Sonuc s = cagir(d, "yankila", R"({"metin":"ç"})");
  ASSERT_TRUE(s.basarili);
  EXPECT_EQ(yanit_metni(s), R"({"sonuc":{"z":"ç","a":1}})");
  EXPECT_EQ(yanit_metni(cagir(d, "patla", "{}")), R"({"hata":"kod-x: ayrinti"})");
}

TEST_F(DagiticiTest, BilinmeyenVeBuyukHarfliAdReddedilirGovdeCalismaz) {
  Dagitici d(uygulama, tablo());
  // Upper-case, mixed-case and trailing-space variants must all miss the table.
  for (const char* ad : {"YANKILA", "Yankila", "yankila ", "yok"}) {
    Sonuc s = cagir(d, ad, R"({"metin":"x"})");
    EXPECT_FALSE(s.basarili);
    EXPECT_EQ(s.hata, std::string("bilinmeyen-komut: ") + ad);
  }
  Sonuc s = cagir(d, "yankila", R"({"metin":5})");
  EXPECT_EQ(s.hata, "gecersiz-arguman: yankila: 'metin' metin olmali");
  // The counter stays zero because validation fails before the job is queued.
  EXPECT_EQ(govde_calisti, 0);
}

TEST_F(DagiticiTest, GecersizUtf8TasiyanHataMetniYerineKoymaIleYazilir) {
  // A command name or a parser's quote of the body may hold any byte; the answer must still be
  // written (it used to throw, which on the desktop ended the process).
  Dagitici d(uygulama, tablo());
  EXPECT_EQ(yanit_metni(cagir(d, "\xff", "{}")), "{\"hata\":\"bilinmeyen-komut: \xEF\xBF\xBD\"}");
  // The error text and the collected message carry bytes that are not valid UTF-8; the answer must
  // still come out as parseable JSON with replacement characters.
  Sonuc s{false, "null", "kod: \xc3 \xed\xa0\x80 son", json::array({"\xff"})};
  json hata = json::parse(yanit_metni(s));  // throws on bytes that are not UTF-8
  EXPECT_EQ(hata["hata"].get<std::string>().substr(0, 9), "kod: \xEF\xBF\xBD ");
  EXPECT_NE(hata["hata"].get<std::string>().find("\xEF\xBF\xBD son"), std::string::npos);
  s.basarili = true;
  EXPECT_EQ(yanit_metni(s), "{\"sonuc\":null,\"parcalar\":[\"\xEF\xBF\xBD\"]}");
}

TEST(Dagitici, SKomutlariGelisSirasiylaTekTekCalisirAKomutlariBeklemez) {
  Uygulama uygulama;
  std::mutex kilit;
  std::vector<int> sira;
  std::atomic<int> ayni_anda{0}, en_cok{0};
  std::promise<void> a_basladi;
  auto a_bekle = a_basladi.get_future().share();
  std::vector<Komut> tablo = {
      {"s", Calisma::S, {{"i", Tur::Tamsayi}},
       [&](const json& a, Baglam&) -> Deger {
         // Counts bodies running at once; the 2 ms sleep widens the window in which an overlap
         // would show up in `en_cok`.
         int simdi = ++ayni_anda;
         en_cok = std::max(en_cok.load(), simdi);
         std::this_thread::sleep_for(2ms);
         {
           std::lock_guard<std::mutex> k(kilit);
           sira.push_back(a["i"].get<int>());
         }
         --ayni_anda;
         return nullptr;
       }},
      // Blocks a worker until the S commands are done: S work must not wait for A work.
      {"a", Calisma::A, {}, [&](const json&, Baglam&) -> Deger {
         a_bekle.wait();
         return nullptr;
       }},
  };
  Dagitici d(uygulama, std::move(tablo));
  std::promise<void> a_bitti;
  // Queued first so that it occupies a worker and blocks on `a_bekle` while the S calls run.
  d.cagir("a", cagriyi_coz("{}"), nullptr, [&](Sonuc) { a_bitti.set_value(); });
  std::vector<std::promise<void>> bitti(20);
  for (int i = 0; i < 20; ++i)
    d.cagir("s", cagriyi_coz("{\"i\":" + std::to_string(i) + "}"), nullptr,
            [&bitti, i](Sonuc) { bitti[i].set_value(); });
  // All twenty S answers arrive while the A command is still blocked, which shows S work does not
  // wait behind A work.
  for (auto& b : bitti) b.get_future().wait();
  // Releasing the A command only now lets the test finish without leaving a worker blocked at
  // destruction.
  a_basladi.set_value();
  a_bitti.get_future().wait();

  std::vector<int> beklenen(20);
  for (int i = 0; i < 20; ++i) beklenen[i] = i;
  EXPECT_EQ(sira, beklenen);
  EXPECT_EQ(en_cok, 1);
}

TEST_F(DagiticiTest, KanalMesajlariBirKezSirayla_SonIsaretiyleGelir) {
  Dagitici d(uygulama, tablo());
  auto kanal = std::make_shared<KayitliKanal>();
  std::string istenen;
  // The resolver records the token it was asked for and hands back the recording channel.
  Sonuc s = cagir(d, "akit", R"({"n":3,"kanal":"kanal:o:1"})", [&](const std::string& b) {
    istenen = b;
    return kanal;
  });
  EXPECT_TRUE(s.basarili);
  // A live channel was resolved, so no collector exists and the answer carries no `parcalar`.
  EXPECT_FALSE(s.parcalar.has_value());
  EXPECT_EQ(istenen, "kanal:o:1");
  EXPECT_EQ(kanal->olaylar, (std::vector<std::string>{"0", "1", "2", "son"}));
}

TEST_F(DagiticiTest, KanalVerilmezseMesajlarYanittaToplanir) {
  Dagitici d(uygulama, tablo());
  Sonuc s = cagir(d, "akit", R"({"n":4})");
  // With no token, the four messages come back inside the answer, after the null result.
  EXPECT_EQ(yanit_metni(s), R"({"sonuc":null,"parcalar":[0,1,2,3]})");
}

TEST_F(DagiticiTest, CozulemeyenKanalGovdedenOnceReddedilir) {
  Dagitici d(uygulama, tablo());
  // A resolver that returns null makes the call fail before the body runs.
  Sonuc s = cagir(d, "akit", R"({"n":1,"kanal":"bozuk"})", [](const std::string&) { return nullptr; });
  EXPECT_EQ(s.hata, "gecersiz-kanal: bozuk");
}

}  // namespace
}  // namespace tomril
