#include "ag/ag_kapisi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>

#include "deneme/tls_sunucusu.h"

namespace tomril {
namespace {

using nlohmann::json;
using deneme::TestSertifikalari;
using deneme::TlsSunucusu;

constexpr const char* kAnahtar = "GIZLI-anahtar-7f3a9c";

const TestSertifikalari& sertifikalar() {
  static TestSertifikalari s;
  return s;
}

// Every provider of the contract points at the test server.
Sozlesme test_sozlesmesi(const std::string& koken) {
  Sozlesme s;
  s.saglayicilar = {{"gemini", koken, "x-goog-api-key", "", {}, ""},
                    {"openai", koken, "authorization", "Bearer ", {}, ""},
                    {"anthropic", koken, "x-api-key", "", {{"anthropic-version", "2023-06-01"}}, ""}};
  s.chatgpt = {"chatgpt", koken, koken};
  return s;
}

struct Kapi {
  TlsSunucusu sunucu{sertifikalar()};
  std::atomic<int> istek_sayisi{0};
  std::unique_ptr<AgKapisi> kapi;
  std::mutex kilit;
  std::vector<std::string> gunluk;

  void kur(long okuma_ms = 120'000, bool test_ca = true) {
    sunucu.sunucu.set_pre_routing_handler([this](const auto&, auto&) {
      istek_sayisi++;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    sunucu.baslat();
    Sozlesme s = test_sozlesmesi(sunucu.koken());
    AgYapilandirmasi y = AgYapilandirmasi::sozlesmeden(s);
    y.okuma_ms = okuma_ms;
    if (test_ca) y.kok_sertifikasi = sertifikalar().ca;
    kapi = std::make_unique<AgKapisi>(s, y);
  }

  AgIstegi istek(const std::string& yol, const std::string& saglayici = "anthropic") {
    return {"k1", saglayici, sunucu.koken() + yol, "POST", {{"content-type", "application/json"}}, R"({"a":1})"};
  }

  // Runs one request; `her_mesaj` sees each message as it is sent (on the client's thread).
  std::vector<json> calistir(const AgIstegi& i, KimlikSonucu kimlik = {KimlikSonucu::Tur::Var, kAnahtar},
                             std::function<void(const json&)> her_mesaj = nullptr) {
    std::vector<json> mesajlar;
    std::mutex m;
    kapi->istek(
        i, [&] { return kimlik; },
        [&](const json& j) {
          {
            std::lock_guard<std::mutex> k(m);
            mesajlar.push_back(j);
          }
          if (her_mesaj) her_mesaj(j);
        },
        [this](Duzey, const std::string& s) {
          std::lock_guard<std::mutex> k(kilit);
          gunluk.push_back(s);
        });
    return mesajlar;
  }
};

std::vector<std::string> turler(const std::vector<json>& m) {
  std::vector<std::string> t;
  for (const auto& j : m) t.push_back(j["tur"]);
  return t;
}

std::string govde(const std::vector<json>& m) {
  std::string g;
  for (const auto& j : m)
    if (j["tur"] == "parca") {
      EXPECT_FALSE(j["metin"].get<std::string>().empty());
      g += j["metin"].get<std::string>();
    }
  return g;
}

void anahtar_gorunmez(const std::vector<json>& m, const std::vector<std::string>& gunluk) {
  for (const auto& j : m) EXPECT_EQ(j.dump().find(kAnahtar), std::string::npos) << j.dump();
  for (const auto& s : gunluk) EXPECT_EQ(s.find(kAnahtar), std::string::npos) << s;
}

TEST(AgKapisi, AkisBaslikParcalarSonVeKimlikYalnizKapidan) {
  Kapi k;
  std::string gelen_anahtar, gelen_surum, gelen_govde;
  size_t anahtar_sayisi = 0;
  k.sunucu.sunucu.Post("/v1/messages", [&](const httplib::Request& r, httplib::Response& res) {
    anahtar_sayisi = r.get_header_value_count("x-api-key");
    gelen_anahtar = r.get_header_value("x-api-key");
    gelen_surum = r.get_header_value("anthropic-version");
    gelen_govde = r.body;
    res.set_header("X-Istek", "7");
    res.set_header("Set-Cookie", "oturum=1");
    res.set_header("X-Bozuk", "\xC3\xA7");
    res.set_chunked_content_provider("text/event-stream", [](size_t ofs, httplib::DataSink& sink) {
      // A two-byte character split across two network writes.
      if (ofs == 0) sink.write("data: \xC3", 7);
      else if (ofs == 7) {  // after the first piece has gone out
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        sink.write("\xA7" "ay\n\n", 5);
      } else sink.done();
      return true;
    });
  });
  k.kur();
  AgIstegi i = k.istek("/v1/messages?key=sizinti&beta=true");
  i.basliklar = {{"Authorization", "Bearer yer-tutucu"}, {"X-API-Key", "yer-tutucu"},
                 {"anthropic-version", "2099-01-01"},    {"content-type", "application/json"}};
  auto m = k.calistir(i);
  ASSERT_EQ(turler(m), (std::vector<std::string>{"baslik", "parca", "parca", "son"}));
  EXPECT_EQ(m[0]["durum"], 200);
  json basliklar = m[0]["basliklar"];
  EXPECT_NE(std::find(basliklar.begin(), basliklar.end(), json::array({"X-Istek", "7"})), basliklar.end());
  for (const auto& b : basliklar) {
    std::string ad = b[0];
    for (auto& c : ad) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(ad != "set-cookie" && ad != "transfer-encoding" && ad != "content-length" && ad != "x-bozuk") << ad;
  }
  EXPECT_EQ(m[1]["metin"], "data: ");
  EXPECT_EQ(m[2]["metin"], "\xC3\xA7" "ay\n\n");
  EXPECT_EQ(anahtar_sayisi, 1u);
  EXPECT_EQ(gelen_anahtar, kAnahtar);
  EXPECT_EQ(gelen_surum, "2023-06-01");
  EXPECT_EQ(gelen_govde, R"({"a":1})");
  EXPECT_EQ(k.kapi->bekleyen_sayisi(), 0u);
  ASSERT_EQ(k.gunluk.size(), 1u);
  EXPECT_EQ(k.gunluk[0].rfind("ag: anthropic POST /v1/messages 200 ", 0), 0u) << k.gunluk[0];
  anahtar_gorunmez(m, k.gunluk);
}

TEST(AgKapisi, HataDurumlariDaAkar) {
  Kapi k;
  k.sunucu.sunucu.Post(R"(/durum/(\d+))", [](const httplib::Request& r, httplib::Response& res) {
    res.status = std::stoi(r.matches[1]);
    if (res.status != 204) res.set_content(R"({"error":{"type":"rate_limit_error"}})", "application/json");
  });
  k.kur();
  for (int durum : {429, 500}) {
    auto m = k.calistir(k.istek("/durum/" + std::to_string(durum)));
    ASSERT_EQ(turler(m), (std::vector<std::string>{"baslik", "parca", "son"})) << durum;
    EXPECT_EQ(m[0]["durum"], durum);
    EXPECT_EQ(govde(m), R"({"error":{"type":"rate_limit_error"}})");
  }
  auto m = k.calistir(k.istek("/durum/204"));
  EXPECT_EQ(turler(m), (std::vector<std::string>{"baslik", "son"}));
  EXPECT_EQ(m[0]["durum"], 204);
}

TEST(AgKapisi, RetlerAgaCikmaz) {
  Kapi k;
  k.sunucu.sunucu.Post("/x", [](const auto&, auto& res) { res.set_content("x", "text/plain"); });
  k.kur();
  struct Durum {
    AgIstegi istek;
    KimlikSonucu kimlik;
    std::string kod, ileti;
  };
  auto i = [&](std::string url, std::string yontem = "POST", std::string saglayici = "openai") {
    AgIstegi r = k.istek("/x", saglayici);
    r.url = std::move(url);
    r.yontem = std::move(yontem);
    return r;
  };
  const KimlikSonucu var{KimlikSonucu::Tur::Var, kAnahtar};
  std::string kok = k.sunucu.koken();
  std::string baska_kapi = "https://127.0.0.1:" + std::to_string(k.sunucu.kapi == 1 ? 2 : 1);
  AgIstegi kotu_baslik = i(kok + "/x");
  kotu_baslik.basliklar.push_back({"x-ek", "a\r\nx-enjekte: 1"});
  AgIstegi kotu_ad = i(kok + "/x");
  kotu_ad.basliklar.push_back({"x ek", "a"});
  std::vector<Durum> durumlar = {
      {i(kok + "/x"), {KimlikSonucu::Tur::Yok, ""}, "anahtar-yok", "Bu sağlayıcının anahtarı yok."},
      {i(kok + "/x", "POST", "mistral"), {KimlikSonucu::Tur::Hata, "saglayici-bilinmiyor: mistral"},
       "anahtar-okunamadi", "Anahtar Zinciri'ne erişilemedi."},
      {i(kok + "/x"), {KimlikSonucu::Tur::Hata, "Cannot create an item in a locked collection"},
       "anahtar-okunamadi", "Anahtar Zinciri'ne erişilemedi."},
      {i(kok + "/x", "POST", "chatgpt"), {KimlikSonucu::Tur::Hata, "oturum-gecersiz"}, "oturum-gecersiz",
       "ChatGPT oturumu sona erdi."},
      {i(kok + "/x", "POST", "chatgpt"), {KimlikSonucu::Tur::Hata, "oturum-yenilenemedi: 500"},
       "oturum-yenilenemedi", "ChatGPT oturumu yenilenemedi."},
      {i("http://127.0.0.1:" + std::to_string(k.sunucu.kapi) + "/x"), var, "adres-izinsiz",
       "adres-izinsiz: https degil"},
      {i(baska_kapi + "/x"), var, "adres-izinsiz", "adres-izinsiz: " + baska_kapi},
      {i("https://u:p@127.0.0.1:" + std::to_string(k.sunucu.kapi) + "/x"), var, "adres-izinsiz",
       "adres-izinsiz: kullanici bilgisi"},
      {i(kok + "/x", "PUT"), var, "yontem-izinsiz", "PUT"},
      {i(kok + "/x", "put"), var, "yontem-izinsiz", "put"},
      {i(kok + "/x", "HEAD"), var, "yontem-izinsiz", "HEAD"},
      {kotu_baslik, var, "baglanti", "Sağlayıcıya bağlanılamadı."},
      {kotu_ad, var, "baglanti", "Sağlayıcıya bağlanılamadı."},
  };
  for (const auto& d : durumlar) {
    auto m = k.calistir(d.istek, d.kimlik);
    ASSERT_EQ(m.size(), 1u) << d.ileti;
    EXPECT_EQ(m[0], (json{{"tur", "hata"}, {"kod", d.kod}, {"ileti", d.ileti}}));
  }
  EXPECT_EQ(k.istek_sayisi, 0);
  EXPECT_EQ(k.kapi->bekleyen_sayisi(), 0u);
  anahtar_gorunmez({}, k.gunluk);
}

TEST(AgKapisi, GuvenilmeyenSertifikaVeKapaliKapiBaglantiHatasi) {
  Kapi k;
  k.sunucu.sunucu.Post("/x", [](const auto&, auto& res) { res.set_content("x", "text/plain"); });
  k.kur(120'000, /*test_ca=*/false);  // the system's trust store does not know the test CA
  auto m = k.calistir(k.istek("/x"));
  EXPECT_EQ(m, (std::vector<json>{{{"tur", "hata"}, {"kod", "baglanti"}, {"ileti", "Sağlayıcıya bağlanılamadı."}}}));
  k.sunucu.durdur();
  m = k.calistir(k.istek("/x"));
  EXPECT_EQ(turler(m), std::vector<std::string>{"hata"});
  EXPECT_EQ(m[0]["kod"], "baglanti");
}

TEST(AgKapisi, DuranSunucuZamanAsimiYarimGovdeBaglanti) {
  Kapi k;
  k.sunucu.sunucu.Post("/bas-gelmez", [](const auto&, auto& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    res.set_content("gec", "text/plain");
  });
  k.sunucu.sunucu.Post("/arada-durur", [](const auto&, auto& res) {
    res.set_chunked_content_provider("text/plain", [](size_t ofs, httplib::DataSink& sink) {
      if (ofs == 0) return sink.write("ilk", 3);
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      return false;
    });
  });
  k.sunucu.sunucu.Post("/yarida-kapanir", [](const auto&, auto& res) {
    res.set_content_provider(100, "text/plain", [](size_t ofs, size_t, httplib::DataSink& sink) {
      if (ofs > 0) return false;  // promised 100 bytes, sends 10, then drops the connection
      return sink.write("0123456789", 10);
    });
  });
  k.kur(/*okuma_ms=*/400);
  auto m = k.calistir(k.istek("/bas-gelmez"));
  EXPECT_EQ(m, (std::vector<json>{{{"tur", "hata"}, {"kod", "zaman-asimi"}, {"ileti", "Sağlayıcı zamanında yanıt vermedi."}}}));
  m = k.calistir(k.istek("/arada-durur"));
  EXPECT_EQ(turler(m), (std::vector<std::string>{"baslik", "parca", "hata"}));
  EXPECT_EQ(m.back()["kod"], "zaman-asimi");
  m = k.calistir(k.istek("/yarida-kapanir"));
  EXPECT_EQ(turler(m), (std::vector<std::string>{"baslik", "parca", "hata"}));
  EXPECT_EQ(govde(m), "0123456789");
  EXPECT_EQ(m.back()["kod"], "baglanti");
}

TEST(AgKapisi, AkisOrtasindaIptalVeKapanis) {
  Kapi k;
  std::atomic<bool> sunucu_birakti{false};
  k.sunucu.sunucu.Post("/sonsuz", [&](const auto&, auto& res) {
    res.set_chunked_content_provider(
        "text/plain",
        [](size_t, httplib::DataSink& sink) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          return sink.write("x", 1);
        },
        [&](bool) { sunucu_birakti = true; });
  });
  k.kur();
  // Runs an endless stream in the background; returns once its first piece has arrived.
  auto akis_baslat = [&k] {
    auto ilk_parca = std::make_shared<std::promise<void>>();
    auto bir_kez = std::make_shared<std::atomic<bool>>(false);
    auto sonuc = std::async(std::launch::async, [&k, ilk_parca, bir_kez] {
      return k.calistir(k.istek("/sonsuz"), {KimlikSonucu::Tur::Var, kAnahtar}, [&](const json& j) {
        if (j["tur"] == "parca" && !bir_kez->exchange(true)) ilk_parca->set_value();
      });
    });
    EXPECT_EQ(ilk_parca->get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    return sonuc;
  };
  auto sonuc = akis_baslat();
  k.kapi->iptal("k1");
  k.kapi->iptal("k1");  // twice: nothing more
  ASSERT_EQ(sonuc.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  auto m = sonuc.get();
  EXPECT_EQ(m.front()["tur"], "baslik");
  EXPECT_EQ(m.back(), (json{{"tur", "hata"}, {"kod", "iptal"}, {"ileti", "İstek durduruldu."}}));
  EXPECT_EQ(k.kapi->bekleyen_sayisi(), 0u);
  k.kapi->iptal("k1");  // after the end: nothing
  EXPECT_EQ(k.gunluk.back().find("ag: anthropic POST /sonsuz iptal "), 0u) << k.gunluk.back();
  // The connection is abandoned: the server's writes start failing.
  for (int i = 0; i < 200 && !sunucu_birakti; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(sunucu_birakti);

  // The application ending: the stream in flight and any request after it end as cancelled.
  auto akan = akis_baslat();
  k.kapi->hepsini_iptal();
  ASSERT_EQ(akan.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(akan.get().back()["kod"], "iptal");
  EXPECT_EQ(k.calistir(k.istek("/sonsuz")),
            (std::vector<json>{{{"tur", "hata"}, {"kod", "iptal"}, {"ileti", "İstek durduruldu."}}}));
}

TEST(AgKapisi, YirmiAkisAyniAnda) {
  Kapi k;
  constexpr int kSayi = 20;
  std::mutex m;
  std::condition_variable cv;
  int gelen = 0;
  k.sunucu.sunucu.Post(R"(/akis/(\d+))", [&](const httplib::Request& r, httplib::Response& res) {
    {
      // Answers only once every request is open: requests that waited for one another would stall.
      std::unique_lock<std::mutex> l(m);
      ++gelen;
      cv.notify_all();
      cv.wait_for(l, std::chrono::seconds(10), [&] { return gelen == kSayi; });
    }
    std::string n = r.matches[1];
    res.set_chunked_content_provider("text/plain", [n](size_t ofs, httplib::DataSink& sink) {
      if (ofs >= 3 * (n.size() + 1)) {
        sink.done();
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::string s = n + ";";
      return sink.write(s.data(), s.size());
    });
  });
  k.kur(/*okuma_ms=*/5000);
  std::vector<std::future<std::vector<json>>> isler;
  for (int i = 0; i < kSayi; ++i)
    isler.push_back(std::async(std::launch::async, [&k, i] {
      AgIstegi r = k.istek("/akis/" + std::to_string(i));
      r.kimlik = "istek-" + std::to_string(i);
      return k.calistir(r);
    }));
  for (int i = 0; i < kSayi; ++i) {
    auto mesajlar = isler[i].get();
    EXPECT_EQ(mesajlar.back()["tur"], "son") << i;
    std::string n = std::to_string(i) + ";";
    EXPECT_EQ(govde(mesajlar), n + n + n);
  }
  EXPECT_EQ(gelen, kSayi);
  EXPECT_EQ(k.kapi->bekleyen_sayisi(), 0u);
}

}  // namespace
}  // namespace tomril
