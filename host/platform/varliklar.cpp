#include "platform/varliklar.h"

#include <gio/gio.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

extern "C" {
GResource* tomril_kaynak_get_resource(void);
void tomril_kaynak_register_resource(void);
}

namespace tomril {
namespace {

void kaydet() {
  static std::once_flag bir_kez;
  std::call_once(bir_kez, [] { tomril_kaynak_register_resource(); });
}

std::string icerik_turu(const std::string& yol) {
  static const std::pair<const char*, const char*> turler[] = {
      {".html", "text/html; charset=utf-8"},  {".js", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},    {".json", "application/json"},
      {".svg", "image/svg+xml"},              {".png", "image/png"},
      {".ico", "image/x-icon"},               {".woff2", "font/woff2"},
      {".woff", "font/woff"},                 {".ttf", "font/ttf"},
      {".txt", "text/plain; charset=utf-8"},
  };
  for (auto& [uzanti, tur] : turler) {
    std::string u = uzanti;
    if (yol.size() >= u.size() && yol.compare(yol.size() - u.size(), u.size(), u) == 0) return tur;
  }
  return "application/octet-stream";
}

// A developer's built UI folder named by TOMRIL_ARAYUZ_DIZINI replaces the embedded copy, so a UI
// change can be tried without rebuilding the executable. Unset in every shipped run.
std::optional<std::string> klasordeki_dosya(const std::string& dizin, const std::string& ad) {
  std::ifstream dosya(dizin + ad, std::ios::binary);
  if (!dosya) return std::nullopt;
  std::ostringstream icerik;
  icerik << dosya.rdbuf();
  return icerik.str();
}

// A path whose last segment has no extension is one of the application's own locations ("/kisi/...",
// "/katalog"): the entry document answers it, so a reload or a deep link opens the UI there. A missing
// file ("/yok.js") stays missing.
bool uygulama_yolu(const std::string& yol) {
  auto son = yol.substr(yol.rfind('/') + 1);
  return son.find('.') == std::string::npos;
}

}  // namespace

std::optional<std::string> gomulu_dosya(const std::string& ad) {
  kaydet();
  std::string yol = "/tomril/" + ad;
  GBytes* veri = g_resources_lookup_data(yol.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  if (veri == nullptr) return std::nullopt;
  gsize boyut = 0;
  auto* bas = static_cast<const char*>(g_bytes_get_data(veri, &boyut));
  std::string icerik(bas, boyut);
  g_bytes_unref(veri);
  return icerik;
}

std::optional<Varlik> arayuz_varligi(const std::string& yol) {
  std::string ad = (yol.empty() || yol == "/" || uygulama_yolu(yol)) ? "/index.html" : yol;
  // Resource lookups take the path literally; anything that could climb out is simply not found.
  if (ad.find("..") != std::string::npos || ad.find("//") != std::string::npos) return std::nullopt;
  const char* dizin = std::getenv("TOMRIL_ARAYUZ_DIZINI");
  auto icerik = (dizin != nullptr && dizin[0] != '\0') ? klasordeki_dosya(dizin, ad) : gomulu_dosya("arayuz" + ad);
  if (!icerik) return std::nullopt;
  return Varlik{std::move(*icerik), icerik_turu(ad)};
}

std::string icerik_guvenligi(const std::string& koken) {
  return "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data: asset: " + koken +
         "; font-src 'self' data:; connect-src 'self' ipc: " + koken +
         "; object-src 'none'; base-uri 'self'; form-action 'none'; frame-ancestors 'none'";
}

}  // namespace tomril
