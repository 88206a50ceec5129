// One secret item of the platform's secret store (an account under the service "Tomril"). The key
// store and the ChatGPT session each reach their item through this interface; tests use the
// in-memory one.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace tomril {

// The secret store's own error text, passed through unchanged.
class DepoHatasi : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AnahtarDeposu {
 public:
  virtual ~AnahtarDeposu() = default;
  // The stored text, or nullopt when the item does not exist. Throws DepoHatasi.
  virtual std::optional<std::string> oku() = 0;
  // Creates or replaces the item. Throws DepoHatasi.
  virtual void yaz(const std::string& metin) = 0;
  // Removes the item; a missing item is a success. Throws DepoHatasi.
  virtual void sil() = 0;
};

// The Secret Service item with attributes service="Tomril" and account=`hesap` (libsecret).
std::unique_ptr<AnahtarDeposu> zincir_deposu(const std::string& hesap);

// An in-memory secret store shared by the items made from it, for tests and the test bridge.
// `ariza` makes the next calls of one kind fail with the given text, as a locked keyring would.
class BellekZinciri {
 public:
  std::unique_ptr<AnahtarDeposu> hesap(const std::string& ad);

  std::optional<std::string> deger(const std::string& hesap) const;
  void koy(const std::string& hesap, const std::string& metin);
  enum class Islem { Oku, Yaz, Sil };
  void ariza(const std::string& hesap, Islem islem, std::optional<std::string> metin);
  int okuma_sayisi(const std::string& hesap) const;

 private:
  friend class BellekHesabi;
  mutable std::mutex kilit_;
  std::map<std::string, std::string> ogeler_;
  std::map<std::pair<std::string, Islem>, std::string> arizalar_;
  std::map<std::string, int> okumalar_;
};

}  // namespace tomril
