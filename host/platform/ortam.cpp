#include "platform/ortam.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "yol/utf8.h"

namespace tomril {

std::optional<std::string> GercekOrtam::degisken(const std::string& ad) const {
  const char* deger = std::getenv(ad.c_str());
  if (deger == nullptr) return std::nullopt;
  std::string metin = deger;
  // A value that is not text cannot name a path we could report back; treat it as absent.
  if (!gecerli_utf8(metin)) return std::nullopt;
  return metin;
}

PlatformTuru GercekOrtam::platform() const {
#if defined(__APPLE__)
  return PlatformTuru::MacOS;
#elif defined(_WIN32)
  return PlatformTuru::Windows;
#else
  return PlatformTuru::Diger;
#endif
}

std::string GercekOrtam::program_yolu() const {
  std::error_code hata;
  auto yol = std::filesystem::read_symlink("/proc/self/exe", hata);
  if (hata) throw std::runtime_error(hata.message());
  return yol.string();
}

const Ortam& gercek_ortam() {
  static const GercekOrtam ortam;
  return ortam;
}

std::string DenemeOrtam::program_yolu() const {
  if (!program) throw std::runtime_error("program yolu yok");
  return *program;
}

}  // namespace tomril
