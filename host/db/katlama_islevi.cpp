#include "db/katlama_islevi.h"

#include <array>
#include <string_view>

namespace tomril {
namespace {

struct Girdi {
  std::string_view kaynak;  // the character in UTF-8
  std::string_view hedef;
};

// The UI's table without its ASCII entries (`I` is folded with A-Z, `i` stays). Every entry starts
// with a lead byte (C3, C4, C5 or E1), never a continuation byte, so a match cannot begin inside
// another character.
constexpr std::array<Girdi, 34> kTablo{{
    {"ç", "c"}, {"Ç", "c"}, {"ğ", "g"}, {"Ğ", "g"}, {"ı", "i"}, {"İ", "i"},
    {"ö", "o"}, {"Ö", "o"}, {"ş", "s"}, {"Ş", "s"}, {"ü", "u"}, {"Ü", "u"}, {"â", "a"},
    {"Â", "a"}, {"î", "i"}, {"Î", "i"}, {"û", "u"}, {"Û", "u"}, {"ø", "o"}, {"Ø", "o"},
    {"ł", "l"}, {"Ł", "l"}, {"æ", "ae"}, {"Æ", "ae"}, {"œ", "oe"}, {"Œ", "oe"}, {"ß", "ss"},
    {"ẞ", "ss"}, {"đ", "d"}, {"Đ", "d"}, {"ð", "d"}, {"Ð", "d"}, {"þ", "th"}, {"Þ", "th"},
}};

// Writes the fold of `metin` to `hedef`, which needs room for `metin.size()` bytes: no replacement is
// longer than the character it replaces. Returns the length written.
size_t katla_yaz(std::string_view metin, char* hedef) {
  size_t n = 0;
  for (size_t i = 0; i < metin.size();) {
    const auto bayt = static_cast<unsigned char>(metin[i]);
    if (bayt < 0x80) {
      hedef[n++] = bayt >= 'A' && bayt <= 'Z' ? static_cast<char>(bayt - 'A' + 'a') : static_cast<char>(bayt);
      ++i;
      continue;
    }
    bool bulundu = false;
    if (bayt == 0xC3 || bayt == 0xC4 || bayt == 0xC5 || bayt == 0xE1) {
      for (const Girdi& g : kTablo) {
        if (metin.compare(i, g.kaynak.size(), g.kaynak) == 0) {
          for (char c : g.hedef) hedef[n++] = c;
          i += g.kaynak.size();
          bulundu = true;
          break;
        }
      }
    }
    if (!bulundu) {
      hedef[n++] = static_cast<char>(bayt);
      ++i;
    }
  }
  return n;
}

void islev(sqlite3_context* baglam, int, sqlite3_value** degerler) {
  const int tur = sqlite3_value_type(degerler[0]);
  if (tur == SQLITE_NULL) {
    sqlite3_result_null(baglam);
    return;
  }
  const auto* metin = reinterpret_cast<const char*>(sqlite3_value_text(degerler[0]));
  if (metin == nullptr) {
    sqlite3_result_error_nomem(baglam);
    return;
  }
  const std::string_view girdi(metin, static_cast<size_t>(sqlite3_value_bytes(degerler[0])));
  // Most text is already folded (lower-case ASCII): hand such a text value back without copying.
  bool degisir = false;
  for (char c : girdi) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 || (b >= 'A' && b <= 'Z')) {
      degisir = true;
      break;
    }
  }
  if (!degisir && tur == SQLITE_TEXT) {
    sqlite3_result_value(baglam, degerler[0]);
    return;
  }
  auto* hedef = static_cast<char*>(sqlite3_malloc64(girdi.size() + 1));
  if (hedef == nullptr) {
    sqlite3_result_error_nomem(baglam);
    return;
  }
  sqlite3_result_text64(baglam, hedef, katla_yaz(girdi, hedef), sqlite3_free, SQLITE_UTF8);
}

}  // namespace

int katlama_islevini_kaydet(sqlite3* db) {
  return sqlite3_create_function_v2(db, "metin_katla", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                    nullptr, islev, nullptr, nullptr, nullptr);
}

}  // namespace tomril
