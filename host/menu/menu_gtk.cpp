#include "menu/menu_gtk.h"

#include <gtk/gtk.h>

#include <set>

#include "calistir/uygulama.h"
#include "menu/menu.h"

namespace tomril {
namespace {

struct Secim {
  Uygulama* uygulama;
  std::function<void(const std::string&)>* standart;
  MenuOgesi oge;
};

const std::set<std::string> kYalnizGosterilen = {"geri-al", "yinele", "kes", "kopyala", "yapistir", "tumunu-sec"};

}  // namespace

GtkWidget* menu_cubugu(Uygulama& uygulama, GtkAccelGroup* hizlandiricilar,
                       std::function<void(const std::string& eylem)> standart) {
  // Lives as long as the menu bar.
  auto* eylem = new std::function<void(const std::string&)>(std::move(standart));
  GtkWidget* cubuk = gtk_menu_bar_new();
  g_object_set_data_full(G_OBJECT(cubuk), "tomril-standart", eylem,
                         [](gpointer p) { delete static_cast<std::function<void(const std::string&)>*>(p); });

  for (const AltMenu& alt : kur()) {
    GtkWidget* baslik = gtk_menu_item_new_with_label(alt.baslik.c_str());
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(menu), hizlandiricilar);
    for (const MenuOgesi& o : alt.ogeler) {
      if (o.tur == MenuOgesi::Tur::Ayirac) {
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
        continue;
      }
      GtkWidget* oge = gtk_menu_item_new_with_label(o.metin.c_str());
      gtk_widget_set_name(oge, o.kimlik.c_str());
      gtk_widget_set_sensitive(oge, o.etkin);
      if (!o.hizlandirici.empty()) {
        guint tus = 0;
        GdkModifierType ek{};
        gtk_accelerator_parse(o.hizlandirici.c_str(), &tus, &ek);
        if (o.tur == MenuOgesi::Tur::Standart && kYalnizGosterilen.count(o.kimlik))
          gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(oge))), tus, ek);
        else
          gtk_widget_add_accelerator(oge, "activate", hizlandiricilar, tus, ek, GTK_ACCEL_VISIBLE);
      }
      g_signal_connect_data(
          oge, "activate", G_CALLBACK((+[](GtkMenuItem*, gpointer veri) {
            auto* s = static_cast<Secim*>(veri);
            if (s->oge.tur == MenuOgesi::Tur::Standart) (*s->standart)(s->oge.kimlik);
            olay(*s->uygulama, s->oge.kimlik);
          })),
          new Secim{&uygulama, eylem, o}, [](gpointer veri, GClosure*) { delete static_cast<Secim*>(veri); },
          G_CONNECT_DEFAULT);
      gtk_menu_shell_append(GTK_MENU_SHELL(menu), oge);
    }
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(baslik), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(cubuk), baslik);
  }
  return cubuk;
}

}  // namespace tomril
