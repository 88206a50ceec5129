// The network gateway: one HTTPS client (a libcurl multi handle driven by one thread, which pools and
// multiplexes connections) and the registry of requests in flight, by the identifier the UI chose.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ag/istek.h"
#include "ag/sozlesme.h"
#include "tani/gunluk.h"

namespace tomril {

// The request record the UI sends (all members required; govde null for none).
struct AgIstegi {
  std::string kimlik, saglayici, url, yontem;
  Basliklar basliklar;
  std::optional<std::string> govde;
};

// What the credential lookup gave: a credential, nothing stored, or the store's error text.
struct KimlikSonucu {
  enum class Tur { Var, Yok, Hata } tur = Tur::Yok;
  std::string metin;
};

class AgKapisi {
 public:
  // Throws std::runtime_error when the HTTPS client cannot be built.
  AgKapisi(Sozlesme sozlesme, AgYapilandirmasi yapilandirma);
  ~AgKapisi();
  AgKapisi(const AgKapisi&) = delete;
  AgKapisi& operator=(const AgKapisi&) = delete;

  // Runs one request to its end: every outcome goes to `gonder` as chunk messages (baslik, parca...,
  // then son or hata), and the call returns after the last one. `kimlik_al` is asked first, before
  // the request is registered.
  void istek(const AgIstegi& istek, const std::function<KimlikSonucu()>& kimlik_al,
             const std::function<void(const nlohmann::json&)>& gonder,
             const std::function<void(Duzey, const std::string&)>& gunluk);

  // Cancels the request in flight under `kimlik`; unknown or finished identifiers do nothing.
  void iptal(const std::string& kimlik);

  // The application is ending: every request in flight, and any that would still start, ends as
  // cancelled, so no stream holds the exit.
  void hepsini_iptal();

  size_t bekleyen_sayisi();  // requests in the registry (tests)

  const Sozlesme sozlesme;
  const AgYapilandirmasi yapilandirma;

 private:
  struct Aktarim;
  struct Istemci;
  std::unique_ptr<Istemci> istemci_;
  std::mutex kayit_kilidi_;
  std::map<std::string, std::shared_ptr<Aktarim>> kayit_;
  bool kapaniyor_ = false;  // guarded by kayit_kilidi_
};

}  // namespace tomril
