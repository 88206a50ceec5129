#include "anahtar/anahtarlar.h"

#include <exception>

#include <nlohmann/json.hpp>

namespace tomril {

TasinanDepo::TasinanDepo(std::unique_ptr<AnahtarDeposu> yeni, std::unique_ptr<AnahtarDeposu> eski,
                         Gunlukcu gunluk)
    : yeni_(std::move(yeni)), eski_(std::move(eski)), gunluk_(std::move(gunluk)) {}

std::optional<std::string> TasinanDepo::oku() {
  if (auto metin = yeni_->oku()) return metin;
  auto eski = eski_->oku();
  if (!eski) return std::nullopt;
  yeni_->yaz(*eski);  // a write error ends here, the older item untouched
  try {
    eski_->sil();
  } catch (const DepoHatasi& e) {
    gunluk_(Duzey::Uyari, std::string("eski anahtar kaydi silinemedi: ") + e.what());
  }
  gunluk_(Duzey::Bilgi, "anahtar kaydi yeni hesaba tasindi");
  return eski;
}

void TasinanDepo::yaz(const std::string& metin) { yeni_->yaz(metin); }

void TasinanDepo::sil() {
  yeni_->sil();
  try {
    eski_->sil();
  } catch (const DepoHatasi& e) {
    gunluk_(Duzey::Uyari, std::string("eski anahtar kaydi silinemedi: ") + e.what());
  }
}

// Holds the store's lock; leaving by an unexpected exception marks the cache as not to be trusted.
class Anahtarlar::Kilit {
 public:
  explicit Kilit(Anahtarlar& a) : a_(a), k_(a.kilit_), istisna_(std::uncaught_exceptions()) {
    if (a_.zehirli_) throw AnahtarHatasi("anahtar-kilidi-zehirlendi");
  }
  ~Kilit() {
    if (std::uncaught_exceptions() > istisna_ && !beklenen_) a_.zehirli_ = true;
  }
  // Expected failures (validation, the secret store's errors) leave the cache consistent.
  [[noreturn]] void hata(const std::string& metin) {
    beklenen_ = true;
    throw AnahtarHatasi(metin);
  }

 private:
  Anahtarlar& a_;
  std::lock_guard<std::mutex> k_;
  int istisna_;
  bool beklenen_ = false;
};

namespace {

void saglayiciyi_denetle(const std::string& ad) {
  if (!Anahtarlar::saglayici_mi(ad)) throw AnahtarHatasi("saglayici-bilinmiyor: " + ad);
}

bool unicode_bosluk_mu(const std::string& s, size_t i, size_t& uzunluk) {
  unsigned char c = s[i];
  uzunluk = 1;
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return true;
  auto bayt = [&](size_t j) -> unsigned char { return j < s.size() ? s[j] : 0; };
  // U+0085, U+00A0
  if (c == 0xC2 && (bayt(i + 1) == 0x85 || bayt(i + 1) == 0xA0)) return uzunluk = 2, true;
  // U+1680
  if (c == 0xE1 && bayt(i + 1) == 0x9A && bayt(i + 2) == 0x80) return uzunluk = 3, true;
  if (c == 0xE2) {
    unsigned char b1 = bayt(i + 1), b2 = bayt(i + 2);
    // U+2000..U+200A, U+2028, U+2029, U+202F
    if (b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF))
      return uzunluk = 3, true;
    // U+205F
    if (b1 == 0x81 && b2 == 0x9F) return uzunluk = 3, true;
  }
  // U+3000
  if (c == 0xE3 && bayt(i + 1) == 0x80 && bayt(i + 2) == 0x80) return uzunluk = 3, true;
  return false;
}

// Trims Unicode white space from both ends of UTF-8 text.
std::string kirp(const std::string& s) {
  size_t bas = 0, n;
  while (bas < s.size() && unicode_bosluk_mu(s, bas, n)) bas += n;
  size_t son = s.size();
  while (son > bas) {
    // Step back to the start of the last character.
    size_t k = son - 1;
    while (k > bas && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) --k;
    if (!unicode_bosluk_mu(s, k, n) || k + n != son) break;
    son = k;
  }
  return s.substr(bas, son - bas);
}

}  // namespace

