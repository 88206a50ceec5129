/*
 * Lists the three path commands. Each ignores its JSON argument, reads the application's
 * environment (and, for the vault, its file access) from the context, and returns the resolved
 * path as a JSON string.
 */
#include "yol/yol_komutlari.h"

#include "calistir/uygulama.h"
#include "yol/yol.h"

namespace tomril {

std::vector<Komut> yol_komutlari() {
  return {
      {"yol_kasa", Calisma::S, {},
       [](const json&, Baglam& b) -> Deger { return json(yol_kasa(*b.uygulama.ortam, *b.uygulama.dosya)); }},
      {"yol_yedekler", Calisma::S, {},
       [](const json&, Baglam& b) -> Deger { return json(yol_yedekler(*b.uygulama.ortam)); }},
      {"yol_cekirdek", Calisma::S, {},
       [](const json&, Baglam& b) -> Deger { return json(yol_cekirdek(*b.uygulama.ortam)); }},
  };
}

}  // namespace tomril
