// The backups folder on the host side: listing, deleting one backup, revealing the folder, clearing
// the return preparation and moving migration backups of older versions into the folder. Taking
// backups and returning to one are the UI's work (VACUUM INTO on its own connection).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "komutlar/komut.h"

namespace tomril {

inline constexpr const char* kDonusHazirligi = ".donus-hazirlik.db";

struct YedekDosyasi {
  std::string ad;
  std::uint64_t boyut = 0;
};

// Regular files (links and folders skipped) with UTF-8 names not starting with ".", by name in
// descending byte order; a file whose size cannot be read is listed with 0. A file with a backup's
// name is left out unless it is a finished backup (see yedek_durumu). A missing folder is an empty
// list; "yedekler-okunamadi" otherwise.
std::vector<YedekDosyasi> listele(const std::string& dizin);

// A backup is written under this hidden name in the backups folder and takes its own name only once
// complete, so that a copy cut short (the process killed, the disk full) is never offered.
std::string yarim_adi(const std::string& ad);

// Gives the finished copy `yarim_adi(ad)` its name `ad` (checked as for deleting), after flushing it
// to disk; never replaces a file already under that name.
void tamamla(const std::string& dizin, const std::string& ad);

enum class YedekDurumu {
  Bitmis,     // a whole SQLite file that opens read-only
  Bitmemis,   // cut short: a hot journal beside it, shorter than its header says, or not a database
  Okunamadi,  // could not be judged (no permission, for instance)
};
YedekDurumu yedek_durumu(const std::string& yol);

// Removes what unfinished backups left: hidden copies under their temporary name with their
// journals, files under a backup's name that are certainly unfinished (with their journals), and
// journals without their file. Returns how many files went.
size_t yarim_yedekleri_sil(const std::string& dizin);

// Whether `ad` may name a backup to delete: "kasa-…​.db", no separator, no "..", no NUL.
bool yedek_adi_gecerli(const std::string& ad);

// Deletes one backup. The name is checked before anything touches the disk, and the file itself is
// unlinked (a link is removed, never what it points to), so nothing outside `dizin` can go.
void sil(const std::string& dizin, const std::string& ad);

// Removes the preparation file and its -journal, -wal and -shm companions; missing ones are fine.
void donus_hazirligini_sil_dizinde(const std::string& dizin);

// "kasa.db.sema{N}-{YYYYMMDD}-{HHMM}.yedek" -> "kasa-{YYYYMMDD}-{HHMM}00-goc-sema{N}.db".
std::optional<std::string> eski_ad(const std::string& ad);

// Moves every old migration backup of `veri` into `yedekler` (created on the first one) under its
// new name, leaving those whose new name is taken. Rename failures go to `uyar` and the loop goes
// on. Returns the number moved; a data folder that cannot be read moves nothing.
size_t eski_goc_yedeklerini_tasi_dizinde(const std::string& veri, const std::string& yedekler,
                                         const std::function<void(const std::string&)>& uyar);

std::vector<Komut> yedek_komutlari();

}  // namespace tomril
