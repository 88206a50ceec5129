// The embedded gateway contract (ag-adresleri.json): provider API roots and the browser pages.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tomril {

struct SozlesmeSaglayici {
  std::string ad, kok, anahtar_basligi, anahtar_onek;
  std::vector<std::pair<std::string, std::string>> ek_basliklar;
  std::string anahtar_sayfasi;
};

struct SozlesmeChatgpt {
  std::string ad, kok, giris_koku;
};

struct Sozlesme {
  std::vector<SozlesmeSaglayici> saglayicilar;
  SozlesmeChatgpt chatgpt;
  // The browser opener's scope: the browser addresses, then the providers' key pages.
  std::vector<std::string> tarayici_kapsami;
};

// Throws std::runtime_error when the text is not a valid contract.
Sozlesme sozlesmeyi_coz(const std::string& metin);

}  // namespace tomril
