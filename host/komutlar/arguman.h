// Parsing of a call's argument object and its strict conversion against the command's declaration.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "komutlar/komut.h"

namespace tomril {

// A parsed argument object. JSON parsers keep only the last of two equal member names, so the
// duplicates are recorded while parsing (as JSON pointers) for the strict options objects.
struct Cagri {
  json argumanlar = json::object();
  std::set<std::string> yinelenenler;
};

class GecersizJson : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An empty text is an empty argument object. Malformed JSON throws GecersizJson.
Cagri cagriyi_coz(std::string_view metin);

// Checks every declared argument; throws KomutHatasi naming the command and the key.
void argumanlari_dogrula(const Komut& komut, const Cagri& cagri);

}  // namespace tomril
