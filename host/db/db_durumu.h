// The named database connections shared by the storage commands.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "komutlar/komut.h"

namespace tomril {

struct SqliteKapatici {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteBaglantisi = std::unique_ptr<sqlite3, SqliteKapatici>;

// One registered connection. The connection is owned here and closed with the entry, which also
// makes SQLite roll back a transaction still open on it.
struct Baglanti {
  std::optional<std::string> islem;  // handle of the transaction begun and not yet ended
  SqliteBaglantisi db;
};

inline constexpr const char* kKilitZehirli = "kilit-zehirlendi: baglanti haritasi kullanilamaz durumda";

class DbDurumu {
 public:
  // Handle numbers: taken before the lock, never reused within one process.
  std::atomic<std::uint64_t> islem_sayaci{0};

  // Runs `is` with the connection map under the one storage lock. Expected failures are KomutHatasi
  // and leave the map consistent; any other exception escaping while the lock is held means the map
  // may be half-changed, so the lock is poisoned and every later storage call is refused.
  template <class F>
  auto kilitli(F&& is) -> decltype(is(std::declval<std::unordered_map<std::string, Baglanti>&>())) {
    std::unique_lock<std::mutex> k(kilit_);
    if (zehirli_) {
      k.unlock();
      throw KomutHatasi(kKilitZehirli);
    }
    try {
      return is(baglantilar_);
    } catch (const KomutHatasi&) {
      throw;
    } catch (...) {
      zehirli_ = true;
      throw;
    }
  }

 private:
  std::mutex kilit_;
  bool zehirli_ = false;
  std::unordered_map<std::string, Baglanti> baglantilar_;
};

}  // namespace tomril
