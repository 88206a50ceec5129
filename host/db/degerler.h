// The one loss-free mapping between JSON values and SQL values. Whatever cannot cross exactly is
// refused with a named error instead of being rounded, encoded or guessed.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "komutlar/komut.h"
#include "komutlar/satir_listesi.h"

namespace tomril {

// The largest integer a JavaScript number holds exactly.
inline constexpr std::int64_t kGuvenliTamsayi = 9007199254740991;  // 2^53 - 1

// One parameter ready to bind. `metin` points into the JSON argument, which outlives the statement.
struct SqlParametre {
  enum class Tur { Bos, Tamsayi, Gercek, Metin } tur = Tur::Bos;
  std::int64_t tamsayi = 0;
  double gercek = 0;
  std::string_view metin;
};

// Maps the JSON value at 1-based position `sira`; throws KomutHatasi with the refusal text.
SqlParametre parametreyi_esle(const json& deger, size_t sira);
// The same for one element of a row list read flat; a text points into `metin`, the element's text.
SqlParametre parametreyi_esle(const DuzDeger& deger, std::string_view metin, size_t sira);

// Binds the mapped parameters in order after checking that the statement expects exactly as many.
void parametreleri_bagla(sqlite3* db, sqlite3_stmt* ifade, const SqlParametre* parametreler, size_t adet);

// Steps `ifade` to its end and returns the rows as a JSON array of row objects: members in ascending
// byte order of the column name, the later of two equal names winning. The first refused value (or
// SQLite error) throws and no rows are returned.
std::string satirlari_yaz(sqlite3* db, sqlite3_stmt* ifade);


// SQLite's own message for the connection's last error.
std::string sqlite_mesaji(sqlite3* db);

}  // namespace tomril
