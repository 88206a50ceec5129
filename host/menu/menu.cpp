#include "menu/menu.h"

#include <algorithm>

#include "calistir/uygulama.h"

namespace tomril {
namespace {

MenuOgesi standart(const std::string& eylem, const std::string& metin, const std::string& hizlandirici = "") {
  return {MenuOgesi::Tur::Standart, eylem, metin, hizlandirici, true};
}

MenuOgesi ayirac() { return {}; }

}  // namespace

MenuOgesi oge(const std::string& kimlik, const std::string& metin, std::optional<std::string> hizlandirici) {
  return {MenuOgesi::Tur::Ozel, kimlik, metin, hizlandirici.value_or(""), true};
}

std::vector<AltMenu> kur() {
  return {
      {"Tomril",
       {oge("hakkinda", "Tomril Hakkında", std::nullopt), ayirac(),
        oge("ayarlar", "Ayarlar…", "<Primary>comma"), ayirac(),
        standart("cik", "Tomril'den Çık", "<Primary>q")}},
      {"Düzen",
       {standart("geri-al", "Geri Al", "<Primary>z"), standart("yinele", "Yinele", "<Primary><Shift>z"), ayirac(),
        standart("kes", "Kes", "<Primary>x"), standart("kopyala", "Kopyala", "<Primary>c"),
        standart("yapistir", "Yapıştır", "<Primary>v"), standart("tumunu-sec", "Tümünü Seç", "<Primary>a")}},
      {"Görünüm",
       {oge("yazi-buyut", "Yazıyı Büyüt", "<Primary>equal"), oge("yazi-kucult", "Yazıyı Küçült", "<Primary>minus"),
        oge("yazi-sifirla", "Gerçek Boyut", "<Primary>0"), ayirac(),
        oge("kenar", "Yan Paneli Gizle ya da Göster", "<Primary>backslash"), ayirac(),
        standart("tam-ekran", "Tam Ekran", "F11")}},
      {"Sekme",
       {oge("yeni-sekme", "Yeni Sekme", "<Primary>t"), oge("sekme-kapat", "Sekmeyi Kapat", "<Primary>w"), ayirac(),
        oge("geri", "Geri", "<Primary>bracketleft"), oge("ileri", "İleri", "<Primary>bracketright")}},
      {"Pencere",
       {standart("kucult", "Küçült"), standart("buyut", "Büyüt"), ayirac(),
        standart("one-getir", "Tümünü Öne Getir")}},
      {"Yardım",
       {oge("tomril-sitesi", "Tomril Web Sitesi", std::nullopt),
        oge("guncellemeleri-denetle", "Güncellemeleri Denetle…", std::nullopt)}},
  };
}

const std::vector<std::string>& ozel_kimlikler() {
  static const std::vector<std::string> kimlikler = {
      "hakkinda", "ayarlar", "yazi-buyut", "yazi-kucult", "yazi-sifirla", "kenar",
      "yeni-sekme", "sekme-kapat", "geri", "ileri", "tomril-sitesi", "guncellemeleri-denetle"};
  return kimlikler;
}

void olay(Uygulama& uygulama, const std::string& kimlik) {
  const auto& ozel = ozel_kimlikler();
  if (std::find(ozel.begin(), ozel.end(), kimlik) == ozel.end()) return;
  try {
    uygulama.olaylar.yay("menu", kimlik);
  } catch (const std::exception& e) {
    uygulama.gunluge("menu", Duzey::Uyari, "menu olayi gonderilemedi (" + kimlik + "): " + e.what());
  }
}

}  // namespace tomril
