// Where the vault and its companions live: the single place that turns the environment, the
// location marker and the program's own place into paths.
//
// Inputs, in order of precedence: TOMRIL_KASA (names the vault file for one run), the marker
// kasa-yeri.json in the data folder (written when the user moves the vault), the platform data
// folder. Nothing is cached; every call resolves again.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/dosya.h"
#include "platform/ortam.h"

namespace tomril {

inline constexpr const char* kKasaDosyasi = "kasa.db";
inline constexpr const char* kIsaretDosyasi = "kasa-yeri.json";
inline constexpr const char* kGeciciUzanti = ".gecici";
inline constexpr const char* kYedeklerDizini = "yedekler";
inline constexpr const char* kCekirdekDosyasi = "cekirdek.db";

char ayirici(PlatformTuru platform);

// Drops every trailing separator of `taban`, then appends separator + segment for each segment.
// A base made only of separators becomes empty, so the result starts with the separator.
std::string birlestir(std::string taban, char ayirici, const std::vector<std::string>& parcalar);

// The text before the last separator ('/', on Windows '/' or '\'); that separator itself when it is
// the first character; "." when there is none.
std::string dizin_adi(const std::string& yol, PlatformTuru platform);

// HOME (an empty value counts), else USERPROFILE; else "ev-dizini-bulunamadi".
std::string ev_dizini(const Ortam& ortam);

// macOS: ~/Library/Application Support/Tomril; Windows: %APPDATA% (or ~\AppData\Roaming)\Tomril;
// elsewhere: $XDG_DATA_HOME (or ~/.local/share)/tomril. An empty or relative XDG_DATA_HOME is
// ignored, as the XDG base directory rules require.
std::string platform_veri_dizini(const Ortam& ortam);

// The folder of this run: TOMRIL_KASA's folder when it is set and non-empty, else the platform's.
std::string veri_dizini(const Ortam& ortam);

// The vault path without the marker: TOMRIL_KASA when set and non-empty, else <data folder>/kasa.db.
std::string kasa_yolu(const Ortam& ortam);

struct KasaKonumu {
  std::string kasa;   // the vault file
  std::string dizin;  // holds the marker and the backups for this location
  bool isaretli = false;
  bool ortam_ezmesi = false;
};

// Resolution with TOMRIL_KASA first, then the marker. Throws KomutHatasi with the coded texts
// "kasa-isareti-bozuk" and "kasa-bulunamadi" (and "ev-dizini-bulunamadi").
KasaKonumu kasa_konumu_varsayilan(const Ortam& ortam, const Dosya& dosya);

bool mutlak_mi(const std::string& yol, PlatformTuru platform);

// Decodes the marker's text and returns the vault path it names; throws "kasa-isareti-bozuk: ...".
std::string isareti_coz(const std::string& metin, const std::string& isaret, PlatformTuru platform);

// Writes {"kasa":…,"surum":1} to the temporary file in `dizin` and renames it over the marker, so a
// reader sees the old marker or the new one, never half of one. Throws "isaret-yazilamadi: ...".
void isaret_yaz(const std::string& dizin, const std::string& kasa, PlatformTuru platform = PlatformTuru::Diger);

// Deletes the marker in `dizin`; a missing marker is success. Throws "isaret-silinemedi: ...".
void isaret_sil(const std::string& dizin, PlatformTuru platform = PlatformTuru::Diger);

// The resolved vault path. A vault not found through the marker gets its folder created; the folder
// of a marked vault never is, so a vault on an unmounted disk is reported missing, not recreated.
std::string yol_kasa(const Ortam& ortam, const Dosya& dosya);

// <data folder of this run>/yedekler, created when missing. Backups stay in the data folder when the
// marker moved the vault; only TOMRIL_KASA moves them along.
std::string yol_yedekler(const Ortam& ortam);

// The folder of the program's resources (cekirdek.db, eklenti/):
//   1. TOMRIL_KAYNAKLAR when set and non-empty (tests and unusual installations);
//   2. <folder of the executable>/kaynaklar when that folder exists: the build tree counts as an
//      installation, its core dataset is written to build/kaynaklar/cekirdek.db;
//   3. otherwise <folder of the executable>/../share/tomril, the installed layout (/usr/bin/tomril
//      with /usr/share/tomril).
// Throws std::runtime_error when the executable's place cannot be found.
std::string kaynak_dizini(const Ortam& ortam);

// <resources>/cekirdek.db, which must be a regular file. Throws "cekirdek-cozulemedi" or
// "cekirdek-bulunamadi". Bytes that are not UTF-8 are replaced in the returned text.
std::string yol_cekirdek(const Ortam& ortam);

// Creates `yol` and its missing ancestors (mode 0777 before the umask). An existing folder, or a link
// to one, is fine. Throws std::runtime_error with the system's text.
void dizin_kur(const std::string& yol);

}  // namespace tomril
