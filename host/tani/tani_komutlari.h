// Diagnostics: the UI's log entries, system information and the log file's place.
#pragma once

#include <string>
#include <vector>

#include "komutlar/komut.h"
#include "platform/ortam.h"

namespace tomril {

std::vector<Komut> tani_komutlari();

// The log folder: $XDG_STATE_HOME (or ~/.local/state) joined with the application identifier.
// Throws std::runtime_error when neither variable gives a folder.
std::string gunluk_dizini(const Ortam& ortam = gercek_ortam());
std::string gunluk_dosyasi(const Ortam& ortam = gercek_ortam());  // gunluk_dizini()/Tomril.log

// The first `sinir` Unicode code points of a valid UTF-8 text.
std::string kod_noktasiyla_kes(const std::string& metin, size_t sinir);

// The system's name and version from an os-release file, or "bilinmiyor".
std::string os_surumu(const std::string& os_release_yolu);

}  // namespace tomril
