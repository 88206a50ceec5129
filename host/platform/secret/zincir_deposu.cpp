// The Secret Service through libsecret: one password item per account, attributes service and account.
#include <libsecret/secret.h>

#include "platform/anahtar_deposu.h"

namespace tomril {
namespace {

constexpr const char* kServis = "Tomril";

const SecretSchema* sema() {
  // No schema-name attribute is stored (DONT_MATCH_NAME), so the item is found by service and
  // account alone, as any other tool reading the same attributes would find it.
  static const SecretSchema s = {"app.tomril.Anahtar",
                                 SECRET_SCHEMA_DONT_MATCH_NAME,
                                 {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                  {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                  {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &s;
}

[[noreturn]] void firlat(GError* hata) {
  std::string metin = hata->message ? hata->message : "Secret Service hatasi";
  g_error_free(hata);
  throw DepoHatasi(metin);
}

class ZincirDeposu : public AnahtarDeposu {
 public:
  explicit ZincirDeposu(std::string hesap) : hesap_(std::move(hesap)) {}

  std::optional<std::string> oku() override {
    GError* hata = nullptr;
    gchar* metin = secret_password_lookup_sync(sema(), nullptr, &hata, "service", kServis, "account",
                                               hesap_.c_str(), nullptr);
    if (hata) firlat(hata);
    if (!metin) return std::nullopt;
    std::string sonuc(metin);
    secret_password_free(metin);
    return sonuc;
  }

  void yaz(const std::string& metin) override {
    GError* hata = nullptr;
    std::string etiket = std::string(kServis) + " (" + hesap_ + ")";
    secret_password_store_sync(sema(), SECRET_COLLECTION_DEFAULT, etiket.c_str(), metin.c_str(), nullptr, &hata,
                               "service", kServis, "account", hesap_.c_str(), nullptr);
    if (hata) firlat(hata);
  }

  void sil() override {
    GError* hata = nullptr;
    secret_password_clear_sync(sema(), nullptr, &hata, "service", kServis, "account", hesap_.c_str(), nullptr);
    if (hata) firlat(hata);
  }

 private:
  std::string hesap_;
};

}  // namespace

std::unique_ptr<AnahtarDeposu> zincir_deposu(const std::string& hesap) {
  return std::make_unique<ZincirDeposu>(hesap);
}

}  // namespace tomril
