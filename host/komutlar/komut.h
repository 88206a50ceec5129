// Types shared by the dispatcher and every command module.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "komutlar/satir_listesi.h"

namespace tomril {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;
class Uygulama;

// A command's result, held as JSON text: large results (query rows) can be written straight into
// text, and members keep the order the command gave them.
class Deger {
 public:
  Deger(std::nullptr_t) : metin_("null") {}
  Deger(const json& j) : metin_(j.dump()) {}
  Deger(const ordered_json& j) : metin_(j.dump()) {}
  // `metin` must already be one valid JSON value.
  static Deger json_metni(std::string metin) {
    Deger d(nullptr);
    d.metin_ = std::move(metin);
    return d;
  }
  const std::string& metin() const { return metin_; }

 private:
  std::string metin_;
};

// Where a command runs: S one at a time in arrival order on the command thread, A on the worker pool.
enum class Calisma { S, A };

// Argument types as the bridge sees them (JSON types plus the channel token). SatirListesi is an array
// of arrays read flat from the body (see satir_listesi.h); the body reaches it through Baglam.
enum class Tur { Metin, Mantiksal, Tamsayi, Sayi, Dizi, Nesne, Kanal, SatirListesi };

struct Uye {
  std::string ad;
  Tur tur;
};

// One declared argument. A Nesne with `uyeler` is a strict options object: unknown, duplicated or
// mistyped members are refused before the command body runs.
struct Parametre {
  std::string anahtar;
  Tur tur;
  bool secimli = false;
  std::vector<Uye> uyeler = {};
};

// Host -> UI message stream of one call. Messages reach the UI exactly once, in order, then the end mark.
class Kanal {
 public:
  virtual ~Kanal() = default;
  virtual void gonder(const json& mesaj) = 0;
  virtual void kapat() = 0;
};

// What a command body receives besides its arguments.
struct Baglam {
  Uygulama& uygulama;
  std::shared_ptr<Kanal> kanal;  // set only for commands that declare a Kanal argument
  const std::map<std::string, SatirListesi>* satir_listeleri = nullptr;

  // The row list argument `ad`, or nullptr when the call left it out or gave null.
  const SatirListesi* satir_listesi(const std::string& ad) const {
    if (satir_listeleri == nullptr) return nullptr;
    auto it = satir_listeleri->find(ad);
    return it == satir_listeleri->end() ? nullptr : &it->second;
  }
};

// A command's failure: the text crosses the bridge unchanged ("kod: ayrinti").
class KomutHatasi : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Govde = std::function<Deger(const json& argumanlar, Baglam& baglam)>;

struct Komut {
  std::string ad;
  Calisma calisma;
  std::vector<Parametre> parametreler;
  Govde govde;
};

}  // namespace tomril
