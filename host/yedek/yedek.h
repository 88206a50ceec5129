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
// descending byte order. A missing folder is an empty list; "yedekler-okunamadi" otherwise.
std::vector<YedekDosyasi> listele(const std::string& dizin);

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
