#include "ag/ag_kapisi.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tomril {
namespace {

using json = nlohmann::json;
using Saat = std::chrono::steady_clock;

bool belirtec_karakteri(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  for (char o : std::string_view("!#$%&'*+-.^_`|~"))
    if (c == static_cast<unsigned char>(o)) return true;
  return false;
}

// A header that curl would send as written: a token name and a value without control bytes (no
// header or line can be smuggled in through the UI's values).
bool baslik_gecerli(const std::string& ad, const std::string& deger) {
  if (ad.empty()) return false;
  for (unsigned char c : ad)
    if (!belirtec_karakteri(c)) return false;
  for (unsigned char c : deger)
    if ((c < 32 && c != '\t') || c == 127) return false;
  return true;
}

bool gorunur_ascii(std::string_view s) {
  for (unsigned char c : s)
    if ((c < 32 && c != '\t') || c > 126) return false;
  return true;
}

std::string kucuk(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string_view kirp(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// The path of the URL as the UI gave it, for the log; never the query.
std::string url_yolu(const std::string& url) {
  CURLU* u = curl_url();
  std::string yol;
  char* p = nullptr;
  if (u && curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_PATH, &p, 0) == CURLUE_OK && p) {
    yol = p;
    curl_free(p);
  }
  curl_url_cleanup(u);
  return yol;
}

// Log lines are one line each, whatever the UI put in the names.
std::string satir(std::string s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return s;
}

}  // namespace

struct AgKapisi::Aktarim {
  enum class Son { Tamam, ZamanAsimi, Baglanti, Iptal };

  std::atomic<bool> iptal{false};
  CURL* kolay = nullptr;
  CURLU* url = nullptr;
  curl_slist* liste = nullptr;
  curl_slist* yon = nullptr;
  std::string govde;
  const std::function<void(const json&)>* gonder = nullptr;
  Utf8Tampon tampon;

  // Head being read (on the client's thread).
  long durum = 0;
  Basliklar yanit_basliklari;
  bool baslik_gitti = false;
  Saat::time_point son_etkinlik;
  curl_off_t alinan = 0, giden = 0;

  std::mutex kilit;
  std::condition_variable uyandir;
  bool bitti = false;
  Son son = Son::Baglanti;

  ~Aktarim() {
    if (kolay) curl_easy_cleanup(kolay);
    if (url) curl_url_cleanup(url);
    if (liste) curl_slist_free_all(liste);
    if (yon) curl_slist_free_all(yon);
  }

  void baslik_gonder() {
    if (baslik_gitti) return;
    baslik_gitti = true;
    json b = json::array();
    for (auto& [ad, deger] : yanit_basliklari) b.push_back({ad, deger});
    (*gonder)({{"tur", "baslik"}, {"durum", durum}, {"basliklar", std::move(b)}});
  }

  void bitir(Son s) {
    std::lock_guard<std::mutex> k(kilit);
    son = s;
    bitti = true;
    uyandir.notify_all();
  }

  static size_t baslik_satiri(char* veri, size_t boyut, size_t adet, void* kullanici) {
    auto* a = static_cast<Aktarim*>(kullanici);
    size_t n = boyut * adet;
    a->son_etkinlik = Saat::now();
    if (a->baslik_gitti) return n;  // trailers
    std::string_view s = kirp(std::string_view(veri, n));
    if (s.substr(0, 5) == "HTTP/") {  // a new head (after 1xx answers)
      a->yanit_basliklari.clear();
      size_t bosluk = s.find(' ');
      a->durum = bosluk == std::string_view::npos ? 0 : std::atol(std::string(s.substr(bosluk + 1, 3)).c_str());
    } else if (s.empty()) {
      if (a->durum >= 200) a->baslik_gonder();
    } else if (veri[0] != ' ' && veri[0] != '\t') {
      size_t iki = s.find(':');
      if (iki == std::string_view::npos) return n;
      std::string ad(kirp(s.substr(0, iki)));
      std::string deger(kirp(s.substr(iki + 1)));
      std::string k = kucuk(ad);
      if (k == "content-length" || k == "content-encoding" || k == "transfer-encoding" || k == "set-cookie")
        return n;
      if (!gorunur_ascii(deger) || !gorunur_ascii(ad)) return n;
      a->yanit_basliklari.emplace_back(std::move(ad), std::move(deger));
    }
    return n;
  }

