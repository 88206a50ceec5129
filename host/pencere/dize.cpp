#include "pencere/dize.h"

#include <glib.h>

namespace tomril {
namespace {

std::string gecerli_utf8(const std::string& baytlar) {
  gchar* metin = g_utf8_make_valid(baytlar.data(), static_cast<gssize>(baytlar.size()));
  std::string sonuc = metin;
  g_free(metin);
  return sonuc;
}

}  // namespace

nlohmann::json dize(const PanelYaniti& yanit) {
  switch (yanit.tur) {
    case PanelYaniti::Tur::Iptal:
      return nullptr;
    case PanelYaniti::Tur::Yol:
      return gecerli_utf8(yanit.deger);
    case PanelYaniti::Tur::Adres: {
      // GLib refuses anything that is not a file: URL, fragments, escaped '/' and NUL; it hands back
      // the host so only the local ones are taken.
      gchar* makine = nullptr;
      gchar* yol = g_filename_from_uri(yanit.deger.c_str(), &makine, nullptr);
      if (yol == nullptr) return nullptr;
      bool yerel = makine == nullptr || makine[0] == '\0' || g_ascii_strcasecmp(makine, "localhost") == 0;
      std::string baytlar = yol;
      g_free(yol);
      g_free(makine);
      if (!yerel) return nullptr;
      return gecerli_utf8(baytlar);
    }
  }
  return nullptr;
}

}  // namespace tomril
