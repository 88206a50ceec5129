#include "ag/sozlesme.h"

#include <nlohmann/json.hpp>

namespace tomril {

Sozlesme sozlesmeyi_coz(const std::string& metin) {
  using nlohmann::ordered_json;
  Sozlesme s;
  try {
    ordered_json j = ordered_json::parse(metin);
    for (const auto& p : j.at("saglayicilar")) {
      SozlesmeSaglayici sag{p.at("ad").get<std::string>(), p.at("kok").get<std::string>(),
                            p.at("anahtar_basligi").get<std::string>(),
                            p.at("anahtar_onek").get<std::string>(), {},
                            p.at("anahtar_sayfasi").get<std::string>()};
      for (const auto& [ad, deger] : p.at("ek_basliklar").items())
        sag.ek_basliklar.emplace_back(ad, deger.get<std::string>());
      s.saglayicilar.push_back(std::move(sag));
    }
    const auto& c = j.at("chatgpt");
    s.chatgpt = {c.at("ad").get<std::string>(), c.at("kok").get<std::string>(),
                 c.at("giris_koku").get<std::string>()};
    for (const auto& adres : j.at("tarayicida")) s.tarayici_kapsami.push_back(adres.get<std::string>());
    for (const auto& sag : s.saglayicilar) s.tarayici_kapsami.push_back(sag.anahtar_sayfasi);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(e.what());
  }
  return s;
}

}  // namespace tomril
