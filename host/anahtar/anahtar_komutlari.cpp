#include "anahtar/anahtar_komutlari.h"

#include "anahtar/anahtarlar.h"
#include "calistir/uygulama.h"

namespace tomril {
namespace {

template <class F>
auto hata_metniyle(F f) {
  try {
    return f();
  } catch (const AnahtarHatasi& e) {
    throw KomutHatasi(e.what());
  }
}

}  // namespace

std::vector<Komut> anahtar_komutlari() {
  return {
      {"anahtar_durumu", Calisma::A, {},
       [](const json&, Baglam& b) -> Deger {
         auto durum = hata_metniyle([&] { return b.uygulama.durum.al<Anahtarlar>().durum(); });
         json j = json::object();
         for (const auto& [ad, var] : durum) j[ad] = var;
         return j;
       }},
      {"anahtar_kaydet", Calisma::A, {{"saglayici", Tur::Metin}, {"anahtar", Tur::Metin}},
       [](const json& a, Baglam& b) -> Deger {
         hata_metniyle([&] {
           b.uygulama.durum.al<Anahtarlar>().kaydet(a.at("saglayici").get<std::string>(),
                                                    a.at("anahtar").get<std::string>());
           return 0;
         });
         return nullptr;
       }},
      {"anahtar_sil", Calisma::A, {{"saglayici", Tur::Metin}},
       [](const json& a, Baglam& b) -> Deger {
         hata_metniyle([&] {
           b.uygulama.durum.al<Anahtarlar>().sil(a.at("saglayici").get<std::string>());
           return 0;
         });
         return nullptr;
       }},
  };
}

}  // namespace tomril
