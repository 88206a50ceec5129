#include "pencere/pencere_komutlari.h"

#include "calistir/uygulama.h"
#include "pencere/dize.h"

namespace tomril {
namespace {

// Each panel occupies its worker until the user answers; the UI waits for the call's answer.
Komut panel_komutu(const char* ad, PanelYaniti (Secici::*sec)(const std::string&)) {
  return Komut{ad, Calisma::A, {{"baslik", Tur::Metin}}, [sec](const json& a, Baglam& b) -> Deger {
                 if (!b.uygulama.secici) throw KomutHatasi("panel-acilamadi: pencere sistemi yok");
                 return dize(((*b.uygulama.secici).*sec)(a["baslik"].get<std::string>()));
               }};
}

}  // namespace

std::vector<Komut> pencere_komutlari() {
  return {panel_komutu("dosya_sec", &Secici::dosya_sec), panel_komutu("klasor_sec", &Secici::klasor_sec)};
}

}  // namespace tomril
