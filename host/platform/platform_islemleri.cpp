#include "platform/platform_islemleri.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "calistir/uygulama.h"
#include "calistir/yapilandirma.h"

namespace tomril {
namespace {

using json = nlohmann::json;

PlatformYaniti hata(int durum, const std::string& metin) { return {durum, json{{"hata", metin}}.dump()}; }

constexpr const char* kBos = R"({"sonuc":null})";

}  // namespace

PlatformYaniti platform_islemi(Uygulama& uygulama, const std::string& islem, const std::string& govde,
                               const std::function<void(double)>& yakinlastir) {
  json a = json::parse(govde.empty() ? "{}" : govde, nullptr, false);
  if (a.is_discarded() || !a.is_object()) return hata(400, "gecersiz-json: arguman nesnesi bekleniyor");

  if (islem == "surum") return {200, json{{"sonuc", yapilandirma::kSurum}}.dump()};

  if (islem == "yakinlastir") {
    // The UI offers 0.9 to 1.25; anything far outside would make the window unusable.
    auto oran = a.find("oran");
    if (oran == a.end() || !oran->is_number() || !std::isfinite(oran->get<double>()) ||
        oran->get<double>() < 0.25 || oran->get<double>() > 5)
      return hata(200, "gecersiz-arguman: yakinlastir: 'oran' 0.25 ile 5 arasinda bir sayi olmali");
    if (yakinlastir) yakinlastir(oran->get<double>());
    return {200, kBos};
  }

  if (islem == "adres_ac") {
    auto url = a.find("url");
    if (url == a.end() || !url->is_string()) return hata(200, "gecersiz-arguman: adres_ac: 'url' metin olmali");
    const std::string adres = url->get<std::string>();
    if (!uygulama.tarayici_kapsami.kapsar(adres)) return hata(200, "kapsam-disi-adres: " + adres);
    try {
      uygulama.acici->adres_ac(adres);
      return {200, kBos};
    } catch (const std::exception& e) {
      return hata(200, std::string("adres-acilamadi: ") + e.what());
    }
  }

  return hata(404, "bilinmeyen-islem: " + islem);
}

}  // namespace tomril