  static size_t govde_parcasi(char* veri, size_t boyut, size_t adet, void* kullanici) {
    auto* a = static_cast<Aktarim*>(kullanici);
    size_t n = boyut * adet;
    a->son_etkinlik = Saat::now();
    a->baslik_gonder();
    std::string metin = a->tampon.ekle(std::string_view(veri, n));
    if (!metin.empty()) (*a->gonder)({{"tur", "parca"}, {"metin", std::move(metin)}});
    return n;
  }

  static int ilerleme(void* kullanici, curl_off_t, curl_off_t alinan, curl_off_t, curl_off_t giden) {
    auto* a = static_cast<Aktarim*>(kullanici);
    if (alinan != a->alinan || giden != a->giden) {
      a->alinan = alinan;
      a->giden = giden;
      a->son_etkinlik = Saat::now();
    }
    return 0;
  }
};

// One thread drives every transfer through one multi handle; requests join it through a queue and
// are woken for cancellation. Time-outs between pieces are measured here, to the millisecond.
struct AgKapisi::Istemci {
  CURLM* coklu = nullptr;
  long okuma_ms;
  std::mutex kilit;
  std::deque<std::shared_ptr<Aktarim>> gelen;
  bool duruyor = false;
  std::map<CURL*, std::shared_ptr<Aktarim>> etkin;
  std::thread is;