std::unique_ptr<AnahtarDeposu> zincir_anahtar_deposu(Gunlukcu gunluk) {
  return std::make_unique<TasinanDepo>(zincir_deposu(kAnahtarHesabi), zincir_deposu(kEskiAnahtarHesabi),
                                       std::move(gunluk));
}

Anahtarlar::Anahtarlar(std::unique_ptr<AnahtarDeposu> depo, Gunlukcu gunluk)
    : depo_(std::move(depo)), gunluk_(std::move(gunluk)) {}

bool Anahtarlar::saglayici_mi(const std::string& ad) {
  return ad == "anthropic" || ad == "gemini" || ad == "openai";
}

Anahtarlar::Harita& Anahtarlar::yukle() {
  if (onbellek_) return *onbellek_;
  std::optional<std::string> metin = depo_->oku();  // DepoHatasi leaves the cache not loaded
  Harita harita;
  if (metin) {
    auto j = nlohmann::json::parse(*metin, nullptr, false);
    bool gecerli = j.is_object();
    if (gecerli)
      for (const auto& [ad, deger] : j.items()) gecerli = gecerli && deger.is_string();
    if (gecerli) {
      for (const auto& [ad, deger] : j.items()) harita[ad] = deger.get<std::string>();
    } else {
      gunluk_(Duzey::Uyari, "anahtar kaydi cozulemedi; bos sayildi");
    }
  }
  onbellek_ = std::move(harita);
  return *onbellek_;
}

void Anahtarlar::kalici_yap(const Harita& yeni) {
  if (yeni.empty()) {
    depo_->sil();
    return;
  }
  nlohmann::json j = nlohmann::json::object();  // std::map: members in ascending byte order
  for (const auto& [ad, anahtar] : yeni) j[ad] = anahtar;
  depo_->yaz(j.dump());
}

std::optional<std::string> Anahtarlar::getir(const std::string& saglayici) {
  saglayiciyi_denetle(saglayici);
  Kilit k(*this);
  try {
    const Harita& h = yukle();
    auto it = h.find(saglayici);
    if (it == h.end()) return std::nullopt;
    return it->second;
  } catch (const DepoHatasi& e) {
    k.hata(e.what());
  }
}

void Anahtarlar::kaydet(const std::string& saglayici, const std::string& anahtar) {
  saglayiciyi_denetle(saglayici);
  std::string temiz = kirp(anahtar);
  if (temiz.empty()) throw AnahtarHatasi("anahtar-bos");
  for (unsigned char c : temiz)
    if (c < 0x21 || c > 0x7E) throw AnahtarHatasi("anahtar-gecersiz: yalniz harf, rakam ve isaret");
  Kilit k(*this);
  try {
    Harita yeni = yukle();
    yeni[saglayici] = temiz;
    kalici_yap(yeni);
    onbellek_ = std::move(yeni);
  } catch (const DepoHatasi& e) {
    k.hata(e.what());
  }
}

void Anahtarlar::sil(const std::string& saglayici) {
  saglayiciyi_denetle(saglayici);
  Kilit k(*this);
  try {
    Harita yeni = yukle();
    yeni.erase(saglayici);
    kalici_yap(yeni);
    onbellek_ = std::move(yeni);
  } catch (const DepoHatasi& e) {
    k.hata(e.what());
  }
}

std::map<std::string, bool> Anahtarlar::durum() {
  Kilit k(*this);
  try {
    const Harita& h = yukle();
    return {{"anthropic", h.count("anthropic") > 0}, {"gemini", h.count("gemini") > 0},
            {"openai", h.count("openai") > 0}};
  } catch (const DepoHatasi& e) {
    k.hata(std::string("anahtar-okunamadi: ") + e.what());
  }
}

}  // namespace tomril
