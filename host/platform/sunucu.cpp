#include "platform/sunucu.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "calistir/uygulama.h"
#include "calistir/yapilandirma.h"
#include "komutlar/dagitici.h"
#include "platform/platform_islemleri.h"
#include "platform/varliklar.h"

namespace tomril {
namespace {

constexpr const char* kCerez = "tomril_belirtec";

std::string rastgele_belirtec() {
  unsigned char bayt[32];
  if (RAND_bytes(bayt, sizeof bayt) != 1) throw std::runtime_error("rastgele belirtec uretilemedi");
  static const char* onaltilik = "0123456789abcdef";
  std::string s;
  for (unsigned char b : bayt) {
    s += onaltilik[b >> 4];
    s += onaltilik[b & 15];
  }
  return s;
}

bool esit_mi(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string cerez_degeri(const std::string& baslik, const std::string& ad) {
  size_t i = 0;
  while (i < baslik.size()) {
    size_t son = baslik.find(';', i);
    if (son == std::string::npos) son = baslik.size();
    std::string parca = baslik.substr(i, son - i);
    size_t bas = parca.find_first_not_of(' ');
    if (bas != std::string::npos) parca = parca.substr(bas);
    if (parca.rfind(ad + "=", 0) == 0) return parca.substr(ad.size() + 1);
    i = son + 1;
  }
  return {};
}

void json_yanit(httplib::Response& res, int durum, const std::string& govde) {
  res.status = durum;
  res.set_content(govde, "application/json");
}

void hata_yanit(httplib::Response& res, int durum, const std::string& hata) {
  json_yanit(res, durum, json{{"hata", hata}}.dump());
}

// One page's stream of host messages. Messages wait here until a stream is attached, so a channel
// message sent before the page's EventSource connects is not lost.
struct Oturum {
  std::mutex kilit;
  std::condition_variable uyandir;
  std::deque<std::string> kareler;
  int akis = 0;

  void ekle(const json& ileti) {
    {
      std::lock_guard<std::mutex> k(kilit);
      kareler.push_back("data: " + ileti.dump() + "\n\n");
    }
    uyandir.notify_all();
  }
};

class SseKanali : public Kanal {
 public:
  SseKanali(std::shared_ptr<Oturum> oturum, std::string belirtec)
      : oturum_(std::move(oturum)), belirtec_(std::move(belirtec)) {}
  void gonder(const json& mesaj) override {
    if (!kapali_) oturum_->ekle({{"tur", "kanal"}, {"kanal", belirtec_}, {"mesaj", mesaj}});
  }
  void kapat() override {
    if (!kapali_.exchange(true)) oturum_->ekle({{"tur", "kanal-son"}, {"kanal", belirtec_}});
  }

 private:
  std::shared_ptr<Oturum> oturum_;
  std::string belirtec_;
  std::atomic<bool> kapali_{false};
};

}  // namespace

struct Sunucu::Ic {
  Uygulama& uygulama;
  Dagitici& dagitici;
  Ayarlar ayarlar;
  httplib::Server sunucu;
  std::string belirtec = rastgele_belirtec();
  int kapi = 0;
  std::atomic<bool> duruyor{false};

  std::mutex oturum_kilidi;
  std::map<std::string, std::shared_ptr<Oturum>> oturumlar;

  Ic(Uygulama& u, Dagitici& d, Ayarlar a) : uygulama(u), dagitici(d), ayarlar(a) {}

  std::string koken() const { return "http://127.0.0.1:" + std::to_string(kapi); }

  std::shared_ptr<Oturum> oturum(const std::string& kimlik) {
    std::lock_guard<std::mutex> k(oturum_kilidi);
    auto& o = oturumlar[kimlik];
    if (!o) o = std::make_shared<Oturum>();
    return o;
  }

