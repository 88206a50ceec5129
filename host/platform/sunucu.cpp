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
#include "platform/yerel_sunucu.h"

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
  json_yanit(res, durum, json_yaz(json{{"hata", hata}}));
}

// One page's stream of host messages. Messages wait here while no stream is attached (before the
// page's EventSource connects, and while it reconnects), so neither events nor channel messages are
// lost; a session whose page has not been connected for a while is forgotten with what waited.
struct Oturum {
  struct Kare {
    std::uint64_t no;
    std::string metin;
  };
  std::mutex kilit;
  std::condition_variable uyandir;
  std::deque<Kare> kareler;     // waiting to be written
  std::deque<Kare> gonderilen;  // the last ones written, for a stream that reconnects
  std::uint64_t sonraki = 1;
  int akis = 0;
  std::chrono::steady_clock::time_point son_baglanti = std::chrono::steady_clock::now();

  void ekle(const json& ileti) {
    {
      std::lock_guard<std::mutex> k(kilit);
      std::uint64_t no = sonraki++;
      kareler.push_back({no, "id: " + std::to_string(no) + "\ndata: " + json_yaz(ileti) + "\n\n"});
    }
    uyandir.notify_all();
  }

  // Under kilit. A stream's last frames may have gone into a connection that was already closing; a
  // reconnecting EventSource names the last one it received, and what followed is sent again.
  // A stream that names none received none of them.
  void yeniden_baglandi(const std::string& son_kimlik) {
    std::uint64_t son = std::strtoull(son_kimlik.c_str(), nullptr, 10);
    while (!gonderilen.empty() && gonderilen.back().no > son) {
      kareler.push_front(std::move(gonderilen.back()));
      gonderilen.pop_back();
    }
    gonderilen.clear();
  }

