#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/secici.h"

namespace tomril {
namespace {

class BetikliSecici : public Secici {
 public:
  explicit BetikliSecici(std::string dosya) : dosya_(std::move(dosya)) {}

  PanelYaniti dosya_sec(const std::string& baslik) override { return siradaki("dosya", baslik); }
  PanelYaniti klasor_sec(const std::string& baslik) override { return siradaki("klasor", baslik); }

 private:
  // The file is read at the first call, so a test may write it after the host has started.
  PanelYaniti siradaki(const std::string& tur, const std::string& baslik) {
    std::lock_guard<std::mutex> k(kilit_);
    if (!okundu_) {
      std::ifstream f(dosya_);
      std::stringstream s;
      s << f.rdbuf();
      yanitlar_ = nlohmann::json::parse(s.str(), nullptr, false);
      if (!f || yanitlar_.is_discarded() || !yanitlar_.is_array())
        throw std::runtime_error("panel-acilamadi: deneme secicisi okunamadi");
      okundu_ = true;
    }
    if (sira_ >= yanitlar_.size()) throw std::runtime_error("panel-acilamadi: deneme secicisinde yanit kalmadi");
    const nlohmann::json& y = yanitlar_[sira_++];
    if (y.is_null()) return {};
    if (!y.is_object()) throw std::runtime_error("panel-acilamadi: deneme secicisi okunamadi");
    if (y.contains("tur") && y["tur"] != tur)
      throw std::runtime_error("panel-acilamadi: beklenen panel " + y["tur"].dump() + ", istenen \"" + tur + "\"");
    if (y.contains("baslik") && y["baslik"] != baslik)
      throw std::runtime_error("panel-acilamadi: beklenen baslik " + y["baslik"].dump());
    if (y.contains("yol") && y["yol"].is_string()) return {PanelYaniti::Tur::Yol, y["yol"].get<std::string>()};
    if (y.contains("adres") && y["adres"].is_string())
      return {PanelYaniti::Tur::Adres, y["adres"].get<std::string>()};
    throw std::runtime_error("panel-acilamadi: deneme secicisi okunamadi");
  }

  std::string dosya_;
  std::mutex kilit_;
  bool okundu_ = false;
  nlohmann::json yanitlar_;
  size_t sira_ = 0;
};

}  // namespace

std::unique_ptr<Secici> betikli_secici(const std::string& dosya) { return std::make_unique<BetikliSecici>(dosya); }

}  // namespace tomril