  // Channel tokens are "kanal:{oturum}:{n}", chosen by the page that listens on that session.
  std::shared_ptr<Kanal> kanal_coz(const std::string& belirtec) {
    if (belirtec.rfind("kanal:", 0) != 0) return nullptr;
    size_t ayrac = belirtec.find(':', 6);
    if (ayrac == std::string::npos || ayrac == 6) return nullptr;
    return std::make_shared<SseKanali>(oturum(belirtec.substr(6, ayrac - 6)), belirtec);
  }

  void olay_yay(const std::string& ad, const json& yuk) {
    json ileti = {{"tur", "olay"}, {"ad", ad}, {"yuk", yuk}};
    std::lock_guard<std::mutex> k(oturum_kilidi);
    for (auto& [_, o] : oturumlar) {
      bool bagli;
      {
        std::lock_guard<std::mutex> ok(o->kilit);
        bagli = o->akis > 0;
      }
      if (bagli) o->ekle(ileti);
    }
  }

  httplib::Server::HandlerResponse denetle(const httplib::Request& req, httplib::Response& res) {
    // Compressing answers on loopback only costs time (brotli takes seconds on large query results),
    // so the client's offer is dropped before httplib chooses an encoding. The request object itself
    // is not const; httplib only hands it out as such.
    const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "no-referrer");
    if (req.get_header_value("Host") != "127.0.0.1:" + std::to_string(kapi)) {
      hata_yanit(res, 403, "yetkisiz-istek: Host basligi kabul edilmedi");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (esit_mi(req.get_header_value("X-Tomril-Belirtec"), belirtec) ||
        esit_mi(cerez_degeri(req.get_header_value("Cookie"), kCerez), belirtec))
      return httplib::Server::HandlerResponse::Unhandled;
    // The one-time address printed at start: set the cookie and continue without the secret in the URL.
    if (req.method == "GET" && req.path == "/" && esit_mi(req.get_param_value("belirtec"), belirtec)) {
      res.set_header("Set-Cookie",
                     std::string(kCerez) + "=" + belirtec + "; Path=/; HttpOnly; SameSite=Strict");
      res.set_redirect("/", 303);
      return httplib::Server::HandlerResponse::Handled;
    }
    hata_yanit(res, 403, "yetkisiz-istek: belirtec eksik ya da yanlis");
    return httplib::Server::HandlerResponse::Handled;
  }

  void cagri(const httplib::Request& req, httplib::Response& res) {
    Cagri cagri;
    try {
      cagri = cagriyi_coz(req.body);
    } catch (const GecersizJson& e) {
      hata_yanit(res, 400, std::string("gecersiz-json: ") + e.what());
      return;
    }
    std::promise<std::string> vaat;
    auto gelecek = vaat.get_future();
    dagitici.cagir(
        req.matches[1], std::move(cagri), [this](const std::string& b) { return kanal_coz(b); },
        [&vaat](Sonuc s) { vaat.set_value(yanit_metni(s)); });
    json_yanit(res, 200, gelecek.get());
  }

  void platform(const httplib::Request& req, httplib::Response& res) {
    // A browser has its own zoom; there is no web view of ours to scale.
    auto y = platform_islemi(uygulama, req.matches[1], req.body, nullptr);
    json_yanit(res, y.durum, y.govde);
  }

