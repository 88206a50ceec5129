#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "pencere/masaustu_tasima.h"

namespace tomril {
namespace {

// Stands in for the GTK loop: posted jobs wait until `pompala`, deliveries are recorded as parsed JSON.
struct Duzen {
  std::mutex kilit;
  std::vector<std::function<void()>> isler;
  std::vector<std::vector<json>> teslimler;
  std::shared_ptr<MasaustuTasima> t = std::make_shared<MasaustuTasima>(
      [this](std::function<void()> is) {
        std::lock_guard<std::mutex> k(kilit);
        isler.push_back(std::move(is));
      },
      [this](const std::vector<std::string>& iletiler) {
        std::vector<json> parti;
        for (auto& i : iletiler) parti.push_back(json::parse(i));
        teslimler.push_back(parti);
      });

  void pompala() {
    for (;;) {
      std::vector<std::function<void()>> simdi;
      {
        std::lock_guard<std::mutex> k(kilit);
        simdi.swap(isler);
      }
      if (simdi.empty()) return;
      for (auto& is : simdi) is();
    }
  }
  std::vector<json> hepsi() const {
    std::vector<json> d;
    for (auto& p : teslimler) d.insert(d.end(), p.begin(), p.end());
    return d;
  }
};

json olay(const char* yuk) { return {{"tur", "olay"}, {"ad", "menu"}, {"yuk", yuk}}; }

TEST(MasaustuTasima, SayfaHazirOlanaKadarBekletirSonraSirayla) {
  Duzen d;
  d.t->olay("menu", "yeni-sekme");
  d.t->olay("menu", "kenar");
  d.pompala();
  EXPECT_TRUE(d.teslimler.empty());

  d.t->hazir("A");
  ASSERT_EQ(d.teslimler.size(), 1u);
  EXPECT_EQ(d.teslimler[0], (std::vector<json>{olay("yeni-sekme"), olay("kenar")}));

  // Once ready, messages that pile up before the loop runs go over in one evaluation.
  d.t->olay("menu", "geri");
  d.t->olay("menu", "ileri");
  EXPECT_EQ(d.teslimler.size(), 1u);  // nothing inline: delivery happens on the loop
  d.pompala();
  ASSERT_EQ(d.teslimler.size(), 2u);
  EXPECT_EQ(d.teslimler[1], (std::vector<json>{olay("geri"), olay("ileri")}));
}

TEST(MasaustuTasima, KanalMesajlariSiraylaVeSonIsaretiBirKez) {
  Duzen d;
  d.t->hazir("A");
  auto k = d.t->kanal("kanal:A:7");
  ASSERT_TRUE(k);
  k->gonder({{"tur", "parca"}, {"n", 1}});
  k->gonder("iki");
  k->kapat();
  k->gonder("kapandiktan-sonra");
  k->kapat();
  d.pompala();
  EXPECT_EQ(d.hepsi(), (std::vector<json>{
                           {{"tur", "kanal"}, {"kanal", "kanal:A:7"}, {"mesaj", {{"tur", "parca"}, {"n", 1}}}},
                           {{"tur", "kanal"}, {"kanal", "kanal:A:7"}, {"mesaj", "iki"}},
                           {{"tur", "kanal-son"}, {"kanal", "kanal:A:7"}},
                       }));

  for (const char* bozuk : {"", "kanal:", "kanal::1", "kanal:A", "kanal:A:", "baska:A:1", "Kanal:A:1"})
    EXPECT_EQ(d.t->kanal(bozuk), nullptr) << bozuk;
}

TEST(MasaustuTasima, YenidenYuklenenSayfaEskiKanallariAlmazYeniOturumuBekler) {
  Duzen d;
  d.t->hazir("A");
  auto eski = d.t->kanal("kanal:A:1");
  d.t->sayfa_degisti();  // reload: A is gone, B has not said it is ready yet

  eski->gonder("A-icin");
  auto yeni = d.t->kanal("kanal:B:1");  // B's call can reach the host before B's ready message
  yeni->gonder("B-icin");
  d.t->olay("menu", "kenar");
  d.pompala();
  EXPECT_TRUE(d.teslimler.empty());

  d.t->hazir("B");
  d.pompala();
  EXPECT_EQ(d.hepsi(), (std::vector<json>{{{"tur", "kanal"}, {"kanal", "kanal:B:1"}, {"mesaj", "B-icin"}},
                                          olay("kenar")}));

  // A message for a page that is gone is dropped even while another page is ready.
  eski->gonder("gec-kalan");
  d.pompala();
  EXPECT_EQ(d.hepsi().size(), 2u);
}

TEST(MasaustuTasima, KapandiktanSonraHicbirSeyTeslimEdilmez) {
  Duzen d;
  d.t->hazir("A");
  d.t->olay("menu", "geri");
  d.t->kapat();
  d.t->olay("menu", "ileri");
  d.pompala();
  EXPECT_TRUE(d.teslimler.empty());
}

TEST(MasaustuTasima, EsZamanliKanallarKendiSiralariniKorur) {
  Duzen d;
  d.t->hazir("A");
  constexpr int kParcacik = 4, kMesaj = 2000;
  std::vector<std::thread> is;
  for (int p = 0; p < kParcacik; ++p)
    is.emplace_back([&, p] {
      auto k = d.t->kanal("kanal:A:" + std::to_string(p));
      for (int i = 0; i < kMesaj; ++i) k->gonder(i);
      k->kapat();
    });
  std::thread pompa([&] {
    for (int i = 0; i < 200; ++i) {
      d.pompala();
      std::this_thread::yield();
    }
  });
  for (auto& t : is) t.join();
  pompa.join();
  d.pompala();

  std::vector<int> sonraki(kParcacik, 0);
  std::vector<bool> bitti(kParcacik, false);
  for (const json& m : d.hepsi()) {
    int p = std::stoi(m["kanal"].get<std::string>().substr(8));
    ASSERT_FALSE(bitti[p]);
    if (m["tur"] == "kanal-son") bitti[p] = true;
    else EXPECT_EQ(m["mesaj"], sonraki[p]++);
  }
  for (int p = 0; p < kParcacik; ++p) {
    EXPECT_EQ(sonraki[p], kMesaj);
    EXPECT_TRUE(bitti[p]);
  }
}

}  // namespace
}  // namespace tomril