  // Under kilit.
  void gonderildi(Kare kare) {
    gonderilen.push_back(std::move(kare));
    if (gonderilen.size() > 256) gonderilen.pop_front();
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
  YerelSunucu sunucu;
  std::string belirtec = rastgele_belirtec();
  int kapi = 0;
  std::atomic<bool> duruyor{false};

  std::mutex oturum_kilidi;
  std::map<std::string, std::shared_ptr<Oturum>> oturumlar;

  Ic(Uygulama& u, Dagitici& d, Ayarlar a) : uygulama(u), dagitici(d), ayarlar(a) {}

  std::string koken() const { return "http://127.0.0.1:" + std::to_string(kapi); }

  // Under oturum_kilidi.
  void eskileri_birak() {
    auto simdi = std::chrono::steady_clock::now();
    for (auto it = oturumlar.begin(); it != oturumlar.end();) {
      std::lock_guard<std::mutex> k(it->second->kilit);
      bool eski = it->second->akis == 0 && simdi - it->second->son_baglanti > ayarlar.oturum_omru;
      it = eski ? oturumlar.erase(it) : std::next(it);
    }
  }

  std::shared_ptr<Oturum> oturum(const std::string& kimlik) {
    std::lock_guard<std::mutex> k(oturum_kilidi);
    eskileri_birak();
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
    eskileri_birak();
    for (auto& [_, o] : oturumlar) o->ekle(ileti);
  }

  // Everything but reading the UI's own files acts (commands, platform operations) or streams.
  static bool eylem_mi(const httplib::Request& req) { return req.method != "GET" || req.path == "/olaylar"; }

  // Browsers name the page's origin on every request that is not a plain same-origin GET, and those
  // that send Sec-Fetch-Site say whether it came from the same origin. Either, when present, decides.
  bool kendi_kokeninden_mi(const httplib::Request& req) const {
    if (req.get_header_value_count("Origin") > 1 || req.get_header_value_count("Sec-Fetch-Site") > 1) return false;
    if (req.has_header("Origin") && req.get_header_value("Origin") != koken()) return false;
    if (req.has_header("Sec-Fetch-Site") && req.get_header_value("Sec-Fetch-Site") != "same-origin") return false;
    // With neither, no browser page sent it: a tool that holds the cookie holds the secret anyway.
    return true;
  }

  // A refused request's body is never read; the answer tells the client not to send another request
  // on this connection, which the server closes (the body would be taken for the next request).
  httplib::Server::HandlerResponse denetle(const httplib::Request& req, httplib::Response& res) {
    auto sonuc = denetle_ic(req, res);
    if (sonuc == httplib::Server::HandlerResponse::Handled &&
        (req.has_header("Transfer-Encoding") ||
         (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0"))) {
      auto& basliklar = const_cast<httplib::Request&>(req).headers;
      basliklar.erase("Connection");
      basliklar.emplace("Connection", "close");
    }
    return sonuc;
  }

  httplib::Server::HandlerResponse denetle_ic(const httplib::Request& req, httplib::Response& res) {
    // Compressing answers on loopback only costs time (brotli takes seconds on large query results),
    // so the client's offer is dropped before httplib chooses an encoding. The request object itself
    // is not const; httplib only hands it out as such.
    const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "no-referrer");
    // One Host, and it must be the address bound: a second one could disagree with the first.
    if (req.get_header_value_count("Host") != 1 || req.get_header_value("Host") != "127.0.0.1:" + std::to_string(kapi)) {
      hata_yanit(res, 403, "yetkisiz-istek: Host basligi kabul edilmedi");
      return httplib::Server::HandlerResponse::Handled;
    }
    // The decoded path is used as a C string further on, where a NUL would cut it short.
    if (req.path.find('\0') != std::string::npos) {
      hata_yanit(res, 404, "bulunamadi: yolda NUL karakteri var");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (esit_mi(req.get_header_value("X-Tomril-Belirtec"), belirtec))
      return httplib::Server::HandlerResponse::Unhandled;
    if (esit_mi(cerez_degeri(req.get_header_value("Cookie"), kCerez), belirtec)) {
      // The browser sends the cookie to every port of 127.0.0.1, so a page of any local server could
      // make it act; what acts or streams must come from this server's own pages.
      if (eylem_mi(req) && !kendi_kokeninden_mi(req)) {
        hata_yanit(res, 403, "yetkisiz-istek: istek uygulamanin kendi sayfasindan gelmedi");
        return httplib::Server::HandlerResponse::Handled;
      }
      return httplib::Server::HandlerResponse::Unhandled;
    }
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
      cagri = dagitici.coz(req.matches[1], req.body);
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
      o->yeniden_baglandi(req.get_header_value("Last-Event-ID"));
    }
    res.set_header("X-Accel-Buffering", "no");
    res.set_chunked_content_provider(
        "text/event-stream",
        [this, o](size_t, httplib::DataSink& sink) {
          std::unique_lock<std::mutex> k(o->kilit);
          // Looks at the connection every second, so that a page gone away lets go of its session
          // (and its messages wait for the next stream) without waiting for the next write.
          for (int i = 0; i < 15; ++i) {
            if (o->uyandir.wait_for(k, std::chrono::seconds(1), [&] { return duruyor.load() || !o->kareler.empty(); }))
              break;
            if (!sink.is_writable()) return false;
          }
          if (duruyor || !sink.is_writable()) return false;
          if (o->kareler.empty()) return sink.write(": \n\n", 4);
          while (!o->kareler.empty()) {
            Oturum::Kare kare = std::move(o->kareler.front());
            o->kareler.pop_front();
            if (!sink.write(kare.metin.data(), kare.metin.size())) {
              o->kareler.push_front(std::move(kare));
              return false;
            }
            o->gonderildi(std::move(kare));
          }
          return true;
        },
        [o](bool) {
          std::lock_guard<std::mutex> k(o->kilit);
          o->akis--;
          o->son_baglanti = std::chrono::steady_clock::now();
        });
  }
};

Sunucu::Sunucu(Uygulama& uygulama, Dagitici& dagitici, Ayarlar ayarlar)
    : ic_(std::make_unique<Ic>(uygulama, dagitici, ayarlar)) {
  Ic& ic = *ic_;
  auto& s = ic.sunucu;
  // Accepted connections are only handed to the waiting room here; requests run on its workers.
  s.new_task_queue = [] { return new httplib::ThreadPool(2); };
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
  ic_->sunucu.durdur();
}

std::string Sunucu::adres() const { return ic_->koken(); }
std::string Sunucu::belirtec() const { return ic_->belirtec; }

}  // namespace tomril
