#include <gio/gio.h>

#include <stdexcept>

#include "platform/acici.h"

namespace tomril {
namespace {

void uri_ac(const std::string& uri) {
  GError* hata = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &hata)) {
    std::string metin = hata ? hata->message : "bilinmeyen hata";
    g_clear_error(&hata);
    throw std::runtime_error(metin);
  }
}

std::string dosya_uri(const std::string& yol) {
  GFile* dosya = g_file_new_for_path(yol.c_str());
  char* uri = g_file_get_uri(dosya);
  std::string sonuc = uri;
  g_free(uri);
  g_object_unref(dosya);
  return sonuc;
}

}  // namespace

void GioAcici::adres_ac(const std::string& url) { uri_ac(url); }

void GioAcici::ac(const std::string& yol) { uri_ac(dosya_uri(yol)); }

void GioAcici::goster(const std::string& yol) {
  GError* hata = nullptr;
  GDBusConnection* baglanti = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &hata);
  if (baglanti != nullptr) {
    const gchar* uriler[] = {nullptr, nullptr};
    std::string uri = dosya_uri(yol);
    uriler[0] = uri.c_str();
    GVariant* yanit = g_dbus_connection_call_sync(
        baglanti, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uriler, ""), nullptr,
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &hata);
    g_object_unref(baglanti);
    if (yanit != nullptr) {
      g_variant_unref(yanit);
      return;
    }
  }
  g_clear_error(&hata);
  // No file manager on the bus: open the containing folder instead.
  GFile* dosya = g_file_new_for_path(yol.c_str());
  GFile* ust = g_file_get_parent(dosya);
  char* ust_yol = ust ? g_file_get_path(ust) : nullptr;
  std::string klasor = ust_yol ? ust_yol : yol;
  g_free(ust_yol);
  if (ust) g_object_unref(ust);
  g_object_unref(dosya);
  ac(klasor);
}

}  // namespace tomril
