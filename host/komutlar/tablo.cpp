#include "komutlar/tablo.h"

#include "tani/tani_komutlari.h"

namespace tomril {

std::vector<Komut> komut_tablosu() {
  std::vector<Komut> tablo;
  for (auto* modul : {&tani_komutlari}) {
    for (Komut& k : modul()) tablo.push_back(std::move(k));
  }
  return tablo;
}

}  // namespace tomril
