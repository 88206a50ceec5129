// The one entry point of every call from the UI, whichever transport carried it.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "komutlar/arguman.h"
#include "komutlar/is_kuyrugu.h"
#include "komutlar/komut.h"

namespace tomril {

struct Sonuc {
  bool basarili = false;
  std::string deger = "null";      // the result as JSON text when basarili
  std::string hata;                // the error text otherwise
  std::optional<json> parcalar;    // channel messages collected when the call named no channel
};

using Yanit = std::function<void(Sonuc)>;
// Turns a channel token sent by the UI into the transport's live channel; throws KomutHatasi if unknown.
using KanalCozucu = std::function<std::shared_ptr<Kanal>(const std::string& belirtec)>;

class Dagitici {
 public:
  Dagitici(Uygulama& uygulama, std::vector<Komut> tablo, size_t isci_sayisi = 8);

  // Selects the command by exact name, converts the arguments (refusing before the body runs),
  // then runs it on the command thread (S) or the worker pool (A). `yanit` is called exactly once,
  // from whichever thread finished the work.
  void cagir(const std::string& ad, Cagri cagri, const KanalCozucu& kanal_cozucu, Yanit yanit);

  // Parses the request body of a call to `ad` (cagriyi_coz with that command's declaration, so that
  // its row lists are read flat); throws GecersizJson.
  Cagri coz(const std::string& ad, const std::string& govde) const;

 private:
  void calistir(const Komut& komut, const Cagri& cagri, std::shared_ptr<Kanal> kanal,
                std::shared_ptr<struct Toplayici> toplayici, const Yanit& yanit);

  Uygulama& uygulama_;
  std::map<std::string, Komut> tablo_;
  // Declared last: destroyed first, so queued work finishes while the table still exists.
  IsKuyrugu isciler_;
  IsKuyrugu komut_parcacigi_;
};

}  // namespace tomril

namespace tomril {
// The wire form shared by every transport: {"sonuc": v} (plus "parcalar" for collected channel
// messages) or {"hata": "text"}.
std::string yanit_metni(const Sonuc& sonuc);
// JSON text of a value whose strings may hold bytes that are not UTF-8 (a command name or a path
// from the request, a parser's quote of the body): such bytes become U+FFFD instead of making the
// writer throw, which on the desktop would happen inside a toolkit callback and end the process.
std::string json_yaz(const json& deger);
}  // namespace tomril
