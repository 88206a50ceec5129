// Files embedded in the executable at build time (compressed): the built UI under "arayuz/" and
// the gateway contract.
#pragma once

#include <optional>
#include <string>

namespace tomril {

struct Varlik {
  std::string icerik;
  std::string tur;  // Content-Type
};

// A UI asset by its URL path ("/" is the entry document); nullopt when there is none.
std::optional<Varlik> arayuz_varligi(const std::string& yol);

// Any embedded file by its name under the resource root ("ag-adresleri.json"); nullopt when absent.
std::optional<std::string> gomulu_dosya(const std::string& ad);

// The Content-Security-Policy of the UI document; `koken` is the origin that serves assets and calls.
std::string icerik_guvenligi(const std::string& koken);

}  // namespace tomril
