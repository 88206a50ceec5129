// The application menu: six submenus with Turkish titles. Custom items only name themselves; the UI
// decides what they do when the `menu` event reaches it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tomril {

class Uygulama;

struct MenuOgesi {
  enum class Tur { Ozel, Standart, Ayirac };
  Tur tur = Tur::Ayirac;
  std::string kimlik;        // custom items: the id sent with the event; standard ones: the action
  std::string metin;
  std::string hizlandirici;  // GTK accelerator notation ("<Primary>t"); empty for none
  bool etkin = true;
};

struct AltMenu {
  std::string baslik;
  std::vector<MenuOgesi> ogeler;
};

// One enabled custom item.
MenuOgesi oge(const std::string& kimlik, const std::string& metin, std::optional<std::string> hizlandirici);

// The menu, submenus left to right. Standard items without a meaning on Linux (services, hiding the
// application, showing all) are left out; every custom item and id is there.
std::vector<AltMenu> kur();

// The twelve ids that raise the `menu` event.
const std::vector<std::string>& ozel_kimlikler();

// A menu choice: a custom id is emitted to the UI as the `menu` event; standard and unknown ids are
// ignored. A failed emit is logged as a warning and otherwise dropped.
void olay(Uygulama& uygulama, const std::string& kimlik);

}  // namespace tomril
