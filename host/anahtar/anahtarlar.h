// The API-key store: every provider key in one secret item, read once per run into a cache,
// serialised by one lock that is held across the secret store's calls.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/anahtar_deposu.h"
#include "tani/gunluk.h"

namespace tomril {

inline constexpr const char* kAnahtarHesabi = "yapay-zeka-anahtarlari-2";
inline constexpr const char* kEskiAnahtarHesabi = "yapay-zeka-anahtarlari";

using Gunlukcu = std::function<void(Duzey, const std::string&)>;

// A failure of a key operation; the text is what the command returns ("anahtar-bos", the secret
// store's own text, ...).
class AnahtarHatasi : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the current item and, when only the older item exists, moves it to the current account.
class TasinanDepo : public AnahtarDeposu {
 public:
  TasinanDepo(std::unique_ptr<AnahtarDeposu> yeni, std::unique_ptr<AnahtarDeposu> eski, Gunlukcu gunluk);
  std::optional<std::string> oku() override;
  void yaz(const std::string& metin) override;
  void sil() override;

 private:
  std::unique_ptr<AnahtarDeposu> yeni_, eski_;
  Gunlukcu gunluk_;
};

// The real storage: the Secret Service items of the current and the older account.
std::unique_ptr<AnahtarDeposu> zincir_anahtar_deposu(Gunlukcu gunluk);

class Anahtarlar {
 public:
  Anahtarlar(std::unique_ptr<AnahtarDeposu> depo, Gunlukcu gunluk);

  // Each throws AnahtarHatasi with the command's error text.
  std::optional<std::string> getir(const std::string& saglayici);
  void kaydet(const std::string& saglayici, const std::string& anahtar);
  void sil(const std::string& saglayici);
  // gemini, openai, anthropic -> whether a key is stored, ordered by name.
  std::map<std::string, bool> durum();

  static bool saglayici_mi(const std::string& ad);

 private:
  using Harita = std::map<std::string, std::string>;
  class Kilit;
  Harita& yukle();  // under the lock
  void kalici_yap(const Harita& yeni);

  std::unique_ptr<AnahtarDeposu> depo_;
  Gunlukcu gunluk_;
  std::mutex kilit_;
  bool zehirli_ = false;
  std::optional<Harita> onbellek_;
};

}  // namespace tomril