  explicit Istemci(long okuma) : okuma_ms(okuma) {
    static std::once_flag kuruldu;
    static bool basarili = false;
    std::call_once(kuruldu, [] { basarili = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    if (!basarili || !(coklu = curl_multi_init())) throw std::runtime_error("HTTP istemcisi kurulamadi");
    is = std::thread([this] { dongu(); });
  }

  ~Istemci() {
    {
      std::lock_guard<std::mutex> k(kilit);
      duruyor = true;
    }
    curl_multi_wakeup(coklu);
    is.join();
    curl_multi_cleanup(coklu);
  }

  void ekle(std::shared_ptr<Aktarim> a) {
    {
      std::lock_guard<std::mutex> k(kilit);
      if (!duruyor) {
        gelen.push_back(std::move(a));
        a = nullptr;
      }
    }
    if (a) a->bitir(Aktarim::Son::Baglanti);
    curl_multi_wakeup(coklu);
  }

  void uyandir() { curl_multi_wakeup(coklu); }

  void kaldir(CURL* kolay, Aktarim::Son son) {
    auto it = etkin.find(kolay);
    if (it == etkin.end()) return;
    auto a = it->second;
    etkin.erase(it);
    curl_multi_remove_handle(coklu, kolay);
    a->bitir(son);
  }

  void dongu() {
    for (;;) {
      std::deque<std::shared_ptr<Aktarim>> yeniler;
      {
        std::lock_guard<std::mutex> k(kilit);
        if (duruyor) break;
        yeniler.swap(gelen);
      }
      for (auto& a : yeniler) {
        a->son_etkinlik = Saat::now();
        if (curl_multi_add_handle(coklu, a->kolay) != CURLM_OK) {
          a->bitir(Aktarim::Son::Baglanti);
          continue;
        }
        etkin[a->kolay] = a;
      }

      int calisan = 0;
      curl_multi_perform(coklu, &calisan);
      int kalan = 0;
      while (CURLMsg* m = curl_multi_info_read(coklu, &kalan)) {
        if (m->msg != CURLMSG_DONE) continue;
        CURLcode sonuc = m->data.result;
        kaldir(m->easy_handle, sonuc == CURLE_OK                   ? Aktarim::Son::Tamam
                               : sonuc == CURLE_OPERATION_TIMEDOUT ? Aktarim::Son::ZamanAsimi
                                                                   : Aktarim::Son::Baglanti);
      }

      auto simdi = Saat::now();
      auto bekleme = std::chrono::milliseconds(1000);
      std::vector<std::pair<CURL*, Aktarim::Son>> bitenler;
      for (auto& [kolay, a] : etkin) {
        auto sinir = a->son_etkinlik + std::chrono::milliseconds(okuma_ms);
        if (a->iptal) bitenler.emplace_back(kolay, Aktarim::Son::Iptal);
        else if (simdi >= sinir) bitenler.emplace_back(kolay, Aktarim::Son::ZamanAsimi);
        else bekleme = std::min(bekleme, std::chrono::duration_cast<std::chrono::milliseconds>(sinir - simdi) +
                                             std::chrono::milliseconds(1));
      }
      for (auto& [kolay, son] : bitenler) kaldir(kolay, son);
      if (!bitenler.empty()) continue;
      curl_multi_poll(coklu, nullptr, 0, static_cast<int>(bekleme.count()), nullptr);
    }
    for (auto& [kolay, a] : etkin) {
      curl_multi_remove_handle(coklu, kolay);
      a->bitir(Aktarim::Son::Baglanti);
    }
    etkin.clear();
    for (auto& a : gelen) a->bitir(Aktarim::Son::Baglanti);
    gelen.clear();
  }
};

AgKapisi::AgKapisi(Sozlesme s, AgYapilandirmasi y)
    : sozlesme(std::move(s)), yapilandirma(std::move(y)), istemci_(std::make_unique<Istemci>(yapilandirma.okuma_ms)) {}

AgKapisi::~AgKapisi() = default;

void AgKapisi::iptal(const std::string& kimlik) {
  std::shared_ptr<Aktarim> a;
  {
    std::lock_guard<std::mutex> k(kayit_kilidi_);
    auto it = kayit_.find(kimlik);
    if (it == kayit_.end()) return;
    a = it->second;
  }
  a->iptal = true;
  istemci_->uyandir();
}

void AgKapisi::hepsini_iptal() {
  {
    std::lock_guard<std::mutex> k(kayit_kilidi_);
    kapaniyor_ = true;
    for (auto& [_, a] : kayit_) a->iptal = true;
  }
  istemci_->uyandir();
}

size_t AgKapisi::bekleyen_sayisi() {
  std::lock_guard<std::mutex> k(kayit_kilidi_);
  return kayit_.size();
}

void AgKapisi::istek(const AgIstegi& istek, const std::function<KimlikSonucu()>& kimlik_al,
                     const std::function<void(const json&)>& gonder,
                     const std::function<void(Duzey, const std::string&)>& gunluk) {
  KimlikSonucu kimlik = kimlik_al();

  auto a = std::make_shared<Aktarim>();
  a->gonder = &gonder;
  {
    std::lock_guard<std::mutex> k(kayit_kilidi_);
    kayit_[istek.kimlik] = a;
    if (kapaniyor_) a->iptal = true;
  }
  auto bas = Saat::now();
  const std::string yol = url_yolu(istek.url);

  struct Ariza {
    std::string kod, ileti;
  };
  const Ariza kBaglanti{"baglanti", "Sağlayıcıya bağlanılamadı."};
  std::optional<Ariza> ariza;
  bool iptal_edildi = false;

  [&] {
    switch (kimlik.tur) {
      case KimlikSonucu::Tur::Hata:
        if (kimlik.metin == "oturum-gecersiz") ariza = Ariza{"oturum-gecersiz", "ChatGPT oturumu sona erdi."};
        else if (kimlik.metin.rfind("oturum-yenilenemedi", 0) == 0)
          ariza = Ariza{"oturum-yenilenemedi", "ChatGPT oturumu yenilenemedi."};
        else ariza = Ariza{"anahtar-okunamadi", "Anahtar Zinciri'ne erişilemedi."};
        return;
      case KimlikSonucu::Tur::Yok:
        ariza = Ariza{"anahtar-yok", "Bu sağlayıcının anahtarı yok."};
        return;
      case KimlikSonucu::Tur::Var:
        break;
    }
    auto hazir = istegi_hazirla(yapilandirma, istek.saglayici, istek.url, istek.basliklar, kimlik.metin);
    if (auto* ret = std::get_if<std::string>(&hazir)) {
      ariza = Ariza{"adres-izinsiz", *ret};
      return;
    }
    if (istek.yontem != "POST" && istek.yontem != "GET") {
      ariza = Ariza{"yontem-izinsiz", istek.yontem};
      return;
    }
    const HazirIstek& h = std::get<HazirIstek>(hazir);

    bool accept = false, icerik_turu = false, expect = false;
    for (const auto& [ad, deger] : h.basliklar) {
      if (!baslik_gecerli(ad, deger)) {
        ariza = kBaglanti;
        return;
      }
      accept |= ad == "accept";
      icerik_turu |= ad == "content-type";
      expect |= ad == "expect";
      a->liste = curl_slist_append(a->liste, (deger.empty() ? ad + ";" : ad + ": " + deger).c_str());
    }
    // curl's own defaults would change the request the UI described.
    if (!accept) a->liste = curl_slist_append(a->liste, "Accept:");
    if (!icerik_turu) a->liste = curl_slist_append(a->liste, "Content-Type:");
    if (!expect) a->liste = curl_slist_append(a->liste, "Expect:");

    a->url = curl_url();
    a->kolay = curl_easy_init();
    if (!a->url || !a->kolay || curl_url_set(a->url, CURLUPART_URL, h.url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
      ariza = kBaglanti;
      return;
    }
    CURL* c = a->kolay;
    curl_easy_setopt(c, CURLOPT_CURLU, a->url);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, yapilandirma.baglanti_ms);
    curl_easy_setopt(c, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (!yapilandirma.kok_sertifikasi.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, yapilandirma.kok_sertifikasi.c_str());
    if (!yapilandirma.baglanti_hedefi.empty()) {
      a->yon = curl_slist_append(a->yon, ("::" + yapilandirma.baglanti_hedefi).c_str());
      curl_easy_setopt(c, CURLOPT_CONNECT_TO, a->yon);
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, a->liste);
    if (istek.govde) {
      a->govde = *istek.govde;
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(a->govde.size()));
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, a->govde.data());
      if (istek.yontem == "GET") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "GET");
    } else if (istek.yontem == "POST") {
      curl_easy_setopt(c, CURLOPT_POST, 1L);
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, "");
    } else {
      curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Aktarim::baslik_satiri);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, a.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Aktarim::govde_parcasi);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, a.get());
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Aktarim::ilerleme);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, a.get());

    if (a->iptal) {
      iptal_edildi = true;
      return;
    }
    istemci_->ekle(a);
    std::unique_lock<std::mutex> k(a->kilit);
    a->uyandir.wait(k, [&] { return a->bitti; });
    switch (a->son) {
      case Aktarim::Son::Tamam: {
        long durum = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &durum);
        if (!a->baslik_gitti) {
          a->durum = durum;
          a->baslik_gonder();
        }
        std::string kalan = a->tampon.bitir();
        if (!kalan.empty()) gonder({{"tur", "parca"}, {"metin", std::move(kalan)}});
        return;
      }
      case Aktarim::Son::Iptal: iptal_edildi = true; return;
      case Aktarim::Son::ZamanAsimi: ariza = Ariza{"zaman-asimi", "Sağlayıcı zamanında yanıt vermedi."}; return;
      case Aktarim::Son::Baglanti: ariza = kBaglanti; return;
    }
  }();

  {
    std::lock_guard<std::mutex> k(kayit_kilidi_);
    auto it = kayit_.find(istek.kimlik);
    if (it != kayit_.end() && it->second == a) kayit_.erase(it);  // a newer request may own the name
  }
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Saat::now() - bas).count();
  std::string onek = satir("ag: " + istek.saglayici + " " + istek.yontem + " " + yol + " ");
  if (iptal_edildi) {
    gunluk(Duzey::Bilgi, onek + "iptal " + std::to_string(ms) + "ms");
    gonder({{"tur", "hata"}, {"kod", "iptal"}, {"ileti", "İstek durduruldu."}});
  } else if (ariza) {
    gunluk(Duzey::Bilgi, onek + ariza->kod + " " + std::to_string(ms) + "ms");
    gonder({{"tur", "hata"}, {"kod", ariza->kod}, {"ileti", ariza->ileti}});
  } else {
    gunluk(Duzey::Bilgi, onek + std::to_string(a->durum) + " " + std::to_string(ms) + "ms");
    gonder({{"tur", "son"}});
  }
}

}  // namespace tomril
