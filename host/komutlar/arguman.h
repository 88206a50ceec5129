// Parsing of a call's argument object and its strict conversion against the command's declaration.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "komutlar/komut.h"
#include "komutlar/satir_listesi.h"

namespace tomril {

// A parsed argument object. JSON parsers keep only the last of two equal member names, so the
// duplicates are recorded while parsing (as JSON pointers) for the strict options objects.
struct Cagri {
  json argumanlar = json::object();
  std::set<std::string> yinelenenler;
  // The arguments the command declares as row lists (Tur::SatirListesi), when the body gave an array:
  // read flat instead of into `argumanlar`, which then has no member of that name.
  std::map<std::string, SatirListesi> satir_listeleri;
};

class GecersizJson : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Arrays and objects nested deeper than this are refused while parsing: no argument of any command
// comes near it, and an unbounded depth only costs time and memory.
inline constexpr size_t kEnCokDerinlik = 64;

// An empty text is an empty argument object. Malformed JSON (invalid UTF-8 in a text included), or
// JSON nested deeper than kEnCokDerinlik, throws GecersizJson at once. `komut`, when known, names the
// top-level members to read as row lists.
//
// A number written without a fraction or exponent is an integer; one beyond the 64-bit range cannot
// be held as such, and the parser would round it into a double. It is kept instead as a binary value
// of subtype kBuyukTamsayi holding its text, so that whoever takes the value refuses it by name:
// every type check of the bridge fails on a binary value, and the value mapping names it.
Cagri cagriyi_coz(const std::string& metin, const Komut* komut = nullptr);

inline constexpr std::uint8_t kBuyukTamsayi = 0x74;
// The digits of such an integer, or nullopt when `deger` is not one.
std::optional<std::string> buyuk_tamsayi(const json& deger);

// Checks every declared argument; throws KomutHatasi naming the command and the key.
void argumanlari_dogrula(const Komut& komut, const Cagri& cagri);

}  // namespace tomril
