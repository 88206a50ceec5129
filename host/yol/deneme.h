// Test helpers shared by the vault-file tests: a recording opener, an application over an in-memory
// environment, and a way to run one command through the real argument check.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "calistir/uygulama.h"
#include "deneme/dosyalar.h"
#include "komutlar/arguman.h"
#include "komutlar/komut.h"

namespace tomril::deneme {

// Records what would have been opened or shown; `hata` makes every action fail with that text.
struct KayitliAcici : Acici {
  std::vector<std::string> kayit;
  std::string hata;
  void adres_ac(const std::string& url) override { islem("adres " + url); }
  void ac(const std::string& yol) override { islem("ac " + yol); }
  void goster(const std::string& yol) override { islem("goster " + yol); }
  void islem(const std::string& s) {
    if (!hata.empty()) throw std::runtime_error(hata);
    kayit.push_back(s);
  }
};

// An application whose environment is described in memory and whose opener records.
struct DenemeUygulamasi {
  Uygulama uygulama;
  DenemeOrtam* ortam;
  KayitliAcici* acici;
  DenemeUygulamasi() {
    auto o = std::make_unique<DenemeOrtam>();
    ortam = o.get();
    uygulama.ortam = std::move(o);
    auto a = std::make_unique<KayitliAcici>();
    acici = a.get();
    uygulama.acici = std::move(a);
  }
};

// Runs the command `ad` of `komutlar` with the JSON arguments `govde`: its result as JSON text, or
// "HATA " followed by the error text.
inline std::string calistir(const std::vector<Komut>& komutlar, Uygulama& uygulama, const std::string& ad,
                            const std::string& govde = "{}") {
  for (const Komut& k : komutlar) {
    if (k.ad != ad) continue;
    try {
      Cagri c = cagriyi_coz(govde, &k);
      argumanlari_dogrula(k, c);
      Baglam b{uygulama, nullptr, &c.satir_listeleri};
      return k.govde(c.argumanlar, b).metin();
    } catch (const std::exception& e) {
      return std::string("HATA ") + e.what();
    }
  }
  return "HATA komut yok: " + ad;
}

}  // namespace tomril::deneme
