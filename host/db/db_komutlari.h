// The storage bridge: named SQLite connections, statements, transactions under handles and restore.
// Every operation below takes the one storage lock of DbDurumu for its whole run (opening takes it
// only to register the new connection; restore opens its source before taking it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "db/db_durumu.h"
#include "komutlar/komut.h"

namespace tomril {

std::vector<Komut> db_komutlari();

// Receives the warnings about transactions left open and rolled back.
using Uyarici = std::function<void(const std::string&)>;

// `secenekler` is null or an options object already checked by the dispatcher.
// `baglantiyi_coz`, for callers already inside `DbDurumu::kilitli`: a connection name without an open
// transaction, or the handle of an open one; "bilinmeyen-baglanti", "islem-disi-erisim" or
// "gecersiz-tutamac" otherwise.
sqlite3* baglantiyi_coz(std::unordered_map<std::string, Baglanti>& harita, const std::string& ad);

void db_ac(DbDurumu& durum, const std::string& ad, const std::string& yol, const json& secenekler);
void db_kapat(DbDurumu& durum, const std::string& ad, const Uyarici& uyar);
// Rows as JSON text (an array of row objects).
std::string db_sorgula(DbDurumu& durum, const std::string& ad, const std::string& sql, const json& parametreler);
std::int64_t db_calistir(DbDurumu& durum, const std::string& ad, const std::string& sql, const json& parametreler);
// `liste` is null when the call left it out (or gave null): nothing runs.
std::int64_t db_calistir_coklu(DbDurumu& durum, const std::string& ad, const std::string& sql,
                               const SatirListesi* liste);
std::string db_islem_basla(DbDurumu& durum, const std::string& ad, const Uyarici& uyar);
void db_islem_bitir(DbDurumu& durum, const std::string& tutamac, bool isle);
void db_geri_yukle(DbDurumu& durum, const std::string& ad, const std::string& kaynak);

}  // namespace tomril