  void olaylar(const httplib::Request& req, httplib::Response& res) {
    std::string kimlik = req.get_param_value("oturum");
    if (kimlik.empty()) {
      hata_yanit(res, 400, "gecersiz-oturum: oturum kimligi eksik");
      return;
    }
    auto o = oturum(kimlik);
    {
      std::lock_guard<std::mutex> k(o->kilit);
      o->akis++;
    }
    res.set_header("X-Accel-Buffering", "no");
    res.set_chunked_content_provider(
        "text/event-stream",
        [this, o](size_t, httplib::DataSink& sink) {
          std::unique_lock<std::mutex> k(o->kilit);
          o->uyandir.wait_for(k, std::chrono::seconds(15),
                              [&] { return duruyor.load() || !o->kareler.empty(); });
          if (duruyor) return false;
          if (o->kareler.empty()) return sink.write(": \n\n", 4);
          while (!o->kareler.empty()) {
            std::string kare = std::move(o->kareler.front());
            o->kareler.pop_front();
            if (!sink.write(kare.data(), kare.size())) {
              o->kareler.push_front(std::move(kare));
              return false;
            }
          }
          return true;
        },
        [o](bool) {
          std::lock_guard<std::mutex> k(o->kilit);
          o->akis--;
        });
  }
};

Sunucu::Sunucu(Uygulama& uygulama, Dagitici& dagitici, Ayarlar ayarlar)
    : ic_(std::make_unique<Ic>(uygulama, dagitici, ayarlar)) {
  Ic& ic = *ic_;
  auto& s = ic.sunucu;
  // Open event streams each hold a thread; leave room for calls beside them.
  s.new_task_queue = [] { return new httplib::ThreadPool(64); };
  s.set_tcp_nodelay(true);  // small JSON answers must not wait for delayed ACKs
  s.set_keep_alive_max_count(10000);
  // Refusals of httplib itself (no body length, unknown route) still answer with a readable text.
  s.set_error_handler([](const auto&, auto& res) {
    if (res.body.empty())
      hata_yanit(res, res.status, "gecersiz-istek: HTTP " + std::to_string(res.status));
  });
  s.set_pre_routing_handler([&ic](const auto& req, auto& res) { return ic.denetle(req, res); });
  s.Post(R"(/cagri/([^/]+))", [&ic](const auto& req, auto& res) { ic.cagri(req, res); });
  s.Post(R"(/platform/([a-z_]+))", [&ic](const auto& req, auto& res) { ic.platform(req, res); });
  s.Get("/olaylar", [&ic](const auto& req, auto& res) { ic.olaylar(req, res); });
  if (ic.ayarlar.deneme_olaylari) {
    s.Post("/deneme/olay", [&ic](const auto& req, auto& res) {
      json govde = json::parse(req.body, nullptr, false);
      if (govde.is_discarded() || !govde.contains("ad")) {
        hata_yanit(res, 400, "gecersiz-json: ad eksik");
        return;
      }
      ic.uygulama.olaylar.yay(govde["ad"].get<std::string>(), govde.value("yuk", json()));
      json_yanit(res, 200, R"({"sonuc":null})");
    });
  }
  s.Get(R"(/.*)", [&ic](const auto& req, auto& res) {
    auto varlik = arayuz_varligi(req.path);
    if (!varlik) {
      res.status = 404;
      res.set_content("bulunamadi", "text/plain; charset=utf-8");
      return;
    }
    res.set_header("Content-Security-Policy", icerik_guvenligi(ic.koken()));
    res.set_content(std::move(varlik->icerik), varlik->tur.c_str());
  });
  ic.uygulama.olaylar.abone_ol([&ic](const std::string& ad, const json& yuk) { ic.olay_yay(ad, yuk); });
}

Sunucu::~Sunucu() = default;

void Sunucu::baglan() {
  ic_->kapi = ic_->sunucu.bind_to_any_port("127.0.0.1");
  if (ic_->kapi <= 0) throw std::runtime_error("sunucu-baglanamadi: 127.0.0.1");
}

void Sunucu::dinle() { ic_->sunucu.listen_after_bind(); }

void Sunucu::hazir_bekle() {
  while (!ic_->sunucu.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Sunucu::durdur() {
  ic_->duruyor = true;
  {
    std::lock_guard<std::mutex> k(ic_->oturum_kilidi);
    for (auto& [_, o] : ic_->oturumlar) o->uyandir.notify_all();
  }
  ic_->sunucu.stop();
}

std::string Sunucu::adres() const { return ic_->koken(); }
std::string Sunucu::belirtec() const { return ic_->belirtec; }

}  // namespace tomril
