// Moving the vault file to a folder of the user's choice and back to the data folder, as one guarded
// operation: copy under a write lock, verify, seal the old file, point the marker, commit; anything
// failing before the commit leaves the old file as the vault and removes the copy.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "db/db_durumu.h"
#include "komutlar/komut.h"
#include "tani/gunluk.h"
#include "yol/yol.h"

namespace tomril::tasima {

inline constexpr const char* kYazmaDenemesi = ".tomril-yazma-denemesi";
inline constexpr const char* kMuhurHatasi = "kasa-tasindi: kasa baska bir yere tasindi";

struct TasimaReddi {
  std::string kod;
  std::string ileti;
};

struct TasimaSonucu {
  std::string yeni_yol;
  bool eski_silinemedi = false;
};

// The canonical path, or `yol` unchanged when it cannot be resolved.
std::string kanonik(const std::string& yol);

// HOME, else USERPROFILE, else empty (then no sync root matches).
std::string ev_dizini(const Ortam& ortam);

// The name of the sync service whose folder under `ev` holds `klasor` (links resolved), if any.
std::optional<std::string> esitleme_kokunde_mi(const std::string& klasor, const std::string& ev);

// Whether the vault may move into the folder `hedef`; the first failing check wins.
std::optional<TasimaReddi> tasima_denetle(const KasaKonumu& konum, const std::string& hedef, const std::string& ev);

// Rows of `tablo` (a name from a fixed list); throws std::runtime_error with SQLite's message.
std::int64_t sayim(sqlite3* db, const std::string& tablo);

// Checks the copy against the source; throws KomutHatasi "tasima-dogrulanamadi: ...".
using Dogrulama = std::function<void(sqlite3* kaynak, sqlite3* kopya)>;
void standart_dogrulama(sqlite3* kaynak, sqlite3* kopya);

using Kaydedici = std::function<void(Duzey, const std::string&)>;

// Deletes the vault file and its -wal and -shm companions. Missing files are fine; any other
// failure is logged as a warning and makes the result false, and the remaining files are still tried.
bool dosyalari_sil(const std::string& yol, const Kaydedici& kaydet);

struct TasimaIstegi {
  std::string kasa;   // the vault file now
  std::string hedef;  // the file the vault becomes
  std::string dizin;  // the data folder holding the marker
  bool isaret_yaz = true;  // true: the marker names `hedef`; false: the marker is removed
  Dogrulama dogrula = standart_dogrulama;
  // Tests only: sees the connection that holds the write lock right after it took it.
  std::function<void(sqlite3*)> kilit_baglantisi_kancasi;
};

// The move itself, against the UI's open connection `kasa` in `durum`. Throws KomutHatasi.
TasimaSonucu tasi(DbDurumu& durum, const TasimaIstegi& istek, const Kaydedici& kaydet);

}  // namespace tomril::tasima

namespace tomril {
std::vector<Komut> tasima_komutlari();
}  // namespace tomril
