/*
 * Keeps secret items in a map in memory; each handle from hesap() holds its zinciri by reference
 * plus an account name. Every handle operation and every test-side call takes the one shared
 * mutex, so handles on several threads see one consistent store. A failure set for an account and
 * operation throws DepoHatasi before anything changes, and stays set until cleared with nullopt.
 */
#include "platform/anahtar_deposu.h"

namespace tomril {

// Holds a reference, so the BellekZinciri must outlive every handle made from it.
class BellekHesabi : public AnahtarDeposu {
 public:
  BellekHesabi(BellekZinciri& z, std::string hesap) : z_(z), hesap_(std::move(hesap)) {}

  std::optional<std::string> oku() override {
    std::lock_guard<std::mutex> k(z_.kilit_);
    // The failure check comes before the counter, so a failing read is not counted; a read of a
    // missing item is.
    ariza_varsa(BellekZinciri::Islem::Oku);
    z_.okumalar_[hesap_]++;
    auto it = z_.ogeler_.find(hesap_);
    if (it == z_.ogeler_.end()) return std::nullopt;
    return it->second;
  }
  void yaz(const std::string& metin) override {
    std::lock_guard<std::mutex> k(z_.kilit_);
    ariza_varsa(BellekZinciri::Islem::Yaz);
    z_.ogeler_[hesap_] = metin;
  }
  void sil() override {
    std::lock_guard<std::mutex> k(z_.kilit_);
    ariza_varsa(BellekZinciri::Islem::Sil);
    // Erasing an absent account does nothing, giving the success for missing items that sil
    // promises.
    z_.ogeler_.erase(hesap_);
  }

 private:
  void ariza_varsa(BellekZinciri::Islem islem) {
    auto it = z_.arizalar_.find({hesap_, islem});
    if (it != z_.arizalar_.end()) throw DepoHatasi(it->second);
  }
  BellekZinciri& z_;
  std::string hesap_;
};

std::unique_ptr<AnahtarDeposu> BellekZinciri::hesap(const std::string& ad) {
  return std::make_unique<BellekHesabi>(*this, ad);
}

std::optional<std::string> BellekZinciri::deger(const std::string& hesap) const {
  std::lock_guard<std::mutex> k(kilit_);
  auto it = ogeler_.find(hesap);
  if (it == ogeler_.end()) return std::nullopt;
  return it->second;
}

void BellekZinciri::koy(const std::string& hesap, const std::string& metin) {
  std::lock_guard<std::mutex> k(kilit_);
  ogeler_[hesap] = metin;
}

void BellekZinciri::ariza(const std::string& hesap, Islem islem, std::optional<std::string> metin) {
  std::lock_guard<std::mutex> k(kilit_);
  if (metin) arizalar_[{hesap, islem}] = *metin;
  else arizalar_.erase({hesap, islem});
}

int BellekZinciri::okuma_sayisi(const std::string& hesap) const {
  std::lock_guard<std::mutex> k(kilit_);
  auto it = okumalar_.find(hesap);
  return it == okumalar_.end() ? 0 : it->second;
}

}  // namespace tomril
